/*
 * Implements the test file helpers: a temporary folder made with mkdtemp that deletes itself, a
 * FIFO fed by a forked writer, whole-file read and write, shell command capture, and a body run in
 * a forked child that reports back over a pipe. The helpers that fork share one pattern: the child
 * does its work and leaves through _exit, so no atexit handlers or static destructors of the test
 * program run twice, and the parent reaps the child with waitpid. BinDir and SourceDir prefer a
 * non-empty environment variable over the folder built into the program.
 */
#include "support/TestFiles.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vltest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vltest-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string
    // and m_path is set only after it succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only entries behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // nofollow keeps a symbolic link inside the folder from changing the permissions of what
        // it points to; every error lands in ec and is ignored, so the destructor never throws.
        std::filesystem::permissions(
            it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
    }
    // The iterator visits only entries below the folder, so the folder itself gets owner rights
    // separately before remove_all.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::operator/(std::string_view name) const {
    return (m_path / std::string(name)).string();
}

FifoFeeder::FifoFeeder(const std::string& path, std::string_view bytes) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    // The FIFO exists before the fork, so the child's open for writing blocks until the test opens
    // the path for reading.
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Only calls that are safe in the child of a program with threads.
        const int fd = ::open(path.c_str(), O_WRONLY);
        size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            // A failed or zero-length write, for example once the reader has closed, ends the
            // loop; the child still exits with status 0.
            if (put <= 0) break;
            done += static_cast<size_t>(put);
        }
        ::_exit(0);
    }
    m_child = child;
}

// SIGKILL ends a child that is still blocked in open or write; waitpid then reaps it whether or
// not it had already exited.
FifoFeeder::~FifoFeeder() {
    ::kill(m_child, SIGKILL);
    int status = 0;
    ::waitpid(m_child, &status, 0);
}

std::string WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

static std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An unset and an empty variable both fall back, so setting the variable to nothing does not
    // clear the built-in folder.
    return value && *value ? value : fallback;
}

std::string BinDir() {
    return EnvOr("VARNALOFT_BIN_DIR", VARNALOFT_BIN_DIR);
}
std::string SourceDir() {
    return EnvOr("VARNALOFT_SOURCE_DIR", VARNALOFT_SOURCE_DIR);
}

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    // Appending 2>&1 lets the one read pipe carry standard error together with standard output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char chunk[512];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        run.output.append(chunk, n);
    const int status = pclose(pipe);
    // pclose gives a wait status; a command ended by a signal yields -1, and when popen fails the
    // default status of -1 and empty output are returned.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool DropFileRights() {
    // Version 3 takes two data structures, capabilities 0 to 31 in data[0] and 32 to 63 in
    // data[1]; pid 0 in the header means the calling process.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // All three capability numbers are below 32, so only data[0] needs changing; clearing them
    // from permitted as well means the process cannot raise them again.
    const uint32_t rights =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    data[0].effective &= ~rights;
    data[0].permitted &= ~rights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

std::string RunInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(channel[0]);
        // The body runs only in the child, so rights it drops or limits it sets never reach the
        // test process.
        const std::string report = body();
        const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char chunk[256];
    // Reading up to end of file works because the parent closed its own write end above; the
    // child's copy closes at _exit.
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid only reaps the child; the caller gets just the text that was read.
    return report;
}

}  // namespace vltest
