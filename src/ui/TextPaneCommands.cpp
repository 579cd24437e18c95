// The pane's editing commands. Each user operation is one undo group opened and closed around the
// buffer's own insert and delete, with the action code the buffer records; consecutive typed
// characters share a group, and so does the Enter typed after them.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"
#include "ui/TextPaneFindBar.h"

namespace vl {

namespace {

// The last edit was an Enter: it joined the typing before it, the next character starts anew.
constexpr int kAfterEnter = -1;

// Every line ending of the text ("\r\n", "\r" or "\n") in the given one.
std::string WithLineEndings(std::string_view text, std::string_view ending) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A \r\n pair counts as one ending: "a\r\nb\rc" with "\n" becomes "a\nb\nc".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ending;
        } else {
            out += text[i];
        }
    }
    return out;
}

unsigned char Folded(char c, bool matchCase) {
    const auto byte = static_cast<unsigned char>(c);
    // Only ASCII letters are folded; bytes of 128 or more compare exactly, so ignoring case does
    // not reach non-ASCII letters.
    return matchCase || byte >= 0x80 ? byte : static_cast<unsigned char>(std::tolower(byte));
}

bool MatchesAt(std::string_view text, size_t at, std::string_view needle,
               const TextFindOptions& options) {
    if (at + needle.size() > text.size()) return false;
    for (size_t k = 0; k < needle.size(); ++k) {
        if (Folded(text[at + k], options.matchCase) != Folded(needle[k], options.matchCase))
            return false;
    }
    // Whole word looks only at the single bytes beside the match, so even a needle of non-word
    // characters is refused when word bytes surround it.
    if (!options.wholeWord) return true;
    const bool wordBefore = at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]));
    const size_t after = at + needle.size();
    const bool wordAfter =
        after < text.size() && IsWordByte(static_cast<unsigned char>(text[after]));
    return !wordBefore && !wordAfter;
}

// The first match at or after `from` and before `limit`, or -1.
int FindForward(std::string_view text, std::string_view needle, int from, int limit,
                const TextFindOptions& options) {
    // limit bounds where a match may end, not where it may start.
    for (int i = std::max(from, 0); i + static_cast<int>(needle.size()) <= limit; ++i) {
        if (MatchesAt(text, static_cast<size_t>(i), needle, options)) return i;
    }
    return -1;
}

// The last match that ends at or before `limit`, or -1.
int FindBackward(std::string_view text, std::string_view needle, int limit,
                 const TextFindOptions& options) {
    // A needle longer than limit gives a negative start, so there is no match.
    for (int i = limit - static_cast<int>(needle.size()); i >= 0; --i) {
        if (MatchesAt(text, static_cast<size_t>(i), needle, options)) return i;
    }
    return -1;
}

}  // namespace

// Without a buffer the refusal is silent; a read-only pane refuses with a beep and
// readOnlyRefused.
bool CTextPane::CanEdit() {
    if (!m_buffer) return false;
    if (!IsReadOnly()) return true;
    QApplication::beep();
    emit readOnlyRefused();
    return false;
}

std::string CTextPane::SelectedText() const {
    std::string text;
    if (!m_buffer || !HasSelection()) return text;
    // Lines are joined with "\n" whatever endings the buffer stores.
    m_buffer->CopyRange(std::min(m_anchor, m_caret, Before), std::max(m_anchor, m_caret, Before),
                        &text, "\n");
    return text;
}

bool CTextPane::DeleteSelection(int action) {
    const TextPosition start = std::min(m_anchor, m_caret, Before);
    const TextPosition end = std::max(m_anchor, m_caret, Before);
    // Expects the caller to have opened an undo group; on success both ends collapse to the start,
    // but nothing is scrolled or signalled here.
    if (!m_buffer->DeleteRange(this, start, end, action, true)) return false;
    m_caret = m_anchor = start;
    return true;
}

bool CTextPane::DeleteInGroup(int action) {
    m_buffer->OpenUndoGroup(false);
    const bool done = DeleteSelection(action);
    m_buffer->CloseUndoGroup(this);
    // SetCaret runs after the group is closed, so scrolling and caretMoved see the finished edit.
    SetCaret(m_caret);
    return done;
}

bool CTextPane::InsertText(std::string_view text, int action) {
    if (!CanEdit()) return false;
    const bool typing = action == kActionTyping;
    // Typing merges into the open group only when the previous edit was also typing and nothing is
    // selected, so replacing a selection starts a new undo step.
    const bool merge = typing && m_lastAction == kActionTyping && !HasSelection();
    m_buffer->OpenUndoGroup(merge);
    if (HasSelection()) DeleteSelection(action);
    TextPosition end = m_caret;
    const bool done = m_buffer->InsertTextAt(this, m_caret, text, &end, action, true);
    m_buffer->CloseUndoGroup(this);
    if (done) SetCaret(end);
    // This is updated even when the insert fails; any non-typing action ends the run of typing.
    m_lastAction = typing ? kActionTyping : 0;
    return done;
}

