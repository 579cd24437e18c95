#pragma once
// Whether a window could be shown: a display server named by the environment that answers.
// A display that is named but gone (an X server that has exited, a stale Wayland socket in an
// SSH session) would otherwise end the program inside the toolkit before any request is read.

namespace vl {

// True when QT_QPA_PLATFORM chooses a platform (the toolkit's own choice, such as "offscreen"),
// when WAYLAND_DISPLAY names a socket that accepts a connection, or when DISPLAY names a local
// X server whose socket accepts one or a remote one (which only the toolkit can reach).
bool DisplayReachable();

}  // namespace vl
