#include "platform/FileWatcher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "support/TestFiles.h"

namespace vl {
namespace {

using namespace std::chrono_literals;

// Sets the file's last-write time to whole seconds, so that the clock's granularity never
// decides whether a change is seen.
void SetWriteTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// What the watcher reported, waited for with a bound.
class Reports {
public:
    CFileWatcher::Notify Sink() {
        return [this](uint32_t value, const std::string& path) {
            std::lock_guard lock(m_mutex);
            m_paths.push_back(path);
            m_values.push_back(value);
            m_changed.notify_all();
        };
    }
    // Waits until `count` reports have come; false after the time-out.
    bool WaitFor(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_paths.size() >= count; });
    }
    std::vector<std::string> Paths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    std::vector<uint32_t> Values() {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_paths;
    std::vector<uint32_t> m_values;
};

class FileWatcherTest : public testing::Test {
protected:
    // A file with a known last-write time.
    std::string MakeFile(const std::string& name, time_t seconds = 1000) {
        const std::string path = vltest::WriteFile(folder / name, "content\n");
        SetWriteTime(path, seconds);
        return path;
    }
    // Another writer changes a watched "sentinel" file, whose report, coming after anything the
    // steps before it caused, shows that those caused nothing: inotify keeps its events in order.
    void ExpectOnlySentinelAfter(size_t reportsBefore) {
        SetWriteTime(sentinel, ++sentinelTime);
        ASSERT_TRUE(reports.WaitFor(reportsBefore + 1));
        const std::vector<std::string> paths = reports.Paths();
        ASSERT_EQ(paths.size(), reportsBefore + 1);
        EXPECT_EQ(paths.back(), sentinel);
    }

    vltest::TempDir folder;
    Reports reports;
    CFileWatcher watcher;
    std::string sentinel = MakeFile("sentinel", 1000);
    time_t sentinelTime = 1000;
};

TEST_F(FileWatcherTest, ReportsEachLastWriteChangeOnce) {
    const std::string path = MakeFile("a.txt");
    const uint32_t id = watcher.AddWatch(path, reports.Sink());
    ASSERT_NE(id, 0u);
    watcher.SetWatchValue(id, 42);
    ASSERT_NE(watcher.AddWatch(sentinel, reports.Sink()), 0u);

    SetWriteTime(path, 2000);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Paths()[0], path);
    EXPECT_EQ(reports.Values()[0], 42u);

    // Changed again: reported again, since the stored time moved on with the first report.
    SetWriteTime(path, 3000);
    ASSERT_TRUE(reports.WaitFor(2));

    // Touched without a change of time, and its mode changed: nothing.
    SetWriteTime(path, 3000);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ExpectOnlySentinelAfter(2);
    EXPECT_EQ(reports.Paths()[1], path);
}

TEST_F(FileWatcherTest, AFileReplacedByRenameIsStillWatched) {
    const std::string path = MakeFile("a.txt");
    ASSERT_NE(watcher.AddWatch(path, reports.Sink()), 0u);
    ASSERT_NE(watcher.AddWatch(sentinel, reports.Sink()), 0u);

    // As editors save: a new file beside it, renamed over it.
    const std::string replacement = MakeFile("a.txt.new", 5000);
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Paths()[0], path);

    SetWriteTime(path, 6000);
    ASSERT_TRUE(reports.WaitFor(2));
    EXPECT_EQ(reports.Paths()[1], path);
}

TEST_F(FileWatcherTest, ADeletedFileReportsNothingUntilItComesBackChanged) {
    const std::string path = MakeFile("a.txt");
    ASSERT_NE(watcher.AddWatch(path, reports.Sink()), 0u);
    ASSERT_NE(watcher.AddWatch(sentinel, reports.Sink()), 0u);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ExpectOnlySentinelAfter(0);

    MakeFile("a.txt", 7000);
    ASSERT_TRUE(reports.WaitFor(2));
    EXPECT_EQ(reports.Paths()[1], path);
}

