/*
 * Uses the C library's strerror text for an errno value, and the text for ENOMEM when memory runs
 * out.
 */
#include "platform/system_message.h"

#include <cerrno>
#include <cstring>

namespace talvoren {

std::string systemMessage(unsigned long code) {
  return std::strerror(static_cast<int>(code));
}

std::string outOfMemoryMessage() {
  return systemMessage(ENOMEM);
}

}  // namespace talvoren
