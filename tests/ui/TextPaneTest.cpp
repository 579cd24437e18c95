// The text pane driven as a user drives it: keys, mouse, clipboard and input methods, on the
// offscreen platform.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneFindBar.h"

using namespace vl;

namespace {

// The whole buffer as stored, endings included.
std::string Text(const CSyntaxEditContext& buffer) {
    std::string all;
    std::string line;
    // Appends each line with its stored ending (LF or CRLF as kept in the buffer), so tests can
    // compare exact bytes; a line for which LineTextWithEnding returns false adds nothing.
    for (int i = 0; i < buffer.LineCount(); ++i) {
        if (buffer.LineTextWithEnding(i, &line)) all += line;
    }
    return all;
}

// Resets the buffer to an empty one with the given line-ending style, then inserts the whole text
// at the start; positions are written {character, line}, so {0, 0} is the first byte of the first
// line.
void Fill(CSyntaxEditContext& buffer, std::string_view text, LineEndingStyle style) {
    buffer.StartEmpty(style);
    buffer.InsertTextAt(nullptr, {0, 0}, text, nullptr, 0, false);
}

// Formats a position as "(character, line N)"; QTest::toString hands back a char array that QTest
// itself frees after printing.
char* Describe(TextPosition position) {
    return QTest::toString(
        QStringLiteral("(%1, line %2)").arg(position.character).arg(position.line));
}

}  // namespace

namespace QTest {
// Lets QCOMPARE print both positions readably when a TextPosition comparison fails, instead of raw
// bytes.
template <>
char* toString(const TextPosition& position) {
    return Describe(position);
}
}  // namespace QTest

// Each test slot gets a new buffer and a new 400x300 pane, because QTest calls init before every
// slot and cleanup after it; Show must run before keys or mouse events are sent.
class TextPaneTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingEnterAndBackspaceAcrossALineStart();
    void typingIsOneUndoGroupAndEnterJoinsIt();
    void undoAndRedoRestoreTheExactText();
    void selectionByKeys();
    void selectionByMouse();
    void cutCopyPasteRoundTrip();
    void pasteTakesTheBuffersLineEndings();
    void readOnlyRefusesEdits();
    void indentAndOutdentSelectedLines_data();
    void indentAndOutdentSelectedLines();
    void findWraps_data();
    void findWraps();
    void findBarByKeys();
    void goToLine();
    void multiByteCharactersAreNeverSplit();
    void inputMethodCommitIsInsertedAsUtf8();
    void compositionIsDrawnUnderlinedAtTheCaret();
    void anotherViewsEditMovesTheCaret();
    void paintsLongAndFarRows();
    void wrappedLinesMoveByRows();

private:
    void Show(std::string_view text, LineEndingStyle style = LineEndingStyle::Lf);
    // Sends each character of the UTF-8 text as a separate key click to the pane.
    void Keys(const char* text) { QTest::keyClicks(m_pane, QString::fromUtf8(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_pane, key, modifiers);
    }

    // Owned by the test and rebuilt for every slot, so no edit, undo history or selection carries
    // over between tests.
    CSyntaxEditContext* m_buffer = nullptr;
    CTextPane* m_pane = nullptr;
};

void TextPaneTest::init() {
    m_buffer = new CSyntaxEditContext(true);
    m_pane = new CTextPane;
    // A fixed size keeps the visible-row arithmetic in goToLine and paintsLongAndFarRows
    // predictable.
    m_pane->resize(400, 300);
}

void TextPaneTest::cleanup() {
    // The pane goes first because it still points at the buffer through SetBuffer.
    delete m_pane;
    delete m_buffer;
}

void TextPaneTest::Show(std::string_view text, LineEndingStyle style) {
    Fill(*m_buffer, text, style);
    m_pane->SetBuffer(m_buffer);
    m_pane->show();
    // Geometry-based calls such as PointOf, PositionAt and grab need a shown, exposed widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_pane));
}

