#include "platform/Trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/Paths.h"

namespace vl {
namespace {

// Names in the trash leave room for ".trashinfo" and a number within the system's 255 bytes.
constexpr size_t kMaxTrashName = 230;
constexpr int kMaxNameTries = 10000;

bool Fail(int* error, int number) {
    if (error) *error = number;
    return false;
}

// A folder of the user's own that is no link; made private when missing.
bool PrepareFolder(const std::string& path, int* error) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return Fail(error, errno);
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return Fail(error, errno);
    // Another user's folder, or a link planted to send our files elsewhere, is not our trash.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return Fail(error, EACCES);
    return true;
}

bool PrepareTrash(const std::string& trash, dev_t device, int* error) {
    if (!PrepareFolder(trash, error) || !PrepareFolder(trash + "/files", error) ||
        !PrepareFolder(trash + "/info", error))
        return false;
    struct stat status {};
    if (::stat((trash + "/files").c_str(), &status) != 0) return Fail(error, errno);
    // A trash on another file system would take the item only as a copy.
    if (status.st_dev != device) return Fail(error, EXDEV);
    return true;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The highest folder above the item that is still on the item's file system.
std::string TopFolderOf(const std::string& absolutePath, dev_t device) {
    std::string top = FolderOf(absolutePath);
    while (top != "/") {
        const std::string up = FolderOf(top);
        struct stat status {};
        if (::stat(up.c_str(), &status) != 0 || status.st_dev != device) break;
        top = up;
    }
    return top;
}

// The trash folders of a file system's top, in the order they are to be tried.
std::vector<std::string> TopTrashCandidates(const std::string& top) {
    const std::string uid = std::to_string(::geteuid());
    std::vector<std::string> candidates;
    const std::string shared = Join(top, ".Trash");
    struct stat status {};
    // The administrator's shared trash counts only as a sticky folder that is no link.
    if (::lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        (status.st_mode & S_ISVTX) != 0)
        candidates.push_back(shared + "/" + uid);
    candidates.push_back(Join(top, ".Trash-" + uid));
    return candidates;
}

// Where the item goes, and the path its ".trashinfo" names: absolute in the home trash, relative
// to the top of the file system elsewhere.
struct TrashPlace {
    std::string folder;
    std::string infoPath;
};

TrashPlace FindTrash(const std::string& absolutePath, dev_t device, int* error) {
    const std::string data = DataHomeFolder();
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    struct stat status {};
    if (::stat(data.c_str(), &status) == 0 && status.st_dev == device &&
        PrepareTrash(HomeTrashFolder(), device, error))
        return {HomeTrashFolder(), absolutePath};
    const std::string top = TopFolderOf(absolutePath, device);
    const std::string relative = absolutePath.substr(top == "/" ? 1 : top.size() + 1);
    for (const std::string& candidate : TopTrashCandidates(top))
        if (PrepareTrash(candidate, device, error)) return {candidate, relative};
    return {};
}

std::string BaseName(const std::string& absolutePath) {
    std::string name = absolutePath.substr(absolutePath.rfind('/') + 1);
    if (name.size() > kMaxTrashName) name.resize(kMaxTrashName);
    return name;
}

// Claims a name in the trash by creating its ".trashinfo" file, which no other program can then
// take; the open file is returned with the name.
int ClaimName(const std::string& trash, const std::string& base, std::string& name,
              UniqueFd& info) {
    for (int n = 1; n <= kMaxNameTries; ++n) {
        name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string infoPath = trash + "/info/" + name + ".trashinfo";
        info = OpenFile(infoPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (!info) {
            if (errno != EEXIST) return errno;
            continue;
        }
        struct stat status {};
        // An item left in "files" without its info by another program keeps its name.
        if (::lstat((trash + "/files/" + name).c_str(), &status) != 0) return 0;
        info.reset();
        ::unlink(infoPath.c_str());
    }
    return EEXIST;
}

std::string DeletionDate() {
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

int WriteInfo(UniqueFd info, const std::string& path) {
    const std::string text =
        "[Trash Info]\nPath=" + EscapeTrashPath(path) + "\nDeletionDate=" + DeletionDate() + "\n";
    const IoResult written = WriteAll(info.get(), text.data(), text.size());
    if (!written.Ok()) return written.error;
    return info.Close();
}

}  // namespace

std::string HomeTrashFolder() {
    return DataHomeFolder() + "/Trash";
}

std::string TrashFolderFor(const std::string& path, int* error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        Fail(error, errno);
        return {};
    }
    return FindTrash(NormalisedPath(path), status.st_dev, error).folder;
}

int MoveToTrash(const std::string& path, std::string* trashedAs) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno;
    const std::string absolutePath = NormalisedPath(path);
    if (absolutePath == "/") return EBUSY;
    int error = 0;
    const TrashPlace place = FindTrash(absolutePath, status.st_dev, &error);
    if (place.folder.empty()) return error != 0 ? error : EXDEV;
    std::string name;
    UniqueFd info;
    if (const int claimed = ClaimName(place.folder, BaseName(absolutePath), name, info))
        return claimed;
    const std::string infoPath = place.folder + "/info/" + name + ".trashinfo";
    const std::string target = place.folder + "/files/" + name;
    int result = WriteInfo(std::move(info), place.infoPath);
    if (result == 0 && ::rename(path.c_str(), target.c_str()) != 0) result = errno;
    if (result != 0) {
        ::unlink(infoPath.c_str());
        return result;
    }
    if (trashedAs) *trashedAs = target;
    return 0;
}

std::string EscapeTrashPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("-_.!~*'()/").find(c) != std::string_view::npos;
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace vl
