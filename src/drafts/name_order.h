#pragma once

#include <string_view>

namespace talvoren {

// Names compared as people count and as the system's file manager orders them: a run of digits
// by its value ("v9" < "v68" < "v109"), everything else character by character with ASCII letters
// in either case alike. Names that still come out equal ("v09", "v9"; "A", "a") are told apart by
// their bytes, so that the order is total. Negative, zero or positive, as a < b, a == b, a > b.
int compareNamesAsCounted(std::string_view a, std::string_view b);

}  // namespace talvoren
