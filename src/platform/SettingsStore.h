#pragma once
// The per-user settings store: one JSON file, settings.json, in the configuration folder.
//
//     CSettingsStore store;                                   // the user's own file
//     int pages = store.GetProfileInt("Settings", "PreviewPages", 0);
//     store.WriteProfileString("", "InstallDir", "/opt/varnaloft");
//
// A section is a path of keys joined by "\" ("Comparisons\Folder\Settings"); each key is a nested
// JSON object, and the empty section is the top object. Integers are 32-bit JSON integers, strings
// JSON strings; a string that is not valid UTF-8 is kept as {"bytes": "<percent-encoded>"} so that
// it comes back byte for byte.
//
// Reads never fail: a missing file, section or value, or a value of the other type, yields the
// default. Every write is a read-modify-write of the whole file under an advisory lock, written to
// a temporary file in the same folder and renamed over the old one, so that two running programs
// keep each other's values and a crash never leaves a half-written file. A batch groups many
// reads and writes: the file is parsed at most once for all the reads of a batch, and its writes
// go into one replace at the end. A file that cannot be parsed, or nests deeper than 64 levels,
// is moved aside once, to "settings.json.corrupt-<time>", and never overwritten.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class CSettingsStore {
public:
    // The store in the user's configuration folder (DefaultFolder).
    CSettingsStore();
    // The store in the given folder; it is created when the first value is written.
    explicit CSettingsStore(std::string folder);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // $VARNALOFT_CONFIG_HOME, else $XDG_CONFIG_HOME/varnaloft, else $HOME/.config/varnaloft.
    static std::string DefaultFolder();

    const std::string& Folder() const { return m_folder; }
    std::string FilePath() const;

    int GetProfileInt(std::string_view section, std::string_view name, int defaultValue) const;
    std::string GetProfileString(std::string_view section, std::string_view name,
                                 std::string_view defaultValue) const;
    // False when the value could not be stored (the caller may ignore it); errno then says why
    // when the system gave a reason (kErrorNotRegularFile for a pipe or device in the file's
    // place).
    bool WriteProfileInt(std::string_view section, std::string_view name, int value);
    bool WriteProfileString(std::string_view section, std::string_view name,
                            std::string_view value);
    // Removes a value, so that a shortened list leaves no stale entries; a missing one is fine.
    bool DeleteProfileValue(std::string_view section, std::string_view name);

    // Between BeginBatch and EndBatch the file is read once, at the first read, and later reads
    // see that state (with this object's own writes on top) even when another program changes
    // the file meanwhile; writes are collected and EndBatch stores them all in one replace.
    // Batches nest; the outermost EndBatch writes.
    void BeginBatch();
    [[nodiscard]] bool EndBatch();

    // Groups the reads and writes of a scope into one batch.
    class Batch {
    public:
        explicit Batch(CSettingsStore& store) : m_store(store) { m_store.BeginBatch(); }
        // A scope that must know whether its writes were stored calls EndBatch itself.
        ~Batch() { (void)m_store.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CSettingsStore& m_store;
    };

    struct Change {
        enum class Kind { Int, String, Delete };
        Kind kind = Kind::Int;
        std::string section;
        std::string name;
        int number = 0;
        std::string text;
    };

    // The writes an open batch holds, in the order they were made.
    const std::vector<Change>& PendingChanges() const { return m_pending; }

private:
    struct Snapshot;

    bool Apply(Change change);
    bool Commit(const std::vector<Change>& changes) const;
    // The parsed file with the pending writes applied: kept for the batch, or read afresh.
    std::shared_ptr<const Snapshot> CurrentState() const;

    std::string m_folder;
    int m_batchDepth = 0;
    std::vector<Change> m_pending;
    // The state the reads of the open batch see, once one of them has read the file.
    mutable std::shared_ptr<Snapshot> m_snapshot;
};

// The user's home folder: $HOME, else the one the password database gives for this user.
std::string UserHomeFolder();

// Percent-encoding used for strings that are not valid UTF-8: "%" and every byte that is not part
// of a well-formed UTF-8 sequence become "%XX"; everything else is kept.
std::string EncodeSettingBytes(std::string_view bytes);
// Reverses EncodeSettingBytes; a "%" not followed by two hexadecimal digits is kept as it is.
std::string DecodeSettingBytes(std::string_view text);

}  // namespace vl