void TextPaneTest::typingEnterAndBackspaceAcrossALineStart() {
    // CRLF style: Return must insert "\r\n", and Backspace at the start of a line must then remove
    // both bytes at once.
    Show("", LineEndingStyle::Crlf);
    Keys("ab");
    Key(Qt::Key_Return);
    Keys("cd");
    QCOMPARE(Text(*m_buffer), std::string("ab\r\ncd"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace);
    QCOMPARE(Text(*m_buffer), std::string("abcd"));
    QCOMPARE(m_pane->Caret(), (TextPosition{2, 0}));
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    // Delete removed the "c" after the caret, and Tab inserted a literal tab rather than spaces.
    QCOMPARE(Text(*m_buffer), std::string("ab\td"));
}

void TextPaneTest::typingIsOneUndoGroupAndEnterJoinsIt() {
    Show("");
    Keys("hello");
    Key(Qt::Key_Return);
    Keys("xy");
    // Enter is recorded as typing too, yet the first Ctrl+Z below removes only "xy": the Return
    // joins the group of the text before it, and typing after it starts a new group.
    const auto& records = m_buffer->UndoRecords();
    QVERIFY(!records.empty());
    for (const SUndoRecord& record : records)
        QCOMPARE(record.action, int(kActionTyping));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(*m_buffer), std::string("hello\n"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(*m_buffer), std::string(""));
    // Ctrl+Y and Ctrl+Shift+Z are both checked as redo keys.
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Text(*m_buffer), std::string("hello\n"));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(*m_buffer), std::string("hello\nxy"));
}

void TextPaneTest::undoAndRedoRestoreTheExactText() {
    const std::string original = "one two\nthree\n\tfour\n";
    Show(original);
    // Snapshot after each edit; undo must walk back through them one by one, and redo must walk
    // forward again.
    std::vector<std::string> states{original};
    Key(Qt::Key_End);
    Keys(" 2");
    states.push_back(Text(*m_buffer));
    Key(Qt::Key_Down);
    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace);  // joins lines 0 and 1
    states.push_back(Text(*m_buffer));
    // Shift+End selects "three" from the joined line's start, so the paste replaces it with a
    // two-line text.
    Key(Qt::Key_End, Qt::ShiftModifier);
    QApplication::clipboard()->setText(QStringLiteral("A\nB"));
    Key(Qt::Key_V, Qt::ControlModifier);
    states.push_back(Text(*m_buffer));
    // Ctrl+Home goes to the document's first byte; Delete then removes the "o" of "one".
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    states.push_back(Text(*m_buffer));
    // Undo from the last snapshot down: undo number k must give states[size - 1 - k].
    for (size_t i = states.size() - 1; i > 0; --i) {
        QVERIFY(m_pane->Undo());
        QCOMPARE(Text(*m_buffer), states[i - 1]);
    }
    // Back at the original text, the buffer must count as unmodified.
    QVERIFY(!m_buffer->IsModified());
    for (size_t i = 1; i < states.size(); ++i) {
        QVERIFY(m_pane->Redo());
        QCOMPARE(Text(*m_buffer), states[i]);
    }
}

void TextPaneTest::selectionByKeys() {
    Show("alpha beta\ngamma\n");
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_pane->SelectedText(), std::string("al"));
    // Ctrl+Shift+Right stops at the start of the next word, so the blank after "alpha" is taken.
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_pane->SelectedText(), std::string("alpha "));
    // The caret at column 6 moves down to "gamma", which has 5 characters, so it clamps to the
    // line's end.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_pane->SelectedText(), std::string("alpha beta\ngamma"));
    Key(Qt::Key_Left);  // collapses to the selection's start
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 0}));
    QVERIFY(!m_pane->HasSelection());
    // Ctrl+Shift+End reaches {0, 2}, the empty position after the final newline.
    Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_pane->SelectedText(), std::string("alpha beta\ngamma\n"));
    Key(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m_pane->Caret(), (TextPosition{5, 1}));
    Key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_pane->Anchor(), (TextPosition{0, 0}));
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 2}));
}

