#include "platform/SettingsStore.h"
#include "platform/SystemError.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vl {
namespace {

using Json = nlohmann::json;

std::vector<std::string> CorruptCopies(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.json.corrupt-", 0) == 0) names.push_back(name);
    }
    return names;
}

TEST(SettingsStore, MissingFileSectionOrValueGivesTheDefault) {
    vltest::TempDir dir;
    CSettingsStore store(dir / "absent");
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 99);
    EXPECT_EQ(store.GetProfileString("", "InstallDir", "none"), "none");
    ASSERT_TRUE(store.WriteProfileInt("Settings", "StartPage", 0));
    EXPECT_EQ(store.GetProfileInt("Settings", "Other", 7), 7);
    EXPECT_EQ(store.GetProfileInt("Elsewhere\\Settings", "StartPage", 7), 7);
    EXPECT_EQ(store.GetProfileInt("Settings", "StartPage", 7), 0);
}

TEST(SettingsStore, SectionPathsAreNestedObjects) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    ASSERT_TRUE(store.WriteProfileInt("Comparisons\\Folder\\Settings", "DefaultMethods", 0x110));
    ASSERT_TRUE(store.WriteProfileString("", "InstallDir", "/opt/varnaloft"));
    ASSERT_TRUE(store.WriteProfileString("Recent\\Files", "1", "/home/u/a.txt"));

    const Json file = Json::parse(vltest::ReadFile(store.FilePath()));
    EXPECT_EQ(file["Comparisons"]["Folder"]["Settings"]["DefaultMethods"], 0x110);
    EXPECT_EQ(file["InstallDir"], "/opt/varnaloft");
    EXPECT_EQ(file["Recent"]["Files"]["1"], "/home/u/a.txt");
    EXPECT_EQ(store.GetProfileInt("Comparisons\\Folder\\Settings", "DefaultMethods", 0), 0x110);
}

TEST(SettingsStore, ValuesOfAnotherTypeOrRangeReadAsTheDefault) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    vltest::WriteFile(store.FilePath(), R"({"S": {"text": "12", "big": 1099511627776,
        "word": 4294967295, "negative": -5, "on": true, "real": 2.5, "list": [1]}})");
    EXPECT_EQ(store.GetProfileInt("S", "text", 3), 3);
    EXPECT_EQ(store.GetProfileInt("S", "big", 3), 3);
    EXPECT_EQ(store.GetProfileInt("S", "word", 3), -1);  // an unsigned 32-bit word keeps its bits
    EXPECT_EQ(store.GetProfileInt("S", "negative", 3), -5);
    EXPECT_EQ(store.GetProfileInt("S", "on", 3), 1);
    EXPECT_EQ(store.GetProfileInt("S", "real", 3), 3);
    EXPECT_EQ(store.GetProfileString("S", "negative", "d"), "d");
    EXPECT_EQ(store.GetProfileString("S", "list", "d"), "d");
    EXPECT_EQ(store.GetProfileInt("S\\text", "x", 3), 3);  // a value is not a section
}

TEST(SettingsStore, AWriteNeverReplacesASectionWithAValueOrTheOtherWayRound) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    ASSERT_TRUE(store.WriteProfileInt("Settings\\Colors", "Count", 7));
    ASSERT_TRUE(store.WriteProfileInt("", "Flag", 1));
    EXPECT_FALSE(store.WriteProfileInt("Settings", "Colors", 1));
    EXPECT_FALSE(store.WriteProfileInt("Flag", "Inner", 1));
    EXPECT_EQ(store.GetProfileInt("Settings\\Colors", "Count", 0), 7);
    EXPECT_EQ(store.GetProfileInt("", "Flag", 0), 1);
}

