// The text editor document through its kind, with fake panes and the scripted user-interface
// services.

#include "text/TextEditDoc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "EditTestSupport.h"
#include "framework/CommandIds.h"
#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"
#include "platform/SystemError.h"
#include "syntax/SyntaxEditOptions.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/FileProperties.h"
#include "text/SyntaxEditChoices.h"
#include "text/TextEditCommands.h"
#include "text/TextEditMessages.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

// A pane of the editor: a view of the document and of its buffer.
class Pane : public CView, public testing::RecordingView {
public:
    // Records every update hint the document sends to its views, in order, so tests can look for
    // kHintBufferReplaced or count kHintDisplaySwitches.
    void OnUpdate(CView*, int hint) override { hints.push_back(hint); }
    std::vector<int> hints;
};

// Joins the buffer's lines, each of which carries its own ending, so a comparison also checks the
// endings loaded, typed or converted.
std::string Text(const CSyntaxEditContext& buffer) {
    std::string text;
    for (const std::string& line : testing::Lines(buffer))
        text += line;
    return text;
}

// The description of entry `index` of a "description|patterns|...||" filter.
std::string FilterEntry(const std::string& filter, int index) {
    // Each entry is a description and a pattern field, so skipping one entry means passing two
    // bars. Example: for "A|*.a|B|*.b||" and index 1, the bars sit at 1 and 5, so at becomes 6 and
    // the result is "B".
    size_t at = 0;
    for (int entry = 0; entry < index; ++entry)
        at = filter.find('|', filter.find('|', at) + 1) + 1;
    return filter.substr(at, filter.find('|', at) - at);
}

// Each test gets a fresh temporary folder, fake host, options and manager. The manager is declared
// after host and options because it is built from the host and the kind is registered with all
// three.
class TextEditDocTest : public ::testing::Test {
protected:
    TextEditDocTest() {
        // File watching is off in every test except the watch test, which turns it on itself
        // before opening its files.
        host.fileWatch = false;
        RegisterTextEditKind(manager, host, options);
    }

    // Opens the path in the text editor with a pane attached; null when it did not open.
    CTextEditDoc* Open(const std::string& path) {
        // The text kind is requested explicitly and readOnly is false, so the cast to the text
        // document type matches what the manager was asked for.
        auto* document =
            static_cast<CTextEditDoc*>(manager.OpenFileForEditing(path, CDocManagerEx::kText, false));
        // A pane is attached only to a document that opened, so a failed open leaves the pane
        // untouched.
        if (document) Attach(*document);
        return document;
    }
    // WriteFile returns the path it wrote, so one call both creates the file and opens it.
    CTextEditDoc* OpenText(const std::string& name, std::string_view bytes) {
        return Open(vltest::WriteFile(dir / name, bytes));
    }
    // Both links are needed: AddView delivers OnUpdate hints, and Subscribe delivers the buffer's
    // change notices that the reload and line-ending tests inspect.
    void Attach(CTextEditDoc& document) {
        document.AddView(pane);
        document.Buffer().Subscribe(&pane);
    }
    // The router holds only this document, so enabling and execution are decided by the document
    // alone.
    bool Run(CTextEditDoc& document, int command) {
        return CCommandRouter({&document}).Execute(command);
    }
    static void Type(CTextEditDoc& document, std::string_view text) {
        ASSERT_TRUE(document.Buffer().InsertTextAt(nullptr, {0, 0}, text, nullptr, 1, true));
    }
    // Returns an empty string when no message has been shown, so tests can compare without first
    // checking the count.
    std::string LastMessage() const {
        return host.ui.messages.empty() ? std::string() : host.ui.messages.back().text;
    }

    vltest::TempDir dir;
    vltest::FakeDocumentHost host;
    CSyntaxEditOptions options;
    CDocManagerEx manager{host, vltest::DetectByContent};
    Pane pane;
};

