/*
 * Decides whether a save may replace one existing file, from the batch's claimed names, whether
 * the user asked for the save, and how the record of written files judges the path against the new
 * bytes.
 */
#include "export/edited_files.h"

namespace talvoren {

ReplaceVerdict replaceVerdict(const std::string& path, std::string_view bytes,
                              const SaveOrigin& origin) {
  // Checked first, so a clash keeps the file even for a save the user asked for, and no question
  // is asked.
  if (origin.claimed && origin.claimed->contains(fileNameKey(path))) {
    return {false, KeptBecause::clash};
  }
  if (!origin.unasked && !origin.askReplace) return {};
  static const WrittenFiles kNoRecord;
  const WrittenFiles& record = origin.record ? *origin.record : kNoRecord;
  const FileStanding standing = record.standing(path, bytes);
  switch (standing) {
    case FileStanding::missing:
    case FileStanding::sameBytes:
    case FileStanding::asWritten:
    // What cannot be read is left to the write, which then says why it failed.
    case FileStanding::unreadable:
      return {};
    case FileStanding::changedSince:
    case FileStanding::notOurs:
      break;
  }
  const KeptBecause why =
      standing == FileStanding::notOurs ? KeptBecause::notOurs : KeptBecause::changedSince;
  if (origin.unasked) return {false, why};
  return origin.askReplace(path) ? ReplaceVerdict{} : ReplaceVerdict{false, KeptBecause::declined};
}

}  // namespace talvoren
