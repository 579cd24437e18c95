/*
 * Gathers a file's status through stat and turns each part into text: the size with thousands
 * separators, local times, the type, ls-style permissions with the octal mode, and owner and group
 * names looked up from their ids. ReadFileProperties fills the request's rows in a fixed order. A
 * creation time is added only when the platform's file status reports a non-zero one.
 */
#include "text/FileProperties.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/FileStatus.h"

namespace vl {
namespace {

// "12,345 bytes": a size as people read it, exact to the byte.
std::string SizeText(uint64_t size) {
    std::string digits = std::to_string(size);
    // Commas are inserted from the right end leftward, so positions still to come are not shifted:
    // "1234567" becomes "1234,567" at 4, then "1,234,567" at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits + (size == 1 ? " byte" : " bytes");
}

// Local time "2026-12-13 04:05:06".
std::string TimeText(const timespec& time) {
    struct tm local {};
    // A time that cannot be converted to local time shows as "?".
    if (!::localtime_r(&time.tv_sec, &local)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string TypeText(mode_t mode) {
    if (S_ISREG(mode)) return "Regular file";
    if (S_ISDIR(mode)) return "Folder";
    if (S_ISLNK(mode)) return "Symbolic link";
    if (S_ISFIFO(mode)) return "Named pipe";
    if (S_ISSOCK(mode)) return "Socket";
    // Anything not matched above, such as character and block devices, is reported as a device.
    return "Device";
}

// "rw-r--r-- (0644)", with the set-id and sticky bits where ls shows them.
std::string PermissionsText(mode_t mode) {
    static constexpr char kLetters[] = "rwxrwxrwx";
    std::string text(9, '-');
    // Bit 0 tests 0400 (owner read), and each step shifts right through the nine permission bits;
    // 0644 gives "rw-r--r--".
    for (int bit = 0; bit < 9; ++bit)
        if (mode & (0400 >> bit)) text[static_cast<size_t>(bit)] = kLetters[bit];
    // A set-id or sticky bit takes the execute letter's place: lower case when execute is also
    // set, upper case when it is not.
    if (mode & S_ISUID) text[2] = (mode & S_IXUSR) ? 's' : 'S';
    if (mode & S_ISGID) text[5] = (mode & S_IXGRP) ? 's' : 'S';
    if (mode & S_ISVTX) text[8] = (mode & S_IXOTH) ? 't' : 'T';
    char octal[16];
    // The mask 07777 drops the file type bits, so only permission and special bits print, e.g. "
    // (0644)".
    std::snprintf(octal, sizeof octal, " (%04o)", static_cast<unsigned>(mode & 07777));
    return text + octal;
}

// "alice (1000)", or the number alone when no account or group has it.
std::string NamedId(const char* name, unsigned id) {
    const std::string number = std::to_string(id);
    return name ? std::string(name) + " (" + number + ")" : number;
}

std::string UserText(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
    return NamedId(found ? found->pw_name : nullptr, uid);
}

std::string GroupText(gid_t gid) {
    std::vector<char> buffer(16384);
    group entry {};
    group* found = nullptr;
    ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found);
    return NamedId(found ? found->gr_name : nullptr, gid);
}

}  // namespace

bool ReadFileProperties(const std::string& path, FilePropertiesRequest* request, int* error) {
    struct stat status {};
    // Nothing is filled when stat fails; the errno is handed back only when the caller gave
    // somewhere to put it.
    if (::stat(path.c_str(), &status) != 0) {
        if (error) *error = errno;
        return false;
    }
    FileStatus times;
    // The creation time comes from a second status call and is shown only when that call succeeds
    // with a non-zero time.
    const bool created = GetFileStatus(path, times) && times.creationTime != 0;
    auto& rows = request->rows;
    request->path = path;
    // Rows are cleared first, so a reused request holds only this file's rows.
    rows.clear();
    rows.emplace_back("Path", path);
    rows.emplace_back("Type", TypeText(status.st_mode));
    rows.emplace_back("Size", SizeText(static_cast<uint64_t>(status.st_size)));
    rows.emplace_back("Modified", TimeText(status.st_mtim));
    rows.emplace_back("Accessed", TimeText(status.st_atim));
    rows.emplace_back("Changed", TimeText(status.st_ctim));
    if (created) rows.emplace_back("Created", TimeText(TimespecFromFileTime(times.creationTime)));
    rows.emplace_back("Permissions", PermissionsText(status.st_mode));
    rows.emplace_back("Owner", UserText(status.st_uid));
    rows.emplace_back("Group", GroupText(status.st_gid));
    return true;
}

}  // namespace vl
