#pragma once

#include <map>
#include <string>

#include "corrections/subtitle_corrections.h"
#include "platform/file_write.h"

namespace talvoren {

// The corrections kept beside config.ini, one file of readable UTF-8 JSON per draft, so that a
// draft read again (opened, saved by the timer or in a batch, by the extractor) carries them.

// Who a draft is: the document's top-level id, which stays when the editor renames or moves the
// draft's folder, and the folder, whose name tells apart drafts that share an id (a copied
// folder) or have none.
struct DraftIdentity {
  std::string draftId;  // empty: the draft names itself with nothing
  std::string folder;   // the draft folder, without a trailing separator
};

// A draft's corrections, by timeline id ("" for the draft's main document).
using KeptCorrections = std::map<std::string, TimelineCorrections>;

struct LoadedCorrections {
  KeptCorrections kept;
  // A file that could not be taken (broken, of another version, unreadable) is set aside under
  // another name, so that the draft is still read and nothing of it is lost: that name, and why
  // (in the program's words, or the system's).
  std::string setAsideAs;
  std::string setAsideReason;
};

class CorrectionStore {
 public:
  // Keeps nothing.
  CorrectionStore() = default;
  // The folder the files go into; an empty one keeps nothing.
  explicit CorrectionStore(std::string folder) : folder_(std::move(folder)) {}

  LoadedCorrections load(const DraftIdentity& draft) const;
  // Writes the draft's file in one step (the folder is made where it is missing); a draft left
  // without corrections has its part of the file taken away.
  FileWriteResult save(const DraftIdentity& draft, const KeptCorrections& kept) const;

  const std::string& folder() const { return folder_; }
  // The file that holds the draft's corrections.
  std::string filePath(const DraftIdentity& draft) const;

 private:
  std::string folder_;
};

// The folder of kept corrections beside the settings file at `settingsPath`.
std::string correctionsFolderBeside(const std::string& settingsPath);

}  // namespace talvoren
