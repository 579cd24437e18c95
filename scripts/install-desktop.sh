#!/bin/sh
# Installs Varnaloft for the current user under ~/.local (or PREFIX): the program, its desktop
# entry and icon, and the MIME package for ".cmp" comparison files; then refreshes the desktop's
# caches so that file managers offer "Open With Varnaloft" and open comparison files with it.
#
#     scripts/install-desktop.sh [BUILD_DIR]      (default: build; built first when needed)
set -eu

BUILD_DIR=${1:-build}
PREFIX=${PREFIX:-$HOME/.local}
SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)

if [ ! -f "$BUILD_DIR/build.ninja" ] && [ ! -f "$BUILD_DIR/Makefile" ]; then
    cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DVARNALOFT_BUILD_TESTS=OFF -DVARNALOFT_BUILD_BENCH=OFF
fi
cmake --build "$BUILD_DIR" --target varnaloft
cmake --install "$BUILD_DIR" --prefix "$PREFIX"

# Each cache is refreshed when its tool is there; a desktop without one reads the files itself.
if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$PREFIX/share/mime"
fi
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$PREFIX/share/applications"
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1; then
    gtk-update-icon-cache -q -t "$PREFIX/share/icons/hicolor" || true
fi
case ":$PATH:" in
    *":$PREFIX/bin:"*) ;;
    *) echo "Add $PREFIX/bin to PATH to start varnaloft from a shell." ;;
esac