// Each command is checked against five documents: new and untitled, freshly opened, edited,
// deleted on disk after opening, and switched to read-only.
TEST_F(TextEditDocTest, CommandsAreEnabledAndCheckedByTheirRules) {
    // kCases is both the number of documents and the size of each row's enabled array.
    enum Case { kUntitled, kOpened, kEdited, kGone, kReadOnly, kCases };
    CTextEditDoc* documents[kCases] = {
        static_cast<CTextEditDoc*>(manager.NewTextFile()), OpenText("opened.txt", "a\n"),
        OpenText("edited.txt", "a\n"), OpenText("gone.txt", "a\n"),
        OpenText("readonly.txt", "a\n")};
    for (CTextEditDoc* document : documents) ASSERT_NE(document, nullptr);
    // Typing makes this document modified, which is what enables plain Save for it.
    Type(*documents[kEdited], "x");
    // The document still holds the path of the removed file, so commands that only need the path
    // stay enabled while those that read the file turn off.
    fs::remove(dir / "gone.txt");
    // Read-only is switched on through the command itself, so its checked state below comes from
    // the document.
    ASSERT_TRUE(Run(*documents[kReadOnly], kCommandEditReadOnly));

    // Columns follow the Case order. Save is enabled only for the edited document. Compare and
    // properties need the file to exist. Path commands need a path. Line-ending and encoding
    // changes are refused when read-only.
    const struct {
        int command;
        bool enabled[kCases];
    } rows[] = {
        {kCommandFileSave, {false, false, true, false, false}},
        {kCommandEditSaveAs, {true, true, true, true, true}},
        {kCommandEditReload, {false, true, true, true, true}},
        {kCommandEditReadOnly, {true, true, true, true, true}},
        {kCommandEditLineEndings, {true, true, true, true, false}},
        {kCommandEditCharacterEncoding, {true, true, true, true, false}},
        {kCommandEditShowWhitespace, {true, true, true, true, true}},
        {kCommandEditShowLineEndings, {true, true, true, true, true}},
        {kCommandEditCompareTo, {false, true, true, false, true}},
        {kCommandEditFileProperties, {false, true, true, false, true}},
        {kCommandEditCopyFullPath, {false, true, true, true, true}},
        {kCommandEditOpenContainingFolder, {false, true, true, true, true}},
        {kCommandEditCloseAllButThis, {true, true, true, true, true}},
    };
    for (const auto& row : rows) {
        for (int c = 0; c < kCases; ++c) {
            const CCommandState state = CCommandRouter({documents[c]}).Update(row.command);
            // The command id is printed in hex in a failure message, next to the case index.
            EXPECT_EQ(state.enabled, row.enabled[c]) << std::hex << row.command << " case " << c;
            // Only the read-only command on the read-only document is expected to show a check
            // mark.
            EXPECT_EQ(state.checked, row.command == kCommandEditReadOnly && c == kReadOnly)
                << std::hex << row.command << " case " << c;
        }
    }
    // Every command has its menu text.
    for (const auto& row : rows) {
        // Plain file save is left out of the menu-text check; all the other commands in the table
        // must have an entry.
        if (row.command != kCommandFileSave) {
            EXPECT_NE(FindCommandText(TextEditCommandTexts(), row.command), nullptr);
        }
    }
}

TEST_F(TextEditDocTest, ANewFileIsUntitledUntilSavedAs) {
    auto* document = static_cast<CTextEditDoc*>(manager.NewTextFile());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Untitled");
    // A new buffer starts with one empty line rather than none.
    EXPECT_EQ(document->Buffer().LineCount(), 1);
    Type(*document, "x");
    // A modified document shows " *" after its title.
    EXPECT_EQ(document->GetTitle(), "Untitled *");

    // Saving asks for a name, offering the syntax filters from "All Files" and the encodings.
    const std::string path = dir / "new.txt";
    // The fake dialog answers the next save request with this path. Saving an untitled document
    // goes through that dialog.
    host.ui.saveAnswers = {path};
    ASSERT_TRUE(Run(*document, kCommandFileSave));
    ASSERT_EQ(host.ui.dialogs.size(), 1u);
    const FileDialogRequest& dialog = host.ui.dialogs[0];
    // The filter offered is the shared parsers' full filter text, and its preselected index points
    // at the plain-files entry.
    EXPECT_EQ(dialog.filter, SharedSyntaxParsers().FilterText());
    EXPECT_EQ(FilterEntry(dialog.filter, dialog.filterIndex), "Plain Files (*.txt;*.doc;*.diz)");
    EXPECT_FALSE(dialog.encodings.empty());
    // The file holds just "x": the single empty line of a new buffer adds no ending when saved.
    EXPECT_EQ(vltest::ReadFile(path), "x");
    EXPECT_EQ(document->GetTitle(), "new.txt");
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(host.recentFiles, std::vector<std::string>{path});
    // Switching the host to long titles and notifying the manager retitles open documents with
    // their full path.
    host.longTitle = true;
    manager.OnLongTitleChanged();
    EXPECT_EQ(document->GetTitle(), path);
}

