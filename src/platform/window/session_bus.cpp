#include "platform/window/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kez {

void askForNoSessionBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;  // a bus to join
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string bus = runtime != nullptr && *runtime != '\0'
                        ? std::string(runtime) + "/bus"
                        : "/run/user/" + std::to_string(getuid()) + "/bus";
  struct stat found {};
  if (stat(bus.c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) return;  // libdbus finds it
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 0);
}

}  // namespace kez
