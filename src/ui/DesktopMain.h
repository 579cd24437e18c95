#pragma once
// The desktop program: the application, its documents and the main window on Qt's event loop.

#include <string>
#include <vector>

namespace vl {

// Runs the program with its window until the window closes; the exit status. arguments[0] is
// the program; the arguments are read by the program's own grammar, argc and argv by Qt.
int RunDesktop(int argc, char** argv, const std::vector<std::string>& arguments);

// Whether a window can be shown: a display to connect to, or a Qt platform chosen.
bool DesktopAvailable();

}  // namespace vl
