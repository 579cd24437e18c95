/*
 * Implements the editable text buffer on top of the syntax text buffer. Insertions and deletions
 * keep line records, revisions for change marks, cached parse states and undo records, and they
 * tell subscribed views through NotifyViews. Each edit clamps its positions and changes the lines.
 * Then it stamps revisions when tracking is on, notifies views, marks the buffer modified and
 * records undo last, opening and closing a group of its own when none is open. Parse states are
 * computed lazily per line, and line flags carry marks and bookmarks. Loading and saving always
 * fail at this level.
 */
#include "text/SyntaxEditContext.h"

#include <algorithm>
#include <bit>

#include "syntax/SyntaxParserFactory.h"
#include "text/TextFunctions.h"

namespace vl {
namespace {

// Marks a line whose parse state has not been computed yet; new slots start with it.
constexpr uint32_t kNotComputed = 0xFFFFFFFFu;

// Gives every line a state slot. The array is allocated with room to spare: an edit keeps the
// states before it, and without that room the first line typed into a long file that was parsed
// to its end would copy all of them.
void CoverLines(std::vector<uint32_t>& states, int lineCount) {
    const size_t lines = static_cast<size_t>(lineCount);
    if (states.size() >= lines) return;
    // Room is added only when capacity runs short, with an extra eighth: 8000 lines reserve 9000.
    if (states.capacity() < lines) states.reserve(lines + lines / 8);
    states.resize(lines, kNotComputed);
}

// Length of the next piece of inserted text from `pos`: up to and including its first line
// ending. A "\r" listed as lone ends a line of its own even when a "\n" follows.
size_t PieceLength(std::string_view text, size_t pos, bool* endsLine,
                   const std::vector<size_t>& loneCarriageReturns = {}) {
    const size_t stop = text.find_first_of("\r\n", pos);
    *endsLine = stop != std::string_view::npos;
    // With no ending left, the rest of the text is one piece and endsLine is false.
    if (!*endsLine) return text.size() - pos;
    // A CRLF pair is one ending unless its "\r" position is listed as lone; the list must be
    // sorted, since it is searched by bisection. From 0 in "a\r\nb" the piece is "a\r\n" (3), or
    // "a\r" (2) when 1 is listed.
    if (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' &&
        !std::binary_search(loneCarriageReturns.begin(), loneCarriageReturns.end(), stop))
        return stop + 2 - pos;
    return stop + 1 - pos;
}

// Whether every line an insertion of `text` at `character` makes stays within what a line record
// holds.
bool InsertionFits(const CSyntaxTextLine& line, int character, std::string_view text) {
    const size_t limit = static_cast<size_t>(CSyntaxTextLine::kLongest);
    // Quick accept: the whole line plus all the text fits, so no resulting line can be longer.
    if (text.size() + static_cast<size_t>(line.FullLength()) <= limit) return true;
    const size_t tail = static_cast<size_t>(line.FullLength() - character);
    size_t longest = 0;
    size_t last = static_cast<size_t>(character);  // the line the last piece went on
    bool endsLine = false;
    // Lengths include line endings. Example: a line of 10 with character 4 and text "abc\nde": the
    // pieces give 4+4=8 and 2, and the tail is 6. The text ends without a line ending, so the tail
    // joins the last piece for 8; the check is max(8, 8) against the limit.
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = PieceLength(text, pos, &endsLine);
        last = (pos == 0 ? static_cast<size_t>(character) : 0) + length;
        longest = std::max(longest, last);
        pos += length;
    }
    // The cut tail joins the last piece, or stands on a line of its own after it.
    return std::max(longest, endsLine ? tail : last + tail) <= limit;
}

}  // namespace

const CSyntaxParser* ParserByIndex(int index) {
    const CSyntaxParserFactory& parsers = SharedSyntaxParsers();
    const CSyntaxParser* parser = parsers.ParserAt(index);
    // An index the factory does not know falls back to parser 0.
    return parser ? parser : parsers.ParserAt(0);
}

const CSyntaxParser* ParserForPath(const std::string& path) {
    return &SharedSyntaxParsers().ParserForPath(path);
}

CSyntaxEditContext::CSyntaxEditContext(bool trackChanges) : m_trackChanges(trackChanges) {}

CSyntaxEditContext::~CSyntaxEditContext() = default;

