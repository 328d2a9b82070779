#pragma once

#include <windows.h>

namespace talvoren::gui {

// A link as the form draws it (an owner-drawn button): its text in `colour` on the dialog
// background, in the control's font, top left as a label's, with a focus frame around the text
// while it has the keyboard focus and the system shows keyboard cues.
void drawLink(const DRAWITEMSTRUCT& item, COLORREF colour);

}  // namespace talvoren::gui
