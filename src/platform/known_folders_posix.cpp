#include "platform/known_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace talvoren {

std::string localAppDataFolder() {
  return {};
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // A process started without HOME (from a service manager, say) still has a password entry.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

}  // namespace talvoren