void CSyntaxEditContext::Empty() {
    // The undo history goes with the text, and the saved position returns to 0.
    CSyntaxTextBuffer::Empty();
    m_undo.clear();
    m_undoPosition = 0;
    m_savedUndoPosition = 0;
    m_groupOpen = false;
    m_lastChange = {-1, -1};
}

bool CSyntaxEditContext::ApplyLineEndingStyle() {
    const std::string ending = GetLineEndingText();
    bool changed = false;
    for (int i = 0; i < LineCount(); ++i) {
        if (m_lines[static_cast<size_t>(i)].EndingLength() == 0) continue;
        // Lines without an ending, such as the last one, are skipped, so no ending is added where
        // there was none.
        changed |= ReplaceLineEnding(i, ending);
    }
    // Rewritten endings are not an undo step, so the buffer is marked modified outside the
    // history.
    if (changed) MarkChangedOutsideHistory();
    return changed;
}

bool CSyntaxEditContext::InsertTextAt(CEditView* view, TextPosition at, std::string_view text,
                                      TextPosition* endOut, int action, bool addUndo) {
    return InsertSplitText(view, at, text, {}, endOut, action, addUndo);
}

bool CSyntaxEditContext::InsertSplitText(CEditView* view, TextPosition at, std::string_view text,
                                         const std::vector<size_t>& loneCarriageReturns,
                                         TextPosition* endOut, int action, bool addUndo) {
    // A read-only buffer, or a position that cannot be clamped into the text, refuses the
    // insertion.
    if (m_readOnly || !ClampPosition(at)) return false;
    const int line = at.line;
    const int character = at.character;
    // Refused before anything changes when a resulting line would exceed the record's longest
    // length.
    if (!InsertionFits(m_lines[static_cast<size_t>(line)], character, text)) return false;
    const int linesBefore = LineCount();
    // What undo needs to put back, taken only when the step is recorded.
    std::vector<uint32_t> revisions;
    // Only the first line's revision is kept, since the lines the insertion adds did not exist
    // before.
    if (addUndo && m_trackChanges)
        revisions.push_back(m_lines[static_cast<size_t>(line)].Revision());

    CSyntaxTextLine& first = m_lines[static_cast<size_t>(line)];
    // The part after the insertion point is cut off first, so pieces can be appended and the tail
    // put back at the end.
    const std::string tail = CutTail(line, first.FullLength() - character);
    // New lines go into the array in one move, however many there are.
    std::vector<CSyntaxTextLine> added;
    bool endsLine = false;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = PieceLength(text, pos, &endsLine, loneCarriageReturns);
        const std::string_view piece = text.substr(pos, length);
        if (pos == 0)
            ExtendLine(line, piece);
        else
            added.emplace_back(piece);
        pos += length;
    }
    const int last = line + static_cast<int>(added.size());
    const int lastLength =
        added.empty() ? m_lines[static_cast<size_t>(line)].Length() : added.back().Length();
    const TextPosition end = endsLine ? TextPosition{0, last + 1} : TextPosition{lastLength, last};
    // The tail goes back behind the inserted text. After a final ending it is a new line of its
    // own. Otherwise it is appended to the last added line, or to the first line when the text had
    // no ending.
    if (!tail.empty()) {
        if (endsLine)
            added.emplace_back(tail);
        else if (!added.empty())
            added.back().Append(tail);
        else
            ExtendLine(line, tail);
    }
    // Parse states after the insertion line are dropped before the new records shift the lines
    // below.
    if (!added.empty()) {
        InvalidateParseStates(line + 1);
        InsertLineRecords(line + 1, added);
    }
    // A buffer always ends with a line that can be typed on.
    if (end.line == LineCount()) StoreLine("", -1);

    if (m_trackChanges) {
        // Each insertion takes a fresh revision for every line up to end.line. The end line gets
        // it too, unless the insertion began and ended at column 0; then that line is the old line
        // moved down unchanged.
        const uint32_t revision = ++m_changeCounter;
        for (int i = line; i < end.line; ++i)
            m_lines[static_cast<size_t>(i)].SetRevision(revision);
        if (character != 0 || end.character != 0)
            m_lines[static_cast<size_t>(end.line)].SetRevision(revision);
    }
    if (view) {
        const CInsertContext context(at, end);
        // A single-line update is sent only when the line count did not change.
        const bool added = LineCount() != linesBefore;
        NotifyViews(view, &context,
                    added ? kUpdateText | kUpdateLineCount : kUpdateText | kUpdateSingleLine, line);
    }
    MarkModified(true);
    m_lastChange = end;
    if (endOut) *endOut = end;

    // Undo is recorded last, after buffer and views show the change. The record keeps the range,
    // the text as given and its lone carriage returns.
    if (addUndo) {
        SUndoRecord record;
        record.flags = SUndoRecord::kInsertion;
        record.start = at;
        record.end = end;
        record.action = action;
        record.revisions = std::move(revisions);
        record.text.assign(text);
        record.loneCarriageReturns = loneCarriageReturns;
        AddUndoRecord(view, std::move(record));
    }
    return true;
}