void TextPaneTest::selectionByMouse() {
    Show("alpha beta gamma\nsecond line\nthird\n");
    // Mouse events go to the viewport, where PointOf coordinates belong.
    QWidget* view = m_pane->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, m_pane->PointOf({6, 0}));
    QCOMPARE(m_pane->Caret(), (TextPosition{6, 0}));
    // A shift click extends from the caret placed by the earlier click at {6, 0}.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, m_pane->PointOf({3, 1}));
    QCOMPARE(m_pane->SelectedText(), std::string("beta gamma\nsec"));
    // Drag from one place to another.
    QTest::mousePress(view, Qt::LeftButton, {}, m_pane->PointOf({1, 2}));
    // Built by hand so the move carries the left button as held (buttons) while its own button is
    // none, as the moves of a drag do.
    QMouseEvent move(QEvent::MouseMove, QPointF(m_pane->PointOf({4, 2})),
                     view->mapToGlobal(QPointF(m_pane->PointOf({4, 2}))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, m_pane->PointOf({4, 2}));
    QCOMPARE(m_pane->SelectedText(), std::string("hir"));
    // A double click takes the word; a third click right after it the line.
    QTest::mouseDClick(view, Qt::LeftButton, {}, m_pane->PointOf({8, 0}));
    QCOMPARE(m_pane->SelectedText(), std::string("beta"));
    // This click must follow the double click at the same place for it to count as a third click;
    // it selects the whole line with its newline.
    QTest::mousePress(view, Qt::LeftButton, {}, m_pane->PointOf({8, 0}));
    QTest::mouseRelease(view, Qt::LeftButton, {}, m_pane->PointOf({8, 0}));
    QCOMPARE(m_pane->SelectedText(), std::string("alpha beta gamma\n"));
}

void TextPaneTest::cutCopyPasteRoundTrip() {
    const std::string original = "first line\nsecond line\nthird\n";
    Show(original);
    m_pane->SetSelection({6, 0}, {6, 1});
    QVERIFY(m_pane->Cut());
    QCOMPARE(Text(*m_buffer), std::string("first  line\nthird\n"));
    QCOMPARE(m_buffer->UndoRecords().back().action, int(kActionCut));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line\nsecond"));
    // The caret is left where the cut text was, so pasting it back restores the original exactly.
    QVERIFY(m_pane->Paste());
    QCOMPARE(Text(*m_buffer), original);
    QCOMPARE(m_buffer->UndoRecords().back().action, int(kActionPaste));
    m_pane->SetSelection({0, 2}, {5, 2});
    // Copying changes the clipboard only, never the buffer.
    m_pane->Copy();
    QCOMPARE(Text(*m_buffer), original);
    m_pane->SetCaret({0, 0});
    QVERIFY(m_pane->Paste());
    QCOMPARE(Text(*m_buffer), "third" + original);
}

void TextPaneTest::pasteTakesTheBuffersLineEndings() {
    Show("x\r\n", LineEndingStyle::Crlf);
    // LF, lone CR and CRLF on the clipboard each become the buffer's CRLF; the paste lands at the
    // caret, before "x".
    QApplication::clipboard()->setText(QStringLiteral("a\nb\rc\r\nd"));
    QVERIFY(m_pane->Paste());
    QCOMPARE(Text(*m_buffer), std::string("a\r\nb\r\nc\r\ndx\r\n"));
}

void TextPaneTest::readOnlyRefusesEdits() {
    const std::string original = "keep\nme\n";
    // Pass one marks the buffer read-only and pass two the pane, so both refusal paths are
    // checked.
    for (const bool viewFlag : {false, true}) {
        Show(original);
        m_buffer->SetReadOnlyFlag(!viewFlag);
        m_pane->SetReadOnly(viewFlag);
        QSignalSpy refused(m_pane, &CTextPane::readOnlyRefused);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        Keys("x");
        Key(Qt::Key_Return);
        Key(Qt::Key_Delete);
        m_pane->SelectAll();
        Key(Qt::Key_Backspace);
        QVERIFY(!m_pane->Cut());
        QVERIFY(!m_pane->Paste());
        QCOMPARE(Text(*m_buffer), original);
        QVERIFY(m_buffer->UndoRecords().empty());
        // At least five edit attempts are refused (typing, Return, Delete, Backspace, Cut and
        // Paste); the test demands five or more rather than an exact count.
        QVERIFY(refused.count() >= 5);
        // Moving and copying still work.
        m_pane->Copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("keep\nme\n"));
        // Both flags are cleared before the next pass refills the buffer.
        m_pane->SetReadOnly(false);
        m_buffer->SetReadOnlyFlag(false);
    }
}

