#pragma once
// The rows of a folder comparison: each pairs the items of one name on the two side trees and
// carries a result code decided by the compare methods under the filters. Folder rows summarise
// their children.
//
//     CFolderCompareRequest request;               // time and size, no filters
//     auto root = CFolderCompareItem::MakeRoot("/left", "/right");
//     root->CompareChildren(request, /*recurse=*/2, /*reread=*/true, /*force=*/true,
//                           /*progress=*/nullptr, /*stop=*/nullptr);
//     if (root->IsIdentical()) ...

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "folder/FileFilters.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderItem.h"
#include "text/CompareResult.h"
#include "textcompare/TextCompare.h"

namespace vl {

class CProcessCallback;
class CFolderCompareItem;

// Difference bits: one per method that found a difference in the row's last comparison.
enum : uint32_t {
    kDiffKind = 0x100,
    kDiffTime = 0x1000,
    kDiffSize = 0x4000,
    kDiffAttributes = 0x10000,
    kDiffVersion = 0x20000,
    kDiffCrc = 0x1000000,
};

// What a comparison is asked to do: the methods and options words and the filter sets of the
// request, and the engine settings of text content comparisons (the program's text defaults).
struct CFolderCompareRequest {
    uint32_t methods = kDefaultFolderMethods;
    uint32_t options = kFolderOptionIgnoreSubfolderDifferences;
    CFileFiltersEx filters;
    CTextCompareSettings text;
    // "Ignore Line Endings" of the text methods word, on in the text defaults: CR LF, CR and LF
    // end lines alike, as they do in a text comparison of the same two files.
    bool textIgnoresLineEndings = true;

    // Both text fields from a text methods word, its pattern and the editor's tab size.
    void SetTextMethods(uint32_t textMethods, const std::string& pattern, int tabSize);
};

struct CFolderCompareDiffCode {
    int32_t code = kResultUnknown;
    uint32_t diffBits = 0;
    // 0 unknown, 1 nothing differs, 4 something differs (among a folder's children).
    int32_t summary = 1;
    // 0 not compared, 1 same, 4 different, 6 error.
    int32_t contentResult = 0;
};

// Owns its rows.
using CFolderCompareItemPtrArray = std::vector<std::unique_ptr<CFolderCompareItem>>;

class CFolderCompareItem : public CFolderCompareDiffCode {
public:
    // Flag bits.
    static constexpr uint32_t kFlagExpandable = 0x1;
    static constexpr uint32_t kFlagHidden = 0x10;
    static constexpr uint32_t kFlagExcluded = 0x20;
    static constexpr uint32_t kFlagCompared = 0x100;
    static constexpr uint32_t kFlagChildrenCompared = 0x200;

    using StopFlag = std::atomic<bool>;

    CFolderCompareItem(CFolderItem* left, CFolderItem* right) : m_sides{left, right} {}
    ~CFolderCompareItem();
    CFolderCompareItem(const CFolderCompareItem&) = delete;
    CFolderCompareItem& operator=(const CFolderCompareItem&) = delete;

    // The root row of a comparison of two folders: each side whose path exists, read with its
    // facts; null when neither exists. A root whose two sides are one and the same path is
    // "Same". The root owns both side trees.
    static std::unique_ptr<CFolderCompareItem> MakeRoot(const std::string& left,
                                                        const std::string& right);

    bool IsUnknown() const { return code == kResultUnknown; }
    bool IsSamePath() const { return code == kResultSame; }
    bool IsIdentical() const { return code == kResultIdentical; }
    bool IsDifferent() const { return code == kResultDifferent; }
    bool IsError() const { return code == kResultError; }
    int32_t GetCode() const { return code; }
    bool IsContainer() const { return IsFolder(); }
    bool IsFolder() const;
    bool IsFile() const { return !IsFolder(); }
    // 2 with child rows, else 1 when expandable, else 0.
    int GetExpandState() const;
    bool HasSide(int side) const { return m_sides[side] != nullptr; }
    bool HasBothSides() const { return HasSide(0) && HasSide(1); }
    bool SideExists(int side) const { return HasSide(side) && m_sides[side]->Exists(); }
    bool BothSidesExist() const { return SideExists(0) && SideExists(1); }
    bool IsSideAvailable(int side) const { return SideExists(side); }
    bool BothSidesAvailable() const { return BothSidesExist(); }
    CFolderItem* GetSide(int side) const { return m_sides[side]; }
    // 4 for a folder row; else the left kind unless it is text, then the right one.
    int32_t GetRowKind() const;
    int32_t ReadRowKind();
    std::string GetRowName() const;
    bool IsRowExcluded() const { return (m_flags & kFlagExcluded) != 0; }
    bool IsRowHidden() const { return (m_flags & kFlagHidden) != 0; }
    uint32_t GetFlags() const { return m_flags; }
    CFolderCompareItem* GetParent() const { return m_parent; }
    const CFolderCompareItemPtrArray* GetChildren() const { return m_children.get(); }
    size_t GetChildCount() const { return m_children ? m_children->size() : 0; }

