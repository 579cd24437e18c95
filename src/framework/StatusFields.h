#pragma once
// What the status bar shows of the active view: where its caret is and how its text is stored.
// A view that has a caret implements the source; the window asks the active view for its fields
// whenever the view says they changed and whenever another view becomes active.
//
//     if (auto* source = dynamic_cast<CStatusFieldsSource*>(activeView))
//         statusBar.ShowFields(source->CurrentStatusFields());

#include <functional>
#include <string>

namespace vl {

struct StatusFields {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in the cells the view draws (a tab reaches the next tab stop)
    std::string encoding;     // as "UTF-8", "UTF-16 LE", "ISO-8859-1"
    std::string lineEndings;  // "CRLF", "LF" or "CR"
};

class CStatusFieldsSource {
public:
    virtual ~CStatusFieldsSource() = default;
    virtual StatusFields CurrentStatusFields() const = 0;
    // The call to make whenever the fields change (none: stop telling).
    virtual void SetStatusListener(std::function<void()> listener) = 0;
};

}  // namespace vl
