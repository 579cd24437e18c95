#pragma once
// One side of a folder comparison as a tree of file objects. The top item names the folder the
// user chose by its full path; every item below holds its bare name and finds its path through
// its parent. The tree grows one folder level at a time, when the comparer asks for it.
//
//     CLocalFolder top("/src");
//     top.ReadInfo();
//     top.ReadChildren(/*skipSubfolders=*/false);
//     top.SortChildren();
//     for (const auto& child : *top.GetChildren()) ... child->GetName() ...

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "folder/FileInfo.h"
#include "platform/DirectoryEntry.h"

namespace vl {

struct CFileFiltersEx;
class CFileOperationHost;
class CFolderItem;
class CItemNameOrder;

// Owns its items.
using CFolderItemPtrArray = std::vector<std::unique_ptr<CFolderItem>>;

// The order of CompareItemNames (below), set up once for many comparisons: the locale is asked
// once, and each item's sort key (its folded name, or under a locale other than C its collation
// key) is made once.
class CItemNameOrder {
public:
    struct Key {
        std::string folded;
        const std::string* name;  // the item's stored name
        uint32_t index;           // where the item stood before sorting
        bool folder;
    };

    CItemNameOrder();
    Key KeyOf(const CFolderItem& item, uint32_t index) const;
    static int Compare(const Key& a, const Key& b);
    int Compare(const CFolderItem& a, const CFolderItem& b) const;
    // The keys of the items in sorted order.
    std::vector<Key> SortedKeys(const std::vector<const CFolderItem*>& items) const;

private:
    bool m_byBytes;
    unsigned char m_fold[256];
};

// A file object and the operations that change its entry on disk. Copying, moving, deleting and
// renaming go through the file operation engine (platform/FileOperations.h) with its flags
// (kFileOp*); `host` answers the engine's questions and hears of its failures, and may be null.
// They answer 0, or the engine's error number; the record itself is left as it was.
class CFileObject : public CFileInfoEx {
public:
    using CFileInfoEx::CFileInfoEx;

    // Puts a copy of the item under its own name into the folder, which is made first when
    // missing; -1 when it cannot be made.
    int CopyTo(const std::string& folder, uint32_t flags, CFileOperationHost* host);
    // The same for a move.
    int MoveTo(const std::string& folder, uint32_t flags, CFileOperationHost* host);
    // To the trash with kFileOpAllowUndo when a trash can take the item, else removed.
    int Delete(uint32_t flags, CFileOperationHost* host);
    // Gives the item a new full path; an item there already is never replaced.
    int Rename(const std::string& newPath, uint32_t flags, CFileOperationHost* host);

    // -1 unless this is a folder; 1 when the subfolder exists already; 0 when it was made.
    int CreateSubfolder(const std::string& name);
    // Sets the last-write time (calendar seconds) and keeps the access time; 0, or -1 when the
    // entry cannot be changed.
    int SetModifiedTime(time_t time);
    // Only read-only can change on Linux (the owner's write permission); asking to change
    // hidden, system, archive or the folder bit fails. 0, or -1.
    int SetAttributes(uint32_t attributes);
};

class CFolderItem : public CFileObject {
public:
    // Status bit of a folder that could not be listed, kept beside the other status bits.
    static constexpr uint32_t kStatusUnreadable = 0x200;

    // Answers 0 for an entry that the filters let through.
    using EntryCallback = std::function<int(const DirectoryEntry&)>;

    using CFileObject::CFileObject;
    ~CFolderItem() override;

    virtual bool IsFolder() const { return false; }
    // A folder that could not be listed shows so.
    int GetIconIndex() const override;
    bool IsExcluded() const { return (GetStatus() & kStatusExcluded) != 0; }
    // Marks the item excluded when the filters exclude it; returns the mark.
    bool ApplyFilter(const CFileFiltersEx& filters);
    // 2 when at least one child is not excluded, else 0.
    int GetChildState() const;
    size_t GetChildCount() const { return m_children ? m_children->size() : 0; }
    // The children list; null when there are none.
    const CFolderItemPtrArray* GetChildren() const { return m_children.get(); }
    CFolderItem* GetParent() const { return m_parent; }

