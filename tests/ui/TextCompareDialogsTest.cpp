// A text comparison's properties sheet and report dialog over a real comparison of temporary
// files: what OK applies through the document, and what the report's buttons write.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "DesktopFixture.h"
#include "UiTests.h"
#include "platform/SettingsRecentList.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextComparer.h"
#include "textcompare/TextMethods.h"
#include "ui/TextComparePropertiesDialog.h"
#include "ui/TextCompareReportDialog.h"
#include "ui/TextMethodsBox.h"

namespace vltest {

namespace {

// The boxes of the methods page, in the page's order.
enum Box {
    // The values index MethodBox in the page's order, so kAll is box 0 and kRegExp is the last.
    kAll,
    kDifferences,
    kLeading,
    kTrailing,
    kTabs,
    kBlank,
    kCase,
    kComments,
    kEndings,
    kRegExp
};

// A comparison of two files opened from the command line, as the user would have it.
struct Comparison {
    // Members are initialised in declaration order: the files exist before the desktop opens them,
    // and the desktop exists before its active comparison is bound. A comparison that is not a
    // text comparison makes the reference cast throw.
    Comparison(const std::string& left, const std::string& right)
        : a(WriteFile(files / "a.txt", left)),
          b(WriteFile(files / "b.txt", right)),
          desktop({"varnaloft", a, b}, /*startPage=*/false),
          document(dynamic_cast<vl::CTextCompareDoc&>(*desktop.Frame().ActiveComparison())) {}

    // These are the application's shared text options, so a change made through one sheet is seen
    // by the next one.
    vl::CTextCompareOptions& Options() { return desktop.app->TextOptions(); }

    // Declared first, the folder is destroyed last, after the desktop has let go of its files.
    TempDir files;
    std::string a, b;
    DesktopFixture desktop;
    // The document belongs to the desktop, so this reference is valid only while the desktop
    // lives.
    vl::CTextCompareDoc& document;
};

}  // namespace

class TextCompareDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void MethodsPageGreysOutWhatAWiderMethodCovers();
    void OkAppliesMethodsAndPattern();
    void OkWithANewPathReloadsAndCompares();
    void ANewPathIsCheckedAndUnsavedEditsAreAskedFor();
    void AnEncodingOnlyChangesHowTheSideIsSaved();
    void ReportSaveWritesTheFileAndCopyFillsTheClipboard();
};

void TextCompareDialogsTest::MethodsPageGreysOutWhatAWiderMethodCovers() {
    Comparison comparison("x\n", "y\n");
    vl::CTextComparePropertiesDialog sheet(comparison.document, comparison.Options(),
                                           comparison.desktop.ui);
    vl::CTextMethodsBox& page = *sheet.Methods();
    // The sheet starts from the comparison's word: only line endings by default.
    QVERIFY(page.MethodBox(kEndings)->isChecked());
    QVERIFY(!page.MethodBox(kAll)->isChecked());
    QVERIFY(!page.PatternBox()->isEnabled());
    // Checking Differences greys out Leading, Trailing and Tabs, which it covers, but not All.
    page.MethodBox(kDifferences)->setChecked(true);
    for (int box : {kLeading, kTrailing, kTabs})
        QVERIFY(!page.MethodBox(box)->isEnabled());
    QVERIFY(page.MethodBox(kAll)->isEnabled());
    // All covers Differences in turn, so Differences is greyed out as well.
    page.MethodBox(kAll)->setChecked(true);
    QVERIFY(!page.MethodBox(kDifferences)->isEnabled());
    // All is cleared before Differences; with both clear, every covered box is enabled again.
    page.MethodBox(kAll)->setChecked(false);
    page.MethodBox(kDifferences)->setChecked(false);
    for (int box : {kDifferences, kLeading, kTrailing, kTabs})
        QVERIFY(page.MethodBox(box)->isEnabled());
    // The pattern box is enabled only while the regular-expression box is checked.
    page.MethodBox(kRegExp)->setChecked(true);
    QVERIFY(page.PatternBox()->isEnabled());
}