// A section holding only a string named "bytes" is the form of an encoded string value: a change
// that would leave a section so is refused, or the section's values would be lost to every
// reader and the section itself read as a string (found by fuzz_settings).
TEST(SettingsStore, NoChangeLeavesASectionInTheEncodedStringForm) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    vltest::WriteFile(dir / "settings.json", R"({"a": {"bytes": "x", "b": 1}})");
    EXPECT_FALSE(store.DeleteProfileValue("a", "b"));
    EXPECT_EQ(store.GetProfileInt("a", "b", 0), 1);
    EXPECT_EQ(store.GetProfileString("", "a", "none"), "none");
    EXPECT_FALSE(store.WriteProfileString("c", "bytes", "y"));
    EXPECT_EQ(store.GetProfileString("", "c", "none"), "none");
    // A number, or a string beside other values, keeps the section a section.
    EXPECT_TRUE(store.WriteProfileInt("c", "bytes", 2));
    EXPECT_TRUE(store.WriteProfileString("a", "bytes", "z"));
    EXPECT_EQ(store.GetProfileString("a", "bytes", ""), "z");
    EXPECT_TRUE(store.DeleteProfileValue("a", "bytes"));
    EXPECT_EQ(store.GetProfileInt("a", "b", 0), 1);
}

TEST(SettingsStore, StringsRoundTripByteForByte) {
    const std::string cases[] = {
        "plain/path with spaces",
        "caf\xC3\xA9 and 100% sure",  // valid UTF-8 stays as it is
        "/home/u/caf\xE9.txt",        // Latin-1 byte in a file name
        "50%25 \xFF\xFE %zz %",       // a "%" beside invalid bytes must not be decoded
        "\xC0\x80 overlong, \xED\xA0\x80 surrogate, \xF4\x90\x80\x80 too high",
        std::string("nul\0inside", 10),
        "",
    };
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(store.WriteProfileString("Recent\\Files", "1", text));
        EXPECT_EQ(store.GetProfileString("Recent\\Files", "1", "default"), text);
    }
}

TEST(SettingsStore, InvalidUtf8IsKeptReadablyPercentEncoded) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    ASSERT_TRUE(store.WriteProfileString("Recent\\Files", "1", "/srv/caf\xE9 100%.txt"));
    ASSERT_TRUE(store.WriteProfileString("Recent\\Files", "2", "/srv/100%.txt"));
    const Json file = Json::parse(vltest::ReadFile(store.FilePath()));
    EXPECT_EQ(file["Recent"]["Files"]["1"], Json({{"bytes", "/srv/caf%E9 100%25.txt"}}));
    EXPECT_EQ(file["Recent"]["Files"]["2"], "/srv/100%.txt");
}

TEST(SettingsStore, ACorruptFileIsSetAsideOnceAndNeverOverwritten) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    const std::string garbage = "{\"Settings\": {\"MaxMRU\": 5,";
    vltest::WriteFile(store.FilePath(), garbage);

    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 99);
    auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(vltest::ReadFile(dir / copies[0]), garbage);
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));

    ASSERT_TRUE(store.WriteProfileInt("Settings", "MaxMRU", 10));
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 10);
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);

    // A second bad file, met by a write, is kept beside the first one.
    vltest::WriteFile(store.FilePath(), "[1, 2]");
    ASSERT_TRUE(store.WriteProfileInt("Settings", "MaxMRU", 11));
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 2u);
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 11);
}

// A pipe, a device or a folder in the file's place gives the defaults at once and is never
// replaced; a write says why it was refused.
TEST(SettingsStore, SomethingOtherThanAFileIsLeftAlone) {
    vltest::TempDir dir;
    CSettingsStore piped(dir / "piped");
    std::filesystem::create_directory(piped.Folder());
    ASSERT_EQ(::mkfifo(piped.FilePath().c_str(), 0600), 0);
    CSettingsStore device(dir / "device");
    std::filesystem::create_directory(device.Folder());
    std::filesystem::create_symlink("/dev/zero", device.FilePath());
    CSettingsStore folder(dir / "folder");
    std::filesystem::create_directories(folder.FilePath());
    const struct {
        CSettingsStore* store;
        int reason;  // errno after the refused write, so that exit can say why
    } cases[] = {
        {&piped, kErrorNotRegularFile}, {&device, kErrorNotRegularFile}, {&folder, EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store->Folder());
        EXPECT_EQ(c.store->GetProfileInt("Settings", "MaxMRU", 99), 99);
        errno = 0;
        EXPECT_FALSE(c.store->WriteProfileInt("Settings", "MaxMRU", 5));
        EXPECT_EQ(errno, c.reason);
        EXPECT_TRUE(CorruptCopies(c.store->Folder()).empty());
    }
    EXPECT_EQ(std::filesystem::status(piped.FilePath()).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(device.FilePath()));
}