TEST_F(FileWatcherTest, RenamedAwayAndBackReportsOnlyAChangedTime) {
    const std::string path = MakeFile("a.txt");
    const std::string away = folder / "away.txt";
    ASSERT_NE(watcher.AddWatch(path, reports.Sink()), 0u);
    ASSERT_NE(watcher.AddWatch(sentinel, reports.Sink()), 0u);
    ASSERT_EQ(std::rename(path.c_str(), away.c_str()), 0);
    ASSERT_EQ(std::rename(away.c_str(), path.c_str()), 0);
    ExpectOnlySentinelAfter(0);

    ASSERT_EQ(std::rename(path.c_str(), away.c_str()), 0);
    SetWriteTime(away, 8000);
    ASSERT_EQ(std::rename(away.c_str(), path.c_str()), 0);
    ASSERT_TRUE(reports.WaitFor(2));
    EXPECT_EQ(reports.Paths()[1], path);
}

TEST_F(FileWatcherTest, WatchesOfOneFolderShareItAndRemovingOneKeepsTheOther) {
    const std::string first = MakeFile("a.txt");
    const std::string second = MakeFile("b.txt");
    const uint32_t firstId = watcher.AddWatch(first, reports.Sink());
    const uint32_t secondId = watcher.AddWatch(second, reports.Sink());
    ASSERT_NE(firstId, 0u);
    ASSERT_NE(secondId, 0u);
    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(watcher.FolderCount(), 1u);

    watcher.RemoveWatch(firstId);
    EXPECT_EQ(watcher.FolderCount(), 1u);
    SetWriteTime(first, 2000);  // no longer watched
    SetWriteTime(second, 2000);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Paths(), std::vector<std::string>{second});
}

TEST_F(FileWatcherTest, TwoTextsForOneFolderAreTwoEntriesSharingItsNotifications) {
    const std::string path = MakeFile("a.txt");
    const std::string otherText = folder.path().string() + "/./a.txt";
    const uint32_t plain = watcher.AddWatch(path, reports.Sink());
    const uint32_t dotted = watcher.AddWatch(otherText, reports.Sink());
    ASSERT_NE(dotted, 0u);
    EXPECT_EQ(watcher.FolderCount(), 2u);
    // Removing one text must not stop the folder's notifications for the other.
    watcher.RemoveWatch(plain);
    SetWriteTime(path, 2000);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Paths()[0], otherText);
}

TEST_F(FileWatcherTest, TheThreadRunsOnlyWhileSomethingIsWatched) {
    EXPECT_FALSE(watcher.ThreadRunning());
    const std::string path = MakeFile("a.txt");
    const uint32_t first = watcher.AddWatch(path, reports.Sink());
    EXPECT_TRUE(watcher.ThreadRunning());
    watcher.RemoveWatch(first);
    EXPECT_FALSE(watcher.ThreadRunning());
    EXPECT_EQ(watcher.FolderCount(), 0u);

    // A new watch starts a new thread; identifiers are never reused.
    const uint32_t second = watcher.AddWatch(path, reports.Sink());
    EXPECT_GT(second, first);
    EXPECT_TRUE(watcher.ThreadRunning());
    SetWriteTime(path, 2000);
    ASSERT_TRUE(reports.WaitFor(1));
    watcher.RemoveWatch(second);
    watcher.RemoveWatch(second);  // twice: nothing
    EXPECT_FALSE(watcher.ThreadRunning());
}

TEST_F(FileWatcherTest, OnlyExistingFilesAndFoldersAreRegistered) {
    EXPECT_EQ(watcher.AddWatch(folder / "missing", reports.Sink()), 0u);
    EXPECT_EQ(watcher.AddWatch("", reports.Sink()), 0u);
    EXPECT_FALSE(watcher.ThreadRunning());

    // A folder is reported on every change in the folder that holds it.
    const std::string sub = folder / "sub";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    ASSERT_NE(watcher.AddWatch(sub, reports.Sink()), 0u);
    MakeFile("new.txt");
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Paths()[0], sub);
}

TEST(FileWatcherFolder, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(WatchFolderOf("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(WatchFolderOf("/c.txt"), "/");
    EXPECT_EQ(WatchFolderOf("c.txt"), "");
    EXPECT_EQ(WatchFolderOf("/a/dir/"), "/a/dir/");
}

}  // namespace
}  // namespace vl
