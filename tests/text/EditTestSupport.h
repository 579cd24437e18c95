#pragma once
// Helpers for line buffer tests: a view that records what it is told, and buffers filled from
// lines written with their endings.

#include <string>
#include <vector>

#include "text/EditView.h"
#include "text/SyntaxEditContext.h"

namespace vl::testing {

struct Notice {
    CEditView* source = nullptr;
    uint32_t flags = 0;
    int line = 0;
    bool hasContext = false;
    TextPosition start, end;
};

class RecordingView : public CEditView {
public:
    void ViewChanged(CEditView* source, const CUpdateContext* context, uint32_t flags,
                     int line) override;
    void ParserChanged() override { ++parserChanges; }
    void EditPerformed(int action, const std::string& text) override {
        edits.push_back({action, text});
    }

    std::vector<Notice> notices;
    int parserChanges = 0;
    std::vector<std::pair<int, std::string>> edits;
};

// Replaces the buffer's lines; each string holds the line's text and its ending.
void Fill(CSyntaxEditContext& buffer, const std::vector<std::string>& lines,
          LineEndingStyle style = LineEndingStyle::Crlf);
std::vector<std::string> Lines(const CSyntaxEditContext& buffer);

}  // namespace vl::testing
