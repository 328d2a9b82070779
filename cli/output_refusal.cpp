/*
 * Turns the write rule's verdict on an output path into the extractor's own message, naming the
 * draft or file that the refusal concerns. An empty string means the path may be written.
 */
#include "output_refusal.h"

#include "drafts/draft_reading.h"
#include "drafts/editor_files.h"
#include "write_rule/write_rule.h"

namespace talvoren::cli {

std::string outputRefusal(const std::string& output, const std::string& draftFolder,
                          const std::string& draftFile) {
  const WritePlace place =
      writePlace(output, {draftFolder, draftFile}, {Writer::Kind::extractor, nullptr});
  switch (place.refusal) {
    case WriteRefusal::none:
      return {};
    case WriteRefusal::draftFileName:
      return output + " is the editor's own file (" + kDraftFileName + ", " + kDraftInfoFileName +
             " and " + kDraftMetaInfoFileName + " are); not written";
    case WriteRefusal::inTimelines:
      return output + " is inside the " + kTimelinesFolderName + " folder of the draft " +
             place.of + ", which is the editor's; not written";
    case WriteRefusal::draftsOwnFile:
      return output + " is the draft's own file " + place.of + "; not written";
    case WriteRefusal::newInDraftFolder:
      return output + " would be a new file in the draft folder " + place.of +
             ", where only subtitle files are made; not written";
    case WriteRefusal::notOursInDraftFolder:
      return output + " is a file of the draft folder " + place.of +
             " and not a subtitle file; not written";
  }
  // Reached only for a refusal value that no case names; it gives an empty message, the same as no
  // refusal.
  return {};
}

}  // namespace talvoren::cli
