/*
 * Without a registry there is never a value to read, whatever the key.
 */
#include "platform/registry_text.h"

namespace talvoren {

std::optional<std::string> currentUserRegistryText(std::string_view, std::string_view) {
  return std::nullopt;
}

}  // namespace talvoren