TEST(SettingsStore, ALinkedFileIsWrittenThroughTheLink) {
    vltest::TempDir dir;
    std::filesystem::create_directory(dir / "dotfiles");
    std::filesystem::create_directory(dir / "config");
    const std::string target = vltest::WriteFile(dir / "dotfiles/settings.json", "{}");
    std::filesystem::create_symlink(target, dir / "config/settings.json");
    CSettingsStore store(dir / "config");
    ASSERT_TRUE(store.WriteProfileInt("Settings", "LongTitle", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config/settings.json"));
    EXPECT_EQ(Json::parse(vltest::ReadFile(target))["Settings"]["LongTitle"], 1);
}

// A dotfile manager's link made before the file it names: the file is made, the link stays.
TEST(SettingsStore, ADanglingLinkGetsTheFileItNames) {
    vltest::TempDir dir;
    std::filesystem::create_directory(dir / "dotfiles");
    std::filesystem::create_directory(dir / "config");
    std::filesystem::create_symlink("../dotfiles/settings.json", dir / "config/settings.json");
    CSettingsStore store(dir / "config");
    ASSERT_TRUE(store.WriteProfileInt("Settings", "LongTitle", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config/settings.json"));
    EXPECT_EQ(
        Json::parse(vltest::ReadFile(dir / "dotfiles/settings.json"))["Settings"]["LongTitle"], 1);
}

TEST(SettingsStore, ABatchIsSeenAtOnceByItsOwnReadsAndStoredAtItsEnd) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CSettingsStore other(dir.path().string());
    {
        CSettingsStore::Batch batch(store);
        store.WriteProfileInt("Settings", "StartPage", 0);
        store.WriteProfileString("", "InstallDir", "/opt/v");
        store.DeleteProfileValue("Settings", "StartPage");
        store.WriteProfileInt("Settings", "LongTitle", 1);
        EXPECT_EQ(store.GetProfileInt("Settings", "LongTitle", 0), 1);
        EXPECT_EQ(store.GetProfileInt("Settings", "StartPage", 5), 5);
        EXPECT_EQ(other.GetProfileInt("Settings", "LongTitle", 0), 0);
    }
    EXPECT_EQ(other.GetProfileInt("Settings", "LongTitle", 0), 1);
    EXPECT_EQ(other.GetProfileString("", "InstallDir", ""), "/opt/v");
}

// Objects nested `depth` levels deep under "Junk", beside a real value.
std::string NestedFile(int depth) {
    std::string text = "{\"Settings\": {\"MaxMRU\": 5}, \"Junk\": ";
    for (int i = 0; i < depth; ++i)
        text += "{\"a\": ";
    text += "1";
    text.append(static_cast<size_t>(depth), '}');
    return text + "}";
}

// Nesting past 64 levels is set aside like a corrupt file, however deep it goes; nesting within
// the limit reads, and rewriting it keeps its size (the indented form once grew with the square
// of the depth on every write).
TEST(SettingsStore, DeepNestingIsSetAsideAndNestingWithinTheLimitStaysStable) {
    for (const int depth : {100, 100000}) {
        SCOPED_TRACE(depth);
        vltest::TempDir dir;
        CSettingsStore store(dir.path().string());
        vltest::WriteFile(store.FilePath(), NestedFile(depth));
        EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 99);
        EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
        ASSERT_TRUE(store.WriteProfileInt("Settings", "MaxMRU", 7));
        EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 7);
        EXPECT_LT(std::filesystem::file_size(store.FilePath()), 100u);
    }
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    vltest::WriteFile(store.FilePath(), NestedFile(62));  // 64 levels with the top and "Junk"
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 5);
    ASSERT_TRUE(store.WriteProfileInt("Settings", "MaxMRU", 60));
    const auto size = std::filesystem::file_size(store.FilePath());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(store.WriteProfileInt("Settings", "MaxMRU", 10 + i));
    EXPECT_EQ(std::filesystem::file_size(store.FilePath()), size);
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 14);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
}

