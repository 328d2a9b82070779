#pragma once

#include <string>
#include <string_view>

#include "export/export_choices.h"

namespace talvoren {

// The save's content choices as the program's controls hold them: the item of the texts list
// (every text, captions only, chosen tracks), the chosen tracks' box ("1,3") and the item of the
// same-time list (separate, merged, one file per track).

// The choices the controls make. Any other item is the default; a track box that is no list of
// track numbers chooses no track.
ExportChoices exportChoicesOf(int textsItem, std::string_view trackList, int sameTimeItem);

// The item a stored list choice selects at start: the stored text when it is exactly the index
// of an item, the first item (the default) for anything else.
int storedChoice(std::string_view storedText, int itemCount);

// The track box's text at start: as stored when it is a list of track numbers or empty; empty
// for anything else.
std::string storedTrackList(std::string_view storedText);

}  // namespace talvoren
