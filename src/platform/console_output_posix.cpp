/*
 * Writes to standard output or error through their descriptors, looping until every byte is taken.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/console_output.h"
#include "platform/system_message.h"

namespace talvoren {
namespace {

int descriptor(StandardStream stream) {
  return stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool streamIsTerminal(StandardStream stream) {
  return isatty(descriptor(stream)) == 1;
}

FileWriteResult writeToStreamSayingWhy(StandardStream stream, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(descriptor(stream), text.data(), text.size());
    // A write cut short by a signal is retried; any other failure ends the call with errno's text
    // as the reason.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote == 0) errno = ENOSPC;  // nothing taken, and no error said: the device is full
    if (wrote <= 0) return {false, systemMessage(static_cast<unsigned long>(errno))};
    // A partial write drops what was taken and loops for the rest.
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return {true, {}};
}

bool writeToStream(StandardStream stream, std::string_view text) {
  return writeToStreamSayingWhy(stream, text).ok;
}

}  // namespace talvoren