bool CTextPane::NewLine() {
    if (!m_buffer) return false;
    const bool done = InsertText(m_buffer->GetLineEndingText(), kActionTyping);
    // NewLine passes kActionTyping, so the Enter joins the preceding typing group; kAfterEnter
    // then stops the next character from merging with it.
    if (done) m_lastAction = kAfterEnter;
    return done;
}

bool CTextPane::Backspace() {
    if (!CanEdit()) return false;
    if (!HasSelection()) {
        // Backspace becomes the deletion of a one-character selection: the previous character, or
        // the previous line's ending when at column 0; at the very start nothing happens and no
        // beep sounds.
        if (m_caret.character > 0)
            m_anchor = {PreviousCharOffset(m_caret.line, m_caret.character), m_caret.line};
        else if (m_caret.line > 0)
            m_anchor = {static_cast<int>(LineText(m_caret.line - 1).size()), m_caret.line - 1};
        else
            return false;
    }
    return DeleteInGroup(kActionBackspace);
}

bool CTextPane::DeleteForward() {
    if (!CanEdit()) return false;
    if (!HasSelection()) {
        // At a line's end the selection reaches the start of the next line, so the delete joins
        // the two lines.
        if (m_caret.character < static_cast<int>(LineText(m_caret.line).size()))
            m_anchor = {NextCharOffset(m_caret.line, m_caret.character), m_caret.line};
        else if (m_caret.line + 1 < LineCount())
            m_anchor = {0, m_caret.line + 1};
        else
            return false;
    }
    return DeleteInGroup(kActionDelete);
}

