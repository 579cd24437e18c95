#pragma once
// "&Open File...": Qt's own file dialog with the file-type filters, a kind choice (automatic,
// text, binary) and a read-only box.

#include <string>
#include <vector>

class QWidget;

namespace vl {

struct OpenFileChoice {
    std::vector<std::string> paths;  // none when cancelled
    int kindHint = 0;                // 0 automatic, 1 text, 2 binary
    bool readOnly = false;
};

// The filter is the editor's list ("C/C++ Files (*.c;*.cc)|*.c;*.cc|...||").
OpenFileChoice RunOpenFileDialog(QWidget* parent, const std::string& filter);

}  // namespace vl