    void DecideCode();
    void ExcludeRow();
    void SetRowHidden(bool on);
    void UnhideChildren();
    CFolderCompareItem* AddPairRow(CFolderItem* left, CFolderItem* right);
    size_t AddRow(std::unique_ptr<CFolderCompareItem> row);
    // The first child row (a folder row when asked) whose item on the other side has the name
    // and kind of `item`.
    CFolderCompareItem* FindRowForItem(int side, const CFolderItem& item, bool foldersOnly) const;

    void RecompareRow(const CFolderCompareRequest& request, int recurse, bool reread, bool force,
                      CProcessCallback* progress, const StopFlag* stop);
    void RecompareRowOnly(const CFolderCompareRequest& request, bool reread, bool force,
                          const StopFlag* stop);
    // The comparison of a whole request from its root row: every level at once with automatic
    // scanning (option 0x2), else the root's children only, deeper folders when expanded.
    void CompareAll(const CFolderCompareRequest& request, bool reread, CProcessCallback* progress,
                    const StopFlag* stop);
    // recurse 2 compares the whole tree below, 1 only this row's children.
    int CompareChildren(const CFolderCompareRequest& request, int recurse, bool reread, bool force,
                        CProcessCallback* progress, const StopFlag* stop);
    void UpdateSummary();
    int CompareSides(const CFolderCompareRequest& request);
    void ProbeEntries(const CFileFiltersEx& filters);

    // The method steps of a row with two sides.
    void CompareKinds();
    void CompareTimes();
    void CompareSizes();
    void CompareAttributes();
    void CompareVersions();
    void CompareCrcs();
    void CompareBinary();
    void CompareText(const CTextCompareSettings& settings, bool ignoreLineEndings);

    void ReadSideChildren(const CFolderCompareRequest& request);
    void PairChildren();
    void FilterChildren(const CFileFiltersEx& filters, const StopFlag* stop);
    void CompareEachChild(const CFolderCompareRequest& request, CProcessCallback* progress,
                          const StopFlag* stop);

private:
    // `keepListings`: the children of folder rows are read next, from the listings their probes
    // keep.
    int CompareRow(const CFolderCompareRequest& request, bool keepListings);
    void ProbeEntries(const CFileFiltersEx& filters, bool keepListings);
    void CompareEachChild(const CFolderCompareRequest& request, CProcessCallback* progress,
                          const StopFlag* stop, bool keepListings);
    // Lists the sides of every folder row among the children, both sides at once.
    void ListFoldersAhead(const StopFlag* stop);
    // The child rows one after the other, in their order.
    void CompareRowsInOrder(const CFolderCompareRequest& request, CProcessCallback* progress,
                            const StopFlag* stop, bool keepListings);
    // The folder rows, then the file rows on this thread and the helper at once: contents read
    // byte by byte are mostly waiting on the system.
    void CompareRowsSharingFiles(const CFolderCompareRequest& request,
                                 CProcessCallback* progress, const StopFlag* stop,
                                 bool keepListings);
    void DropKeptListings();
    bool Stopped(const StopFlag* stop) const { return stop && stop->load(); }
    bool SideUnreadable() const;

    CFolderItem* m_sides[2];
    CFolderCompareItem* m_parent = nullptr;
    std::unique_ptr<CFolderCompareItemPtrArray> m_children;
    uint32_t m_flags = 0;
    // Only the root owns its side trees (kFlagOwnsSides); every other item belongs to its parent
    // item. A bit rather than a member, since there is a row for every file of both trees.
    static constexpr uint32_t kFlagOwnsSides = 0x80000000;
};

// Which side is newer, larger, or of the higher version: positive for the left, negative for the
// right, 0 for neither. The views mark the side's cell by it.
int CompareTimeSign(const CFolderItem& left, const CFolderItem& right);
int CompareSizeSign(const CFolderItem& left, const CFolderItem& right);
int CompareVersionSign(const CFolderItem& left, const CFolderItem& right);

}  // namespace vl
