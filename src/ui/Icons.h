#pragma once
// Icons: the desktop's icon theme first (freedesktop names), so that the program looks native
// under any desktop, and the style's own icons where the theme has none.

#include <QIcon>
#include <QString>

namespace vl {

// The icon of a request kind (1 text, 2 binary, 3 folder) and its name.
QIcon KindIcon(int kind);
QString KindName(int kind);
// The tool bar icon of a command; null when the command has none.
QIcon CommandIcon(int id);
// The program's own icon.
QIcon ApplicationIcon();

}  // namespace vl
