#pragma once
// Small helpers for tests that work on real files: a temporary folder that removes itself,
// whole-file read and write, and running a built program from the shell.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vltest {

// A fresh folder under $TMPDIR, removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Path of an entry inside the folder, as a string.
    std::string operator/(std::string_view name) const;

private:
    std::filesystem::path m_path;
};

// Writes the bytes exactly; returns the path for convenience.
std::string WriteFile(const std::string& path, std::string_view bytes);
// The whole file, or an empty string when it cannot be read.
std::string ReadFile(const std::string& path);

// A FIFO made at `path`, and a child process that writes `bytes` into it once a reader opens it and
// then closes it. The child is ended when the object goes away, so a reader that never comes (or
// stops reading early) leaves nothing waiting.
class FifoFeeder {
public:
    FifoFeeder(const std::string& path, std::string_view bytes);
    ~FifoFeeder();
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

private:
    int m_child = -1;
};

// Gives up the rights to write and search where permission bits forbid it, which the super-user
// has: permissions then hold as they do for an ordinary user. For a child process.
bool DropFileRights();

// Runs `body` in a child process (to drop rights or set limits there) and returns the text it
// returned, or a description of what went wrong.
std::string RunInChild(const std::function<std::string()>& body);

// Folder of the built programs (build/bin), and of the source tree.
std::string BinDir();
std::string SourceDir();

// What a shell command wrote to standard output and standard error together, and its exit
// status (-1 when it did not exit normally).
struct CommandRun {
    std::string output;
    int status = -1;
};
CommandRun RunCommand(const std::string& command);

}  // namespace vltest