void TextPaneTest::indentAndOutdentSelectedLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchorLine");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretCharacter");
    QTest::addColumn<bool>("outdent");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a selection ending at a line start leaves that line")
        << "a\nb\nc\n" << 0 << 2 << 0 << false << "\ta\n\tb\nc\n" << "\ta\n\tb\n";
    QTest::newRow("empty lines stay empty; the caret keeps its character")
        << "ab\n\ncd" << 0 << 2 << 1 << false << "\tab\n\n\tcd" << "\tab\n\n\tc";
    // Five spaces lose four and keep one; two spaces followed by a tab lose all three.
    QTest::newRow("outdent takes a tab or the spaces up to a tab stop")
        << "\ta\n     b\n  \tc\nd\n" << 0 << 3 << 1 << true << "a\n b\nc\nd\n"
        << "a\n b\nc\nd";
    QTest::newRow("outdent without a selection works on the caret's line")
        << "\t\tx\ny" << 0 << 0 << 0 << true << "\tx\ny" << "";
}

void TextPaneTest::indentAndOutdentSelectedLines() {
    QFETCH(QString, text);
    QFETCH(int, anchorLine);
    QFETCH(int, caretLine);
    QFETCH(int, caretCharacter);
    QFETCH(bool, outdent);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    const std::string original = text.toStdString();
    Show(original);
    // The anchor is always at character 0; the caret's line and character come from the data row.
    m_pane->SetSelection({0, anchorLine}, {caretCharacter, caretLine});
    // Shift+Backtab outdents; a plain Tab with a selection indents every line it touches.
    Key(outdent ? Qt::Key_Backtab : Qt::Key_Tab, outdent ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Text(*m_buffer), expected.toStdString());
    QCOMPARE(m_pane->SelectedText(), selected.toStdString());
    for (const SUndoRecord& record : m_buffer->UndoRecords())
        QCOMPARE(record.action, int(kActionIndent));
    // One step undoes every line.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(*m_buffer), original);
    // A single undo step covers the whole multi-line indent, and afterwards no step remains.
    QVERIFY(!m_buffer->HasUndoStep());
}

void TextPaneTest::findWraps_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("caretLine");
    // The selection runs from selectedFrom to selectedTo on caretLine, and each search starts from
    // it.
    QTest::addColumn<int>("selectedFrom");  // the selection on the caret's line
    QTest::addColumn<int>("selectedTo");
    QTest::addColumn<int>("foundLine");
    QTest::addColumn<int>("foundCharacter");
    QTest::addColumn<QString>("found");
    // Text: "Cat cat\ncatalog\nthe cat\n".
    QTest::newRow("next on a later line")
        << "cat" << true << true << false << 0 << 4 << 7 << 2 << 4 << "cat";
    // From the last "cat" the search wraps; with match case on, "Cat" at {0, 0} is skipped.
    QTest::newRow("wraps to the top")
        << "cat" << true << false << false << 2 << 4 << 7 << 0 << 4 << "cat";
    QTest::newRow("ignoring case")
        << "CAT" << false << false << false << 2 << 4 << 7 << 0 << 0 << "Cat";
    QTest::newRow("whole word skips catalog")
        << "cat" << false << true << false << 1 << 0 << 0 << 2 << 4 << "cat";
    QTest::newRow("backwards wraps to the end")
        << "cat" << true << true << true << 0 << 0 << 3 << 2 << 4 << "cat";
    // With nothing else matching, the search wraps round to the selection itself and still
    // succeeds.
    QTest::newRow("the only match is the selection")
        << "catalog" << true << false << false << 1 << 0 << 7 << 1 << 0 << "catalog";
}