bool CSyntaxEditContext::DeleteRange(CEditView* view, TextPosition start, TextPosition end,
                                     int action, bool addUndo) {
    if (m_readOnly) return false;
    // Both ends are clamped into the text; a reversed range is refused rather than swapped.
    if (!ClampPosition(start) || !ClampPosition(end)) return false;
    const int startLine = start.line, startChar = start.character;
    const int endLine = end.line, endChar = end.character;
    if (endLine < startLine || (endLine == startLine && endChar < startChar)) return false;
    // What undo needs to put back, taken only when the step is recorded. The lines' own endings
    // are kept, so that undo puts back exactly what was there.
    std::string text;
    std::vector<size_t> loneCarriageReturns;
    std::vector<uint32_t> revisions;
    if (addUndo) {
        // Copied before anything changes, as stored with each line's own ending; revisions cover
        // every line from start to end inclusive.
        CopyRangeAsStored(start, end, &text, &loneCarriageReturns);
        if (m_trackChanges) {
            for (int i = startLine; i <= endLine; ++i)
                revisions.push_back(m_lines[static_cast<size_t>(i)].Revision());
        }
    }

    // Within one line only characters are erased. Across lines, the end line's tail is saved, the
    // lines after the start are dropped, and the tail joins the shortened start line.
    if (startLine == endLine) {
        InvalidateParseStates(startLine);
        m_lines[static_cast<size_t>(startLine)].EraseText(startChar, endChar);
    } else {
        const CSyntaxTextLine& last = m_lines[static_cast<size_t>(endLine)];
        const std::string tail = CutTail(endLine, last.FullLength() - endChar);
        // Drops lines startLine + 1 through endLine, the end line included; its tail was saved
        // just before.
        DropLines(startLine + 1, endLine - startLine);
        CutTail(startLine, m_lines[static_cast<size_t>(startLine)].FullLength() - startChar);
        ExtendLine(startLine, tail);
    }
    if (m_trackChanges) {
        ++m_changeCounter;
        // The counter always advances. The start line takes the new revision only when characters
        // of it were removed or joined, not when whole lines from column 0 went away.
        if (startChar != 0 || endChar != 0)
            m_lines[static_cast<size_t>(startLine)].SetRevision(m_changeCounter);
    }
    if (view) {
        const CDeleteContext context(start, end);
        NotifyViews(
            view, &context,
            startLine == endLine ? kUpdateText | kUpdateSingleLine : kUpdateText | kUpdateLineCount,
            startLine);
    }
    MarkModified(true);
    // The last change position is the start, where the deleted text was.
    m_lastChange = start;

    if (addUndo) {
        SUndoRecord record;
        record.start = start;
        record.end = end;
        record.action = action;
        record.revisions = std::move(revisions);
        record.text = std::move(text);
        record.loneCarriageReturns = std::move(loneCarriageReturns);
        AddUndoRecord(view, std::move(record));
    }
    return true;
}

void CSyntaxEditContext::AddUndoRecord(CEditView* view, SUndoRecord record) {
    // A step made while no group is open becomes a group of its own, closed at once with the view
    // passed on.
    const bool ownGroup = !m_groupOpen;
    if (ownGroup) OpenUndoGroup(false);
    RecordUndoStep(std::move(record));
    if (ownGroup) CloseUndoGroup(view);
}

void CSyntaxEditContext::NotifyViews(CEditView* source, const CUpdateContext* context,
                                     uint32_t flags, int line) {
    // Text, line-count and full changes invalidate parse states from `line`, or from 0 for
    // kUpdateAll.
    if (flags & (kUpdateText | kUpdateLineCount | kUpdateAll))
        InvalidateParseStates(flags & kUpdateAll ? 0 : line);
    // A view may unsubscribe while it is told.
    const std::vector<CEditView*> views = m_views;
    // Iterates a copy and checks membership before each call, so a view removed during the loop is
    // not called.
    for (CEditView* view : views) {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->ViewChanged(source, context, flags, line);
    }
}

