/*
 * Turns the arguments after the program name into a CommandLine plus a usage error, and supplies
 * the --help text and each format's save style. A Parser walks the arguments once: operands (a
 * lone "-", an empty argument, anything not starting with '-', and everything after "--") are
 * collected in order; flag options set fields at once; options with values are matched by prefix
 * against a table of member-function pointers that check and store the value. Faults are recorded
 * and only the first is kept. After the walk, --help and then --version replace the whole line
 * with a bare task; otherwise check() tests how the options combine, but only if no fault was
 * found yet.
 */
#include "command_line.h"

#include <charconv>
#include <optional>
#include <utility>

#include "export/export_text.h"
#include "platform/file_write.h"

namespace talvoren::cli {
namespace {

// Returned as it stands by helpText; nothing here is built from the option table, so an option
// added to option() or valueOptions() needs its own line in this text.
constexpr std::string_view kHelp =
    "Usage: talvoren-extract [OPTIONS] DRAFT_FOLDER...\n"
    "       talvoren-extract [OPTIONS] DRAFT_FOLDER/draft_content.json...\n"
    "       talvoren-extract [OPTIONS] --all DRAFTS_ROOT...\n"
    "       talvoren-extract --list [DRAFTS_ROOT]\n"
    "       talvoren-extract --show-tracks DRAFT_FOLDER\n"
    "\n"
    "Writes the subtitles of JianyingPro and CapCut drafts as files named after the draft folder,\n"
    "with the same bytes as Talvoren's Save: SubRip (.srt) and plain text (.txt) in UTF-8 with a\n"
    "byte-order mark, CR LF line breaks, no line break at the end; WebVTT (.vtt), ASS (.ass), LRC\n"
    "(.lrc) and JSON (.json) each in its own conventions.\n"
    "\n"
    "Options:\n"
    "  --format FORMAT      output format: srt, txt, vtt, ass, lrc or json (default: srt)\n"
    "  --captions-only      only the captions (recognised or imported subtitles), not titles,\n"
    "                       stickers or watermarks\n"
    "  --tracks LIST        only the texts of these text tracks, numbered from 1 as\n"
    "                       --show-tracks lists them (e.g. 1,3)\n"
    "  --merge-same-time    texts of different tracks with the same start and end become one\n"
    "                       cue, one line per track in track order\n"
    "  --by-track           one file per text track, named NAME.trackN.EXT\n"
    "  --timelines          also every other live timeline of a project that keeps them in\n"
    "                       Timelines/, each named NAME.TIMELINE.EXT (default: the main one)\n"
    "  --show-tracks        print each text track of DRAFT_FOLDER: its number, rows, captions,\n"
    "                       texts and first words (for each live timeline of a project)\n"
    "  --corrections DIR    apply the corrections the desktop program keeps in DIR (the folder\n"
    "                       'corrections' beside its config.ini), so that the files hold what\n"
    "                       its Save writes\n"
    "  --unix               write Unix text for pipelines and Unix tools: LF line breaks (the\n"
    "                       last line too) and no byte-order mark\n"
    "  --output-dir DIR     write the files into DIR (default: the current folder)\n"
    "  -o FILE              write the one draft given to FILE; -o - writes to standard output\n"
    "  --all                the operands are draft folders' roots: extract every draft in them\n"
    "  --jobs N, -j N       read N drafts at a time (default: the number of processors; at\n"
    "                       most the number of drafts and four per processor)\n"
    "  --list               print each draft folder of DRAFTS_ROOT (default: the editor's draft\n"
    "                       folder, on Windows and macOS) as its name, a tab and its full path;\n"
    "                       a project of several live timelines adds a tab and the name of each,\n"
    "                       the main one first\n"
    "  --help               print this text\n"
    "  --version            print the version\n"
    "  --                   end of the options\n"
    "\n"
    "Exit status: 0 when every draft was written, 1 when any draft had a problem (each one is\n"
    "reported on standard error), 2 for a command line that cannot be used.\n";

// An option's value: after "=" in the same argument, or the next argument.
struct OptionValue {
  std::optional<std::string> value;
  bool tookNext = false;
};

// Examples with nameLength 8 for "--format": "--format=vtt" gives "vtt" and tookNext false;
// "--formats" gives an empty result, so the caller tries other names; "--format vtt" gives "vtt"
// and tookNext true; a bare "--format" as the last argument gives no value.
OptionValue valueOf(std::string_view argument, std::size_t nameLength,
                    std::span<const std::string> rest) {
  if (argument.size() > nameLength && argument[nameLength] == '=') {
    return {std::string(argument.substr(nameLength + 1)), false};
  }
  // A one-letter option takes its value joined on, as getopt does: -j4, -oa.srt.
  const bool oneLetter = nameLength == 2 && argument[1] != '-';
  // "-j4" gives "4" and "-oa.srt" gives "a.srt". "-o=x" has already given "x" through the '=' case
  // above.
  if (argument.size() > nameLength && oneLetter) {
    return {std::string(argument.substr(nameLength)), false};
  }
  if (argument.size() > nameLength) return {};  // e.g. "--formats": not this option
  // The exact name with nothing joined on takes the next argument whatever it is, so "-o -" means
  // standard output and "--format --unix" makes "--unix" the format.
  if (rest.empty()) return {std::nullopt, false};
  return {rest.front(), true};
}

// from_chars for unsigned rejects a sign, spaces and an empty text, and reports overflow as an
// error. Every character must be used, so "4x" gives nothing, and zero is refused as well.
std::optional<unsigned> positiveCount(std::string_view text) {
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count == 0) return std::nullopt;
  return count;
}

// Built over a span of the caller's strings, which must outlive run(). Each Parser is used once:
// parseCommandLine makes a fresh one for each call.
class Parser {
 public:
  explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