    // Whether the folder on disk holds an entry for which `callback` answers 0; stops there.
    virtual bool HasEntryPassing(const EntryCallback& callback);
    // The same for a folder whose children are read next: its whole listing is kept for that
    // read, so that the folder is listed once. DropKeptListing lets go of one not used.
    virtual bool HasEntryPassingKeepingListing(const EntryCallback& callback);
    // Lists the folder and keeps the listing, unless one is kept already.
    virtual void KeepListing() {}
    virtual void DropKeptListing() {}
    virtual bool HasKeptListing() const { return false; }
    // Replaces the children by the folder's entries on disk, in listing order. 0 when this
    // item cannot list entries or the folder cannot be read (kStatusUnreadable then).
    virtual int ReadChildren(bool skipSubfolders);
    // Sorts with CompareItemNames; 0 when there are no children. `keys`, when given, receives
    // the children's keys in their new order.
    int SortChildren();
    int SortChildren(const CItemNameOrder& order, std::vector<CItemNameOrder::Key>* keys);
    // Takes the item; returns its index.
    size_t AddChild(std::unique_ptr<CFolderItem> item);
    // Destroys the child; 0, or -1 when it is no child of this item.
    int RemoveChild(const CFolderItem* item);
    // Takes the child out without destroying it; null when it is no child of this item.
    std::unique_ptr<CFolderItem> DetachChild(const CFolderItem* item);
    void DeleteChildren() { m_children.reset(); }
    // A copy of the item and its facts, without parent and children.
    virtual std::unique_ptr<CFolderItem> Clone() const;

    // While a folder is held open, its children's contents open relative to it instead of
    // walking its path again for each of them. Only a local folder can be held; false otherwise.
    virtual bool HoldOpen() { return false; }
    virtual void ReleaseHold() {}
    // The held folder's descriptor; -1 when it is not held.
    virtual int HeldDescriptor() const { return -1; }

protected:
    // Room for the children about to be added, so that a big folder's list is not oversized.
    void ReserveChildren(size_t count);
    void CopyFactsTo(CFolderItem& copy) const;
    bool FollowsLinks() const override { return m_parent == nullptr; }

private:
    CFolderItem* m_parent = nullptr;
    std::unique_ptr<CFolderItemPtrArray> m_children;
};

// A file or folder of the local file system.
class CLocalFolderItem : public CFolderItem {
public:
    using CFolderItem::CFolderItem;

    std::string GetFullPath() const override;
    bool IsFolder() const override { return HasAttributes(DirectoryEntry::kDirectory); }
    bool HasEntryPassing(const EntryCallback& callback) override;
    std::unique_ptr<CFolderItem> Clone() const override;
    // A plain file of a held folder opens relative to it.
    UniqueFd OpenContent() const override;
};

// A folder of the local file system, the only kind that lists its entries.
class CLocalFolder : public CLocalFolderItem {
public:
    using CLocalFolderItem::CLocalFolderItem;

    ~CLocalFolder() override { ReleaseHold(); }

    int ReadChildren(bool skipSubfolders) override;
    std::unique_ptr<CFolderItem> Clone() const override;
    bool HoldOpen() override;
    void ReleaseHold() override;
    int HeldDescriptor() const override { return m_held; }
    bool HasEntryPassingKeepingListing(const EntryCallback& callback) override;
    void KeepListing() override;
    void DropKeptListing() override { m_kept.reset(); }
    bool HasKeptListing() const override { return m_kept != nullptr; }

    CFolderItem* NewFileChild(const DirectoryEntry& entry);
    CFolderItem* NewFolderChild(const DirectoryEntry& entry);

private:
    int m_held = -1;
    std::unique_ptr<std::vector<DirectoryEntry>> m_kept;
};

// Holds both sides of a folder row open for as long as it lives.
class CHeldFolders {
public:
    CHeldFolders(CFolderItem* left, CFolderItem* right);
    ~CHeldFolders();
    CHeldFolders(const CHeldFolders&) = delete;
    CHeldFolders& operator=(const CHeldFolders&) = delete;

private:
    CFolderItem* m_held[2] = {nullptr, nullptr};
};

// The one order of folder items: folders before files, then names ignoring case in the user's
// locale, then, since names on Linux differ by case, their bytes. Zero only for two folders or
// two files with byte-equal names, so pairing by this order pairs exact names.
int CompareItemNames(const CFolderItem& a, const CFolderItem& b);

// Makes the folder and every missing folder above it; whether it exists afterwards.
bool EnsureFolderPath(const std::string& path);

}  // namespace vl
