/*
 * Builds and acts on the items of a folder tree on the local file system. File objects copy, move,
 * delete, rename and change the time or attributes at their full path. Folder items own their
 * children in a list that exists only while it is not empty. Local folders read their entries from
 * disk or from a listing kept by an earlier probe, and make a file or folder child for each entry
 * by its kind. A folder can hold a descriptor open so that its files are opened relative to it.
 */
#include "folder/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "folder/FilterTests.h"
#include "platform/FileOperations.h"
#include "platform/FileStatus.h"

namespace vl {

// The destination folder is made first when it is missing; the result is -1 when it cannot be
// made, else the error the copy reports.
int CFileObject::CopyTo(const std::string& folder, uint32_t flags, CFileOperationHost* host) {
    if (!EnsureFolderPath(folder)) return -1;
    return CFileOperation(flags, host).Copy(GetFullPath(), folder).error;
}

int CFileObject::MoveTo(const std::string& folder, uint32_t flags, CFileOperationHost* host) {
    if (!EnsureFolderPath(folder)) return -1;
    return CFileOperation(flags, host).Move(GetFullPath(), folder).error;
}

int CFileObject::Delete(uint32_t flags, CFileOperationHost* host) {
    return CFileOperation(flags, host).Delete(GetFullPath()).error;
}

int CFileObject::Rename(const std::string& newPath, uint32_t flags, CFileOperationHost* host) {
    return CFileOperation(flags, host).Rename(GetFullPath(), newPath).error;
}

// Returns -1 for an item that is not a folder. It returns 1 when the name already exists as
// anything, since lstat does not follow a link, and 0 once the folder is made.
int CFileObject::CreateSubfolder(const std::string& name) {
    if (!HasAttributes(DirectoryEntry::kDirectory)) return -1;
    std::string path = GetFullPath();
    if (path.empty() || path.back() != kSeparator) path += kSeparator;
    path += name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return 1;
    return EnsureFolderPath(path) ? 0 : -1;
}

int CFileObject::SetModifiedTime(time_t time) {
    // The access time stays as it is (UTIME_OMIT) and only the modification time is set, in whole
    // seconds.
    timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
    const int flags = FollowsLinks() ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::utimensat(AT_FDCWD, GetFullPath().c_str(), times, flags) != 0) return -1;
    lastWriteTime = FileTimeFromTimespec(times[1]);
    return 0;
}

int CFileObject::SetAttributes(uint32_t wanted) {
    // Hidden follows the name, system the kind of entry, and there is no archive bit.
    constexpr uint32_t kFixed = DirectoryEntry::kHidden | DirectoryEntry::kSystem |
                                DirectoryEntry::kDirectory | DirectoryEntry::kArchive;
    // Only the read-only bit may change: a request that differs from the current attributes in any
    // fixed bit fails with -1 before anything is touched.
    if (((wanted ^ attributes) & kFixed) != 0) return -1;
    const std::string path = GetFullPath();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return -1;
    mode_t mode = status.st_mode & 07777;
    // Read-only is the owner's write bit alone, so 0644 becomes 0444 and 0444 goes back to 0644.
    // The group and other bits stay as they are.
    mode = (wanted & DirectoryEntry::kReadOnly) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    if (::chmod(path.c_str(), mode) != 0) return -1;
    attributes = wanted;
    return 0;
}

CFolderItem::~CFolderItem() = default;

int CFolderItem::GetIconIndex() const {
    const int icon = CFileInfoEx::GetIconIndex();
    return icon == kIconFolder && (GetStatus() & kStatusUnreadable) ? kIconUnreadableFolder : icon;
}

bool CFolderItem::ApplyFilter(const CFileFiltersEx& filters) {
    // The excluded mark is cleared first, so filters applied again can take it back off.
    SetStatus(GetStatus() & ~kStatusExcluded);
    const bool excluded = ExcludesItem(filters, *this);
    if (excluded) SetStatus(GetStatus() | kStatusExcluded);
    return excluded;
}

// Returns 2 as soon as one child is not excluded, and 0 with no list or with every child excluded.
int CFolderItem::GetChildState() const {
    if (!m_children) return 0;
    for (const auto& child : *m_children)
        if (!child->IsExcluded()) return 2;
    return 0;
}

bool CFolderItem::HasEntryPassing(const EntryCallback&) {
    return false;
}

bool CFolderItem::HasEntryPassingKeepingListing(const EntryCallback& callback) {
    return HasEntryPassing(callback);
}

int CFolderItem::ReadChildren(bool) {
    return 0;
}

int CFolderItem::SortChildren() {
    return SortChildren(CItemNameOrder(), nullptr);
}