void TextCompareDialogsTest::OkAppliesMethodsAndPattern() {
    Comparison comparison("Same\n# one\nkeep\n", "same\n# two\nkeep\n");
    vl::CTextCompareDoc& document = comparison.document;
    QCOMPARE(document.DifferenceCount(), 1);
    {
        // The sheet is scoped so it is gone before the document is checked; a true result from
        // Apply means OK succeeded.
        vl::CTextComparePropertiesDialog sheet(document, comparison.Options(),
                                               comparison.desktop.ui);
        sheet.Methods()->MethodBox(kCase)->setChecked(true);
        // A pattern typed while its box is clear is not taken.
        sheet.Methods()->PatternEdit()->setText(QStringLiteral("^#"));
        QVERIFY(sheet.Apply());
    }
    // The flags combine: Ignore Case is added to the default line-endings method.
    QCOMPARE(document.TextRequest().options,
             uint32_t(vl::kTextIgnoreCase | vl::kTextIgnoreLineEndings));
    QCOMPARE(document.TextRequest().pattern, std::string());
    QCOMPARE(document.DifferenceCount(), 1);  // compared again: the comment lines still differ
    {
        vl::CTextComparePropertiesDialog sheet(document, comparison.Options(),
                                               comparison.desktop.ui);
        sheet.Methods()->MethodBox(kRegExp)->setChecked(true);
        sheet.Methods()->PatternEdit()->setText(QStringLiteral("^#"));
        QVERIFY(sheet.Apply());
    }
    // The pattern is stored only when its box is checked, unlike the first sheet.
    QCOMPARE(document.TextRequest().pattern, std::string("^#"));
    QVERIFY(document.TextRequest().options & vl::kTextIgnoreRegExp);
    // With the "^#" expression applied, the comment lines no longer count and the case difference
    // is already ignored, so the count drops from 1 to 0.
    QCOMPARE(document.DifferenceCount(), 0);
    const vl::CSettingsRecentList& recent = comparison.Options().recentRegExp;
    QVERIFY(recent.Size() >= 1);
    // The pattern just used comes first in the recent list.
    QCOMPARE(recent[0], std::string("^#"));
    // The next sheet offers it among the recent patterns.
    vl::CTextComparePropertiesDialog again(document, comparison.Options(), comparison.desktop.ui);
    QCOMPARE(again.Methods()->PatternBox()->itemText(0), QStringLiteral("^#"));
    QCOMPARE(again.Methods()->PatternBox()->currentText(), QStringLiteral("^#"));
}

void TextCompareDialogsTest::OkWithANewPathReloadsAndCompares() {
    Comparison comparison("one\ntwo\n", "one\nthree\n");
    // The third file has the same text as the left side, so comparing against it shows no
    // difference.
    const std::string same = WriteFile(comparison.files / "c.txt", "one\ntwo\n");
    QCOMPARE(comparison.document.DifferenceCount(), 1);
    vl::CTextComparePropertiesDialog sheet(comparison.document, comparison.Options(),
                                           comparison.desktop.ui);
    QCOMPARE(sheet.PathBox(1)->currentText(), QString::fromStdString(comparison.b));
    // The spaces around the path are trimmed: the stored path below equals the file's path
    // exactly.
    sheet.PathBox(1)->setEditText(QString::fromStdString("  " + same + " "));
    QVERIFY(sheet.Apply());
    QCOMPARE(comparison.document.TextRequest().sides[1].path, same);
    QCOMPARE(comparison.document.DifferenceCount(), 0);
}

void TextCompareDialogsTest::ANewPathIsCheckedAndUnsavedEditsAreAskedFor() {
    Comparison comparison("one\n", "two\n");
    vl::CTextCompareDoc& document = comparison.document;
    const std::string other = WriteFile(comparison.files / "c.txt", "one\n");
    // A path that names nothing, or a folder, keeps the sheet open and changes nothing.
    for (const std::string& wrong :
         {comparison.files / "none.txt", comparison.files.path().string()}) {
        // No answers are scripted, and the failing path is reported through a message whose text
        // is recorded in Answered().
        comparison.desktop.ui.SetScriptedAnswers({});
        vl::CTextComparePropertiesDialog sheet(document, comparison.Options(),
                                               comparison.desktop.ui);
        // The sheet starts on another page so the test can see that a failed Apply turns back to
        // the paths page.
        sheet.Pages()->setCurrentIndex(vl::CTextComparePropertiesDialog::kMethodsPage);
        sheet.PathBox(0)->setEditText(QString::fromStdString(wrong));
        QVERIFY(!sheet.Apply());
        QCOMPARE(comparison.desktop.ui.Answered().back(), "File not found: " + wrong);
        QCOMPARE(sheet.Pages()->currentIndex(), int(vl::CTextComparePropertiesDialog::kPathsPage));
        QCOMPARE(document.TextRequest().sides[0].path, comparison.a);
    }
    // An edited side is asked about before a new path reloads it; Cancel keeps the edit.
    QVERIFY(document.SideObject(0).InsertTextAt(nullptr, {0, 0}, "edited ", nullptr, 1, true));
    QVERIFY(document.IsSideModified(0));
    // Cancel answers the save question, so Apply stops before reloading.
    comparison.desktop.ui.SetScriptedAnswers({vl::kAnswerCancel});
    vl::CTextComparePropertiesDialog sheet(document, comparison.Options(), comparison.desktop.ui);
    sheet.PathBox(1)->setEditText(QString::fromStdString(other));
    QVERIFY(!sheet.Apply());
    QVERIFY(document.IsSideModified(0));
    QCOMPARE(document.TextRequest().sides[1].path, comparison.b);
    // The file on disk is untouched, because nothing was saved.
    QCOMPARE(ReadFile(comparison.a), std::string("one\n"));
    // Yes saves it, then the comparison reloads.
    comparison.desktop.ui.SetScriptedAnswers({vl::kAnswerYes});
    // The same sheet still holds the new path, so this Apply asks again, and the answer is now
    // Yes.
    QVERIFY(sheet.Apply());
    // The edit reaches the disk before the comparison reloads with the new right-hand path.
    QCOMPARE(ReadFile(comparison.a), std::string("edited one\n"));
    QCOMPARE(document.TextRequest().sides[1].path, other);
    QVERIFY(!document.IsSideModified(0));
}