uint32_t CSyntaxEditContext::ParseLineState(uint32_t state, int index, SyntaxBlocks* blocks) const {
    // With no parser, or for an invalid line, the state is 0.
    if (!m_parser || !ValidLine(index)) return 0;
    return m_parser->ParseLine(state, m_lines[static_cast<size_t>(index)].Text(), blocks);
}

uint32_t CSyntaxEditContext::ParseLineColours(uint32_t state, int index,
                                              SyntaxBlocks* blocks) const {
    if (!m_parser || !ValidLine(index)) return 0;
    return m_parser->ParseComments(state, m_lines[static_cast<size_t>(index)].Text(), blocks);
}

const CSyntaxTextLine* CSyntaxEditContext::LineRecord(int index) const {
    return ValidLine(index) ? &m_lines[static_cast<size_t>(index)] : nullptr;
}

void CSyntaxEditContext::AttachParser(const CSyntaxParser* parser) {
    m_parser = parser;
    // Cached states were computed by the old parser, so all are dropped before views recompute
    // colours.
    m_parseStates.clear();
    const std::vector<CEditView*> views = m_views;
    for (CEditView* view : views)
        view->ParserChanged();
}

LoadTextResult CSyntaxEditContext::LoadText(const std::string&, bool* lost, LineEndingStyle, int,
                                            std::string* error) {
    // Reports no loss, sets the message and fails.
    if (lost) *lost = false;
    if (error) *error = "This buffer cannot read files";
    return LoadTextResult::Failed;
}

bool CSyntaxEditContext::SaveText(const std::string&, bool, std::string* error, LineEndingStyle,
                                  bool) {
    if (error) *error = "This buffer cannot write files";
    return false;
}

void CSyntaxEditContext::OnLoaded() {}

int CSyntaxEditContext::MarkLine(int index, uint32_t mask, bool set, bool exclusive, bool update) {
    // A mask of several bits is allowed only for a given line without exclusivity; searching
    // (index -1) and exclusive marking need a single bit.
    if (!std::has_single_bit(mask) && (index == -1 || exclusive)) return -1;
    // Index -1 acts on the first line carrying the mark, and exclusivity is not applied there.
    if (index == -1) {
        index = FirstMarkedLine(mask);
        if (index < 0) return -1;
        exclusive = false;
    }
    if (!ValidLine(index)) return -1;
    CSyntaxTextLine& line = m_lines[static_cast<size_t>(index)];
    const uint32_t flags = set ? line.Flags() | mask : line.Flags() & ~mask;
    // When the flags would not change, they are returned without notifying anyone.
    if (flags == line.Flags()) return static_cast<int>(flags);
    // The mask is a single bit that this line lacked, so the line found by the search is a
    // different one; its mark is cleared first.
    if (exclusive && set) {
        const int other = FirstMarkedLine(mask);
        if (other >= 0) {
            m_lines[static_cast<size_t>(other)].SetFlags(
                m_lines[static_cast<size_t>(other)].Flags() & ~mask);
            if (update) NotifyViews(nullptr, nullptr, kUpdateMarks | kUpdateSingleLine, other);
        }
    }
    line.SetFlags(flags);
    if (update) NotifyViews(nullptr, nullptr, kUpdateMarks | kUpdateSingleLine, index);
    // The line's new flags are returned; -1 is kept for the refusals above.
    return static_cast<int>(flags);
}

int CSyntaxEditContext::FirstMarkedLine(uint32_t mask) const {
    for (int i = 0; i < LineCount(); ++i)
        if (m_lines[static_cast<size_t>(i)].Flags() & mask) return i;
    return -1;
}

int CSyntaxEditContext::FirstLineWithMark(uint32_t mask) const {
    // Unlike FirstMarkedLine, a mask of several bits gives -1 here.
    return std::has_single_bit(mask) ? FirstMarkedLine(mask) : -1;
}

bool CSyntaxEditContext::HasBookmark(int index) const {
    // Expects a valid index; the bookmark searches clamp before calling.
    return (m_lines[static_cast<size_t>(index)].Flags() & kLineBookmark) != 0;
}

