#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "platform/Utf8.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace vl {

namespace {

using Json = nlohmann::json;
using Change = CSettingsStore::Change;

constexpr const char* kFileName = "settings.json";
constexpr const char* kBytesKey = "bytes";

// The deepest nesting of objects and arrays a settings file may hold. The store's own sections go
// about seven levels deep; a deeper file is junk, and junk of that kind is costly: the indented
// form that is written back grows with the square of the depth, and serialising or freeing it
// recurses once per level.
constexpr int kMaxDepth = 64;

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text) {
    const Utf8Char c = DecodeUtf8(text.data(), text.data() + text.size());
    return c.valid ? static_cast<size_t>(c.length) : 0;
}

bool IsValidUtf8(std::string_view text) {
    return ValidUtf8Prefix(text.data(), text.data() + text.size()) == text.size();
}

std::vector<std::string> SplitSection(std::string_view section) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= section.size()) {
        size_t end = section.find('\\', start);
        if (end == std::string_view::npos) end = section.size();
        if (end > start) keys.emplace_back(section.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

// A string kept in its percent-encoded form looks like an object; it is a value, not a section.
bool IsEncodedString(const Json& value) {
    if (!value.is_object() || value.size() != 1) return false;
    auto it = value.find(kBytesKey);
    return it != value.end() && it->is_string();
}

bool IsSection(const Json& value) {
    return value.is_object() && !IsEncodedString(value);
}

const Json* FindSection(const Json& root, std::string_view section) {
    const Json* node = &root;
    for (const std::string& key : SplitSection(section)) {
        auto it = node->find(key);
        if (it == node->end() || !IsSection(*it)) return nullptr;
        node = &*it;
    }
    return node;
}

const Json* FindValue(const Json& root, std::string_view section, std::string_view name) {
    const Json* node = FindSection(root, section);
    if (!node) return nullptr;
    auto it = node->find(std::string(name));
    return it == node->end() ? nullptr : &*it;
}

std::optional<int> IntOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) {
        // Values written as unsigned 32-bit words (colours, masks) read back as the same bits.
        const auto number = value.get<std::uint64_t>();
        if (number > 0xFFFFFFFFull) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(number));
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<std::string> StringOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (IsEncodedString(value)) return DecodeSettingBytes(value[kBytesKey].get<std::string>());
    return std::nullopt;
}

Json StringValue(std::string_view text) {
    if (IsValidUtf8(text)) return Json(std::string(text));
    Json encoded = Json::object();
    encoded[kBytesKey] = EncodeSettingBytes(text);
    return encoded;
}

// Whether the change would leave the section holding nothing but a string named "bytes": it would
// then read back as an encoded string value, and its values as missing.
bool LeavesEncodedStringForm(const Json& section, const Change& change) {
    const bool hasName = section.contains(change.name);
    if (change.kind == Change::Kind::Delete) {
        if (!hasName || section.size() != 2) return false;
        for (auto it = section.begin(); it != section.end(); ++it)
            if (it.key() != change.name) return it.key() == kBytesKey && it->is_string();
        return false;
    }
    const size_t size = section.size() + (hasName ? 0 : 1);
    return size == 1 && change.name == kBytesKey && change.kind == Change::Kind::String &&
           IsValidUtf8(change.text);
}

// Applies one change to the parsed file. A change that would replace a section with a value, or a
// value with a section, is refused: the file keeps what it has.
bool ApplyChange(Json& root, const Change& change) {
    Json* node = &root;
    for (const std::string& key : SplitSection(change.section)) {
        auto it = node->find(key);
        if (it == node->end()) {
            if (change.kind == Change::Kind::Delete) return true;
            node = &(*node)[key];
            *node = Json::object();
        } else if (!IsSection(*it)) {
            return false;
        } else {
            node = &*it;
        }
    }
    auto it = node->find(change.name);
    if (it != node->end() && IsSection(*it)) return false;
    if (node != &root && LeavesEncodedStringForm(*node, change)) return false;
    switch (change.kind) {
        case Change::Kind::Int:
            (*node)[change.name] = change.number;
            break;
        case Change::Kind::String:
            (*node)[change.name] = StringValue(change.text);
            break;
        case Change::Kind::Delete:
            if (it != node->end()) node->erase(it);
            break;
    }
    return true;
}

