/*
 * Checks CVarnaloftApp start-up and exit through RecordingOpener, which appends each call it
 * receives to one "; "-separated string. The AppStart fixture builds text, binary and folder
 * inputs in a temp folder, starts and shuts down the app for each argument list, and turns the
 * folder's path back into "@" so expectations stay short. Other tests cover the order of the
 * window steps, failure without a main window, the order of the settings owners written at exit,
 * the recompare at idle, stored defaults against command-line options, the recent comparisons
 * file, exit messages, and ResolveInstallDir.
 */
#include "app/VarnaloftApp.h"

#include "app/DocumentOpener.h"
#include "folder/FolderCompareParams.h"
#include "app/InstallDir.h"
#include "textcompare/TextCompareParams.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace vl {
namespace {

// Records what the application asked for, one line per call.
class RecordingOpener : public CDocumentOpener {
public:
    void ShowHelpTopic(const std::string& topic) override { Log("help " + topic); }
    // Each side as [path|read-only], then the kind and its options in the command line's
    // short words, so that a line shows the whole request.
    void OpenComparison(const CCompareParams& request) override {
        // Both sides are blanked so that BuildCommandLine yields only the options. sizeof
        // "varnaloft -c" is 13 with its NUL, so substr(12) keeps the text after that prefix, which
        // starts with a space, as in " /t:t /m:'ieol'".
        std::unique_ptr<CCompareParams> withoutSides = request.Clone();
        withoutSides->sides[0] = withoutSides->sides[1] = CompareSide();
        const std::string options =
            withoutSides->BuildCommandLine(false, true, "").substr(sizeof "varnaloft -c" - 1);
        Log("compare [" + request.sides[0].path + "|" + std::to_string(request.sides[0].readOnly) +
            "] [" + request.sides[1].path + "|" + std::to_string(request.sides[1].readOnly) + "]" +
            options);
        // A copy is kept so tests can read the fields of the last request directly.
        last = request.Clone();
    }
    void OpenFileForEditing(const std::string& path, int hint, bool readOnly) override {
        // In the cases below, hint 1 goes with text files and hint 2 with binary ones.
        Log("edit " + path + " " + std::to_string(hint) + (readOnly ? " ro" : ""));
    }
    void NewTextFile() override { Log("new text"); }
    void NewBinaryFile() override { Log("new binary"); }
    void OpenPath(const std::string& path) override { Log("open " + path); }
    void OpenStartPage() override { Log("start page"); }
    void RunPendingRecomparisons() override { Log("recompare"); }
    // Window steps go through Step and appear in calls only when logSteps is set.
    void RegisterDocumentKinds() override { Step("document kinds"); }
    bool CreateMainWindow() override {
        Step("main window");
        // Returning false lets a test see how start-up behaves when the main window fails.
        return mainWindowCreated;
    }
    void RegisterComparisonFileType() override { Step("comparison file type"); }
    void ShowMainWindow() override { Step("show main window"); }

    void Log(const std::string& line) { calls += (calls.empty() ? "" : "; ") + line; }

    std::string calls;
    std::unique_ptr<CCompareParams> last;
    bool logSteps = false;  // the window steps of start-up, left out where they are noise
    bool mainWindowCreated = true;

private:
    void Step(const std::string& line) {
        if (logSteps) Log(line);
    }
};

// a.txt, b.txt, a.c and b.c are text. z.bin holds a NUL byte. list.CMP is empty with an upper-case
// suffix. dirA holds one b.txt and dirB is empty.
class AppStart : public testing::Test {
protected:
    AppStart() {
        vltest::WriteFile(m_dir / "a.txt", "a\n");
        vltest::WriteFile(m_dir / "b.txt", "b\n");
        vltest::WriteFile(m_dir / "a.c", "int a;\n");
        vltest::WriteFile(m_dir / "b.c", "int b;\n");
        vltest::WriteFile(m_dir / "z.bin", std::string("z\0", 2));
        vltest::WriteFile(m_dir / "list.CMP", "");
        std::filesystem::create_directory(m_dir / "dirA");
        std::filesystem::create_directory(m_dir / "dirB");
        vltest::WriteFile(m_dir / "dirA/b.txt", "b\n");
    }

