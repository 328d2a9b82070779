#pragma once

namespace talvoren {

// The size of the draft's canvas in pixels; 0 where the draft gives none.
struct DraftCanvas {
  int width = 0;
  int height = 0;
};

}  // namespace talvoren