// The order gives keys indexed into the current list; the children move into a new list in key
// order, and the keys are handed back. With no list it returns 0 and leaves the keys empty.
int CFolderItem::SortChildren(const CItemNameOrder& order, std::vector<CItemNameOrder::Key>* keys) {
    if (keys) keys->clear();
    if (!m_children) return 0;
    std::vector<const CFolderItem*> items;
    items.reserve(m_children->size());
    for (const auto& child : *m_children)
        items.push_back(child.get());
    std::vector<CItemNameOrder::Key> sorted = order.SortedKeys(items);
    CFolderItemPtrArray reordered;
    reordered.reserve(sorted.size());
    for (const CItemNameOrder::Key& key : sorted)
        reordered.push_back(std::move((*m_children)[key.index]));
    *m_children = std::move(reordered);
    if (keys) *keys = std::move(sorted);
    return 1;
}

size_t CFolderItem::AddChild(std::unique_ptr<CFolderItem> item) {
    if (!m_children) m_children = std::make_unique<CFolderItemPtrArray>();
    item->m_parent = this;
    m_children->push_back(std::move(item));
    return m_children->size() - 1;
}

void CFolderItem::ReserveChildren(size_t count) {
    // A count of 0 makes no list, so an empty folder stays in its no-list state.
    if (count == 0) return;
    if (!m_children) m_children = std::make_unique<CFolderItemPtrArray>();
    m_children->reserve(m_children->size() + count);
}

// Hands ownership of the child back to the caller with its parent cleared; returns null when this
// list does not hold it.
std::unique_ptr<CFolderItem> CFolderItem::DetachChild(const CFolderItem* item) {
    if (!m_children) return nullptr;
    const auto it = std::find_if(m_children->begin(), m_children->end(),
                                 [item](const auto& child) { return child.get() == item; });
    if (it == m_children->end()) return nullptr;
    std::unique_ptr<CFolderItem> child = std::move(*it);
    m_children->erase(it);
    // No list and an empty list are one state.
    if (m_children->empty()) m_children.reset();
    child->m_parent = nullptr;
    return child;
}

int CFolderItem::RemoveChild(const CFolderItem* item) {
    return DetachChild(item) ? 0 : -1;
}

void CFolderItem::CopyFactsTo(CFolderItem& copy) const {
    copy.SetPath(GetStoredName());
    static_cast<tagFILE_INFO&>(copy) = *this;
    copy.SetStatus(GetStatus());
    copy.SetCachedFacts(GetKind(), GetCrc(), *this, GetLoaded());
}

std::unique_ptr<CFolderItem> CFolderItem::Clone() const {
    auto copy = std::make_unique<CFolderItem>();
    CopyFactsTo(*copy);
    return copy;
}

// Built by walking up the parents: a root, or a name starting with the separator, is already
// whole. For example, parent "/a" with name "b" gives "/a/b", and parent "/" gives "/b" with no
// doubled separator.
std::string CLocalFolderItem::GetFullPath() const {
    const std::string& name = GetStoredName();
    if (!GetParent() || (!name.empty() && name[0] == kSeparator)) return name;
    std::string path = GetParent()->GetFullPath();
    if (!path.empty() && path.back() != kSeparator) path += kSeparator;
    return path += name;
}

// Lists the folder only until the callback first returns 0, and a failed listing marks the folder
// unreadable. Returns false for a file or a missing folder.
bool CLocalFolderItem::HasEntryPassing(const EntryCallback& callback) {
    if (!IsFolder() || !Exists()) return false;
    bool found = false;
    const bool listed = ForEachDirectoryEntry(GetFullPath(), [&](DirectoryEntry& entry) {
        found = callback(entry) == 0;
        return !found;
    });
    if (!listed) SetStatus(GetStatus() | kStatusUnreadable);
    return found;
}

