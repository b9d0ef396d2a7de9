/*
 * Tells whether the display named in the environment can be reached by opening a connection to it
 * and closing it again at once. CanReachDisplay first lets a Qt platform that uses no display
 * server pass, then tries the Wayland socket before the X server; either one taking a connection
 * is enough. An X display on this machine is tried on its abstract socket, then on its socket
 * file; a remote one is tried over TCP with a time limit. A DISPLAY of a form not parsed here is
 * let through as reachable.
 */
#include "platform/DisplayConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/Display.h"

namespace vel {

namespace {

constexpr int kX11TcpPort = 6000;
// Bounds the wait in ConnectsInTime, so that a host that never answers delays the check by three
// seconds at most.
constexpr int kConnectTimeoutMs = 3000;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A socket closed when it goes out of scope.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// `abstract`: Linux's abstract namespace, where X servers also listen.
bool ConnectsToLocal(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The abstract name starts after a NUL byte, which sun_path already holds from the
    // value-initialisation above.
    std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // The abstract length counts exactly the name's bytes, while a file path's length counts its
    // terminating NUL: for "/tmp/.X11-unix/X0" (17 bytes) both come to offsetof + 18.
    socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    Socket s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return s.Fd() >= 0 && ::connect(s.Fd(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

// A connection that is not taken within the timeout counts as none.
bool ConnectsInTime(const addrinfo& to) {
    Socket s(::socket(to.ai_family, to.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, to.ai_protocol));
    if (s.Fd() < 0) return false;
    if (::connect(s.Fd(), to.ai_addr, to.ai_addrlen) == 0) return true;
    // A non-blocking connect reports EINPROGRESS; poll waits for the socket to become writable,
    // and SO_ERROR then tells whether the connection was made.
    if (errno != EINPROGRESS) return false;
    pollfd waiting{s.Fd(), POLLOUT, 0};
    if (::poll(&waiting, 1, kConnectTimeoutMs) != 1) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(s.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool ConnectsToHost(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    // Addresses are tried in the resolver's order until one connects, so a host with IPv6 and IPv4
    // addresses gets both.
    for (addrinfo* a = found; a && !connected; a = a->ai_next) connected = ConnectsInTime(*a);
    ::freeaddrinfo(found);
    return connected;
}

// DISPLAY is [HOST]:NUMBER[.SCREEN]; no host (or "unix") is the local server's socket.
bool ReachesX(const std::string& display) {
    // The last colon separates the number, so an IPv6 host keeps its own colons: "::1:0" gives
    // host "::1" and number "0".
    std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || display.find('/') != std::string::npos)
        return true;  // a form not known here
    const std::string host = display.substr(0, colon);
    // The number runs to the first dot after the colon; with no dot, find returns npos and substr
    // takes the rest: "host:10.0" and "host:10" both give "10".
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    // Capping the number at five digits keeps std::stoi below from overflowing.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 5)
        return true;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        return ConnectsToLocal(socket, true) || ConnectsToLocal(socket, false);
    }
    // Display 10 on a remote host is probed on port 6010.
    return ConnectsToHost(host, kX11TcpPort + std::stoi(number));
}

bool ReachesWayland(const std::string& name) {
    // name is never empty here, because CanReachDisplay calls this only for a non-empty
    // WAYLAND_DISPLAY.
    if (name.front() == '/') return ConnectsToLocal(name, false);
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    return !runtime.empty() && ConnectsToLocal(runtime + "/" + name, false);
}

}  // namespace

bool CanReachDisplay() {
    const std::string platform = Variable("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.find("xcb") == std::string::npos &&
        platform.find("wayland") == std::string::npos)
        return true;
    const std::string x = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty()) return true;
    return (!wayland.empty() && ReachesWayland(wayland)) || (!x.empty() && ReachesX(x));
}

bool DisplayUsable() { return HasDisplay() && CanReachDisplay(); }

std::string NamedDisplay() {
    std::string x = Variable("DISPLAY");
    return x.empty() ? Variable("WAYLAND_DISPLAY") : x;
}

}  // namespace vel
