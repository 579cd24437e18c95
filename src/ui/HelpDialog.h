#pragma once
// "&Command Line Help": the command line's help, as "varnaloft --help" prints it, in a window
// that can be read while a terminal is typed in.

class QWidget;

namespace vl {

void ShowCommandLineHelp(QWidget* parent);

}  // namespace vl