TEST_F(TextEditDocTest, FilesOpenInTheirEncodingAndAreSavedBackInIt) {
    const struct {
        std::string bytes;
        EncodingKind kind;
        LineEndingStyle style;
        // Text is the buffer's content after "!" is typed; saved is the exact bytes written back.
        std::string text;  // the buffer's text after "!" was typed at the start
        std::string saved;
    } cases[] = {
        {"a\r\nb", EncodingKind::CodePage, LineEndingStyle::Crlf, "!a\r\nb", "!a\r\nb"},
        {"a\nb\n", EncodingKind::CodePage, LineEndingStyle::Lf, "!a\nb\n", "!a\nb\n"},
        {"\xEF\xBB\xBF" "a\n", EncodingKind::Utf8, LineEndingStyle::Lf, "!a\n",
         "\xEF\xBB\xBF!a\n"},
        {std::string("\xFF\xFE" "a\0\n\0", 6), EncodingKind::Uni16Le, LineEndingStyle::Lf,
         "!a\n", std::string("\xFF\xFE!\0a\0\n\0", 8)},
        {std::string("\xFE\xFF\0a", 4), EncodingKind::Uni16Be, LineEndingStyle::Crlf, "!a",
         std::string("\xFE\xFF\0!\0a", 6)},
    };
    // n names the files f1, f2 and so on, and labels each failure with its case.
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = vltest::WriteFile(dir / ("f" + std::to_string(++n)), c.bytes);
        CTextEditDoc* document = Open(path);
        ASSERT_NE(document, nullptr) << n;
        EXPECT_EQ(document->Buffer().GetEncodingKind(), c.kind) << n;
        EXPECT_EQ(document->Buffer().GetLineEndingStyle(), c.style) << n;
        // Loading a file must not mark the document modified.
        EXPECT_FALSE(document->IsModified());
        Type(*document, "!");
        EXPECT_EQ(Text(document->Buffer()), c.text) << n;
        ASSERT_TRUE(Run(*document, kCommandFileSave)) << n;
        EXPECT_EQ(vltest::ReadFile(path), c.saved) << n;
        // After a successful save the title loses its " *".
        EXPECT_EQ(document->GetTitle(), "f" + std::to_string(n));
    }
    // None of these formats may produce a warning or error message.
    EXPECT_TRUE(host.ui.messages.empty());
}

TEST_F(TextEditDocTest, FilesThatCannotBeEditedAsTextOpenNothing) {
    const std::string nul = vltest::WriteFile(dir / "nul.bin", std::string("a\0b", 3));
    const std::string fifo = dir / "fifo";
    // A reader that opened the FIFO in blocking mode would wait forever for a writer, so this case
    // only passes if the open is refused as a non-regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer ever comes
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir / "missing.txt", dir / "missing.txt" +
                                  "\nCannot find this file.\nPlease verify that the correct "
                                  "path and file name are given."},
        {dir.path().string(), "Cannot open file\n" + dir.path().string() + "\n\nIs a directory"},
        {nul, "Cannot open file\n" + nul + "\n\n" + kEditHoldsNul},
        {fifo, "Cannot open file\n" + fifo + "\n\n" + SystemErrorText(kErrorNotRegularFile)},
    };
    // Each case starts with no messages, must return null with the exact message, and must leave
    // no document registered under the text kind.
    for (const auto& c : cases) {
        host.ui.messages.clear();
        EXPECT_EQ(Open(c.path), nullptr) << c.path;
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(manager.Template(DocumentKind::kTextEdit)->Documents().size(), 0u);
    }
}