    // Starts the program with the arguments ("@" stands for the test folder and "/") and returns
    // what it opened.
    std::string Start(std::vector<std::string> arguments, bool startPage = false) {
        // Each start gets a settings store in the test folder, with StartPage written as 0 or 1
        // before the app reads it.
        auto store = std::make_unique<CSettingsStore>(m_dir / "config");
        store->WriteProfileInt("Settings", "StartPage", startPage ? 1 : 0);
        CVarnaloftApp app(std::move(store));
        for (std::string& argument : arguments)
            if (argument.starts_with("@")) argument = m_dir / argument.substr(1);
        arguments.insert(arguments.begin(), "varnaloft");
        // The opener is reset so that calls and the last request from an earlier Start do not
        // carry over.
        m_opener = RecordingOpener();
        EXPECT_TRUE(app.StartUp(arguments, &m_opener));
        app.ShutDown();
        const std::string prefix = m_dir.path().string() + "/";
        std::string calls = m_opener.calls;
        // Every copy of the folder prefix, trailing slash included, becomes "@", so a path in a
        // subfolder shows as "@dirA/b.txt".
        for (size_t at; (at = calls.find(prefix)) != std::string::npos;)
            calls.replace(at, prefix.size(), "@");
        return calls;
    }

    vltest::TempDir m_dir;
    RecordingOpener m_opener;
};

TEST_F(AppStart, TheCommandLineOpensWhatItNames) {
    struct Case {
        std::vector<std::string> arguments;
        const char* opened;
    };
    // No arguments open nothing. A folder paired with a file compares the file of that name inside
    // the folder. /ro:2 makes only the right side read-only. "-c" alone opens nothing, but with a
    // type it opens a comparison with empty sides. A filter without /t:folder leaves no filter in
    // the request. A single file opens for editing, a .CMP file opens by path, and help wins over
    // any files given.
    const Case cases[] = {
        {{}, ""},
        {{"@a.txt", "@b.txt"}, "compare [@a.txt|0] [@b.txt|0] /t:t /m:'ieol'"},
        {{"@a.txt", "@z.bin"}, "compare [@a.txt|0] [@z.bin|0] /t:b"},
        {{"@dirA", "@dirB"}, "compare [@dirA|0] [@dirB|0] /t:f /m:'lmt|size' /o:'isfd'"},
        {{"@dirA", "@b.txt"}, "compare [@dirA/b.txt|0] [@b.txt|0] /t:t /m:'ieol'"},
        {{"-c", "@dirA", "@dirB", "/t:folder", "/m:size", "/f:ne=*.obj"},
         "compare [@dirA|0] [@dirB|0] /t:f /m:'size' /f:'fne=*.obj|dne=*.obj' /o:'isfd'"},
        {{"/t:text", "/m:ias", "@a.c", "@b.c"}, "compare [@a.c|0] [@b.c|0] /t:t /m:'ias'"},
        {{"/t:folder", "@dirA", "@dirB", "/o:assf"},
         "compare [@dirA|0] [@dirB|0] /t:f /m:'lmt|size' /o:'assf|isfd'"},
        {{"/ro:2", "@a.txt", "@b.txt"}, "compare [@a.txt|0] [@b.txt|1] /t:t /m:'ieol'"},
        {{"-c", "@a.txt"}, "compare [@a.txt|0] [|0] /t:t /m:'ieol'"},
        {{"-c"}, ""},
        {{"-c", "/t:text"}, "compare [|0] [|0] /t:t /m:'ieol'"},
        {{"/f:ni=*.c", "@dirA", "@dirB"},
         "compare [@dirA|0] [@dirB|0] /t:f /m:'lmt|size' /o:'isfd'"},
        {{"@a.txt"}, "edit @a.txt 1"},
        {{"@z.bin"}, "edit @z.bin 2"},
        {{"/e", "/t:b", "@a.txt"}, "edit @a.txt 2"},
        {{"-e", "-ro", "/t:text", "@z.bin"}, "edit @z.bin 1 ro"},
        {{"/e"}, "new text"},
        {{"/e", "/t:binary"}, "new binary"},
        {{"@list.CMP"}, "open @list.CMP"},
        {{"/?"}, "help command_line.html"},
        {{"-help", "@a.txt", "@b.txt"}, "help command_line.html"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(Start(c.arguments), c.opened) << shown;
    }
}

// Without a stored StartPage value the start page opens. It comes after the recent comparisons are
// read and before the command line's file, and the window is shown last.
TEST_F(AppStart, WindowStepsComeBetweenTheSettingsAndTheRecentComparisons) {
    CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
    // The reader logs a line and both functions report success without touching any file.
    app.SetComparisonFileIO(
        [&](const std::string&, CRecentComparisonList::Requests&) {
            m_opener.Log("recent comparisons");
            return true;
        },
        [](const std::string&, const CRecentComparisonList::Requests&, size_t) { return true; });
    m_opener.logSteps = true;
    ASSERT_TRUE(app.StartUp({"varnaloft", m_dir / "a.txt"}, &m_opener));
    EXPECT_EQ(m_opener.calls,
              "document kinds; main window; comparison file type; recent comparisons; start page; "
              "edit " +
                  (m_dir / "a.txt") + " 1; show main window");
    app.ShutDown();
}

TEST_F(AppStart, WithoutAMainWindowNothingOpensAndNothingIsWritten) {
    m_opener.logSteps = true;
    m_opener.mainWindowCreated = false;
    {
        // The inner scope ends the app before a fresh store reads the same folder, so only what
        // reached the settings is seen.
        CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
        EXPECT_FALSE(app.StartUp({"varnaloft", m_dir / "a.txt", m_dir / "b.txt"}, &m_opener));
        app.ShutDown();
    }
    EXPECT_EQ(m_opener.calls, "document kinds; main window");
    // A result of -1 means MaxMRU was never stored, so the failed start wrote nothing at exit.
    EXPECT_EQ(CSettingsStore(m_dir / "config").GetProfileInt("Settings", "MaxMRU", -1), -1);
}

// Which owner a stored value belongs to, by where it is kept.
std::string OwnerOf(const CSettingsStore::Change& change) {
    const std::string& section = change.section;
    if (section == "Recent\\Comparisons") return "recent comparison files";
    if (section == "Recent\\Files") return "recent files";
    if (change.name == "PreviewPages") return "preview pages";
    if (section == "Settings" || section == "Comparisons\\File\\Settings" ||
        section == "Integration\\ShellExtension")
        return "general options";
    if (section.starts_with("Components\\SyntaxEdit")) return "text editor";
    if (section.starts_with("Comparisons\\Folder\\")) return "folder options";
    if (section.starts_with("Comparisons\\File\\Text\\")) return "text options";
    return section;
}

TEST_F(AppStart, ExitWritesItsOwnersInTheirOrder) {
    CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
    size_t heldWhenRecentComparisonsWritten = SIZE_MAX;
    app.SetComparisonFileIO(
        [](const std::string&, CRecentComparisonList::Requests&) { return true; },
        [&](const std::string&, const CRecentComparisonList::Requests&, size_t) {
            // Zero pending changes here means the recent comparisons file is written before any
            // settings are queued.
            heldWhenRecentComparisonsWritten = app.Settings().PendingChanges().size();
            return true;
        });
    ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
    app.RecentFiles().Add(m_dir / "a.txt");
    app.RecentComparisonFiles().Add(m_dir / "list.CMP");
    app.SetPreviewPages(3);
    // Holds the exit's writes back so that their order can be seen.
    app.Settings().BeginBatch();
    app.ShutDown();
    EXPECT_EQ(heldWhenRecentComparisonsWritten, 0u);
    std::vector<std::string> owners;
    for (const CSettingsStore::Change& change : app.Settings().PendingChanges())
        if (owners.empty() || owners.back() != OwnerOf(change)) owners.push_back(OwnerOf(change));
    const std::vector<std::string> expected = {
        "recent comparison files", "general options", "text editor",  "recent files",
        "preview pages",           "folder options",  "text options",
    };
    EXPECT_EQ(owners, expected);
    // EndBatch applies the held changes, after which the stored value can be read.
    ASSERT_TRUE(app.Settings().EndBatch());
    EXPECT_EQ(app.Settings().GetProfileInt("Settings", "PreviewPages", 0), 3);
}

TEST_F(AppStart, SettledEditsAreRecomparedOnceAtTheNextIdleMoment) {
    CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
    ASSERT_TRUE(app.StartUp({"varnaloft"}, &m_opener));
    // Calls made during start-up are dropped, so only the idle work is compared.
    m_opener.calls.clear();
    EXPECT_FALSE(app.OnIdle());
    app.SetPendingRecompare();
    app.SetPendingRecompare();
    // Two requests before idle still give one "recompare" call, and the flag is then cleared.
    EXPECT_TRUE(app.OnIdle());
    EXPECT_FALSE(app.PendingRecompare());
    EXPECT_FALSE(app.OnIdle());
    EXPECT_EQ(m_opener.calls, "recompare");
    app.ShutDown();
}

TEST_F(AppStart, TheStartPageOpensFirstWhenSwitchedOn) {
    // The start page opens before whatever the command line asks for.
    EXPECT_EQ(Start({}, /*startPage=*/true), "start page");
    EXPECT_EQ(Start({"/e"}, /*startPage=*/true), "start page; new text");
}

TEST_F(AppStart, RequestsTakeTheStoredDefaultsUnlessTheCommandLineSaysOtherwise) {
    {
        // The store ends before the app starts and opens the same config folder.
        CSettingsStore store(m_dir / "config");
        store.WriteProfileInt("Comparisons\\File\\Text\\Settings", "DefaultMethods", 0x40000);
        store.WriteProfileString("Comparisons\\File\\Text\\Settings", "DefaultRegExp", "^#");
        store.WriteProfileInt("Comparisons\\Folder\\Settings", "DefaultMethods", 0x100000);
        store.WriteProfileString("Comparisons\\Folder\\Settings\\DefaultFilters", "FileNameExclude",
                                 "*.o");
    }
    Start({"@a.txt", "@b.txt"});
    auto* text = dynamic_cast<CTextCompareParams*>(m_opener.last.get());
    ASSERT_NE(text, nullptr);
    // Without /m: the methods and pattern come from DefaultMethods and DefaultRegExp.
    EXPECT_EQ(text->options, 0x40000u);
    EXPECT_EQ(text->pattern, "^#");

    Start({"/t:text", "/m:ias", "@a.txt", "@b.txt"});
    text = dynamic_cast<CTextCompareParams*>(m_opener.last.get());
    ASSERT_NE(text, nullptr);
    // /m:ias replaces the stored methods rather than adding to them.
    EXPECT_EQ(text->options, 0x1u);

    Start({"@dirA", "@dirB"});
    auto* folder = dynamic_cast<CFolderCompareParams*>(m_opener.last.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->method, 0x100000u);
    EXPECT_EQ(folder->options, 0x10u);
    EXPECT_EQ(folder->file.exclude, "*.o");

    Start({"-c", "@dirA", "@dirB", "/t:folder", "/m:size", "/f:ne=*.obj", "/o:assf"});
    folder = dynamic_cast<CFolderCompareParams*>(m_opener.last.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->method, 0x100u);
    EXPECT_EQ(folder->options, 0x12u);
    // One /f:ne= value sets the exclude for both files and folders, matching "fne=*.obj|dne=*.obj"
    // in the case table.
    EXPECT_EQ(folder->file.exclude, "*.obj");
    EXPECT_EQ(folder->folder.exclude, "*.obj");

    Start({"/f:ni=*.c", "@dirA", "@dirB"});  // no type: the filter option leaves no filters
    folder = dynamic_cast<CFolderCompareParams*>(m_opener.last.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->file.exclude, "");
    // The file filters fall back to include "*" and no exclude.
    EXPECT_EQ(folder->file.include, "*");
}

// A recent comparisons' file that is there but cannot be read is never replaced at exit; a
// missing one is written.
TEST_F(AppStart, AnUnreadableRecentComparisonsFileIsKept) {
    // XDG_DATA_HOME is pointed into the test folder, so DefaultPath lands there, and it is set
    // back at the end.
    const std::string savedDataHome =
        std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    const std::string path = CRecentComparisonList::DefaultPath();
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "missing");
        // Each round starts with no data folder, so the missing case has no file left over.
        std::filesystem::remove_all(m_dir / "data");
        if (present) {
            std::filesystem::create_directories(m_dir / "data/varnaloft");
            // The present case's file must still hold exactly these bytes after exit.
            vltest::WriteFile(path, "<Comparisons Version=\"9.0\"/>\n");
        }
        CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
        ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
        ASSERT_NE(app.RecentComparisons(), nullptr);
        CTextCompareParams request;
        request.sides[0].path = m_dir / "a.txt";
        request.sides[1].path = m_dir / "b.txt";
        app.RecentComparisons()->Add(request);
        app.ShutDown();
        const std::string kept = vltest::ReadFile(path);
        if (present)
            EXPECT_EQ(kept, "<Comparisons Version=\"9.0\"/>\n");
        else
            EXPECT_NE(kept.find("b.txt"), std::string::npos) << kept;
    }
    setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
}