void TextPaneTest::findWraps() {
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, backwards);
    QFETCH(int, caretLine);
    QFETCH(int, selectedFrom);
    QFETCH(int, selectedTo);
    QFETCH(int, foundLine);
    QFETCH(int, foundCharacter);
    QFETCH(QString, found);
    Show("Cat cat\ncatalog\nthe cat\n");
    m_pane->SetSelection({selectedFrom, caretLine}, {selectedTo, caretLine});
    QVERIFY(m_pane->Find(needle.toStdString(), {matchCase, wholeWord, backwards}));
    // A backward find may leave the caret before the anchor, so the earlier of the two by (line,
    // character) is compared.
    const TextPosition start = std::min(m_pane->Anchor(), m_pane->Caret(), [](auto a, auto b) {
        return a.line < b.line || (a.line == b.line && a.character < b.character);
    });
    QCOMPARE(start, (TextPosition{foundCharacter, foundLine}));
    QCOMPARE(m_pane->SelectedText(), found.toStdString());
}

void TextPaneTest::findBarByKeys() {
    Show("one two\ntwo one\n");
    // The keys below depend on keyboard focus, which needs the window to be active.
    m_pane->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_pane));
    m_pane->setFocus();
    Key(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(m_pane->FindBar() && m_pane->FindBar()->isVisible());
    // Ctrl+F must move focus into the find bar's field.
    QWidget* field = QApplication::focusWidget();
    QVERIFY(field && m_pane->FindBar()->isAncestorOf(field));
    QTest::keyClicks(field, QStringLiteral("one"));
    QTest::keyClick(field, Qt::Key_Return);
    // The caret at {0, 0} is already at "one", so Return selects that match.
    QCOMPARE(m_pane->Anchor(), (TextPosition{0, 0}));
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(m_pane->Anchor(), (TextPosition{4, 1}));
    // Escape must hide the bar and return focus to the pane without typing anything into the
    // buffer.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!m_pane->FindBar()->isVisible());
    QCOMPARE(Text(*m_buffer), std::string("one two\ntwo one\n"));
    QVERIFY(m_pane->hasFocus());
    // F3 in the pane reuses the last search text and wraps to {0, 0}; Shift+F3 then goes backwards
    // and wraps to {4, 1}.
    Key(Qt::Key_F3);
    QCOMPARE(m_pane->Anchor(), (TextPosition{0, 0}));
    Key(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(m_pane->Anchor(), (TextPosition{4, 1}));
}

void TextPaneTest::goToLine() {
    std::string text;
    for (int i = 1; i <= 500; ++i)
        text += "line " + std::to_string(i) + "\n";
    Show(text);
    // GoToLine takes a 1-based number: 300 gives line index 299.
    m_pane->GoToLine(300);
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 299}));
    QVERIFY(m_pane->FirstVisibleLine() <= 299);
    QVERIFY(m_pane->FirstVisibleLine() + m_pane->viewport()->height() / m_pane->RowHeight() > 299);
    // Out-of-range numbers clamp: 100000 goes to index 500, the empty line after the final
    // newline, and 0 goes to the first line.
    m_pane->GoToLine(100000);
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 500}));
    m_pane->GoToLine(0);
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 0}));
}

void TextPaneTest::multiByteCharactersAreNeverSplit() {
    // a, e acute (2 bytes), a CJK character (3 bytes, two cells), b.
    Show(
        "a\xC3\xA9\xE4\xB8\xAD"
        "b\n\xE4\xB8\xAD\xE4\xB8\xAD\n");
    const std::vector<int> stops{0, 1, 3, 6, 7};
    for (size_t i = 1; i < stops.size(); ++i) {
        Key(Qt::Key_Right);
        QCOMPARE(m_pane->Caret().character, stops[i]);
    }
    for (size_t i = stops.size() - 1; i > 0; --i) {
        Key(Qt::Key_Left);
        QCOMPARE(m_pane->Caret().character, stops[i - 1]);
    }
    // Down from column 1 lands in the middle of a wide character: on one of its edges instead.
    m_pane->SetCaret({1, 0});
    Key(Qt::Key_Down);
    QVERIFY(m_pane->Caret().character % 3 == 0);
    // A click anywhere lands on a boundary.
    for (int x = 0; x < 8 * m_pane->CellWidth(); ++x) {
        const QPoint point(m_pane->PointOf({0, 0}).x() + x, m_pane->PointOf({0, 0}).y());
        const TextPosition at = m_pane->PositionAt(point);
        QVERIFY2(std::count(stops.begin(), stops.end(), at.character) == 1,
                 qPrintable(QString::number(at.character)));
    }
    m_pane->SetCaret({6, 0});
    // Backspace at byte 6 removes all 3 bytes of the wide character; Delete at byte 1 below
    // removes both bytes of the next one.
    Key(Qt::Key_Backspace);
    QCOMPARE(Text(*m_buffer), std::string("a\xC3\xA9"
                                          "b\n\xE4\xB8\xAD\xE4\xB8\xAD\n"));
    m_pane->SetCaret({1, 0});
    Key(Qt::Key_Delete);
    QCOMPARE(Text(*m_buffer), std::string("ab\n\xE4\xB8\xAD\xE4\xB8\xAD\n"));
    // Three shift steps take b, the newline and one whole 3-byte character.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_pane->SelectedText(), std::string("b\n\xE4\xB8\xAD"));
}

