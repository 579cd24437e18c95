#pragma once
// The About box: the program's name, version and what it is.

class QWidget;

namespace vl {

// The version shown by the About box and "--version".
constexpr const char* kProgramVersion = "0.1.0";

void ShowAboutBox(QWidget* parent);

}  // namespace vl