UniqueFd CLocalFolderItem::OpenContent() const {
    // Without a held parent descriptor, or for a link, a missing entry, a folder or a system
    // entry, the general opening is used.
    const int folder = GetParent() ? GetParent()->HeldDescriptor() : -1;
    const bool plainFile = (GetStatus() & (kStatusLink | kStatusMissing)) == 0 &&
                           !HasAttributes(DirectoryEntry::kDirectory | DirectoryEntry::kSystem);
    if (folder < 0 || !plainFile) return CFileInfoEx::OpenContent();
    // Listed as a regular file: opened without following a link put in its place since, and
    // without waiting for a writer of a FIFO put there. The reader refuses what is no longer a
    // regular file, which spares every file of a tree a look before it is read.
    UniqueFd fd(RetryOnInterrupt([&] {
        return ::openat(folder, GetStoredName().c_str(),
                        O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }));
    // ELOOP means the name is now a link, refused by O_NOFOLLOW, so it is opened the general way
    // instead. Any other failure gives an empty descriptor.
    if (!fd) return errno == ELOOP ? CFileInfoEx::OpenContent() : UniqueFd();
    return fd;
}

std::unique_ptr<CFolderItem> CLocalFolderItem::Clone() const {
    auto copy = std::make_unique<CLocalFolderItem>();
    CopyFactsTo(*copy);
    return copy;
}

int CLocalFolder::ReadChildren(bool skipSubfolders) {
    if (!IsFolder() || IsDots()) return 0;
    // Earlier children go first, and the unreadable mark is cleared so that a read which now
    // succeeds loses it.
    DeleteChildren();
    SetStatus(GetStatus() & ~kStatusUnreadable);
    std::vector<DirectoryEntry> entries;
    // A kept listing is used once and dropped, so the next read goes to the disk again.
    if (m_kept) {
        entries = std::move(*m_kept);
        m_kept.reset();
    } else if (!ReadDirectoryEntries(GetFullPath(), entries)) {
        SetStatus(GetStatus() | kStatusUnreadable);
        return 0;
    }
    ReserveChildren(entries.size());
    for (const DirectoryEntry& entry : entries) {
        if (!entry.IsFolder())
            NewFileChild(entry);
        else if (!skipSubfolders)
            NewFolderChild(entry);
    }
    return 1;
}

void CLocalFolder::KeepListing() {
    if (m_kept || !IsFolder() || !Exists() || IsDots()) return;
    auto entries = std::make_unique<std::vector<DirectoryEntry>>();
    if (!ReadDirectoryEntries(GetFullPath(), *entries)) {
        SetStatus(GetStatus() | kStatusUnreadable);
        return;
    }
    m_kept = std::move(entries);
}

bool CLocalFolder::HasEntryPassingKeepingListing(const EntryCallback& callback) {
    if (!IsFolder() || !Exists() || IsDots()) return HasEntryPassing(callback);
    KeepListing();
    // The whole listing is read and kept, then searched for an entry the callback passes with 0;
    // the listing stays for ReadChildren.
    return m_kept && std::any_of(m_kept->begin(), m_kept->end(),
                                 [&](const DirectoryEntry& entry) { return callback(entry) == 0; });
}

bool CLocalFolder::HoldOpen() {
    // The O_PATH descriptor is opened once and reused, and lets the children be opened with
    // openat.
    if (m_held < 0) m_held = ::open(GetFullPath().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_held >= 0;
}

void CLocalFolder::ReleaseHold() {
    if (m_held >= 0) ::close(m_held);
    m_held = -1;
}

// Takes a hold only on a side that has none yet and remembers just those it took, so a hold taken
// further out is left to its owner.
CHeldFolders::CHeldFolders(CFolderItem* left, CFolderItem* right) {
    CFolderItem* const sides[2] = {left, right};
    for (int side = 0; side < 2; ++side)
        if (sides[side] && sides[side]->HeldDescriptor() < 0 && sides[side]->HoldOpen())
            m_held[side] = sides[side];
}

CHeldFolders::~CHeldFolders() {
    for (CFolderItem* held : m_held)
        if (held) held->ReleaseHold();
}

std::unique_ptr<CFolderItem> CLocalFolder::Clone() const {
    auto copy = std::make_unique<CLocalFolder>();
    CopyFactsTo(*copy);
    return copy;
}

namespace {

template <class Item>
CFolderItem* AddChildFromEntry(CFolderItem& parent, const DirectoryEntry& entry) {
    auto child = std::make_unique<Item>();
    child->SetFromEntry(entry);
    CFolderItem* const item = child.get();
    parent.AddChild(std::move(child));
    return item;
}

}  // namespace

CFolderItem* CLocalFolder::NewFileChild(const DirectoryEntry& entry) {
    return AddChildFromEntry<CLocalFolderItem>(*this, entry);
}

CFolderItem* CLocalFolder::NewFolderChild(const DirectoryEntry& entry) {
    return AddChildFromEntry<CLocalFolder>(*this, entry);
}

// Any existing path answers true at once. For "/a/b/c" it tries mkdir on "/a", then "/a/b", then
// "/a/b/c", ignoring failures, and is true only if the path is then a folder.
bool EnsureFolderPath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return true;
    // Each missing folder on the way; one that exists already or cannot be made is passed over,
    // and the answer is whether the whole path is there at the end.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace vl