void TextPaneTest::inputMethodCommitIsInsertedAsUtf8() {
    Show("\n");
    // A preedit string must never reach the buffer.
    QInputMethodEvent compose(QStringLiteral("u"), {});
    QApplication::sendEvent(m_pane, &compose);
    QCOMPARE(Text(*m_buffer), std::string("\n"));
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xC3\xBC\xE6\x97\xA5"));
    QApplication::sendEvent(m_pane, &commit);
    QCOMPARE(Text(*m_buffer), std::string("\xC3\xBC\xE6\x97\xA5\n"));
    // The caret lands at byte 5, the UTF-8 length of the committed text.
    QCOMPARE(m_pane->Caret(), (TextPosition{5, 0}));
}

void TextPaneTest::compositionIsDrawnUnderlinedAtTheCaret() {
    Show("ab\ncd\n");
    m_pane->setFocus();
    m_pane->SetCaret({1, 1});
    const QImage before = m_pane->viewport()->grab().toImage();
    // The Cursor attribute puts the input method's cursor after both preedit characters.
    QInputMethodEvent compose(QStringLiteral("ka"),
                              {{QInputMethodEvent::Cursor, 2, 1, QVariant()}});
    QApplication::sendEvent(m_pane, &compose);
    QCOMPARE(m_pane->Preedit(), QStringLiteral("ka"));
    QCOMPARE(Text(*m_buffer), std::string("ab\ncd\n"));
    const QImage during = m_pane->viewport()->grab().toImage();
    // Somewhere in the caret's row a line of one colour runs under both composed characters,
    // where before there was none.
    const qreal scale = during.devicePixelRatio();
    const QPoint at = m_pane->PointOf({1, 1}) * scale;
    // PointOf gives a row's vertical middle, so top is the row's upper edge.
    const int top = at.y() - m_pane->RowHeight() * scale / 2;
    const int from = at.x() + 2;
    // Spans the two composed cells, inset by 2 pixels at each end.
    const int to = at.x() + int(2 * m_pane->CellWidth() * scale) - 2;
    // True if some pixel row of the caret's row has one colour from `from` to `to` that differs
    // from the pixel 40 pixels past the span.
    const auto underlined = [&](const QImage& image) {
        for (int y = top; y < top + m_pane->RowHeight() * scale; ++y) {
            bool line = true;
            for (int x = from; x <= to && line; ++x)
                line = image.pixel(x, y) == image.pixel(from, y) &&
                       image.pixel(x, y) != image.pixel(to + 40, y);
            if (line) return true;
        }
        return false;
    };
    QVERIFY(!underlined(before));
    QVERIFY(underlined(during));
    // The input method's candidates go by its cursor, after the two composed characters.
    const QRect cursor =
        static_cast<QWidget*>(m_pane)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(cursor.x(), m_pane->viewport()->mapTo(m_pane, m_pane->PointOf({1, 1})).x() +
                             qRound(2 * m_pane->CellWidth()));
    // Committing puts the text in the buffer and ends the composition.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xE3\x81\x8B"));
    QApplication::sendEvent(m_pane, &commit);
    QCOMPARE(m_pane->Preedit(), QString());
    // The commit goes in at {1, 1}, between c and d, and clears the preedit.
    QCOMPARE(Text(*m_buffer), std::string("ab\nc\xE3\x81\x8B" "d\n"));
}