int CSyntaxEditContext::NextBookmarkLine(int line) const {
    if (LineCount() == 0) return -1;
    line = std::clamp(line, 0, LineCount() - 1);
    const int from = HasBookmark(line) ? line + 1 : line;
    for (int i = from; i < LineCount(); ++i)
        if (HasBookmark(i)) return i;
    for (int i = 0; i < LineCount(); ++i)
        if (HasBookmark(i)) return i;
    return -1;
}

int CSyntaxEditContext::PreviousBookmarkLine(int line) const {
    if (LineCount() == 0) return -1;
    line = std::clamp(line, 0, LineCount() - 1);
    // Mirrors NextBookmarkLine: it starts just before a bookmarked line and wraps from the bottom.
    const int from = HasBookmark(line) ? line - 1 : line;
    for (int i = from; i >= 0; --i)
        if (HasBookmark(i)) return i;
    for (int i = LineCount() - 1; i >= 0; --i)
        if (HasBookmark(i)) return i;
    return -1;
}

bool CSyntaxEditContext::IsTrailByte(TextPosition position) const {
    if (!ValidLine(position.line)) return false;
    // The parsers know the characters of every default code page, double-byte ones included.
    const CSyntaxParser* parser = m_parser ? m_parser : ParserByIndex(0);
    return parser->IsTrailByte(m_lines[static_cast<size_t>(position.line)].Text(),
                               position.character);
}

uint32_t CSyntaxEditContext::ParseStateOf(int index) {
    // Negative indexes and an empty buffer give state 0; an index past the end is taken as the
    // last line.
    if (index < 0 || LineCount() == 0) return 0;
    index = std::min(index, LineCount() - 1);
    CoverLines(m_parseStates, LineCount());
    if (m_parseStates[static_cast<size_t>(index)] != kNotComputed)
        return m_parseStates[static_cast<size_t>(index)];
    int i = index;
    while (i > 0 && m_parseStates[static_cast<size_t>(i - 1)] == kNotComputed)
        --i;
    uint32_t state = i == 0 ? 0 : m_parseStates[static_cast<size_t>(i - 1)];
    for (; i <= index; ++i) {
        state = ParseLineState(state, i, nullptr);
        m_parseStates[static_cast<size_t>(i)] = state;
    }
    return state;
}

void CSyntaxEditContext::StoreParseState(int index, uint32_t value) {
    if (!ValidLine(index)) return;
    CoverLines(m_parseStates, LineCount());
    m_parseStates[static_cast<size_t>(index)] = value;
}

void CSyntaxEditContext::AttachParserByIndex(int index) {
    AttachParser(ParserByIndex(index));
}

void CSyntaxEditContext::ResetEditingState() {
    // Resets everything edits leave behind: unmodified, no undo history, saved at position 0, no
    // open group, the undo limit back to kUndoLimit and no cached parse states.
    m_initialised = true;
    m_modified = false;
    m_undo.clear();
    m_undoPosition = 0;
    m_savedUndoPosition = 0;
    m_groupOpen = false;
    m_nextStartsGroup = false;
    m_undoLimit = kUndoLimit;
    m_lastChange = {-1, -1};
    m_parseStates.clear();
}

void CSyntaxEditContext::StartEmpty(LineEndingStyle style) {
    // Leaves one empty line with parser 0, tab size 4, writable and the given style; views are
    // told once, at the end, with kUpdateAll.
    ReleaseAllLines();
    AttachParser(ParserByIndex(0));
    StoreLine("", -1);
    m_style = style;
    m_readOnly = false;
    m_tabSize = 4;
    ResetEditingState();
    NotifyViews(nullptr, nullptr, kUpdateAll, -1);
}

void CSyntaxEditContext::Subscribe(CEditView* view) {
    // Null and already subscribed views are ignored, so each view is told at most once per change.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CSyntaxEditContext::Unsubscribe(CEditView* view) {
    // Removing a view that is not subscribed does nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

std::string CSyntaxEditContext::GetLineEndingText() const {
    return std::string(LineEndingText(m_style));
}

void CSyntaxEditContext::MarkChangedOutsideHistory() {
    MarkModified(true);
    // Setting -1 leaves no undo position recorded as the saved one.
    m_savedUndoPosition = -1;
}

void CSyntaxEditContext::MarkSaved() {
    MarkModified(false);
    // The current undo position becomes the saved one.
    m_savedUndoPosition = m_undoPosition;
}

}  // namespace vl