TEST_F(TextEditDocTest, CharactersReadAsQuestionMarksAreNotSavedOverTheFile) {
    // A lone surrogate of UTF-16 is no character: it reads as "?".
    const std::string bytes("\xFF\xFE" "a\0\x00\xD8\n\0", 8);
    const std::string path = dir / "lone.txt";
    CTextEditDoc* document = OpenText("lone.txt", bytes);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Text(document->Buffer()), "a?\n");
    EXPECT_EQ(LastMessage(), "Some characters of\n" + path +
                                 "\ncannot be read in its encoding and show as \"?\".\n\nThe "
                                 "file is opened read-only so that a save cannot write them "
                                 "over the originals.");
    EXPECT_EQ(host.ui.messages.back().icon, kIconWarning);
    // The read-only flag is set when a character could not be decoded, so the "?" can never be
    // saved over the original bytes.
    EXPECT_TRUE(document->Buffer().ReadOnlyFlag());
    EXPECT_FALSE(document->Buffer().InsertTextAt(nullptr, {0, 0}, "x", nullptr, 1, true));
    // So does a reload that meets them.
    ASSERT_TRUE(Run(*document, kCommandEditReadOnly));
    ASSERT_TRUE(Run(*document, kCommandEditReload));
    EXPECT_EQ(host.ui.messages.size(), 2u);
    EXPECT_TRUE(document->Buffer().ReadOnlyFlag());
    EXPECT_EQ(vltest::ReadFile(path), bytes);
}

TEST_F(TextEditDocTest, AFailedSaveSaysWhyAndKeepsTheDocumentModified) {
    const std::string path = dir / "a.txt";
    CTextEditDoc* document = OpenText("a.txt", "old\n");
    ASSERT_NE(document, nullptr);
    Type(*document, "new ");
    // A folder now stands where the file was: nothing can be saved over it.
    fs::remove(path);
    // Replacing the file with a folder makes every later write to the path fail.
    fs::create_directory(path);
    // The router may report either success or failure for a save that failed, so the test only
    // rejects the combination of success with a document that is no longer modified.
    EXPECT_FALSE(Run(*document, kCommandFileSave) && !document->IsModified());
    EXPECT_EQ(LastMessage(), "Cannot save file\n" + path + "\n\nIs a directory");
    EXPECT_EQ(host.ui.messages.back().icon, kIconError);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), "a.txt *");

    // Save As into a folder that does not exist: the same, and the name and encoding stay.
    const EncodingKind kind = document->Buffer().GetEncodingKind();
    // The parent folders do not exist, so the write fails before anything is created.
    host.ui.saveAnswers = {dir / "no/such/b.txt"};
    host.ui.encodingAnswers = {0};
    EXPECT_FALSE(document->DoSaveAs());
    EXPECT_NE(LastMessage().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->Buffer().GetEncodingKind(), kind);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(TextEditDocTest, SaveAsPresetsTheSyntaxAndWritesTheChosenEncoding) {
    CTextEditDoc* document = OpenText("a.cpp", "int x;\n");
    ASSERT_NE(document, nullptr);
    host.ui.saveAnswers = {dir / "b.py"};
    // The preselected encoding entry below is the file's code page, so choosing entry 0 really
    // changes the encoding.
    host.ui.encodingAnswers = {0};  // "UNI16_LE"
    ASSERT_TRUE(Run(*document, kCommandEditSaveAs));
    const FileDialogRequest& dialog = host.ui.dialogs.at(0);
    // The entry shown first is the one of the file's language.
    EXPECT_EQ(FilterEntry(dialog.filter, dialog.filterIndex).rfind("C/C++ Files", 0), 0u);
    EXPECT_GE(dialog.encoding, 3);  // the file's code page, not a Unicode entry
    // The new file is the text in UTF-16 little-endian with its signature, under the new name.
    EXPECT_EQ(vltest::ReadFile(dir / "b.py"), std::string("\xFF\xFEi\0n\0t\0 \0x\0;\0\n\0", 16));
    EXPECT_EQ(document->GetTitle(), "b.py");
    // The parser follows the new file name's extension, and the original file is left as it was.
    EXPECT_EQ(document->Buffer().Parser()->name, "Python");
    EXPECT_EQ(vltest::ReadFile(dir / "a.cpp"), "int x;\n");
}

