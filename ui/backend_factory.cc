#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/console_backend.h"
#include "ui/qt_backend.h"
#include "ui/window.h"

namespace vrk::ui {

namespace {

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool Connects(int domain, const sockaddr* address, socklen_t length) {
  int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, address, length) == 0;
  close(fd);
  return ok;
}

// Whether an X display named like ":0", "unix:0.0" or "host:10" takes a
// connection. Qt would end the program on one that does not.
bool XDisplayReachable(const std::string& display) {
  size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = display.substr(0, colon);
  int number = std::atoi(display.c_str() + colon + 1);
  if (host.empty() || host == "unix") {
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    std::snprintf(local.sun_path, sizeof local.sun_path, "/tmp/.X11-unix/X%d", number);
    return Connects(AF_UNIX, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  addrinfo hints{}, *found = nullptr;
  hints.ai_socktype = SOCK_STREAM;
  if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next) ok = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
  freeaddrinfo(found);
  return ok;
}

// Whether a Wayland display named like "wayland-0" (a socket in
// XDG_RUNTIME_DIR) or by its full path takes a connection.
bool WaylandReachable(const std::string& display) {
  std::string path = display;
  if (path.front() != '/') {
    const char* runtime = Env("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    path = std::string(runtime) + "/" + display;
  }
  sockaddr_un local{};
  local.sun_family = AF_UNIX;
  if (path.size() >= sizeof local.sun_path) return false;
  std::memcpy(local.sun_path, path.c_str(), path.size() + 1);
  return Connects(AF_UNIX, reinterpret_cast<sockaddr*>(&local), sizeof local);
}

}  // namespace

bool DisplayPresent() { return Env("DISPLAY") || Env("WAYLAND_DISPLAY") || Env("QT_QPA_PLATFORM"); }

// Qt ends the program, with a core dump, on a display it cannot use; so the
// display is tried first, and one that does not answer (a lost forwarding
// over ssh, a dead Wayland session) gives the terminal instead.
std::unique_ptr<Backend> MakeBackend(bool console) {
  if (console || !DisplayPresent()) return MakeConsoleBackend();
  if (Env("QT_QPA_PLATFORM")) return MakeQtBackend();  // the platform was chosen by hand
  const char* x = Env("DISPLAY");
  const char* wayland = Env("WAYLAND_DISPLAY");
  if (x && XDisplayReachable(x)) return MakeQtBackend();
  // Without X, Qt takes Wayland only when told to.
  if (wayland && WaylandReachable(wayland) && QtPlatformInstalled("wayland")) {
    setenv("QT_QPA_PLATFORM", "wayland", 0);
    return MakeQtBackend();
  }
  std::string names = x ? x : "";
  if (wayland) names += (names.empty() ? "" : ", ") + std::string(wayland);
  std::fprintf(stderr, "Дисплей %s недоступен: работа в терминале.\n", names.c_str());
  return MakeConsoleBackend();
}

}  // namespace vrk::ui
