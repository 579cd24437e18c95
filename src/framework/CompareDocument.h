#pragma once
// The base of the comparison documents (text, binary, folder): the document's own copy of its
// request, the comparison's result code, the title "%s%s : %s%s", one file watch per side,
// "Save Comparison", the command line of its request, and the recent comparisons on close.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/CompareParams.h"
#include "framework/Document.h"
#include "framework/View.h"

namespace vl {

class CCompareDocument : public CDocument {
public:
    explicit CCompareDocument(CDocumentHost& host);
    ~CCompareDocument() override;

    // The request the document shows; none before OpenRequest.
    const CCompareParams* Request() const { return m_request.get(); }
    // Takes a copy of the request, loads the comparison, watches the sides and announces the
    // comparison to the comparisons bar. False when it cannot be loaded.
    bool OpenRequest(const CCompareParams& request);

    // The result code of the comparison (CompareResult in text/CompareResult.h: 0 unknown to
    // 6 error); the comparisons bar hears of every change.
    int GetResult() const { return m_result; }
    void SetResult(int result);

    // A side has unsaved changes; the base has none.
    virtual bool IsSideModified(int /*side*/) const { return false; }
    bool IsModified() const override { return IsSideModified(0) || IsSideModified(1); }

    // "%s%s : %s%s": each side's name, with " *" when that side is modified.
    std::string BuildTitle() const;
    void UpdateTitle() override;

    uint32_t WatchId(int side) const { return m_watch[side]; }
    // Registers the side when "FileWatch" is on, it has a path and is not watched yet.
    void WatchSide(int side);
    void UnwatchSide(int side);
    void OnFileWatchChanged() override;
    // Runs a write of the side's file with its watch removed, so that our own save is not
    // reported, and registers it again afterwards.
    bool WriteSideUnwatched(int side, const std::function<bool()>& write);
    // A side shows another path (save as, browse): the watch moves with it.
    void SetSidePath(int side, const std::string& path);

    // Asks for a comparison file and writes the request alone to it; the file becomes the
    // document's path and joins the recent comparison files. False when cancelled or not saved.
    bool SaveComparison();
    // The command line that opens this comparison (see CCompareParams::BuildCommandLine).
    std::string CommandLine(bool fullPath, bool abbreviated) const;
    // Puts both paths on the clipboard, one per line.
    void CopyPaths();
    // Shows the comparison again as it stands; kinds that can compare again without reading
    // their files (which would lose unsaved edits) do so.
    virtual void Refresh() { UpdateAllViews(nullptr, kHintAll); }

    // Saves each modified side.
    bool DoSave() override;
    // The close question, asked for each modified side.
    bool SaveModified() override;
    // Lets go of the watches and the comparisons bar, and joins the recent comparisons.
    void OnCloseDocument() override;

protected:
    // The kind's own loading of the request (already copied into Request()).
    virtual bool LoadComparison() = 0;
    // Saves a side to its path; false when it was not saved.
    virtual bool SaveSide(int /*side*/) { return false; }
    CCompareParams& MutableRequest() { return *m_request; }

private:
    std::unique_ptr<CCompareParams> m_request;
    int m_result = 0;  // unknown
    uint32_t m_watch[2] = {0, 0};
    bool m_announced = false;
};

}  // namespace vl