void TextPaneTest::anotherViewsEditMovesTheCaret() {
    Show("one\ntwo\nthree\n");
    // A second pane on the same buffer; its paste must shift the first pane's selection.
    CTextPane other;
    other.SetBuffer(m_buffer);
    m_pane->SetSelection({1, 1}, {3, 1});
    other.SetCaret({0, 0});
    QApplication::clipboard()->setText(QStringLiteral("new\n"));
    other.Paste();
    // The inserted line pushes the selection down one line while it keeps its characters, so it
    // still covers "wo".
    QCOMPARE(m_pane->Anchor(), (TextPosition{1, 2}));
    QCOMPARE(m_pane->SelectedText(), std::string("wo"));
    // Detaches the second pane before it goes out of scope.
    other.SetBuffer(nullptr);
}

void TextPaneTest::paintsLongAndFarRows() {
    // An unclosed comment puts every following line in comment state, so the parser's state must
    // carry over the whole buffer.
    std::string text = "/* open comment\n";
    // A 5000-character line with tab, blank and CRLF at its end, drawn with the whitespace and
    // line-ending marks turned on below.
    text += std::string(5000, 'x') + "\t \r\n";
    for (int i = 0; i < 200000; ++i)
        text += "int x = 1; // text\n";
    Show(text);
    m_buffer->AttachParser(ParserForPath("a.cpp"));
    CSyntaxEditOptions options;
    options.whitespace = options.lineEndings = true;
    m_pane->SetOptions(options);
    QVERIFY(!m_pane->grab().isNull());
    m_pane->SetCaret({5000, 1});
    // Putting the caret at the long line's end must scroll sideways.
    QVERIFY(m_pane->horizontalScrollBar()->value() > 0);
    QVERIFY(!m_pane->grab().isNull());
    Key(Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!m_pane->grab().isNull());
    // After Ctrl+End the last row that fits in the viewport reaches the buffer's line count.
    QCOMPARE(m_pane->FirstVisibleLine() + m_pane->viewport()->height() / m_pane->RowHeight(),
             m_buffer->LineCount());
}

void TextPaneTest::wrappedLinesMoveByRows() {
    std::string longLine;
    for (int i = 0; i < 40; ++i)
        longLine += "word" + std::to_string(i) + " ";
    Show(longLine + "\nshort\n");
    CSyntaxEditOptions options;
    options.wrapLines = true;
    m_pane->SetOptions(options);
    // With wrapping on, nothing is wider than the view, so no horizontal scroll range remains.
    QCOMPARE(m_pane->horizontalScrollBar()->maximum(), 0);
    // Down walks the rows of the long line before it reaches the next line.
    Key(Qt::Key_Down);
    const TextPosition second = m_pane->Caret();
    QCOMPARE(second.line, 0);
    QVERIFY(second.character > 0);
    // PointOf gives a row's middle: 1.5 row heights means the second row.
    QCOMPARE(m_pane->PointOf(second).y(), m_pane->RowHeight() * 3 / 2);
    // Rows break after a blank: the second row starts a word.
    QCOMPARE(longLine[static_cast<size_t>(second.character) - 1], ' ');
    // PositionAt must map the point back to the same position.
    QCOMPARE(m_pane->PositionAt(m_pane->PointOf(second)), second);
    int presses = 1;
    while (m_pane->Caret().line == 0 && presses < 40) {
        Key(Qt::Key_Down);
        ++presses;
    }
    QCOMPARE(m_pane->Caret(), (TextPosition{0, 1}));
    // More than two presses means the long line took at least three rows.
    QVERIFY(presses > 2);
    Key(Qt::Key_Up);
    QCOMPARE(m_pane->Caret().line, 0);
    // Up from "short" lands on the last row of the long line, past the start of its second row.
    QVERIFY(m_pane->Caret().character > second.character);
    QVERIFY(!m_pane->grab().isNull());
}

namespace vltest {

// Hands out a new test object behind a QObject pointer for the caller to run.
std::unique_ptr<QObject> MakeTextPaneTest() {
    return std::make_unique<TextPaneTest>();
}

}  // namespace vltest

#include "TextPaneTest.moc"