TEST_F(TextEditDocTest, ReloadAsksOnlyWhenThereAreChanges) {
    const std::string path = dir / "a.txt";
    CTextEditDoc* document = OpenText("a.txt", "one\n");
    ASSERT_NE(document, nullptr);
    // Read-only is switched on to show that a reload keeps that state, as checked further down.
    ASSERT_TRUE(Run(*document, kCommandEditReadOnly));
    vltest::WriteFile(path, "two\n");
    ASSERT_TRUE(Run(*document, kCommandEditReload));
    // With nothing modified, the reload asks no question.
    EXPECT_TRUE(host.ui.messages.empty());
    EXPECT_EQ(Text(document->Buffer()), "two\n");
    // The panes follow the new buffer and keep being told of its changes; it stays read-only.
    EXPECT_NE(std::find(pane.hints.begin(), pane.hints.end(), kHintBufferReplaced),
              pane.hints.end());
    EXPECT_EQ(pane.notices.back().flags, kUpdateAll);
    EXPECT_TRUE(document->Buffer().ReadOnlyFlag());
    // Read-only is switched off again so the next Type can succeed.
    ASSERT_TRUE(Run(*document, kCommandEditReadOnly));

    Type(*document, "edit ");
    vltest::WriteFile(path, "three\n");
    // Answering No keeps the edited text and the modified mark, even though the file on disk has
    // changed twice.
    host.ui.answers = {kAnswerNo};
    ASSERT_TRUE(Run(*document, kCommandEditReload));
    EXPECT_EQ(LastMessage(), path + " is changed, reload anyway?");
    EXPECT_EQ(host.ui.messages.back().buttons, kYesNo);
    EXPECT_EQ(Text(document->Buffer()), "edit two\n");
    EXPECT_EQ(document->GetTitle(), "a.txt *");
    // Answering Yes drops the edit, loads "three", and clears the modified mark.
    host.ui.answers = {kAnswerYes};
    ASSERT_TRUE(Run(*document, kCommandEditReload));
    EXPECT_EQ(Text(document->Buffer()), "three\n");
    EXPECT_EQ(document->GetTitle(), "a.txt");
    // The expected count of two relies on the pane hearing only from the buffer in use after the
    // last reload.
    Type(*document, "x");
    EXPECT_EQ(pane.notices.size(), 2u) << "the pane is subscribed to the new buffer only";
}

TEST_F(TextEditDocTest, AReloadThatCannotReadTheFileKeepsTheText) {
    const std::string path = dir / "a.txt";
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::string reason;
    } cases[] = {
        {"deleted", [&] { fs::remove(path); }, "No such file or directory"},
        {"folder", [&] { fs::remove(path); fs::create_directory(path); }, "Is a directory"},
        {"nul", [&] { vltest::WriteFile(path, std::string("\0", 1)); }, kEditHoldsNul},
    };
    for (const auto& c : cases) {
        // remove_all rather than remove, because the folder case leaves a directory at the path.
        fs::remove_all(path);
        CTextEditDoc* document = OpenText("a.txt", "kept\n");
        ASSERT_NE(document, nullptr) << c.name;
        Type(*document, "my ");
        c.spoil();
        // Reload is called directly, skipping the question, so every case reaches the read step.
        document->Reload();  // as after "reload it?" from the watch
        EXPECT_EQ(LastMessage(), "Cannot reload file\n" + path + "\n\n" + c.reason +
                                     "\n\nThe text is kept as it was before the reload.")
            << c.name;
        // A failed reload keeps the typed text, leaves the document modified, and keeps the undo
        // history usable.
        EXPECT_EQ(Text(document->Buffer()), "my kept\n") << c.name;
        EXPECT_TRUE(document->IsModified()) << c.name;
        EXPECT_TRUE(document->Buffer().UndoStep(nullptr, nullptr)) << c.name;
        // Closing without asking means each case starts with no document open.
        manager.CloseAllDocuments(/*ask=*/false);
    }
}

