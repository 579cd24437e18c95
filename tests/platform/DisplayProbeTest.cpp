#include "platform/DisplayProbe.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace vl {
namespace {

// Sets the display variables for one test and puts the old values back.
class DisplayEnvironment {
public:
    DisplayEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~DisplayEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i]) setenv(kNames[i], m_saved[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                             "XDG_RUNTIME_DIR"};
    std::vector<std::optional<std::string>> m_saved;
};

// A socket that listens, as a display server's does.
int Listen(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    return fd;
}

// A display is reachable only when its server answers: a named socket that nobody listens on,
// or a display number without a server, is no display.
TEST(DisplayProbe, ADisplayCountsOnlyWhenItsServerAnswers) {
    DisplayEnvironment environment;
    vltest::TempDir dir;
    EXPECT_FALSE(DisplayReachable());

    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    EXPECT_FALSE(DisplayReachable());
    const int server = Listen(dir / "wayland-7");
    EXPECT_TRUE(DisplayReachable());
    ::close(server);
    EXPECT_FALSE(DisplayReachable());  // a stale socket
    unsetenv("WAYLAND_DISPLAY");

    for (const char* display : {":987654", "unix:987654.0", ":x", "nonsense"}) {
        setenv("DISPLAY", display, 1);
        EXPECT_FALSE(DisplayReachable()) << display;
    }
    setenv("DISPLAY", "remote.example:10.0", 1);
    EXPECT_TRUE(DisplayReachable());  // only the toolkit can reach it
    unsetenv("DISPLAY");

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_TRUE(DisplayReachable());
}

}  // namespace
}  // namespace vl