void CTextPane::Copy() const {
    if (!HasSelection()) return;
    const std::string text = SelectedText();
    QApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool CTextPane::Cut() {
    // Checking the selection first keeps a read-only pane from beeping when there is nothing to
    // cut.
    if (!HasSelection() || !CanEdit()) return false;
    Copy();
    return DeleteInGroup(kActionCut);
}

bool CTextPane::Paste() {
    if (!m_buffer) return false;
    const QString clip = QApplication::clipboard()->text();
    // Read-only is checked later, inside InsertText, which beeps.
    if (clip.isEmpty()) return false;
    // The pasted lines take the buffer's own line endings, whatever the clipboard's source used.
    const std::string text = WithLineEndings(clip.toStdString(), m_buffer->GetLineEndingText());
    return InsertText(text, kActionPaste);
}

bool CTextPane::Undo() {
    // With nothing to undo this returns false before CanEdit, so a read-only pane neither beeps
    // nor signals.
    if (!m_buffer || !m_buffer->HasUndoStep() || !CanEdit()) return false;
    TextPosition position = m_caret;
    const bool done = m_buffer->UndoStep(this, &position);
    if (!done) QApplication::beep();
    // The caret is set even when the step fails, to wherever UndoStep left position.
    SetCaret(position);
    return done;
}

bool CTextPane::Redo() {
    if (!m_buffer || !m_buffer->HasRedoStep() || !CanEdit()) return false;
    TextPosition position = m_caret;
    const bool done = m_buffer->RedoStep(this, &position);
    SetCaret(position);
    return done;
}

bool CTextPane::Find(const std::string& text, const TextFindOptions& options) {
    // The search is remembered before any check, so F3 repeats it even when this call found
    // nothing.
    m_findText = text;
    m_findOptions = options;
    if (!m_buffer || text.empty()) return false;
    const TextPosition start = std::min(m_anchor, m_caret, Before);
    const TextPosition end = std::max(m_anchor, m_caret, Before);
    const int lines = LineCount();
    // Every line once, from the caret's line round to it again, and that line's other part last.
    for (int step = 0; step <= lines; ++step) {
        int line = 0;
        int at = -1;
        if (!options.backwards) {
            line = (end.line + step) % lines;
            const std::string_view row = LineText(line);
            const int size = static_cast<int>(row.size());
            const int from = step == 0 ? end.character : 0;
            // On the wrap-around pass a match must start before end.character: with a 3-byte
            // needle and end.character 10 the limit is 12, so a match can start at 9 at most.
            const int limit =
                step == lines ? std::min(size, end.character + (int)text.size() - 1) : size;
            at = FindForward(row, text, from, limit, options);
        } else {
            line = ((start.line - step) % lines + lines) % lines;
            const std::string_view row = LineText(line);
            // Step 0 takes only matches ending at or before the selection's start, so the selected
            // match itself is skipped.
            const int limit = step == 0 ? start.character : static_cast<int>(row.size());
            at = FindBackward(row, text, limit, options);
            // The last backward pass accepts only a match at or after the selection's start, the
            // part that step 0 did not search.
            if (step == lines && at >= 0 && at < start.character) at = -1;
        }
        if (at >= 0) {
            SetSelection({at, line}, {at + static_cast<int>(text.size()), line});
            return true;
        }
    }
    QApplication::beep();
    return false;
}

bool CTextPane::FindNext(bool backwards) {
    if (m_findText.empty()) {
        ShowFindBar();
        return false;
    }
    TextFindOptions options = m_findOptions;
    options.backwards = backwards;
    const bool found = Find(m_findText, options);
    // Find stored this call's direction; the stored options go back to forwards afterwards.
    m_findOptions.backwards = false;
    return found;
}

void CTextPane::SetRecentFinds(CSettingsRecentList* list) {
    m_recentFinds = list;
    if (m_findBar) m_findBar->SetRecentList(list);
}

void CTextPane::ShowFindBar() {
    // The bar and its connections are made on first use and reused after that.
    if (!m_findBar) {
        m_findBar = new CTextPaneFindBar(this);
        m_findBar->SetRecentList(m_recentFinds);
        connect(m_findBar, &CTextPaneFindBar::findRequested, this,
                [this](const QString& text, bool matchCase, bool wholeWord, bool backwards) {
                    Find(text.toStdString(), {matchCase, wholeWord, backwards});
                });
        connect(m_findBar, &CTextPaneFindBar::closed, this, [this] {
            LayoutFindBar();
            setFocus();
        });
    }
    // Only a selection within one line seeds the search text; a multi-line selection leaves the
    // bar's text as it was.
    if (HasSelection() && m_anchor.line == m_caret.line) {
        const std::string selected = SelectedText();
        m_findBar->SetText(QString::fromUtf8(selected.data(), (qsizetype)selected.size()));
    }
    m_findBar->show();
    // The bar is laid out after show() so the layout sees it visible; on close the same layout
    // runs again before focus returns to the pane.
    LayoutFindBar();
    m_findBar->FocusText();
}

namespace {

void AddEntry(QMenu& menu, QObject* owner, const QString& text, QKeySequence::StandardKey keys,
              bool enabled, std::function<void()> run) {
    // The action's shortcut shows the standard key beside the entry.
    QAction* action = menu.addAction(text, owner, std::move(run));
    action->setShortcut(QKeySequence(keys));
    action->setEnabled(enabled);
}

}  // namespace

void CTextPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool editable = m_buffer && !IsReadOnly();
    // Enabled states are taken when the menu opens; exec blocks until an entry runs or the menu
    // closes.
    AddEntry(menu, this, tr("&Undo"), QKeySequence::Undo, editable && m_buffer->HasUndoStep(),
             [this] { Undo(); });
    AddEntry(menu, this, tr("&Redo"), QKeySequence::Redo, editable && m_buffer->HasRedoStep(),
             [this] { Redo(); });
    menu.addSeparator();
    AddClipboardEntries(menu);
    AddEntry(menu, this, tr("&Find..."), QKeySequence::Find, m_buffer != nullptr,
             [this] { ShowFindBar(); });
    menu.exec(event->globalPos());
}

void CTextPane::AddClipboardEntries(QMenu& menu) {
    const bool editable = m_buffer && !IsReadOnly();
    AddEntry(menu, this, tr("Cu&t"), QKeySequence::Cut, editable && HasSelection(),
             [this] { Cut(); });
    AddEntry(menu, this, tr("&Copy"), QKeySequence::Copy, HasSelection(), [this] { Copy(); });
    AddEntry(menu, this, tr("&Paste"), QKeySequence::Paste,
             editable && !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    menu.addSeparator();
    AddEntry(menu, this, tr("Select &All"), QKeySequence::SelectAll, m_buffer != nullptr,
             [this] { SelectAll(); });
}

void CTextPane::GoToLine(int line) {
    // The line is 1-based and clamped: 0 goes to the first line, and a number past the end goes to
    // the last.
    const int target = std::clamp(line - 1, 0, LineCount() - 1);
    const int rows = VisibleRows();
    if (target < FirstVisibleLine() || target >= FirstVisibleLine() + rows)
        ScrollToLine(target - rows / 2);
    SetCaret({0, target});
}

void CTextPane::AskGoToLine() {
    bool ok = false;
    const int line =
        QInputDialog::getInt(this, tr("Go To Line"), tr("Line number (1 - %1):").arg(LineCount()),
                             m_caret.line + 1, 1, LineCount(), 1, &ok);
    if (ok) GoToLine(line);
}

}  // namespace vl