  ParsedCommandLine run() {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
      const std::string& argument = arguments_[i];
      // A lone "-" stands for standard output as an operand, so it is never read as an option.
      if (optionsEnded || argument == kStandardOutput || argument.empty() || argument[0] != '-') {
        line_.operands.push_back(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else {
        // Skips the argument that was taken as a value, so that in "-o out.srt" the name "out.srt"
        // does not also become an operand.
        i += option(argument, arguments_.subspan(i + 1)) ? 1 : 0;
      }
    }
    // Checked only after the whole walk, so --help wins even over an earlier unknown option: the
    // returned usage error is empty.
    if (help_) return {withTask(Task::help), {}};
    if (version_) return {withTask(Task::version), {}};
    // Combination checks run only on a fault-free line, so the error reported is always the first
    // one met in argument order.
    if (error_.empty()) check();
    return {line_, error_};
  }

 private:
  CommandLine withTask(Task task) const {
    CommandLine line;
    line.task = task;
    return line;
  }

  // Handles one option; true when it consumed the next argument as its value.
  bool option(const std::string& argument, std::span<const std::string> rest) {
    // The comma operator sets the flag and returns false, because these options take no value.
    // "-h" is accepted as well, though the help text does not list it.
    if (argument == "--help" || argument == "-h") return help_ = true, false;
    if (argument == "--version") return version_ = true, false;
    // --list sets the task at once. --show-tracks only raises a flag, so that check() can still
    // see both and report the conflict.
    if (argument == "--list") return listAsked_ = true, line_.task = Task::list, false;
    if (argument == "--all") return line_.allDrafts = true, false;
    if (argument == "--show-tracks") return showTracksAsked_ = true, false;
    if (argument == "--captions-only") return selectTexts(TextSelection::captionsOnly), false;
    if (argument == "--merge-same-time") return sameTimeTexts(SameTimeTexts::merged), false;
    if (argument == "--by-track") return sameTimeTexts(SameTimeTexts::byTrack), false;
    if (argument == "--unix") return line_.unixText = true, false;
    if (argument == "--timelines") return line_.allTimelines = true, false;
    for (const auto& [name, store] : valueOptions()) {
      // A prefix match only: "--output-dir" has to come before "--output" in the table, or
      // "--output-dir=x" would be read as "--output" with a value of "-dir=x"... in fact it is
      // refused as longer than the name, and the loop moves on.
      if (argument.rfind(name, 0) != 0) continue;
      const OptionValue value = valueOf(argument, name.size(), rest);
      // Longer than the name with no '=' and not a one-letter option: the argument is another
      // option that shares the prefix, so the next entry is tried.
      if (argument.size() > name.size() && !value.value) continue;
      if (!value.value) return fail("option " + std::string(name) + " needs a value"), false;
      (this->*store)(std::string(name), *value.value);
      return value.tookNext;
    }
    fail("unknown option '" + argument + "'");
    return false;
  }

  // The first fault is the one reported.
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  using Store = void (Parser::*)(const std::string&, const std::string&);
  static std::span<const std::pair<std::string_view, Store>> valueOptions() {
    static const std::pair<std::string_view, Store> options[] = {
        {"--format", &Parser::storeFormat},     {"--output-dir", &Parser::storeOutputFolder},
        {"--output", &Parser::storeOutputFile}, {"-o", &Parser::storeOutputFile},
        {"--jobs", &Parser::storeJobs},         {"-j", &Parser::storeJobs},
        {"--tracks", &Parser::storeTracks},     {"--corrections", &Parser::storeCorrections},
    };
    return options;
  }

  // A repeated --format overrides the earlier one. formatAsked_ is set even for an unknown value,
  // so --show-tracks also refuses a bad --format.
  void storeFormat(const std::string&, const std::string& value) {
    static const std::pair<std::string_view, OutputFormat> formats[] = {
        {"srt", OutputFormat::srt}, {"txt", OutputFormat::txt}, {"vtt", OutputFormat::vtt},
        {"ass", OutputFormat::ass}, {"lrc", OutputFormat::lrc}, {"json", OutputFormat::json},
    };
    formatAsked_ = true;
    for (const auto& [name, format] : formats) {
      // The void cast lets a single return statement both store the format and leave this void
      // function.
      if (value == name) return void(line_.format = format);
    }
    fail("unknown format '" + value + "' (use srt, txt, vtt, ass, lrc or json)");
  }
  // A list of text track numbers: positive whole numbers parted by commas.
  void storeTracks(const std::string& name, const std::string& value) {
    std::optional<std::vector<int>> tracks = trackNumbers(value);
    // On a rejected list the earlier text selection and track list stay as they were.
    if (!tracks) {
      return fail("option " + name + " needs text track numbers parted by commas, not '" + value +
                  "'");
    }
    // A repeated --tracks is allowed: its list replaces the earlier one.
    selectTexts(TextSelection::chosenTracks);
    line_.choices.chosenTracks = std::move(*tracks);
  }
  // Each kind of choice is made once: two different ones cannot be met together.
  void selectTexts(TextSelection texts) {
    // Repeating the same selection passes. Only captionsOnly against chosenTracks, in either
    // order, is a fault; the newer value is stored even then.
    if (line_.choices.texts != TextSelection::all && line_.choices.texts != texts) {
      fail("--captions-only and --tracks cannot be used together");
    }
    line_.choices.texts = texts;
  }
  void sameTimeTexts(SameTimeTexts sameTime) {
    // Same rule for merged against byTrack: repeating one is fine, mixing them is a fault.
    if (line_.choices.sameTime != SameTimeTexts::separate && line_.choices.sameTime != sameTime) {
      fail("--merge-same-time and --by-track cannot be used together");
    }
    line_.choices.sameTime = sameTime;
  }
  void storeOutputFolder(const std::string& name, const std::string& value) {
    // An empty value such as "--output-dir=" is reported but still stored. The error stops the
    // command line from being used anyway.
    if (value.empty()) fail("option " + name + " needs a folder");
    line_.outputFolder = value;
  }
  void storeCorrections(const std::string& name, const std::string& value) {
    // Whether the folder exists is checked here, at parse time; an empty value returns before that
    // check.
    if (value.empty()) return fail("option " + name + " needs a folder");
    if (!folderExists(value)) fail("option " + name + ": no folder '" + value + "'");
    line_.correctionsFolder = value;
  }
  void storeOutputFile(const std::string& name, const std::string& value) {
    if (value.empty()) fail("option " + name + " needs a file name");
    line_.outputFile = value;
  }
  void storeJobs(const std::string& name, const std::string& value) {
    const std::optional<unsigned> jobs = positiveCount(value);
    if (!jobs) fail("option " + name + " needs a positive whole number, not '" + value + "'");
    // A bad value leaves 0, which the header reads as one job per processor. The recorded fault
    // still makes the line unusable.
    line_.jobs = jobs.value_or(0);
  }

  // Runs only when no fault was recorded. Within each branch the tests run in a fixed order and
  // stop at the first one that fails.
  void check() {
    const std::size_t operands = line_.operands.size();
    const bool outputOption = !line_.outputFile.empty() || !line_.outputFolder.empty();
    if (showTracksAsked_) {
      // The task is set even when a conflict follows. The usage error is what tells the caller not
      // to act on it.
      line_.task = Task::showTracks;
      if (listAsked_) return fail("--show-tracks and --list cannot be used together");
      if (formatAsked_) return fail("--show-tracks writes no files: --format does not apply");
      // Any of --captions-only, --tracks, --merge-same-time or --by-track makes the choices differ
      // from their defaults.
      if (line_.choices != ExportChoices()) {
        return fail(
            "--show-tracks shows every track: --captions-only, --tracks, --merge-same-time and "
            "--by-track do not apply");
      }
      // Also catches --show-tracks with no operand, or with several.
      if (line_.allDrafts || operands != 1) {
        fail("--show-tracks takes exactly one DRAFT_FOLDER");
      } else if (outputOption) {
        fail("--show-tracks writes no files: -o and --output-dir do not apply");
      }
      return;
    }
    // With no operand, --list falls back to the default drafts root. With one operand, that folder
    // is listed.
    if (line_.task == Task::list) {
      if (line_.allDrafts)
        fail("--list and --all cannot be used together");
      else if (outputOption)
        fail("--list writes no files: -o and --output-dir do not apply");
      else if (operands > 1)
        fail("--list takes at most one DRAFTS_ROOT");
      return;
    }
    if (operands == 0) {
      // A plain assignment is enough here, because check() only runs while error_ is still empty.
      error_ = line_.allDrafts ? "--all needs a DRAFTS_ROOT" : "no draft folder given";
    } else if (!line_.outputFile.empty() && !line_.outputFolder.empty()) {
      fail("-o and --output-dir cannot be used together");
    } else if (!line_.outputFile.empty() && (line_.allDrafts || operands > 1)) {
      fail("-o takes exactly one draft folder");
    } else if (!line_.outputFile.empty() && line_.choices.sameTime == SameTimeTexts::byTrack) {
      fail("--by-track names its files itself: use --output-dir, not -o");
    } else if (!line_.outputFile.empty() && line_.allTimelines) {
      fail("--timelines names its files itself: use --output-dir, not -o");
    }
  }

  std::span<const std::string> arguments_;
  CommandLine line_;
  std::string error_;
  bool help_ = false;
  bool version_ = false;
  bool listAsked_ = false;
  bool showTracksAsked_ = false;
  bool formatAsked_ = false;
};

}  // namespace

// srt breaks out of the switch to the shared return below, which also serves any value outside the
// enum.
int saveStyleOf(OutputFormat format) {
  switch (format) {
    case OutputFormat::txt:
      return kPlainTextStyle;
    case OutputFormat::vtt:
      return kWebVttStyle;
    case OutputFormat::ass:
      return kAssStyle;
    case OutputFormat::lrc:
      return kLrcStyle;
    case OutputFormat::json:
      return kJsonStyle;
    case OutputFormat::srt:
      break;
  }
  return kSubRipStyle;
}

ParsedCommandLine parseCommandLine(std::span<const std::string> arguments) {
  return Parser(arguments).run();
}

std::string_view helpText() {
  return kHelp;
}

}  // namespace talvoren::cli
