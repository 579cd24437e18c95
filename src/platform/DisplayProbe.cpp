#include "platform/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FileDescriptor.h"

namespace vl {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Connects to a Unix socket; a leading '@' names one in the abstract namespace.
bool Answers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@') address.sun_path[0] = '\0';
    const UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return false;
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return RetryOnInterrupt([&] {
               return ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), length);
           }) == 0;
}

bool WaylandAnswers(const std::string& display) {
    if (display.empty()) return false;
    if (display[0] == '/') return Answers(display);
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    return !runtime.empty() && Answers(runtime + "/" + display);
}

// ":1", ":1.0", "unix:1" are local servers with a socket per display number; "host:10.0" (as
// SSH forwards it) is reached over the network, which is left to the toolkit.
bool XAnswers(const std::string& display) {
    const size_t colon = display.rfind(':');
    if (display.empty() || colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return true;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return Answers("@" + socket) || Answers(socket);
}

}  // namespace

bool DisplayReachable() {
    if (!Variable("QT_QPA_PLATFORM").empty()) return true;
    return WaylandAnswers(Variable("WAYLAND_DISPLAY")) || XAnswers(Variable("DISPLAY"));
}

}  // namespace vl