void TextCompareDialogsTest::AnEncodingOnlyChangesHowTheSideIsSaved() {
    Comparison comparison("one\n", "two\n");
    vl::CTextCompareDoc& document = comparison.document;
    // The right side's kind is recorded to show that only the changed side is affected.
    const vl::EncodingKind rightKind = document.SideObject(1).GetEncodingKind();
    vl::CTextComparePropertiesDialog sheet(document, comparison.Options(), comparison.desktop.ui);
    QVERIFY(sheet.EncodingBox(0)->currentIndex() >= 0);
    sheet.EncodingBox(0)->setCurrentIndex(1);  // "UNI16_BE"
    QVERIFY(sheet.Apply());
    QCOMPARE(document.SideObject(0).GetEncodingKind(), vl::EncodingKind::Uni16Be);
    QCOMPARE(document.SideObject(1).GetEncodingKind(), rightKind);
    // Choosing an encoding neither marks the side modified nor rewrites the file; it changes only
    // how the side is written when saved.
    QVERIFY(!document.IsSideModified(0));
    QCOMPARE(ReadFile(comparison.a), std::string("one\n"));
}

void TextCompareDialogsTest::ReportSaveWritesTheFileAndCopyFillsTheClipboard() {
    Comparison comparison("a\nb\n", "a\nc\n");
    vl::CTextComparer& comparer = comparison.desktop.app->TextComparer();
    // The report dialog works on the application's comparer and this comparison's document.
    vl::CTextCompareReportDialog dialog(comparer, comparison.document, comparison.desktop.ui);
    QCOMPARE(dialog.TitleBox()->currentText(), QStringLiteral("a.txt : b.txt"));
    QCOMPARE(dialog.TitleBox()->itemText(1), QStringLiteral("File Comparison"));
    QVERIFY(dialog.LineNumbersBox()->isChecked());

    const std::string target = comparison.files / "report.html";
    QString offered;
    // Save opens a file dialog in its own modal loop, and this zero-delay timer runs inside that
    // loop.
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(files);
        // The name proposed by the dialog is recorded before it is replaced with the target path.
        offered = files->selectedFiles().value(0);
        files->selectFile(QString::fromStdString(target));
        static_cast<QDialog*>(files)->accept();
    });
    // Only differing rows go into the report.
    dialog.IncludeBox()->setCurrentIndex(vl::kReportJustDifferent);
    QVERIFY(dialog.Save());
    QVERIFY(offered.endsWith(QStringLiteral("a.txt-b.txt.html")));
    const std::string page = ReadFile(target);
    QVERIFY(page.starts_with("<!DOCTYPE HTML PUBLIC"));
    QVERIFY(page.find("<td class=\"bd\">") != std::string::npos);
    // The line "a" is the same on both sides, so no row for it appears in the report.
    QVERIFY(page.find(">a</td>") == std::string::npos);  // an identical row left out

    // The angle brackets in the title must come out escaped in the HTML title.
    dialog.TitleBox()->setEditText(QStringLiteral("Release <1>"));
    dialog.LineNumbersBox()->setChecked(false);
    QVERIFY(dialog.Copy());
    const std::string copied = comparison.desktop.ui.GetClipboardText();
    QVERIFY(copied.find("<title>Release &lt;1&gt;</title>") != std::string::npos);
    // With line numbers turned off, no element with the "tl" class is written.
    QVERIFY(copied.find("class=\"tl\"") == std::string::npos);
    // The choices stay for the next report while the program runs.
    QCOMPARE(comparer.Report().Settings().includeLines, int(vl::kReportJustDifferent));
    QVERIFY(!comparer.Report().Settings().lineNumbers);
}

// The test runner reaches this class through the factory.
std::unique_ptr<QObject> MakeTextCompareDialogsTest() {
    return std::make_unique<TextCompareDialogsTest>();
}

}  // namespace vltest

#include "TextCompareDialogsTest.moc"
