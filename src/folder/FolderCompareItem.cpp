/*
 * Builds and compares the tree of paired rows of a folder comparison, where each row holds up to
 * two side items (left and right) and the results code, summary, diffBits and contentResult.
 * CompareAll drives CompareChildren, which reads both side listings, merges their sorted names
 * into rows, filters them and compares each row through CompareRow. Each row's result climbs to
 * its parents through UpdateSummary and DecideCode. The m_flags bits record what has already been
 * compared, what can be expanded and what is excluded, so later calls can skip finished work
 * unless they force it. Side listings may be read on a helper thread through RunOnSides and
 * ShareWithHelper.
 */
#include "folder/FolderCompareItem.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "folder/FilterTests.h"
#include "folder/SideWorker.h"
#include "framework/ProcessCallback.h"
#include "platform/Paths.h"

namespace vl {
namespace {

// The calls for both sides, at once where there are two sides to read.
void RunOnSides(bool bothSides, const std::function<void()>& left,
                const std::function<void()>& right) {
    // With two sides, RunBothSides is given both calls. Otherwise the two calls run one after the
    // other on this thread, left first.
    if (bothSides) {
        RunBothSides(left, right);
    } else {
        left();
        right();
    }
}

}  // namespace

// Only a row made by MakeRoot sets kFlagOwnsSides. Rows added by AddPairRow show items that belong
// to their parents' side trees, so those rows never delete their sides.
CFolderCompareItem::~CFolderCompareItem() {
    // The rows go before the trees whose items they show.
    m_children.reset();
    if (m_flags & kFlagOwnsSides)
        for (CFolderItem* side : m_sides)
            delete side;
}

// Each path is read into its own CLocalFolder. A side whose ReadInfo fails stays null, so a root
// may have only one side.
std::unique_ptr<CFolderCompareItem> CFolderCompareItem::MakeRoot(const std::string& left,
                                                                 const std::string& right) {
    std::unique_ptr<CFolderItem> owned[2];
    const std::string* paths[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        auto top = std::make_unique<CLocalFolder>();
        if (top->ReadInfo(paths[side])) owned[side] = std::move(top);
    }
    // Only when both reads fail is there no root.
    if (!owned[0] && !owned[1]) return nullptr;
    auto root = std::make_unique<CFolderCompareItem>(nullptr, nullptr);
    root->m_flags |= kFlagOwnsSides | kFlagExpandable;
    for (int side = 0; side < 2; ++side)
        root->m_sides[side] = owned[side].release();
    // Comparing a folder with itself gives kResultSame, and DecideCode keeps that code from then
    // on.
    if (root->HasBothSides() && vl::IsSamePath(left, right)) root->code = kResultSame;
    return root;
}

// The left side decides when it is present. A row with no sides is not a folder.
bool CFolderCompareItem::IsFolder() const {
    const CFolderItem* side = m_sides[0] ? m_sides[0] : m_sides[1];
    return side && side->IsFolder();
}

// The expand state is 2 when the row has child rows, 1 when it is marked expandable but not yet
// paired, and 0 when there is nothing to open.
int CFolderCompareItem::GetExpandState() const {
    if (GetChildCount() > 0) return 2;
    return (m_flags & kFlagExpandable) ? 1 : 0;
}

// With both sides, the left kind is used unless it is 1, in which case the right kind is used. For
// example, left 1 and right 3 give 3, while left 2 and right 3 give 2.
int32_t CFolderCompareItem::GetRowKind() const {
    if (IsFolder()) return 4;
    if (HasBothSides()) {
        const int32_t left = m_sides[0]->GetKind();
        return left != 1 ? left : m_sides[1]->GetKind();
    }
    if (HasSide(0)) return m_sides[0]->GetKind();
    if (HasSide(1)) return m_sides[1]->GetKind();
    return 0;
}

// The kind is read on each present side without forcing it, then combined as GetRowKind does.
int32_t CFolderCompareItem::ReadRowKind() {
    for (CFolderItem* side : m_sides)
        if (side) side->ReadKind(/*force=*/false);
    return GetRowKind();
}

std::string CFolderCompareItem::GetRowName() const {
    if (m_sides[0]) return m_sides[0]->GetName();
    if (m_sides[1]) return m_sides[1]->GetName();
    return {};
}

// A one-sided row is Unknown while its summary is 0 and Different otherwise. For two sides, the
// checks run in this order: Same stays Same; a summary of 0 gives Unknown; one side missing on
// disk gives Different; a non-zero contentResult wins; any other summary, such as 4, becomes the
// code. A summary of 1 gives Identical only when diffBits is 0 or the row is a folder. For
// example, a file with diffBits 2 is Different, but a folder with diffBits 2 is Identical.
void CFolderCompareItem::DecideCode() {
    if (!HasBothSides()) {
        contentResult = 0;
        code = summary == 0 ? kResultUnknown : kResultDifferent;
        return;
    }
    if (code == kResultSame) return;
    if (summary == 0) {
        code = kResultUnknown;
    } else if (SideExists(0) != SideExists(1)) {
        // One side vanished from disk while the other is there: the pair is not identical,
        // whatever the methods that could not run would have said.
        code = kResultDifferent;
    } else if (contentResult != 0) {
        code = contentResult;
    } else if (summary != 1) {
        code = summary;
    } else {
        code = (diffBits == 0 || IsFolder()) ? kResultIdentical : kResultDifferent;
    }
}

// The excluded status is marked on both the side items and the row.
void CFolderCompareItem::ExcludeRow() {
    for (CFolderItem* side : m_sides)
        if (side) side->SetStatus(side->GetStatus() | CFileInfo::kStatusExcluded);
    m_flags |= kFlagExcluded;
}

void CFolderCompareItem::SetRowHidden(bool on) {
    m_flags = on ? (m_flags | kFlagHidden) : (m_flags & ~kFlagHidden);
}

// Only direct children are unhidden; rows deeper down keep their flags.
void CFolderCompareItem::UnhideChildren() {
    if (!m_children) return;
    for (auto& child : *m_children)
        child->SetRowHidden(false);
}

// Either side may be null for a name found on one side only. Adding a folder child resets this
// row's summary to 0 (Unknown) until that folder is compared.
CFolderCompareItem* CFolderCompareItem::AddPairRow(CFolderItem* left, CFolderItem* right) {
    auto row = std::make_unique<CFolderCompareItem>(left, right);
    CFolderCompareItem* const added = row.get();
    AddRow(std::move(row));
    // A folder child is not known until it is compared itself.
    if (added->IsFolder()) summary = 0;
    return added;
}

// The child array is created on the first row added. The row gets this row as its parent, and its
// index is returned.
size_t CFolderCompareItem::AddRow(std::unique_ptr<CFolderCompareItem> row) {
    if (!m_children) m_children = std::make_unique<CFolderCompareItemPtrArray>();
    row->m_parent = this;
    m_children->push_back(std::move(row));
    return m_children->size() - 1;
}

// The item belongs to `side`, so each row's item on the other side is matched by name. Rows
// without that other item are skipped, and the first match wins.
CFolderCompareItem* CFolderCompareItem::FindRowForItem(int side, const CFolderItem& item,
                                                       bool foldersOnly) const {
    if (!m_children) return nullptr;
    const int other = 1 - side;
    for (const auto& row : *m_children) {
        if (foldersOnly && !row->IsFolder()) continue;
        const CFolderItem* candidate = row->m_sides[other];
        if (candidate && CompareItemNames(*candidate, item) == 0) return row.get();
    }
    return nullptr;
}

// The row is compared again only when forced or not yet compared, and the sides are re-read only
// in that case. Children are compared only when recurse is non-zero and there is something to
// expand. The parent's summary is always refreshed.
void CFolderCompareItem::RecompareRow(const CFolderCompareRequest& request, int recurse,
                                      bool reread, bool force, CProcessCallback* progress,
                                      const StopFlag* stop) {
    if (force) m_flags &= ~kFlagCompared;
    if ((m_flags & kFlagCompared) == 0) {
        if (reread)
            for (CFolderItem* side : m_sides)
                if (side) side->Refresh();
        CompareSides(request);
    }
    if (GetExpandState() != 0 && recurse != 0)
        CompareChildren(request, recurse, reread, force, progress, stop);
    if (m_parent) m_parent->UpdateSummary();
}

// Dropping the child rows and the children-compared flag makes the next CompareChildren pair the
// children again instead of reusing stale rows.
void CFolderCompareItem::RecompareRowOnly(const CFolderCompareRequest& request, bool reread,
                                          bool force, const StopFlag* stop) {
    if (force) m_flags &= ~kFlagCompared;
    if ((m_flags & kFlagCompared) != 0 || Stopped(stop)) return;
    if (reread || force) {
        m_children.reset();
        m_flags &= ~kFlagChildrenCompared;
        if (reread)
            for (CFolderItem* side : m_sides)
                if (side) side->Refresh();
    }
    CompareSides(request);
    if (m_parent) m_parent->UpdateSummary();
}

// Passing recurse 2 compares the whole tree, while 1 compares only the top level. force is always
// true, so earlier results are redone.
void CFolderCompareItem::CompareAll(const CFolderCompareRequest& request, bool reread,
                                    CProcessCallback* progress, const StopFlag* stop) {
    const bool wholeTree = (request.options & kFolderOptionAutoScanSubfolders) != 0;
    CompareChildren(request, wholeTree ? 2 : 1, reread, /*force=*/true, progress, stop);
}

// With recurse 1, only this row's children are compared; with recurse 2, the call descends into
// every child row. The return value is always 1.
int CFolderCompareItem::CompareChildren(const CFolderCompareRequest& request, int recurse,
                                        bool reread, bool force, CProcessCallback* progress,
                                        const StopFlag* stop) {
    if (force) m_flags &= ~kFlagChildrenCompared;
    if ((m_flags & kFlagChildrenCompared) == 0) {
        // The children-compared flag stays unset here, so a later call tries again once the row
        // becomes expandable.
        if (GetExpandState() == 0) return 1;
        if (reread) ReadSideChildren(request);
        PairChildren();
        FilterChildren(request.filters, stop);
        // Listings are kept only when the whole tree is being re-read, because each folder child
        // is then probed and read straight afterwards.
        CompareEachChild(request, progress, stop, /*keepListings=*/recurse == 2 && reread);
    }
    // An expand state of 2 guarantees that m_children exists.
    if (GetExpandState() == 2 && recurse == 2) {
        for (auto& child : *m_children) {
            if (Stopped(stop)) break;
            child->CompareChildren(request, 2, reread, force, progress, stop);
        }
    }
    // Listings kept for children that were not read after all are not left to go stale.
    DropKeptListings();
    // When there are child rows, the summary comes from them. Otherwise the summary is set only if
    // the children were actually compared.
    if (m_children) {
        UpdateSummary();
    } else if (m_flags & kFlagChildrenCompared) {
        // Nothing to pair (empty folders, or only subfolders that are not read): the folder
        // is known, not left "Unknown" for ever.
        summary = 1;
        DecideCode();
        if (m_parent) m_parent->UpdateSummary();
    }
    return 1;
}

// Only rows with children are summarised. Any child that is not excluded and has an Unknown code
// gives summary 0. Otherwise, a one-sided or Different child gives 4, and all other children give
// 1. For example, children Identical and one-sided give 4, while Different followed by Unknown
// gives 0. If every child is excluded, the summary is 1. The update then climbs to the root.
void CFolderCompareItem::UpdateSummary() {
    if (GetExpandState() != 2) return;
    summary = 0;
    bool complete = true;
    for (const auto& child : *m_children) {
        if (child->IsRowExcluded()) continue;
        if (child->code == kResultUnknown) {
            summary = 0;
            complete = false;
            break;
        }
        if (!child->HasBothSides() || child->code == kResultDifferent) summary = 4;
    }
    if (complete && summary == 0) summary = 1;
    DecideCode();
    if (m_parent) m_parent->UpdateSummary();
}

// Sides missing from disk are not counted, so only an existing side that cannot be listed makes
// the row unreadable.
bool CFolderCompareItem::SideUnreadable() const {
    for (const CFolderItem* side : m_sides)
        if (side && side->Exists() && (side->GetStatus() & CFolderItem::kStatusUnreadable))
            return true;
    return false;
}

int CFolderCompareItem::CompareSides(const CFolderCompareRequest& request) {
    return CompareRow(request, /*keepListings=*/false);
}

// An excluded row is left untouched and the call returns 0.
int CFolderCompareItem::CompareRow(const CFolderCompareRequest& request, bool keepListings) {
    if (IsRowExcluded()) return 0;
    const bool folder = IsFolder();
    if (folder) {
        ProbeEntries(request.filters, keepListings);
        // A folder probe that finds nothing to show makes the folder known at once (summary 1).
        // Otherwise it stays Unknown until its children are compared.
        summary = GetExpandState() != 0 ? 0 : 1;
    }
    // Rows below two different folders can never be one path, so only a row whose parent is
    // the same path on both sides (or the root) is looked at.
    const bool maySharePath = !m_parent || m_parent->IsSamePath();
    if (HasBothSides() && maySharePath &&
        vl::IsSamePath(m_sides[0]->GetFullPath(), m_sides[1]->GetFullPath())) {
        code = kResultSame;
        DecideCode();
        return 1;
    }
    // Results from any earlier comparison are cleared so the methods below start from nothing.
    code = kResultUnknown;
    diffBits = 0;
    contentResult = 0;
    if (BothSidesAvailable()) {
        const uint32_t methods = request.methods;
        // When subfolder differences are ignored, folders skip the time and attribute tests. Files
        // always run every method that was requested.
        if (!folder || (request.options & kFolderOptionIgnoreSubfolderDifferences) == 0) {
            if (methods & kFolderMethodTime) CompareTimes();
            if (methods & kFolderMethodAttributes) CompareAttributes();
        }
        if (!folder) {
            if (methods & kFolderMethodType) CompareKinds();
            if (methods & kFolderMethodSize) CompareSizes();
            if (methods & kFolderMethodVersion) CompareVersions();
            if (methods & kFolderMethodCrc) CompareCrcs();
            if (methods & kFolderMethodBinary) CompareBinary();
            if (methods & kFolderMethodText)
                CompareText(request.text, request.textIgnoresLineEndings);
        }
    }
    // A folder that cannot be listed is an error of the row, not an empty folder.
    if (folder && SideUnreadable()) contentResult = kResultError;
    m_flags |= kFlagCompared;
    DecideCode();
    return 1;
}

void CFolderCompareItem::ProbeEntries(const CFileFiltersEx& filters) {
    ProbeEntries(filters, /*keepListings=*/false);
}

// The expandable flag is set again from scratch. The callback gives 1 for entries that
// ExcludesEntry reports and 0 otherwise, and the side's HasEntryPassing makes the decision.
void CFolderCompareItem::ProbeEntries(const CFileFiltersEx& filters, bool keepListings) {
    m_flags &= ~kFlagExpandable;
    const CFolderItem::EntryCallback passes = [&filters](const DirectoryEntry& entry) {
        return ExcludesEntry(filters, entry) ? 1 : 0;
    };
    if (keepListings) {
        // The children are read next: both sides are listed whole once, and kept for that.
        for (CFolderItem* side : m_sides)
            if (side && side->HasEntryPassingKeepingListing(passes)) m_flags |= kFlagExpandable;
    } else {
        // Without keeping listings, the first side that has such an entry is enough. With keeping,
        // both sides are probed so that each one keeps its listing.
        for (CFolderItem* side : m_sides) {
            if (side && side->HasEntryPassing(passes)) {
                m_flags |= kFlagExpandable;
                break;
            }
        }
    }
    // A folder with nothing to show is not read: its listings need not wait.
    if (keepListings && (m_flags & kFlagExpandable) == 0)
        for (CFolderItem* side : m_sides)
            if (side) side->DropKeptListing();
}

// This must only be called when m_children exists, which CompareEachChild ensures. Excluded rows
// and file rows are not listed ahead.
void CFolderCompareItem::ListFoldersAhead(const StopFlag* stop) {
    std::vector<CFolderCompareItem*> folders;
    for (const auto& child : *m_children)
        if (!child->IsRowExcluded() && child->IsFolder()) folders.push_back(child.get());
    // One hand-over for all the folders of this row: the helper lists the right sides while
    // this thread lists the left ones.
    const auto listSide = [&](int side) {
        for (CFolderCompareItem* folder : folders) {
            if (Stopped(stop)) return;
            if (folder->m_sides[side]) folder->m_sides[side]->KeepListing();
        }
    };
    // Both sides are listed at the same time only when the row has two sides and more than one
    // folder.
    RunOnSides(
        folders.size() > 1 && HasBothSides(), [&] { listSide(0); }, [&] { listSide(1); });
}

// Each child's kept listing is dropped, whichever side it is on.
void CFolderCompareItem::DropKeptListings() {
    if (!m_children) return;
    for (const auto& child : *m_children)
        for (CFolderItem* side : child->m_sides)
            if (side) side->DropKeptListing();
}

// If any side that exists cannot be listed, contentResult becomes kResultError. DecideCode later
// turns that into the row's code.
void CFolderCompareItem::ReadSideChildren(const CFolderCompareRequest& request) {
    // The rows show items of the side trees that are about to be read again, so they go first, in
    // the same order the destructor keeps.
    m_children.reset();
    const bool skipSubfolders = (request.options & kFolderOptionIgnoreSubfolders) != 0;
    const auto read = [&](int side) {
        if (m_sides[side]) m_sides[side]->ReadChildren(skipSubfolders);
    };
    // A side whose listing was kept has little left to do: no need to hand it over.
    const bool listed = (m_sides[0] && m_sides[0]->HasKeptListing()) ||
                        (m_sides[1] && m_sides[1]->HasKeptListing());
    RunOnSides(
        HasBothSides() && !listed, [&] { read(0); }, [&] { read(1); });
    if (SideUnreadable()) contentResult = kResultError;
}

// Each side's children are sorted by name, giving keys in the same order as the items, and then
// the two lists are merged. For example, left {a, c} and right {b, c} give the rows (a, -), (-, b)
// and (c, c). With duplicate keys, such as left {a, a} and right {a}, the second left a gets a row
// of its own.
void CFolderCompareItem::PairChildren() {
    // The former rows go; the side items they showed stay in the side trees for the new ones.
    m_children.reset();
    const CItemNameOrder order;
    std::vector<CItemNameOrder::Key> keys[2];
    for (int side = 0; side < 2; ++side)
        if (m_sides[side]) m_sides[side]->SortChildren(order, &keys[side]);
    const std::vector<CItemNameOrder::Key>& lefts = keys[0];
    const std::vector<CItemNameOrder::Key>& rights = keys[1];
    const auto item = [this](int side, size_t index) {
        return (*m_sides[side]->GetChildren())[index].get();
    };
    m_children = std::make_unique<CFolderCompareItemPtrArray>();
    // The larger side is a lower bound on the number of rows.
    m_children->reserve(std::max(lefts.size(), rights.size()));
    size_t l = 0, r = 0;
    while (l < lefts.size() && r < rights.size()) {
        const int compared = CItemNameOrder::Compare(lefts[l], rights[r]);
        if (compared == 0) {
            AddPairRow(item(0, l), item(1, r));
            ++l, ++r;
        } else if (compared < 0) {
            AddPairRow(item(0, l++), nullptr);
        } else {
            AddPairRow(nullptr, item(1, r++));
        }
    }
    for (; l < lefts.size(); ++l)
        AddPairRow(item(0, l), nullptr);
    for (; r < rights.size(); ++r)
        AddPairRow(nullptr, item(1, r));
    // An empty array is dropped so that the expand state does not report children that are not
    // there.
    if (m_children->empty()) m_children.reset();
}

// A row is excluded only when every side it has is caught by the filters and it has nothing to
// expand. Clearing the flag first lets filters that have changed bring a row back. A stop leaves
// the later rows' flags as they were.
void CFolderCompareItem::FilterChildren(const CFileFiltersEx& filters, const StopFlag* stop) {
    if (!m_children) return;
    for (auto& row : *m_children) {
        if (Stopped(stop)) break;
        bool allExcluded = true;
        for (CFolderItem* side : row->m_sides)
            if (side && !side->ApplyFilter(filters)) allExcluded = false;
        row->m_flags &= ~kFlagExcluded;
        if (row->GetExpandState() == 0 && allExcluded) row->m_flags |= kFlagExcluded;
    }
}

void CFolderCompareItem::CompareEachChild(const CFolderCompareRequest& request,
                                          CProcessCallback* progress, const StopFlag* stop) {
    CompareEachChild(request, progress, stop, /*keepListings=*/false);
}

// Only a row that has children is compared here, but the children-compared flag is set even when
// there are none or the work is stopped.
void CFolderCompareItem::CompareEachChild(const CFolderCompareRequest& request,
                                          CProcessCallback* progress, const StopFlag* stop,
                                          bool keepListings) {
    if (GetExpandState() == 2) {
        if (progress) {
            progress->Begin();
            // The range runs over row indexes. For example, 5 rows give the range 0 to 4.
            progress->SetRange(0, static_cast<int>(m_children->size()) - 1);
            progress->SetText("Comparing folders: " + GetRowName());
        }
        // The contents of many files are read: each opens relative to its folder.
        if (keepListings) ListFoldersAhead(stop);
        const bool readsContents =
            (request.methods & (kFolderMethodCrc | kFolderMethodBinary)) != 0;
        std::optional<CHeldFolders> held;
        // The held folders stay held until the function returns, which covers whichever comparison
        // strategy runs.
        if (readsContents) held.emplace(m_sides[0], m_sides[1]);
        // Files are shared with a helper thread only when contents are read by CRC or binary, the
        // row has two sides, and no text comparison is requested.
        if (readsContents && HasBothSides() && !(request.methods & kFolderMethodText))
            CompareRowsSharingFiles(request, progress, stop, keepListings);
        else
            CompareRowsInOrder(request, progress, stop, keepListings);
        if (progress) progress->End();
    }
    m_flags |= kFlagChildrenCompared;
}

void CFolderCompareItem::CompareRowsInOrder(const CFolderCompareRequest& request,
                                            CProcessCallback* progress, const StopFlag* stop,
                                            bool keepListings) {
    // Excluded rows are skipped without moving the progress position, which follows the row index.
    for (size_t i = 0; i < m_children->size(); ++i) {
        if (Stopped(stop)) break;
        CFolderCompareItem& child = *(*m_children)[i];
        if (child.IsRowExcluded()) continue;
        child.CompareRow(request, keepListings);
        if (progress) progress->SetPos(static_cast<int>(i));
    }
}

// Folder rows are compared first, in order, on this thread. Files are compared afterwards. The
// count done covers both, so the position is done - 1. For example, 3 folders and 10 files end at
// position 12. A stop during the folder loop returns before any file is compared.
void CFolderCompareItem::CompareRowsSharingFiles(const CFolderCompareRequest& request,
                                                 CProcessCallback* progress,
                                                 const StopFlag* stop, bool keepListings) {
    // Folder rows here: their probes take the listings kept by this thread's reads.
    std::vector<CFolderCompareItem*> files;
    files.reserve(m_children->size());
    std::atomic<size_t> done{0};
    for (const auto& child : *m_children) {
        if (Stopped(stop)) return;
        if (child->IsRowExcluded()) continue;
        if (!child->IsFolder()) {
            files.push_back(child.get());
            continue;
        }
        child->CompareRow(request, keepListings);
        ++done;
    }
    // A file row touches nothing but its own two items, which no other row shares: the helper
    // compares rows while this thread does, each taking the next one not yet taken.
    std::atomic<size_t> next{0};
    size_t reported = 0;
    const auto compareFiles = [&](bool reports) {
        // Both threads take indexes from the same counter, so each file row is compared exactly
        // once.
        for (size_t i = next++; i < files.size() && !Stopped(stop); i = next++) {
            files[i]->CompareRow(request, /*keepListings=*/false);
            const size_t finished = ++done;
            // Only this thread reports progress, and it records how many rows were finished when
            // it last reported.
            if (reports && progress) progress->SetPos(static_cast<int>((reported = finished) - 1));
        }
    };
    // Waking the helper costs more than it saves on a few files.
    constexpr size_t kFewestShared = 4;
    // With fewer than four files, this thread compares them all alone.
    if (files.size() >= kFewestShared)
        ShareWithHelper([&] { compareFiles(true); }, [&] { compareFiles(false); });
    else
        compareFiles(true);
    // The helper's last rows may have ended after this thread's last report.
    if (progress && done > reported) progress->SetPos(static_cast<int>(done - 1));
}

}  // namespace vl