enum class FileState { Missing, Parsed, Corrupt, Unreadable };

struct LoadedFile {
    FileState state = FileState::Missing;
    Json root = Json::object();
    int error = 0;  // why an unreadable file could not be read: errno or kErrorNotRegularFile
};

bool ReadWhole(const std::string& path, std::string& bytes, int& error) {
    // Not blocking on open, so that a pipe or device in the file's place cannot hang the program.
    const UniqueFd fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (!fd) {
        error = errno;
        return false;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISREG(status.st_mode)) {  // only a regular file holds settings
        error = S_ISDIR(status.st_mode) ? EISDIR : kErrorNotRegularFile;
        return false;
    }
    const IoResult got = ReadToEnd(fd.get(), static_cast<uint64_t>(status.st_size), kMaxReadBytes,
                                   [&bytes](size_t capacity, size_t) {
                                       bytes.resize(capacity);
                                       return bytes.data();
                                   });
    bytes.resize(got.size);
    error = got.error;
    return got.Ok();
}

// Whether the JSON text nests objects and arrays deeper than the limit. One pass without recursion
// that only follows strings and brackets; whether the text is JSON at all the parser decides.
bool NestsTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

LoadedFile LoadFile(const std::string& path) {
    LoadedFile file;
    std::string bytes;
    int error = 0;
    if (!ReadWhole(path, bytes, error)) {
        file.state = error == ENOENT ? FileState::Missing : FileState::Unreadable;
        file.error = error;
        return file;
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        // An empty file holds nothing worth keeping aside.
        file.state = FileState::Parsed;
        return file;
    }
    if (NestsTooDeep(bytes, kMaxDepth)) {
        file.state = FileState::Corrupt;
        return file;
    }
    Json root = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        file.state = FileState::Corrupt;
        return file;
    }
    file.state = FileState::Parsed;
    file.root = std::move(root);
    return file;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves an unparsable file aside under a name no earlier one uses. The caller holds the lock.
bool SetAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    std::string target = base;
    for (int n = 1; ::access(target.c_str(), F_OK) == 0; ++n)
        target = base + "-" + std::to_string(n);
    return ::rename(path.c_str(), target.c_str()) == 0;
}

// An exclusive advisory lock on settings.json.lock, held for the object's lifetime.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : m_fd(OpenFile(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (m_fd && RetryOnInterrupt([&] { return ::flock(m_fd.get(), LOCK_EX); }) != 0)
            m_fd.reset();
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return static_cast<bool>(m_fd); }

private:
    UniqueFd m_fd;
};

