#pragma once

#include <string_view>

#include "platform/file_write.h"

namespace talvoren {

enum class StandardStream { output, error };

// Whether the stream is an interactive terminal (a console window on Windows) rather than a file
// or a pipe.
bool streamIsTerminal(StandardStream stream);

// Writes UTF-8 text to the stream. A Windows console gets it through the wide console API, so
// every character shows whatever the console's code page; a file or a pipe gets the bytes
// unchanged on every system (no line-break translation). False when the write failed.
bool writeToStream(StandardStream stream, std::string_view text);

// The same, with the system's own words for why a write failed (e.g. "No space left on device").
FileWriteResult writeToStreamSayingWhy(StandardStream stream, std::string_view text);

}  // namespace talvoren