TEST_F(TextEditDocTest, LineEndingChoice) {
    const std::string path = dir / "a.txt";
    CTextEditDoc* document = OpenText("a.txt", "a\r\nb\r\n");
    ASSERT_NE(document, nullptr);
    // The answers are used in order: keep the endings, cancel (-1), then Unix endings. Only the
    // third answer changes anything.
    host.ui.choiceAnswers = {kKeepLineEndings, -1, kUnixLineEndings};
    EXPECT_TRUE(Run(*document, kCommandEditLineEndings));
    EXPECT_TRUE(Run(*document, kCommandEditLineEndings));  // cancelled
    EXPECT_FALSE(document->IsModified());
    // One request is recorded per run of the command, whatever its answer.
    ASSERT_EQ(host.ui.choices.size(), 2u);
    EXPECT_EQ(host.ui.choices[0].entries, LineEndingChoiceNames());
    EXPECT_EQ(host.ui.choices[0].chosen, kKeepLineEndings);

    // Converting the endings counts as an edit, marks the document modified, and sends a full
    // update to the pane.
    EXPECT_TRUE(Run(*document, kCommandEditLineEndings));
    EXPECT_EQ(document->GetTitle(), "a.txt *");
    EXPECT_EQ(pane.notices.back().flags, kUpdateAll);
    ASSERT_TRUE(Run(*document, kCommandFileSave));
    // The CRLF file is written back with LF endings.
    EXPECT_EQ(vltest::ReadFile(path), "a\nb\n");
}

TEST_F(TextEditDocTest, EncodingChoice) {
    const std::string path = dir / "a.txt";
    CTextEditDoc* document = OpenText("a.txt", "a\n");
    ASSERT_NE(document, nullptr);
    // -1 cancels the list. Entry 2 is the UTF-8 entry, as the check of the shown entries below
    // confirms.
    host.ui.choiceAnswers = {-1, 2};  // cancelled, then "UTF-8"
    EXPECT_TRUE(Run(*document, kCommandEditCharacterEncoding));
    EXPECT_FALSE(document->IsModified());
    const ListChoiceRequest& shown = host.ui.choices.at(0);
    EXPECT_EQ(shown.entries.at(2), "UTF-8");
    // The preselected entry is the file's code page, which lies past the entries at the start of
    // the list.
    EXPECT_GE(shown.chosen, 3);  // the file's code page
    EXPECT_TRUE(Run(*document, kCommandEditCharacterEncoding));
    EXPECT_EQ(document->GetTitle(), "a.txt *");
    ASSERT_TRUE(Run(*document, kCommandFileSave));
    // Choosing UTF-8 makes the save write a UTF-8 signature before the text.
    EXPECT_EQ(vltest::ReadFile(path), "\xEF\xBB\xBF" "a\n");
}

TEST_F(TextEditDocTest, ReadOnlyRefusesEdits) {
    CTextEditDoc* document = OpenText("a.txt", "a\n");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Run(*document, kCommandEditReadOnly));
    EXPECT_TRUE(document->IsReadOnly());
    // A refused insert must not mark the document modified.
    EXPECT_FALSE(document->Buffer().InsertTextAt(nullptr, {0, 0}, "x", nullptr, 1, true));
    EXPECT_FALSE(document->IsModified());
    ASSERT_TRUE(Run(*document, kCommandEditReadOnly));
    EXPECT_FALSE(document->IsReadOnly());
    Type(*document, "x");
    // Opening read-only, as the command line asks.
    auto* readOnly = static_cast<CTextEditDoc*>(
        manager.OpenFileForEditing(vltest::WriteFile(dir / "b.txt", "b"), CDocManagerEx::kText,
                                   /*readOnly=*/true));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->Buffer().ReadOnlyFlag());
}

