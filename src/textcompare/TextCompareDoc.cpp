/*
 * Drives a two-pane text comparison document: loads both files into side objects, runs the
 * comparison context over them, and keeps navigation, saving, methods, display filters and pane
 * swapping in step. Each side object reports its edits back through CTextCompareObjectEx, which
 * marks the comparison stale and, with auto recompare on, schedules a recompare either at the next
 * idle moment or after a second without edits. Timer and idle callbacks hold a weak copy of
 * m_alive, so any of them running after the document is destroyed does nothing. m_current is the
 * selected difference index, reset to -1 by every load and comparison.
 */
#include "textcompare/TextCompareDoc.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "framework/DocManagerEx.h"
#include "framework/DocTemplate.h"
#include "framework/Frame.h"
#include "platform/CodePages.h"
#include "text/CompareResult.h"
#include "text/SyntaxEditChoices.h"
#include "text/TextEditMessages.h"
#include "textcompare/TextCompareMessages.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

// Action codes of edits after which the comparison waits for a second of quiet.
bool WaitsForQuiet(int action) {
    // True for action codes 1 to 6, 8 and 9; any other code, including the 0 sent after undo and
    // redo, schedules the recompare for the next idle moment without the wait.
    return (action >= 1 && action <= 6) || action == 8 || action == 9;
}

// The quiet window in milliseconds; the first edit timer in OnSideEdited uses the same 1000 as a
// literal.
constexpr int64_t kQuietMs = 1000;

