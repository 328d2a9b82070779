#pragma once

#include <string>
#include <string_view>

#include "platform/local_time.h"

namespace talvoren {

// The date and time of a timed save, to the second, numbers without leading zeros: the date
// always ("2022年1月5日"), then the time down to its last part that is not zero ("16时",
// "9时5分", "0时0分7秒"); at midnight the date alone.
std::string dateTimeText(const LocalDateTime& time);

// Status part 0 after a successful Save of `fileName` (the draft's name and extension): the timed
// message with the date-time in auto-save mode 2, "保存成功" in mode 0, "首次保存成功" in any
// other mode (1, or -1 when nothing is selected).
std::string saveSuccessText(std::string_view fileName, int autoSaveMode, const LocalDateTime& now);

// Status part 0 after a successful Save As to `path`.
std::string saveAsSuccessText(std::string_view path);

// Status part 0 after a failed write: `target` is the file name for Save, the full path for Save
// As; `reason` is the system's word for it. A failure must never leave an earlier success shown.
std::string saveFailureText(std::string_view target, std::string_view reason);

// Status part 0 after Save with an empty table: nothing was written.
std::string nothingToSaveText();

}  // namespace talvoren