// A batch parses the file at its first read: a change another program makes later in the batch
// is seen only after it, while the batch's own writes are seen at once.
TEST(SettingsStore, ABatchReadsTheFileOnce) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CSettingsStore other(dir.path().string());
    ASSERT_TRUE(other.WriteProfileInt("Settings", "MaxMRU", 1));
    {
        CSettingsStore::Batch batch(store);
        EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 1);
        ASSERT_TRUE(other.WriteProfileInt("Settings", "MaxMRU", 2));
        ASSERT_TRUE(other.WriteProfileInt("Settings", "LongTitle", 1));
        EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 1);
        store.WriteProfileString("", "InstallDir", "/opt/v");
        EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), "/opt/v");
        EXPECT_EQ(store.GetProfileInt("Settings", "LongTitle", 0), 0);
    }
    // The batch's write was merged into the file as it is now, keeping the other program's.
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", 99), 2);
    EXPECT_EQ(store.GetProfileInt("Settings", "LongTitle", 0), 1);
    EXPECT_EQ(store.GetProfileString("", "InstallDir", ""), "/opt/v");
}

// Each child writes its own keys, and both write one shared key, many times over; a third reads
// all the while. Run in separate processes, so only the file lock keeps them apart.
TEST(SettingsStore, TwoProcessesWritingAtOnceKeepEachOthersValues) {
    vltest::TempDir dir;
    const std::string folder = dir.path().string();
    constexpr int kRounds = 40;
    auto writer = [&](const char* who) {
        CSettingsStore store(folder);
        bool ok = true;
        for (int i = 0; i < kRounds; ++i) {
            ok = store.WriteProfileInt(std::string("Writer\\") + who, std::to_string(i), i) && ok;
            ok = store.WriteProfileString("Shared", "Last", who) && ok;
        }
        return ok;
    };
    auto reader = [&]() {
        CSettingsStore store(folder);
        for (int i = 0; i < 4 * kRounds; ++i) {
            std::string text = vltest::ReadFile(store.FilePath());
            if (!text.empty() && Json::parse(text, nullptr, false).is_discarded()) return false;
        }
        return true;
    };
    pid_t children[3];
    for (int c = 0; c < 3; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) _exit((c == 2 ? reader() : writer(c == 0 ? "A" : "B")) ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    CSettingsStore store(folder);
    for (const char* who : {"A", "B"})
        for (int i = 0; i < kRounds; ++i)
            EXPECT_EQ(store.GetProfileInt(std::string("Writer\\") + who, std::to_string(i), -1), i)
                << who << i;
    const std::string last = store.GetProfileString("Shared", "Last", "");
    EXPECT_TRUE(last == "A" || last == "B");
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());

    // One after the other, the later write of a key wins.
    CSettingsStore first(folder), second(folder);
    ASSERT_TRUE(first.WriteProfileString("Shared", "Last", "first"));
    ASSERT_TRUE(second.WriteProfileString("Shared", "Last", "second"));
    EXPECT_EQ(first.GetProfileString("Shared", "Last", ""), "second");
}

TEST(SettingsStore, TheFolderComesFromTheEnvironment) {
    const char* names[] = {"VARNALOFT_CONFIG_HOME", "XDG_CONFIG_HOME", "HOME"};
    std::string saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = std::getenv(names[i]) ? std::getenv(names[i]) : "";
    setenv("VARNALOFT_CONFIG_HOME", "/own/place", 1);
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(CSettingsStore::DefaultFolder(), "/own/place");
    unsetenv("VARNALOFT_CONFIG_HOME");
    EXPECT_EQ(CSettingsStore::DefaultFolder(), "/xdg/varnaloft");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(CSettingsStore::DefaultFolder(), "/home/someone/.config/varnaloft");
    for (int i = 0; i < 3; ++i)
        setenv(names[i], saved[i].c_str(), 1);
}

}  // namespace
}  // namespace vl
