// The dialogs: the request of Compare Files, the Options sheet's checks, the command line
// dialog and the processing window.

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "DesktopFixture.h"
#include "UiTests.h"
#include "app/GeneralOptions.h"
#include "framework/CompareDocument.h"
#include "framework/ProcessDialog.h"
#include "textcompare/TextCompareParams.h"
#include "textcompare/TextMethods.h"
#include "ui/CommandLineDialog.h"
#include "ui/CompareFilesDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/ProcessWindow.h"

namespace vltest {

// Qt test object for the dialogs; MakeDialogsTest creates it to be run.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void CompareFilesMakesTheRequest_data();
    void CompareFilesMakesTheRequest();
    void CompareFilesDialogReadsItsBoxes();
    void OptionsRefuseANumberOutOfRange();
    void OptionsMethodsPageGreysOutWhatCannotCombine();
    void CommandLineDialogBuildsAndSavesTheScript();
    void ProcessingWindowClosesWhenTheJobEnds();
    void ClosingTheProcessingWindowCancelsTheJob();
};

// Each row gives the checked boxes, whether the second file holds a NUL byte, the expected kind (1
// for a text comparison) and the expected methods.
void DialogsTest::CompareFilesMakesTheRequest_data() {
    QTest::addColumn<int>("boxes");  // bits: 1 ws diff, 2 leading, 4 trailing, 8 blank, 16 case,
                                     // 32 comments, 64 line endings, 128 binary
    QTest::addColumn<bool>("binaryContent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("methods");
    QTest::newRow("nothing") << 0 << false << 1 << 0u;
    // Leading and trailing are taken in by whitespace differences, so only its bit is set.
    QTest::newRow("whitespace differences take in leading and trailing")
        << (1 | 2 | 4) << false << 1 << uint(vl::kTextIgnoreSpaceDifferences);
    QTest::newRow("leading and trailing")
        << (2 | 4) << false << 1 << uint(vl::kTextIgnoreLeadingSpace | vl::kTextIgnoreTrailingSpace);
    QTest::newRow("the rest")
        << (8 | 16 | 32 | 64) << false << 1
        << uint(vl::kTextIgnoreBlankLines | vl::kTextIgnoreCase | vl::kTextIgnoreComments |
                vl::kTextIgnoreLineEndings);
    // Asking for binary, or a file with a NUL byte, gives kind 2 whatever method boxes are
    // checked.
    QTest::newRow("asked as binary") << (128 | 16) << false << 2 << 0u;
    QTest::newRow("a file with a NUL byte") << 16 << true << 2 << 0u;
}

void DialogsTest::CompareFilesMakesTheRequest() {
    QFETCH(int, boxes);
    QFETCH(bool, binaryContent);
    QFETCH(int, kind);
    QFETCH(uint, methods);
    TempDir files;
    vl::CompareFilesChoice choice;
    choice.paths[0] = WriteFile(files / "a", "text\n");
    // The length is given so the string keeps its NUL byte and the "b" after it.
    choice.paths[1] = WriteFile(files / "b", binaryContent ? std::string("a\0b", 3) : "more\n");
    choice.whitespaceDifferences = boxes & 1;
    choice.leadingWhitespace = boxes & 2;
    choice.trailingWhitespace = boxes & 4;
    choice.blankLines = boxes & 8;
    choice.ignoreCase = boxes & 16;
    choice.comments = boxes & 32;
    choice.lineEndings = boxes & 64;
    choice.binary = boxes & 128;
    const auto request = vl::BuildCompareFilesRequest(choice);
    QCOMPARE(request->kind, kind);
    QCOMPARE(request->sides[1].path, choice.paths[1]);
    if (kind == 1) {
        // The cast is valid only for the text kind, which the check above ensures.
        const auto& text = static_cast<const vl::CTextCompareParams&>(*request);
        QCOMPARE(uint(text.options), methods);
        QVERIFY(text.pattern.empty());
    }
}

void DialogsTest::CompareFilesDialogReadsItsBoxes() {
    DesktopFixture desktop;
    vl::CCompareFilesDialog dialog(desktop.app->TextOptions(), desktop.ui);
    // It starts from the default methods: line endings ignored.
    QVERIFY(dialog.Choice().lineEndings);
    dialog.PathBox(0)->setCurrentText(QStringLiteral("/l.txt"));
    // The spaces around the path are trimmed in the choice.
    dialog.PathBox(1)->setCurrentText(QStringLiteral(" /r.txt "));
    dialog.WhitespaceDifferencesBox()->setChecked(true);
    const vl::CompareFilesChoice choice = dialog.Choice();
    QCOMPARE(choice.paths[0], std::string("/l.txt"));
    QCOMPARE(choice.paths[1], std::string("/r.txt"));
    QVERIFY(choice.whitespaceDifferences);
    // Leading and trailing whitespace are part of it, and greyed out while it is checked.
    int greyed = 0;
    // Counts disabled check boxes: leading and trailing whitespace.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) greyed += !box->isEnabled();
    QCOMPARE(greyed, 2);
    dialog.BinaryBox()->setChecked(true);
    greyed = 0;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) greyed += !box->isEnabled();
    QCOMPARE(greyed, 7);  // every text method
}

