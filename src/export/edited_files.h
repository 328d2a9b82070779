#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "corrections/written_files.h"
#include "platform/file_identity.h"
#include "write_rule/write_rule.h"

namespace talvoren {

// A file we wrote may since hold someone's corrections, and a file we did not write is someone's
// work. A save the user did not ask for at that moment (after a draft is read, on the timer, in a
// batch) replaces a file only where the record of written files says that loses nothing.

// Why a save left an existing file as it was.
enum class KeptBecause {
  changedSince,  // the program wrote it, and it was changed since
  notOurs,       // the program has no record of writing it
  declined,      // the user answered not to replace it
  clash,         // another draft of the same batch wrote a file of that name
};

// How a save came about: whether the user asked for it at that moment (Save, Save As) or not
// (after a draft is read, on the timer, in a batch), and the record of written files, consulted
// and noted.
struct SaveOrigin {
  bool unasked = false;
  WrittenFiles* record = nullptr;
  // For a save the user asked for: asked before a file is replaced that is not as the program
  // wrote it, and answers whether to go on. None: every file is replaced (Save As, whose dialog
  // asks itself, and the extractor, told by its command line).
  std::function<bool(const std::string& path)> askReplace = {};
  // The files a batch has written so far, by fileNameKey (platform/file_identity.h): another draft's file of the same name is
  // a clash, never replaced.
  std::set<std::string>* claimed = nullptr;
  // The draft whose rows are saved, whose documents are never written under any name (see
  // writePlace).
  DraftBeingRead draft = {};
};

struct ReplaceVerdict {
  bool replace = true;
  KeptBecause why = KeptBecause::changedSince;  // when not replaced
};

// Whether a save may put `bytes` in place of the file at `path`: never one claimed by another
// draft of its batch; where there is none, where it holds those bytes, or exactly what the program
// last wrote there; otherwise only a save the user asked for, after the question where there is
// one. Without a record no file counts as the program's own.
ReplaceVerdict replaceVerdict(const std::string& path, std::string_view bytes,
                              const SaveOrigin& origin);

}  // namespace talvoren