// A steady clock cannot jump with the wall clock, so differences between two readings stay
// meaningful; it is the default for m_now and SetClock can replace it.
int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An empty path counts as no file without calling stat; otherwise the path exists when stat
// succeeds on it.
bool IsExistingFile(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

// Replaces only the first occurrence of mark and returns the text unchanged when mark is absent;
// for example "Cannot open %1" with "%1" and "a.txt" gives "Cannot open a.txt".
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

CTextCompareDoc::CTextCompareObjectEx::CTextCompareObjectEx(CTextCompareDoc& document, int side)
    : m_document(document), m_side(side) {}

// The old state is read before the base call changes it, so the title is refreshed only when the
// modified state actually flips.
void CTextCompareDoc::CTextCompareObjectEx::MarkModified(bool modified) {
    const bool was = IsModified();
    CTextCompareObject::MarkModified(modified);
    if (was != modified) m_document.UpdateTitle();
}

// The action code is copied before the record is moved into the base class, since the moved-from
// record cannot be read afterwards.
void CTextCompareDoc::CTextCompareObjectEx::RecordUndoStep(SUndoRecord record) {
    const int action = record.action;
    CTextCompareObject::RecordUndoStep(std::move(record));
    m_document.OnSideEdited(m_side, action);
}

// Only an undo that actually happened reports an edit, with action 0, so it triggers the immediate
// idle recompare rather than the quiet wait.
bool CTextCompareDoc::CTextCompareObjectEx::UndoStep(CEditView* view, TextPosition* position) {
    const bool done = CTextCompareObject::UndoStep(view, position);
    if (done) m_document.OnSideEdited(m_side, 0);
    return done;
}

bool CTextCompareDoc::CTextCompareObjectEx::RedoStep(CEditView* view, TextPosition* position) {
    const bool done = CTextCompareObject::RedoStep(view, position);
    if (done) m_document.OnSideEdited(m_side, 0);
    return done;
}

// m_context receives raw pointers to the two side objects, which stay owned by m_sides; the stored
// display filter is clamped to 0..2 in case the options hold an out-of-range value.
CTextCompareDoc::CTextCompareDoc(CDocumentHost& host, CTextCompareOptions& options)
    : CCompareDocument(host),
      m_options(options),
      m_sides{std::make_unique<CTextCompareObjectEx>(*this, 0),
              std::make_unique<CTextCompareObjectEx>(*this, 1)},
      m_context(m_sides[0].get(), m_sides[1].get()),
      m_autoRecompare(options.autoRecompare),
      m_filter(std::clamp(options.displayFilters, 0, 2)),
      m_lineDetails(options.lineDetails),
      m_highlightIgnored(options.highlightIgnored),
      m_now(SteadyMilliseconds),
      m_alive(std::make_shared<bool>(true)) {}

CTextCompareDoc::~CTextCompareDoc() {
    // A pending edit timer is cancelled here; idle callbacks already queued rely on the expired
    // m_alive instead.
    if (m_timer) UI().CancelTimer(m_timer);
}

const CTextCompareParams& CTextCompareDoc::TextRequest() const {
    // Commands may be asked for their state before a request is opened.
    static const CTextCompareParams none;
    // The cast takes the open request to be a CTextCompareParams; with no request a shared empty
    // instance is returned, so callers always get a reference.
    return Request() ? static_cast<const CTextCompareParams&>(*Request()) : none;
}

CTextCompareParams& CTextCompareDoc::MutableTextRequest() {
    return static_cast<CTextCompareParams&>(MutableRequest());
}

CSyntaxEditContext& CTextCompareDoc::DisplayedBuffer(int side) {
    // With every row shown the panes display the side objects themselves; with a filter they
    // display the m_display buffers that ApplyDisplayFilter fills.
    if (m_filter == kShowAll) return *m_sides[side];
    return m_display[side];
}

// Opening ------------------------------------------------------------------------------------

bool CTextCompareDoc::LoadSide(int side, bool* holdsNul) {
    *holdsNul = false;
    // Returns true when the file was read as text or the side was started empty; false with
    // holdsNul set for a binary file, which shows no message; false after an error message
    // otherwise.
    CTextCompareObjectEx& object = *m_sides[side];
    const CompareSide& request = Request()->sides[side];
    if (!IsExistingFile(request.path)) {
        // A path that names no file starts an empty side, saved to that path when asked.
        object.StartEmptySide(LineEndingStyle::Crlf);
        object.AttachParser(ParserForPath(request.path));
        return true;
    }
    bool lost = false;
    std::string error;
    const LoadTextResult result = object.LoadText(request.path, &lost, LineEndingStyle::Unspecified,
                                                  DefaultCodePage(), &error);
    if (result == LoadTextResult::Binary) {
        *holdsNul = true;
        return false;
    }
    // An empty error text is taken as a missing file; otherwise both the path and the reader's
    // error go into the message.
    if (!LoadedAsText(result)) {
        const std::string message =
            error.empty() ? Replace(kFileNotFoundMessage, "%1", request.path)
                          : Replace(Replace(kCannotOpenFileMessage, "%1", request.path), "%2", error);
        UI().MessageBox(message, kOk, kIconError);
        return false;
    }
    // The read-only flag and the recent-file entry are applied only after a successful read, not
    // to an empty new side.
    object.SetReadOnlyFlag(request.readOnly);
    m_options.AddRecentFile(side, request.path);
    return true;
}

// Fails only when a side failed for a reason other than binary content, and then the right side is
// not attempted after a left failure. Example: left binary, right readable gives true with no
// comparison, so m_upToDate stays false.
bool CTextCompareDoc::LoadComparison() {
    m_current = -1;
    m_upToDate = false;
    bool nul[2] = {false, false};
    const bool left = LoadSide(0, &nul[0]);
    if (!left && !nul[0]) return false;
    const bool right = LoadSide(1, &nul[1]);
    if (!right && !nul[1]) return false;
    if (left && right) Compare();
    return true;
}

void CTextCompareDoc::OnPanesShown() {
    if (m_options.goToFirstDifference && DifferenceCount() > 0) MakeCurrent(0);
}

void CTextCompareDoc::Reload() {
    // The timer is cancelled first so that a pending quiet timer cannot start a recompare while
    // the files are being read again.
    if (m_timer) UI().CancelTimer(m_timer);
    m_timer = 0;
    if (!LoadComparison()) {
        // The sides hold what could be read; the comparison shows nothing stale.
        m_context.Sections().Clear();
        // Clearing the sections keeps stale differences from showing while the result reads as an
        // error.
        SetResult(kResultError);
    }
    UpdateTitle();
    UpdateAllViews(nullptr, kHintAll);
}

void CTextCompareDoc::ReloadAsked() {
    // Asks once for each modified side; any answer other than yes cancels the whole reload, and a
    // side without a path is named by the document title.
    for (int side = 0; side < 2; ++side) {
        if (!IsSideModified(side)) continue;
        const std::string& path = TextRequest().sides[side].path;
        if (UI().MessageBox(FormatMessage(kEditReloadQuestion, path.empty() ? GetTitle() : path),
                            kYesNo, kIconQuestion) != kAnswerYes)
            return;
    }
    Reload();
}

// Comparing ----------------------------------------------------------------------------------

void CTextCompareDoc::Compare() {
    // No comparison runs while a merge is in progress; OnSideEdited only marks the document stale
    // then.
    if (m_merging) return;
    CWaitCursor wait(UI());
    if (m_timer) UI().CancelTimer(m_timer);
    m_timer = 0;
    m_current = -1;
    // The time is taken before running, and RecompareWhenIdle measures its one-second window from
    // it.
    m_lastCompare = m_now();
    // Methods and pattern are read from the request on every comparison, so changes to the request
    // take effect at the next Compare.
    m_context.SetMethods(TextRequest().options, TextRequest().pattern);
    m_context.Run();
    SetResult(m_context.State());
    m_upToDate = true;
    // The filtered buffers are rebuilt because the comparison has just rewritten the rows they
    // were built from.
    if (m_filter != kShowAll) ApplyDisplayFilter();
    UpdateAllViews(nullptr, kHintCompared);
}

void CTextCompareDoc::OnSideEdited(int, int action) {
    // Every edit marks the result stale, even with auto recompare off, so a later idle callback
    // knows a comparison is owed.
    m_upToDate = false;
    if (m_merging || !m_autoRecompare) return;
    if (!WaitsForQuiet(action)) {
        RecompareWhenIdle(false);
        return;
    }
    // Each new edit cancels and restarts the timer, so a run of edits less than a second apart
    // postpones the recompare until the typing stops.
    if (m_timer) UI().CancelTimer(m_timer);
    std::weak_ptr<bool> alive = m_alive;
    m_timer = UI().StartTimer(1000, [this, alive] {
        if (alive.expired()) return;
        m_timer = 0;
        RecompareWhenIdle(true);
    });
    // A timer id of 0 means the timer could not start, so the recompare goes straight to the idle
    // queue instead of being lost.
    if (m_timer == 0) RecompareWhenIdle(false);
}

void CTextCompareDoc::SetClock(std::function<int64_t()> now) {
    m_now = std::move(now);
    // m_lastCompare is reset on the new clock, since readings from two different clocks cannot be
    // compared.
    m_lastCompare = m_now();
}

void CTextCompareDoc::RecompareWhenIdle(bool afterQuiet) {
    // m_recompareQueued collapses any number of requests into one idle callback, which clears the
    // flag before deciding anything.
    if (m_recompareQueued) return;
    m_recompareQueued = true;
    std::weak_ptr<bool> alive = m_alive;
    UI().CallWhenIdle([this, alive, afterQuiet] {
        if (alive.expired()) return;
        m_recompareQueued = false;
        // Conditions are checked again at idle time, because a merge, a manual compare or
        // switching auto recompare off may have happened since the request.
        if (m_merging || m_upToDate || !m_autoRecompare) return;
        const int64_t since = m_now() - m_lastCompare;
        // Example: the last comparison was 400 ms ago, so a 600 ms timer is started and the check
        // repeats when it fires; if that timer cannot start, the comparison runs now.
        if (afterQuiet && since < kQuietMs) {
            // Too soon after the last comparison: wait for the rest of the second.
            m_timer = UI().StartTimer(static_cast<int>(kQuietMs - since), [this, alive] {
                if (alive.expired()) return;
                m_timer = 0;
                RecompareWhenIdle(true);
            });
            if (m_timer != 0) return;
        }
        Compare();
    });
}

// Navigation ---------------------------------------------------------------------------------

CTextCompareView* CTextCompareDoc::Pane(int side) const {
    // Returns the first view of this document whose pane side matches, or null when no such pane
    // is open.
    for (CView* view : Views()) {
        auto* pane = dynamic_cast<CTextCompareView*>(view);
        if (pane && pane->Side() == side) return pane;
    }
    return nullptr;
}

CTextCompareView* CTextCompareDoc::ActivePane() const {
    // Falls back to the left pane, then the right, when the frame's active view is not a
    // comparison pane or there is no frame.
    if (Frame()) {
        if (auto* pane = dynamic_cast<CTextCompareView*>(Frame()->ActiveView())) return pane;
    }
    CTextCompareView* left = Pane(0);
    return left ? left : Pane(1);
}

TextPosition CTextCompareDoc::Caret() const {
    const CTextCompareView* pane = ActivePane();
    return pane ? pane->GetCaret() : TextPosition{};
}

// Out-of-range indices are ignored. The scroll position is computed once from the active pane and
// applied to both panes so they stay level, while each caret goes to column 0 of its own side's
// first row of the section.
void CTextCompareDoc::MakeCurrent(int index) {
    if (index < 0 || index >= DifferenceCount()) return;
    m_current = index;
    const CTextDiffSection section = m_context.Sections().GetAt(index);
    int top = -1;
    if (const CTextCompareView* active = ActivePane())
        top = ScrollTopForSection(section, active->TopRow(), active->VisibleRows());
    for (int side = 0; side < 2; ++side) {
        CTextCompareView* pane = Pane(side);
        if (!pane) continue;
        const TextPosition start{0, side == 0 ? section.firstLeftRow : section.firstRightRow};
        pane->SetCaret(start);
        pane->SetSelection(start, start);
        if (top >= 0) pane->ScrollToRow(top);
    }
    UpdateAllViews(nullptr, kHintCurrentDifference);
}

void CTextCompareDoc::GoToNextDifference() {
    // The search starts from the current difference and the caret line; -1 or the current index
    // itself leaves everything as it is.
    const int next = NextDifference(m_context.Sections(), m_current, Caret().line);
    if (next >= 0 && next != m_current) MakeCurrent(next);
}

void CTextCompareDoc::GoToPreviousDifference() {
    const int previous = PreviousDifference(m_context.Sections(), m_current, Caret().line);
    if (previous >= 0 && previous != m_current) MakeCurrent(previous);
}

void CTextCompareDoc::GoToFirstDifference() {
    if (DifferenceCount() > 0) MakeCurrent(0);
}

void CTextCompareDoc::GoToLastDifference() {
    if (DifferenceCount() > 0) MakeCurrent(DifferenceCount() - 1);
}

void CTextCompareDoc::ClearCurrentDifference() {
    // Nothing is redrawn when no difference was current.
    if (m_current < 0) return;
    m_current = -1;
    UpdateAllViews(nullptr, kHintCurrentDifference);
}

std::string CTextCompareDoc::StatusText() const {
    char text[64];
    // Example: with the second of five differences current the text is "Diff: 2/5", and with none
    // current "Diff: 5"; the 64-byte buffer is ample for both forms.
    if (m_current >= 0)
        std::snprintf(text, sizeof text, "Diff: %d/%d", m_current + 1, DifferenceCount());
    else
        std::snprintf(text, sizeof text, "Diff: %d", DifferenceCount());
    return text;
}

// Saving and the sides' states ---------------------------------------------------------------

bool CTextCompareDoc::IsSideModified(int side) const {
    // A side pointer can be null, which counts as not modified.
    return m_sides[side] && m_sides[side]->IsModified();
}

bool CTextCompareDoc::SaveSide(int side) {
    const std::string path = Request()->sides[side].path;
    // A side with no path yet is saved through the dialog instead.
    if (path.empty()) return SaveSideAs(side);
    std::string error;
    const bool saved = WriteSideUnwatched(side, [&] {
        return m_sides[side]->SaveText(path, false, &error, LineEndingStyle::Unspecified, true);
    });
    // On failure the title is left alone, so the side still shows as modified.
    if (!saved) {
        ReportSaveFailure(path, error);
        return false;
    }
    UpdateTitle();
    return true;
}

void CTextCompareDoc::ReportSaveFailure(const std::string& path, const std::string& error) {
    // The side stays modified: a failed save is never passed off as done.
    UI().MessageBox(Replace(Replace(kCannotSaveFileMessage, "%1", path), "%2", error), kOk,
                    kIconError);
}

bool CTextCompareDoc::SaveSideAs(int side) {
    CTextCompareObjectEx& object = *m_sides[side];
    const std::vector<CodePageInfo> pages = ListCodePages();
    FileDialogRequest dialog;
    dialog.initialPath = Request()->sides[side].path;
    dialog.filter = "All Files (*.*)|*.*||";
    dialog.encodings = EncodingChoiceNames(pages);
    dialog.encoding = EncodingChoiceIndex(object.GetEncodingKind(), object.GetCodePage(), pages);
    // An empty path means the dialog was cancelled, and the side's encoding has not been changed
    // yet.
    const std::string path = UI().SaveFileDialog(dialog);
    if (path.empty()) return false;
    // The encoding chosen is the one the side is written in, from now on.
    const EncodingKind kind = object.GetEncodingKind();
    const int codePage = object.GetCodePage();
    if (dialog.encoding >= 0) ApplySaveEncodingChoice(object, EncodingChoiceAt(dialog.encoding, pages));
    std::string error;
    if (!object.SaveText(path, false, &error, LineEndingStyle::Unspecified, true)) {
        object.SetEncodingKind(kind);
        object.SetCodePage(codePage);
        ReportSaveFailure(path, error);
        return false;
    }
    // The side's path is changed only after the write succeeded.
    SetSidePath(side, path);
    m_options.AddRecentFile(side, path);
    UpdateTitle();
    return true;
}

bool CTextCompareDoc::IsSideReadOnly(int side) const {
    return m_sides[side]->ReadOnlyFlag();
}

void CTextCompareDoc::SetSideReadOnly(int side, bool readOnly) {
    m_sides[side]->SetReadOnlyFlag(readOnly);
    // The flag is also written into the request, which LoadSide applies again on every reload.
    MutableRequest().sides[side].readOnly = readOnly;
    UpdateAllViews(nullptr, kHintStatus);
}

// Methods, filters and the other view choices ------------------------------------------------

bool CTextCompareDoc::ToggleMethod(uint32_t bit) {
    CTextCompareParams& request = MutableTextRequest();
    // When ToggleTextMethod refuses the change, no comparison runs and false is returned.
    if (!ToggleTextMethod(&request.options, bit, request.pattern)) return false;
    Compare();
    return true;
}

void CTextCompareDoc::ApplyProperties(const std::string& leftPath, const std::string& rightPath,
                                      uint32_t methods, const std::string& pattern) {
    CTextCompareParams& request = MutableTextRequest();
    // A pattern change counts only while the regular-expression method is on; the request takes
    // the new values either way.
    const bool pathsChanged =
        leftPath != request.sides[0].path || rightPath != request.sides[1].path;
    const bool methodsChanged =
        methods != request.options ||
        ((methods & kTextIgnoreRegExp) && pattern != request.pattern);
    request.options = methods;
    request.pattern = pattern;
    // Changed paths lead to a reload, which compares as well, so the method change needs no
    // comparison of its own then.
    if (pathsChanged) {
        SetSidePath(0, leftPath);
        SetSidePath(1, rightPath);
        Reload();
    } else if (methodsChanged) {
        Compare();
    }
}

void CTextCompareDoc::SetSideEncoding(int side, EncodingChoice choice) {
    // Only the encoding used for later saves changes; no comparison runs.
    ApplySaveEncodingChoice(*m_sides[side], choice);
}

void CTextCompareDoc::SetAutoRecompare(bool on) {
    m_autoRecompare = on;
    m_options.autoRecompare = on;
    // Switching it on compares at once, catching up with edits made while it was off.
    if (on) Compare();
}

void CTextCompareDoc::SetLineDetails(bool on) {
    // The value is stored as 2 or 0 for this document only, without being written to m_options.
    m_lineDetails = on ? 2 : 0;
    UpdateAllViews(nullptr, kHintSettings);
}

void CTextCompareDoc::SetHighlightIgnored(bool on) {
    m_highlightIgnored = on;
    m_options.highlightIgnored = on;
    UpdateAllViews(nullptr, kHintSettings);
}

void CTextCompareDoc::SetDisplayFilter(int filter) {
    // The filter is clamped to 0..2 and kept in the options for later documents.
    m_filter = std::clamp(filter, 0, 2);
    m_options.displayFilters = m_filter;
    ApplyDisplayFilter();
    UpdateAllViews(nullptr, kHintDisplayFilter);
}

void CTextCompareDoc::ApplyDisplayFilter() {
    for (int side = 0; side < 2; ++side)
        FillDisplayBuffer(*m_sides[side], m_filter, m_display[side]);
}

void CTextCompareDoc::SwapPanes() {
    // The request, the owned side objects, their side indices and the context's sections are all
    // swapped together, so each stays paired with the same file.
    MutableRequest().SwapSides();
    std::swap(m_sides[0], m_sides[1]);
    m_sides[0]->SetSide(0);
    m_sides[1]->SetSide(1);
    m_context.SwapSides();
    if (m_filter != kShowAll) ApplyDisplayFilter();
    for (int side = 0; side < 2; ++side) {
        // File watching is set up again for each side under its new index, and each path is
        // entered again as a recent file of its new side.
        UnwatchSide(side);
        WatchSide(side);
        m_options.AddRecentFile(side, Request()->sides[side].path);
    }
    UpdateTitle();
    UpdateAllViews(nullptr, kHintAll);
}

void RegisterTextCompareKind(CDocManagerEx& manager, CDocumentHost& host,
                             CTextCompareOptions& options) {
    // The factory captures options by reference, so the options object must outlive the manager's
    // template and every document it creates.
    manager.AddDocTemplate(std::make_unique<CCompareDocTemplate>(
        DocumentKind::kTextCompare, host, [&options](CDocumentHost& documentHost) {
            return std::make_unique<CTextCompareDocEx>(documentHost, options);
        }));
}

}  // namespace vl