void DialogsTest::OptionsRefuseANumberOutOfRange() {
    DesktopFixture desktop;
    // Too large, negative, not a number and empty are each refused with the same message, and the
    // option keeps its default.
    for (const char* typed : {"1000", "-1", "many", ""}) {
        vl::COptionsDialog dialog(*desktop.app, desktop.ui);
        dialog.MaxMRUEdit()->setText(QString::fromLatin1(typed));
        QVERIFY(!dialog.Apply());
        QCOMPARE(desktop.ui.Answered().back(),
                 std::string("Please enter an integer between 0 and 999."));
    }
    QCOMPARE(desktop.app->GeneralOptions().maxMRU, vl::CGeneralOptions::kDefaultMaxMRU);
    vl::COptionsDialog dialog(*desktop.app, desktop.ui);
    // 0 is the lowest accepted value; it is applied and written to the settings store.
    dialog.MaxMRUEdit()->setText(QStringLiteral("0"));
    dialog.TabbedBox()->setChecked(false);
    QVERIFY(dialog.Apply());
    QCOMPARE(desktop.app->GeneralOptions().maxMRU, 0);
    QVERIFY(!desktop.app->GeneralOptions().tabbedDocuments);
    QCOMPARE(desktop.app->Settings().GetProfileInt("Settings", "MaxMRU", -1), 0);
}

void DialogsTest::OptionsMethodsPageGreysOutWhatCannotCombine() {
    DesktopFixture desktop;
    vl::COptionsDialog dialog(*desktop.app, desktop.ui);
    // Box 0 is "all whitespace", which takes in the other whitespace methods.
    dialog.MethodBox(0)->setChecked(true);
    QVERIFY(!dialog.MethodBox(1)->isEnabled());
    QVERIFY(!dialog.MethodBox(2)->isEnabled());
    dialog.MethodBox(0)->setChecked(false);
    QVERIFY(dialog.MethodBox(1)->isEnabled());
    // The pattern is stored only while its box is checked.
    dialog.MethodBox(9)->setChecked(true);
    dialog.PatternEdit()->setText(QStringLiteral("^#"));
    QVERIFY(dialog.Apply());
    QCOMPARE(desktop.app->TextOptions().defaultRegExp, std::string("^#"));
    QVERIFY(desktop.app->TextOptions().defaultMethods & vl::kTextIgnoreRegExp);
}

void DialogsTest::CommandLineDialogBuildsAndSavesTheScript() {
    TempDir files;
    const std::string a = WriteFile(files / "a.txt", "1\n");
    const std::string b = WriteFile(files / "b.txt", "2\n");
    // Without the start page, the two files open directly as the active comparison.
    DesktopFixture desktop({"varnaloft", a, b}, /*startPage=*/false);
    vl::CCompareDocument& document = *desktop.Frame().ActiveComparison();
    vl::CCommandLineDialog dialog(document, desktop.ui);
    QVERIFY(!dialog.FullPathBox()->isChecked());
    QVERIFY(dialog.AbbreviatedBox()->isChecked());
    // The shown text follows the boxes: full path unchecked, abbreviated checked.
    QCOMPARE(dialog.Text(), QString::fromStdString(document.CommandLine(false, true)));
    dialog.AbbreviatedBox()->setChecked(false);
    QCOMPARE(dialog.Text(), QString::fromStdString(document.CommandLine(false, false)));
    // Copy puts the text as currently shown, unabbreviated now, on the clipboard.
    dialog.Copy();
    QCOMPARE(desktop.ui.GetClipboardText(), document.CommandLine(false, false));
}

void DialogsTest::ProcessingWindowClosesWhenTheJobEnds() {
    DesktopFixture desktop;
    // The job sets the progress and text, then returns 7; DoModal returns the job's result once
    // the window is hidden.
    vl::CProcessDialog dialog(
        desktop.ui,
        [](vl::CProcessCallback& sink) {
            sink.SetRange(0, 10);
            sink.SetPos(10);
            sink.SetText("halfway");
            return 7;
        },
        vl::kProcessingTitle, vl::kProcessingText, vl::CProcessDialog::kStyleProgress);
    vl::CQtProcessWindow window(dialog);
    QCOMPARE(dialog.DoModal(window), 7);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Processing"));
    QCOMPARE(window.Progress()->value(), 10);
    QCOMPARE(window.TextLine()->text(), QStringLiteral("halfway"));
}

void DialogsTest::ClosingTheProcessingWindowCancelsTheJob() {
    DesktopFixture desktop;
    // The job spins until it sees the cancel, then returns 3.
    vl::CProcessDialog dialog(
        desktop.ui,
        [&](vl::CProcessCallback& sink) {
            while (!sink.IsCancelled()) std::this_thread::yield();
            return 3;
        },
        vl::kPreparingTitle, vl::kPreparingText,
        vl::CProcessDialog::kStyleProgress | vl::CProcessDialog::kStyleCancel);
    vl::CQtProcessWindow window(dialog);
    // The user closes the window once the job runs; it stays until the job has ended.
    desktop.ui.StartTimer(20, [&] {
        // Closing only asks the job to cancel; the window stays visible while the job still runs.
        window.close();
        QVERIFY(window.isVisible());
    });
    // DoModal ends once the job returns after the cancel, and the cancel button is then disabled.
    QCOMPARE(dialog.DoModal(window), 3);
    QVERIFY(!window.CancelButton()->isEnabled());
    QVERIFY(!window.isVisible());
}

// Factory through which the test runner creates this test object.
std::unique_ptr<QObject> MakeDialogsTest() {
    return std::make_unique<DialogsTest>();
}

}  // namespace vltest

#include "DialogsTest.moc"