// What exit cannot save is named on standard error with the system's reason.
TEST_F(AppStart, ExitSaysWhatCouldNotBeSaved) {
    // One regular file serves as both the config and data home, so every path below it fails with
    // "Not a directory", and each failure is expected on its own line.
    const std::string blocker = vltest::WriteFile(m_dir / "not-a-folder", "x");
    const vltest::CommandRun run = vltest::RunCommand(
        "cd '" + m_dir.path().string() + "' && VARNALOFT_CONFIG_HOME='" + blocker +
        "' XDG_DATA_HOME='" + blocker + "' '" + vltest::BinDir() + "/varnaloft' a.txt b.txt");
    EXPECT_NE(run.output.find("varnaloft: cannot save the recent comparisons in " + blocker +
                              "/varnaloft/MRU.cmp: Not a directory\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("varnaloft: cannot save the settings in " + blocker +
                              "/settings.json: Not a directory\n"),
              std::string::npos)
        << run.output;
}

TEST_F(AppStart, RecentComparisonsSurviveTheNextStart) {
    const std::string savedDataHome =
        std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    {
        CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
        ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
        ASSERT_NE(app.RecentComparisons(), nullptr);
        CTextCompareParams request;
        request.sides[0].path = m_dir / "a.txt";
        request.sides[1].path = m_dir / "b.txt";
        // The options must survive the write at exit and the read at the next start unchanged.
        request.options = 0x10001;
        app.RecentComparisons()->Add(request);
        app.ShutDown();
    }
    CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
    ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
    ASSERT_NE(app.RecentComparisons(), nullptr);
    ASSERT_EQ(app.RecentComparisons()->Entries().size(), 1u);
    const auto* text =
        dynamic_cast<const CTextCompareParams*>(app.RecentComparisons()->Entries()[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->sides[1].path, m_dir / "b.txt");
    EXPECT_EQ(text->options, 0x10001u);
    // The list lives in MRU.cmp under data/varnaloft.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "data/varnaloft/MRU.cmp"));
    setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
}

TEST(InstallDir, IsStoredAndRewrittenWhenTheFolderNoLongerHoldsTheProgram) {
    vltest::TempDir dir;
    CSettingsStore store(dir / "config");
    const std::string installed = dir / "installed";
    std::filesystem::create_directory(installed);
    vltest::WriteFile(installed + "/varnaloft", "#!/bin/sh\n");
    ::chmod((installed + "/varnaloft").c_str(), 0755);

    // The first call stores the folder under the key InstallDir in the root section and returns
    // it.
    EXPECT_EQ(ResolveInstallDir(store, installed), installed);
    EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), installed);
    // Another copy runs while the installed one is still there: the stored folder stays.
    EXPECT_EQ(ResolveInstallDir(store, dir / "elsewhere"), installed);
    std::filesystem::remove(installed + "/varnaloft");
    // Once the stored folder no longer holds the program, the new folder is returned and stored.
    EXPECT_EQ(ResolveInstallDir(store, dir / "elsewhere"), dir / "elsewhere");
    EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), dir / "elsewhere");
    // The running program's folder is expected to match the parent of /proc/self/exe.
    EXPECT_EQ(RunningProgramFolder(), std::filesystem::canonical("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace vl