std::optional<std::string> Serialise(const Json& root) {
    try {
        return root.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::strict) + "\n";
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeSettingBytes(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    while (!bytes.empty()) {
        size_t length = Utf8SequenceLength(bytes);
        if (length == 0 || bytes[0] == '%') {
            const auto byte = static_cast<unsigned char>(bytes[0]);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            length = 1;
        } else {
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return out;
}

std::string DecodeSettingBytes(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

CSettingsStore::CSettingsStore() : CSettingsStore(DefaultFolder()) {}

CSettingsStore::CSettingsStore(std::string folder) : m_folder(std::move(folder)) {}

CSettingsStore::~CSettingsStore() {
    if (m_batchDepth > 0) {
        m_batchDepth = 1;
        (void)EndBatch();
    }
}

std::string CSettingsStore::DefaultFolder() {
    const std::string own = EnvOrEmpty("VARNALOFT_CONFIG_HOME");
    if (!own.empty()) return own;
    const std::string xdg = EnvOrEmpty("XDG_CONFIG_HOME");
    // XDG base directories ignore a relative value.
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/varnaloft";
    return UserHomeFolder() + "/.config/varnaloft";
}

std::string UserHomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home;
}

std::string CSettingsStore::FilePath() const {
    return m_folder + "/" + kFileName;
}

namespace {

// The file as this process sees it: the stored values with its own pending writes on top.
Json CurrentRoot(const std::string& path, const std::vector<Change>& pending) {
    LoadedFile file = LoadFile(path);
    if (file.state == FileState::Corrupt) {
        FileLock lock(path + ".lock");
        // Another process may have replaced or moved it meanwhile.
        file = LoadFile(path);
        if (file.state == FileState::Corrupt && lock.Held()) SetAside(path);
        if (file.state != FileState::Parsed) file.root = Json::object();
    }
    for (const Change& change : pending)
        ApplyChange(file.root, change);
    return std::move(file.root);
}

}  // namespace

struct CSettingsStore::Snapshot {
    Json root;
};

std::shared_ptr<const CSettingsStore::Snapshot> CSettingsStore::CurrentState() const {
    if (m_snapshot) return m_snapshot;
    auto state = std::make_shared<Snapshot>(Snapshot{CurrentRoot(FilePath(), m_pending)});
    if (m_batchDepth > 0) m_snapshot = state;
    return state;
}

int CSettingsStore::GetProfileInt(std::string_view section, std::string_view name,
                                  int defaultValue) const {
    const auto state = CurrentState();
    const Json* value = FindValue(state->root, section, name);
    if (!value) return defaultValue;
    return IntOf(*value).value_or(defaultValue);
}

std::string CSettingsStore::GetProfileString(std::string_view section, std::string_view name,
                                             std::string_view defaultValue) const {
    const auto state = CurrentState();
    const Json* value = FindValue(state->root, section, name);
    if (!value) return std::string(defaultValue);
    return StringOf(*value).value_or(std::string(defaultValue));
}

bool CSettingsStore::WriteProfileInt(std::string_view section, std::string_view name, int value) {
    return Apply({Change::Kind::Int, std::string(section), std::string(name), value, {}});
}

bool CSettingsStore::WriteProfileString(std::string_view section, std::string_view name,
                                        std::string_view value) {
    return Apply(
        {Change::Kind::String, std::string(section), std::string(name), 0, std::string(value)});
}

bool CSettingsStore::DeleteProfileValue(std::string_view section, std::string_view name) {
    return Apply({Change::Kind::Delete, std::string(section), std::string(name), 0, {}});
}

void CSettingsStore::BeginBatch() {
    ++m_batchDepth;
}

bool CSettingsStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) return true;
    m_snapshot.reset();
    std::vector<Change> changes;
    changes.swap(m_pending);
    return changes.empty() || Commit(changes);
}

bool CSettingsStore::Apply(Change change) {
    if (change.name.empty()) return false;
    if (m_batchDepth > 0) {
        if (m_snapshot) ApplyChange(m_snapshot->root, change);
        m_pending.push_back(std::move(change));
        return true;
    }
    return Commit({change});
}

bool CSettingsStore::Commit(const std::vector<Change>& changes) const {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    const std::string path = FilePath();
    FileLock lock(path + ".lock");
    if (!lock.Held()) return false;
    LoadedFile file = LoadFile(path);
    if (file.state == FileState::Unreadable) {  // never overwrite what we cannot read
        errno = file.error;
        return false;
    }
    // A file that cannot be moved aside is not replaced either.
    if (file.state == FileState::Corrupt && !SetAside(path)) return false;
    bool allApplied = true;
    for (const Change& change : changes)
        allApplied = ApplyChange(file.root, change) && allApplied;
    const std::optional<std::string> bytes = Serialise(file.root);
    if (!bytes) return false;
    return ReplaceFileAtomically(path, *bytes) && allApplied;
}

}  // namespace vl
