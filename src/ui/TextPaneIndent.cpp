// Indenting and outdenting the lines of a selection, as one undo step.

#include <algorithm>
#include <vector>

#include "text/SyntaxEditContext.h"
#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"

namespace vl {

namespace {

// Bytes that one outdent takes off the start of the text: a tab, or the spaces up to the first
// tab stop together with a tab that ends them early.
int OutdentLength(std::string_view text, int tabSize) {
    if (!text.empty() && text.front() == '\t') return 1;
    int spaces = 0;
    while (spaces < tabSize && spaces < static_cast<int>(text.size()) && text[spaces] == ' ')
        ++spaces;
    if (spaces < tabSize && spaces < static_cast<int>(text.size()) && text[spaces] == '\t')
        ++spaces;
    return spaces;
}

}  // namespace

bool CTextPane::Indent(bool outdent) {
    if (!CanEdit()) return false;
    const TextPosition start = std::min(m_anchor, m_caret, Before);
    const TextPosition end = std::max(m_anchor, m_caret, Before);
    // A selection that ends at the start of a line does not take that line with it.
    const int last = end.line > start.line && end.character == 0 ? end.line - 1 : end.line;
    // Empty lines stay empty: a tab on them would only be trailing whitespace.
    std::vector<std::pair<int, int>> edits;  // line, bytes to take off (outdent)
    for (int line = start.line; line <= last; ++line) {
        const std::string_view text = LineText(line);
        const int length = outdent ? OutdentLength(text, m_buffer->TabWidth()) : 1;
        if (!text.empty() && length > 0) edits.emplace_back(line, length);
    }
    if (edits.empty()) return false;
    EndTyping();
    m_buffer->OpenUndoGroup(false);
    for (const auto& [line, length] : edits) {
        // The buffer's update contexts move the caret and the anchor with the text.
        if (outdent)
            m_buffer->DeleteRange(this, {0, line}, {length, line}, kActionIndent, true);
        else
            m_buffer->InsertTextAt(this, {0, line}, "\t", nullptr, kActionIndent, true);
    }
    m_buffer->CloseUndoGroup(this);
    SetSelection(m_anchor, m_caret);
    return true;
}

}  // namespace vl
