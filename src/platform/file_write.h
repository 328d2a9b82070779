#pragma once

#include <string>
#include <string_view>

namespace talvoren {

// How writing a file ended: ok, or the system's own words for why not (in UTF-8, e.g. "Access is
// denied." or "No such file or directory").
struct FileWriteResult {
  bool ok = false;
  std::string reason;
};

// Whether a written file's bytes are on the disk before it replaces the old one, so that a power
// loss leaves the one or the other. Flushing can take longer than making the file: it is for files
// that hold what the user made, not for files made again from their drafts at will.
enum class FileFlush { toDisk, byTheSystem };

// Writes `bytes` as the whole file at `path` (UTF-8) so that no reader ever sees part of it: the
// bytes go to a temporary file with a short hidden name in the same folder, which then replaces
// the file in one step. A symbolic link (a reparse point on Windows) is followed and the file it
// names is replaced, the link kept, except a link that another user made in a sticky folder every
// user may write (the system would not follow it either). A replaced file keeps its permission
// bits (on Windows its attributes, security and streams). A file the user may not write (mode
// 0444 for another than root, the read-only attribute on Windows) is refused, as cp refuses it.
// What is not a regular file (a device, a FIFO, /dev/stdout, NUL) is written where it stands, with
// no temporary file. On any failure the file at `path` is as it was and no temporary file is left
// behind.
FileWriteResult writeFileAtomically(const std::string& path, std::string_view bytes,
                                    FileFlush flush = FileFlush::toDisk);

// From now on Ctrl+C and the signals that end a process (SIGINT, SIGTERM, SIGHUP) first remove
// the temporary files being written, then end the process as they would have. For a program
// that writes files and may be stopped at any moment.
void removeTemporaryFilesOnInterrupt();

// For tests: called with each temporary file's name once it is made and before its bytes are
// written; nullptr for none.
using TemporaryFileProbe = void (*)(const char* temporaryPath);
void setTemporaryFileProbe(TemporaryFileProbe probe);

// Creates one folder (its parent must exist). True when it exists afterwards.
bool createFolder(const std::string& path);

// Whether `path` names an existing folder.
bool folderExists(const std::string& path);

}  // namespace talvoren