TEST_F(TextEditDocTest, DisplaySwitchesReachTheViewsAndBecomeTheDefaults) {
    CTextEditDoc* document = OpenText("a.txt", "a\n");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->ShowWhitespace());
    ASSERT_TRUE(Run(*document, kCommandEditShowWhitespace));
    ASSERT_TRUE(Run(*document, kCommandEditShowLineEndings));
    // After each switch is flipped on, its command shows as checked.
    EXPECT_TRUE(CCommandRouter({document}).Update(kCommandEditShowWhitespace).checked);
    EXPECT_TRUE(CCommandRouter({document}).Update(kCommandEditShowLineEndings).checked);
    // Each switch sends exactly one display-switch hint to the views.
    EXPECT_EQ(std::count(pane.hints.begin(), pane.hints.end(), kHintDisplaySwitches), 2);
    // Flipping a switch also stores it in the shared options, which new documents then start from.
    EXPECT_TRUE(options.whitespace);
    EXPECT_TRUE(options.lineEndings);
    auto* next = static_cast<CTextEditDoc*>(manager.NewTextFile());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ShowWhitespace());
    EXPECT_TRUE(next->ShowLineEndings());
    // Turning whitespace off again changes the stored option, but documents that are already open
    // keep their own setting.
    ASSERT_TRUE(Run(*document, kCommandEditShowWhitespace));
    EXPECT_FALSE(options.whitespace);
    EXPECT_TRUE(next->ShowWhitespace()) << "an open document keeps its own";
}

TEST_F(TextEditDocTest, FileCommands) {
    const std::string path = dir / "a.txt";
    CTextEditDoc* document = OpenText("a.txt", "hello");
    ASSERT_NE(document, nullptr);
    // The mode is set explicitly so the permission row below does not depend on the process umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_TRUE(Run(*document, kCommandEditCopyFullPath));
    EXPECT_EQ(host.ui.clipboard, path);
    ASSERT_TRUE(Run(*document, kCommandEditOpenContainingFolder));
    EXPECT_EQ(host.ui.opened, std::vector<std::string>{dir.path().string()});
    ASSERT_TRUE(Run(*document, kCommandEditCompareTo));
    // Compare is recorded as this path paired with 1.
    EXPECT_EQ(host.compareFiles, (std::vector<std::pair<std::string, int>>{{path, 1}}));

    ASSERT_TRUE(Run(*document, kCommandEditFileProperties));
    ASSERT_EQ(host.ui.properties.size(), 1u);
    std::map<std::string, std::string> rows(host.ui.properties[0].rows.begin(),
                                            host.ui.properties[0].rows.end());
    EXPECT_EQ(rows["Path"], path);
    EXPECT_EQ(rows["Type"], "Regular file");
    EXPECT_EQ(rows["Size"], "5 bytes");
    EXPECT_EQ(rows["Permissions"], "rw-r----- (0640)");
    // Owner and group rows are checked only for the numeric id in parentheses, since the names
    // depend on the system.
    EXPECT_NE(rows["Owner"].find("(" + std::to_string(::getuid()) + ")"), std::string::npos);
    EXPECT_NE(rows["Group"].find("(" + std::to_string(::getgid()) + ")"), std::string::npos);
    // Only the length of the modification time is checked, since its value changes from run to
    // run.
    EXPECT_EQ(rows["Modified"].size(), 19u) << rows["Modified"];
    EXPECT_TRUE(host.ui.messages.empty());
}

