#pragma once

// What talvoren-extract.exe says when it is started with a console of its own (a double-click in
// Explorer, or a folder dropped on it): that console closes the moment the extractor ends, so it
// says what it is, and waits for a key before the window goes.
namespace talvoren::cli {

inline constexpr char kCommandLineToolNotice[] =
    "talvoren-extract 是命令行工具，请在命令提示符或 PowerShell 中运行，例如：\n"
    "    talvoren-extract --help\n"
    "要在窗口中打开草稿、查看和保存字幕，请运行 Talvoren.exe。\n"
    "\n"
    "talvoren-extract is a command-line tool: run it from a Command Prompt or PowerShell, e.g.\n"
    "    talvoren-extract --help\n"
    "To open drafts, see and save their subtitles in a window, start Talvoren.exe.\n";

// The console window's title while it waits, so that what it waits for shows in the task bar too.
inline constexpr wchar_t kWaitingTitle[] =
    L"talvoren-extract - 按任意键关闭 / press any key to close";

inline constexpr char kPressAnyKeyToClose[] =
    "\n按任意键关闭此窗口。Press any key to close this window.\n";

}  // namespace talvoren::cli
