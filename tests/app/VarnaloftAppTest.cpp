#include "app/VarnaloftApp.h"

#include "app/DocumentOpener.h"
#include "app/FolderCompareParams.h"
#include "app/InstallDir.h"
#include "app/TextCompareParams.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace vl {
namespace {

// Records what the application asked for, one line per call.
class RecordingOpener : public CDocumentOpener {
public:
    void ShowHelpTopic(const std::string& topic) override { Log("help " + topic); }
    void OpenComparison(const CCompareParams& request) override {
        Log("compare " + std::to_string(request.kind) + " [" + request.sides[0].path + "|" +
            std::to_string(request.sides[0].readOnly) + "] [" + request.sides[1].path + "|" +
            std::to_string(request.sides[1].readOnly) + "]");
        last = request.Clone();
    }
    void OpenFileForEditing(const std::string& path, int hint, bool readOnly) override {
        Log("edit " + path + " " + std::to_string(hint) + (readOnly ? " ro" : ""));
    }
    void NewTextFile() override { Log("new text"); }
    void NewBinaryFile() override { Log("new binary"); }
    void OpenPath(const std::string& path) override { Log("open " + path); }
    void OpenStartPage() override { Log("start page"); }
    void RunPendingRecomparisons() override { Log("recompare"); }

    std::string calls;
    std::unique_ptr<CCompareParams> last;

private:
    void Log(const std::string& line) { calls += (calls.empty() ? "" : "; ") + line; }
};

class AppStart : public testing::Test {
protected:
    AppStart() {
        vltest::WriteFile(m_dir / "a.txt", "a\n");
        vltest::WriteFile(m_dir / "b.txt", "b\n");
        vltest::WriteFile(m_dir / "z.bin", std::string("z\0", 2));
        vltest::WriteFile(m_dir / "list.CMP", "");
        std::filesystem::create_directory(m_dir / "dirA");
        std::filesystem::create_directory(m_dir / "dirB");
        vltest::WriteFile(m_dir / "dirA/b.txt", "b\n");
    }

    // Starts the program with the arguments ("@" stands for the test folder and "/") and returns
    // what it opened.
    std::string Start(std::vector<std::string> arguments, bool startPage = false) {
        auto store = std::make_unique<CSettingsStore>(m_dir / "config");
        store->WriteProfileInt("Settings", "StartPage", startPage ? 1 : 0);
        CVarnaloftApp app(std::move(store));
        for (std::string& argument : arguments)
            if (argument.starts_with("@")) argument = m_dir / argument.substr(1);
        arguments.insert(arguments.begin(), "varnaloft");
        m_opener = RecordingOpener();
        EXPECT_TRUE(app.StartUp(arguments, &m_opener));
        app.ShutDown();
        const std::string prefix = m_dir.path().string() + "/";
        std::string calls = m_opener.calls;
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
    const Case cases[] = {
        {{}, ""},
        {{"@a.txt", "@b.txt"}, "compare 1 [@a.txt|0] [@b.txt|0]"},
        {{"@a.txt", "@z.bin"}, "compare 2 [@a.txt|0] [@z.bin|0]"},
        {{"@dirA", "@dirB"}, "compare 3 [@dirA|0] [@dirB|0]"},
        {{"@dirA", "@b.txt"}, "compare 1 [@dirA/b.txt|0] [@b.txt|0]"},
        {{"/ro:2", "@a.txt", "@b.txt"}, "compare 1 [@a.txt|0] [@b.txt|1]"},
        {{"-c", "@a.txt"}, "compare 1 [@a.txt|0] [|0]"},
        {{"-c"}, ""},
        {{"-c", "/t:text"}, "compare 1 [|0] [|0]"},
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

TEST_F(AppStart, SettledEditsAreRecomparedOnceAtTheNextIdleMoment) {
    CVarnaloftApp app(std::make_unique<CSettingsStore>(m_dir / "config"));
    ASSERT_TRUE(app.StartUp({"varnaloft"}, &m_opener));
    m_opener.calls.clear();
    EXPECT_FALSE(app.OnIdle());
    app.SetPendingRecompare();
    app.SetPendingRecompare();
    EXPECT_TRUE(app.OnIdle());
    EXPECT_FALSE(app.PendingRecompare());
    EXPECT_FALSE(app.OnIdle());
    EXPECT_EQ(m_opener.calls, "recompare");
    app.ShutDown();
}

TEST_F(AppStart, TheStartPageOpensFirstWhenSwitchedOn) {
    EXPECT_EQ(Start({}, /*startPage=*/true), "start page");
    EXPECT_EQ(Start({"/e"}, /*startPage=*/true), "start page; new text");
}

TEST_F(AppStart, RequestsTakeTheStoredDefaultsUnlessTheCommandLineSaysOtherwise) {
    {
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
    EXPECT_EQ(text->options, 0x40000u);
    EXPECT_EQ(text->pattern, "^#");

    Start({"/t:text", "/m:ias", "@a.txt", "@b.txt"});
    text = dynamic_cast<CTextCompareParams*>(m_opener.last.get());
    ASSERT_NE(text, nullptr);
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
    EXPECT_EQ(folder->file.exclude, "*.obj");
    EXPECT_EQ(folder->folder.exclude, "*.obj");

    Start({"/f:ni=*.c", "@dirA", "@dirB"});  // no type: the filter option leaves no filters
    folder = dynamic_cast<CFolderCompareParams*>(m_opener.last.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->file.exclude, "");
    EXPECT_EQ(folder->file.include, "*");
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

    EXPECT_EQ(ResolveInstallDir(store, installed), installed);
    EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), installed);
    // Another copy runs while the installed one is still there: the stored folder stays.
    EXPECT_EQ(ResolveInstallDir(store, dir / "elsewhere"), installed);
    std::filesystem::remove(installed + "/varnaloft");
    EXPECT_EQ(ResolveInstallDir(store, dir / "elsewhere"), dir / "elsewhere");
    EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), dir / "elsewhere");
    EXPECT_EQ(RunningProgramFolder(), std::filesystem::canonical("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace vl