TEST_F(TextEditDocTest, FilePropertiesSizesAndModes) {
    const struct {
        uint64_t size;
        mode_t mode;
        std::string sizeText;
        std::string modeText;
    } cases[] = {
        {0, 0600, "0 bytes", "rw------- (0600)"},
        {1, 04755, "1 byte", "rwsr-xr-x (4755)"},
        {1234567, 01777, "1,234,567 bytes", "rwxrwxrwt (1777)"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / "p";
        fs::remove(path);
        vltest::WriteFile(path, "");
        // truncate grows the empty file to the wanted size without writing its bytes.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        FilePropertiesRequest request;
        // The error pointer may be null when the caller does not want the code.
        ASSERT_TRUE(ReadFileProperties(path, &request, nullptr));
        std::map<std::string, std::string> rows(request.rows.begin(), request.rows.end());
        EXPECT_EQ(rows["Size"], c.sizeText);
        EXPECT_EQ(rows["Permissions"], c.modeText);
    }
    int error = 0;
    FilePropertiesRequest request;
    // A missing path makes the call fail and reports ENOENT.
    EXPECT_FALSE(ReadFileProperties(dir / "none", &request, &error));
    EXPECT_EQ(error, ENOENT);
}

TEST_F(TextEditDocTest, CloseAllButThisAsksOnlyAboutModifiedOthers) {
    // Documents of other kinds close too.
    vltest::RegisterStandInKinds(manager, host);
    RegisterTextEditKind(manager, host, options);
    // A binary document is opened to show that closing reaches documents of other kinds too.
    ASSERT_NE(manager.NewBinaryFile(), nullptr);
    CTextEditDoc* kept = OpenText("a.txt", "a");
    CTextEditDoc* modified = OpenText("b.txt", "b");
    CTextEditDoc* plain = OpenText("c.txt", "c");
    ASSERT_TRUE(kept && modified && plain);
    // This document is modified too, but it is the one kept, so it must not be asked about.
    Type(*kept, "mine ");
    Type(*modified, "edit ");

    // Cancelling the only question, which is about b.txt, stops the whole close and returns false.
    // The unmodified c.txt is never asked about.
    host.ui.answers = {kAnswerCancel};
    EXPECT_FALSE(kept->CloseAllButThis());
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, "Save changes to b.txt?");
    // No closes everything except this document, binary one included, without saving b.txt. That
    // costs exactly one more question.
    host.ui.answers = {kAnswerNo};
    ASSERT_TRUE(Run(*kept, kCommandEditCloseAllButThis));
    EXPECT_EQ(host.ui.messages.size(), 2u);
    EXPECT_EQ(manager.Template(DocumentKind::kTextEdit)->Documents(),
              std::vector<CDocument*>{kept});
    EXPECT_TRUE(manager.Template(DocumentKind::kBinaryEdit)->Documents().empty());
    EXPECT_EQ(vltest::ReadFile(dir / "b.txt"), "b");
}

TEST_F(TextEditDocTest, OwnSavesAreNotReportedByTheWatchButOtherWritersAre) {
    host.fileWatch = true;
    const std::string a = dir / "a.txt";
    const std::string b = dir / "b.txt";
    CTextEditDoc* first = OpenText("a.txt", "a\n");
    CTextEditDoc* second = OpenText("b.txt", "b\n");
    ASSERT_TRUE(first && second);
    // A nonzero WatchId shows the document is being watched, and it stays nonzero after the
    // document's own save.
    EXPECT_NE(first->WatchId(), 0u);
    Type(*first, "saved ");
    ASSERT_TRUE(Run(*first, kCommandFileSave));
    EXPECT_NE(first->WatchId(), 0u);

    // Another program's change to the other file comes through alone, and Yes reloads it.
    host.ui.answers = {kAnswerYes};
    // Written aside and renamed in, so that the change is one event rather than a write
    // reported before its last bytes.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
    vltest::WriteFile(b + ".new", "changed\n");
    ASSERT_EQ(::utimensat(AT_FDCWD, (b + ".new").c_str(), times, 0), 0);
    fs::rename(b + ".new", b);
    // Events are pumped until the first question appears. One more pump lets any later event
    // arrive, so a report of the document's own save would show up in the count below.
    ASSERT_TRUE(host.ui.PumpUntil([&] { return !host.ui.messages.empty(); }));
    host.ui.Pump();
    ASSERT_EQ(host.ui.messages.size(), 1u) << host.ui.messages.back().text;
    EXPECT_EQ(host.ui.messages[0].text, b + " is changed, reload it?");
    // The queued Yes answered the question, so the second document now holds the new text while
    // the first file keeps its own saved content.
    EXPECT_EQ(Text(second->Buffer()), "changed\n");
    EXPECT_EQ(vltest::ReadFile(a), "saved a\n");
}

}  // namespace
}  // namespace vl
