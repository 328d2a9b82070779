#pragma once

#include <string>
#include <string_view>

#include "corrections/written_files.h"

namespace talvoren {

// Where the program's saves (Save, Save As, the automatic saves, the batch) and the extractor may
// write, in one place so that the two front ends cannot drift apart. A file of the editor's is
// never a place we write: a draft's document is judged by the file itself, whatever name or link
// leads to it, and a draft folder takes only what we made there ourselves. What the system says
// of the write itself (a file the user may not write, a link planted in a shared folder) is
// writeFileAtomically's; files of one batch that clash by their names are SaveOrigin's.

// The draft whose subtitles are written: its folder, and the file it was read from where that was
// named ("" for the folder's own). Its root's document and every timeline's are its own files.
struct DraftBeingRead {
  std::string folder;
  std::string file = {};
};

// Who writes, which tells its own files in a draft folder: the program by its record of written
// files (without one, no file is its own), the extractor, which keeps no record, by their kind
// (isSubtitleFileName).
struct Writer {
  enum class Kind { program, extractor };
  Kind kind = Kind::program;
  const WrittenFiles* record = nullptr;
};

enum class WriteRefusal {
  none,
  draftFileName,         // named as a draft's documents are, here or where a link leads
  inTimelines,           // inside a draft's own Timelines folder
  draftsOwnFile,         // a document of the draft being read under another name (a link)
  newInDraftFolder,      // a new file in a draft folder that is no subtitle file
  notOursInDraftFolder,  // a file of a draft folder that the writer did not make there
};

struct WritePlace {
  WriteRefusal refusal = WriteRefusal::none;
  // The draft folder the refusal is about (inTimelines and the draft folder's refusals), or the
  // draft's document the path is (draftsOwnFile).
  std::string of = {};
  bool mayWrite() const { return refusal == WriteRefusal::none; }
};

// Whether `writer` may write the file at `path`, and why not. A folder is a draft's where it
// holds a draft's document or the editor's file beside one (isDraftFolder); inside one, at any
// depth, a new file is made only where it is a subtitle file (a new .json could become the
// draft), and an existing file is replaced only where it is the writer's own.
WritePlace writePlace(const std::string& path, const DraftBeingRead& draft, const Writer& writer);

// Whether the file's name ends in the extension of a subtitle file we write: .txt .srt .vtt .ass
// .lrc, in any letter case.
bool isSubtitleFileName(std::string_view path);

}  // namespace talvoren
