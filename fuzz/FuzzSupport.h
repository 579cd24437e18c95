#pragma once
// Shared by the harnesses: a private folder for everything a harness writes, and small readers of
// the option bytes that lead each input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <clocale>

namespace vlfuzz {

// Makes a private folder under $TMPDIR (else /tmp) and points the configuration, data and
// temporary folders of the process at it, so that no input reaches the user's own files. The
// folder is removed when the fuzzer exits normally. Returns its path.
inline const std::string& PrivateRoot() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string& root = *new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vl-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        for (const char* sub : {"config/varnaloft", "data", "tmp", "home", "work"})
            std::filesystem::create_directories(pattern + "/" + sub);
        setenv("VARNALOFT_CONFIG_HOME", (pattern + "/config/varnaloft").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
        setenv("HOME", (pattern + "/home").c_str(), 1);
        setenv("TMPDIR", (pattern + "/tmp").c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(PrivateRoot(), ec);
        });
        return pattern;
    }());
    return root;
}

// The locale the program's tests pin, and the private folder; call from LLVMFuzzerInitialize.
inline void Initialize() {
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    PrivateRoot();
}

// Removes everything inside a folder but the folder itself.
inline void EmptyFolder(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline bool WriteFile(const std::string& path, std::string_view bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

inline bool ReadFile(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    std::fclose(file);
    return true;
}

// Reads the leading option bytes of an input; past the end every byte reads as 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(reinterpret_cast<const char*>(data), size) {}

    uint8_t Byte() {
        if (m_data.empty()) return 0;
        const auto byte = static_cast<uint8_t>(m_data.front());
        m_data.remove_prefix(1);
        return byte;
    }
    std::string_view Rest() const { return m_data; }

private:
    std::string_view m_data;
};

// Stops the run with a message that libFuzzer reports as a crash, so that a failed property
// leaves a reproducer like any other fault.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace vlfuzz

#define VLFUZZ_CHECK(condition, what)                     \
    do {                                                   \
        if (!(condition)) ::vlfuzz::Fail(std::string(what)); \
    } while (0)
