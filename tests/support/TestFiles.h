#pragma once
// Small helpers for tests that work on real files: a temporary folder that removes itself, and
// whole-file read and write.

#include <filesystem>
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

// Folder of the built programs (build/bin), and of the source tree.
std::string BinDir();
std::string SourceDir();

}  // namespace vltest
