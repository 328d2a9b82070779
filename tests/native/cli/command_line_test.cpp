/*
 * Tests parseCommandLine and helpText through tables of cases. Each case feeds an argument list to
 * parseCommandLine and then checks one of two things: the parsed CommandLine fields with an empty
 * usageError, or the exact usageError text. SCOPED_TRACE labels each case, so a failure points to
 * its row in the table. The tables also fix which options override the rest (help and version),
 * which combinations are refused, and that an error names the first fault in the arguments.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace talvoren::cli {
namespace {

// One accepted argument list and every CommandLine field it must produce. The brace lists below
// fill these fields by position, so a field added here must be added to every case in the same
// place.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> arguments;
  Task task;
  OutputFormat format;
  bool allDrafts;
  // Stays 0 where neither --jobs nor -j is given, as every case without one expects.
  unsigned jobs;
  std::string outputFile;
  std::string outputFolder;
  // Draft folders or roots in the order given, without options or their values. After "--", even
  // words that start with a dash land here.
  std::vector<std::string> operands;
};

// Options may stand before, between or after operands. A value may be a separate word, may follow
// "=", or may be joined to a one-letter option ("-j4", "-ox.srt"). Where an option repeats, the
// last value is kept.
TEST(CommandLine, ReadsOptionsWhereverTheyStand) {
  using enum OutputFormat;
  // The last cases have --help and --version override everything, even an unknown option before
  // them. The usageError stays empty and no operands are kept, so the parser must look for these
  // two before it reports any fault.
  const AcceptedCase cases[] = {
      {"one draft, defaults", {"d"}, Task::extract, srt, false, 0, "", "", {"d"}},
      {"format after the operand",
       {"d", "--format", "txt"},
       Task::extract,
       txt,
       false,
       0,
       "",
       "",
       {"d"}},
      {"format with =", {"--format=txt", "d"}, Task::extract, txt, false, 0, "", "", {"d"}},
      {"the last format wins",
       {"--format", "txt", "--format=srt", "d"},
       Task::extract,
       srt,
       false,
       0,
       "",
       "",
       {"d"}},
      {"output folder",
       {"--output-dir", "out", "a", "b"},
       Task::extract,
       srt,
       false,
       0,
       "",
       "out",
       {"a", "b"}},
      {"output folder with =",
       {"a", "--output-dir=o u t"},
       Task::extract,
       srt,
       false,
       0,
       "",
       "o u t",
       {"a"}},
      {"-o file", {"-o", "x.srt", "d"}, Task::extract, srt, false, 0, "x.srt", "", {"d"}},
      {"--output file", {"d", "--output=x.srt"}, Task::extract, srt, false, 0, "x.srt", "", {"d"}},
      {"-o - is standard output", {"d", "-o", "-"}, Task::extract, srt, false, 0, "-", "", {"d"}},
      {"a lone - is an operand", {"-"}, Task::extract, srt, false, 0, "", "", {"-"}},
      {"jobs", {"--jobs", "4", "a"}, Task::extract, srt, false, 4, "", "", {"a"}},
      {"-j with =", {"-j=16", "a"}, Task::extract, srt, false, 16, "", "", {"a"}},
      {"-j joined", {"-j4", "a"}, Task::extract, srt, false, 4, "", "", {"a"}},
      {"-o joined", {"a", "-ox.srt"}, Task::extract, srt, false, 0, "x.srt", "", {"a"}},
      {"all drafts of roots",
       {"r1", "--all", "r2"},
       Task::extract,
       srt,
       true,
       0,
       "",
       "",
       {"r1", "r2"}},
      {"-- ends the options",
       {"--", "--all", "-o"},
       Task::extract,
       srt,
       false,
       0,
       "",
       "",
       {"--all", "-o"}},
      {"options before --",
       {"--format", "txt", "--", "-d"},
       Task::extract,
       txt,
       false,
       0,
       "",
       "",
       {"-d"}},
      {"list without a root", {"--list"}, Task::list, srt, false, 0, "", "", {}},
      {"list with a root after", {"root", "--list"}, Task::list, srt, false, 0, "", "", {"root"}},
      {"help wins", {"--bogus", "d", "--help"}, Task::help, srt, false, 0, "", "", {}},
      {"-h", {"-h"}, Task::help, srt, false, 0, "", "", {}},
      {"version wins", {"--list", "a", "b", "--version"}, Task::version, srt, false, 0, "", "", {}},
  };
  // An ASSERT inside this loop returns from the whole test, so the first case with a usage error
  // hides the cases after it.
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    ASSERT_EQ(parsed.usageError, "");
    const CommandLine& line = parsed.commandLine;
    EXPECT_EQ(line.task, c.task);
    EXPECT_EQ(line.format, c.format);
    EXPECT_EQ(line.allDrafts, c.allDrafts);
    EXPECT_EQ(line.jobs, c.jobs);
    EXPECT_EQ(line.outputFile, c.outputFile);
    EXPECT_EQ(line.outputFolder, c.outputFolder);
    // Operands are compared as whole vectors, so both their order and their count matter.
    EXPECT_EQ(line.operands, c.operands);
  }
}

// Each argument list must be refused with exactly this text. Where several faults are present,
// only the first is named: with "-x" before "--bogus", the error is about "-x". Option names are
// matched whole, so "--formats=txt" and "--output-dirs" are unknown rather than read as --format
// or --output-dir.
TEST(CommandLine, RefusesWhatCannotBeUsedWithTheFirstFault) {
  // --jobs takes only a positive whole number. The values 0, -3, 2x and 99999999999 are each
  // refused with a message that quotes the word as typed.
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{}, "no draft folder given"},
      {{"--format", "txt"}, "no draft folder given"},
      {{"--all"}, "--all needs a DRAFTS_ROOT"},
      {{"--bogus", "d"}, "unknown option '--bogus'"},
      {{"d", "--formats=txt"}, "unknown option '--formats=txt'"},
      {{"-x", "--bogus"}, "unknown option '-x'"},
      {{"--output-dirs", "o", "d"}, "unknown option '--output-dirs'"},
      {{"d", "--format"}, "option --format needs a value"},
      {{"d", "--format", "doc"}, "unknown format 'doc' (use srt, txt, vtt, ass, lrc or json)"},
      {{"d", "--format="}, "unknown format '' (use srt, txt, vtt, ass, lrc or json)"},
      {{"d", "-o"}, "option -o needs a value"},
      {{"d", "-o="}, "option -o needs a file name"},
      {{"d", "--output-dir="}, "option --output-dir needs a folder"},
      {{"d", "--jobs", "0"}, "option --jobs needs a positive whole number, not '0'"},
      {{"d", "--jobs", "-3"}, "option --jobs needs a positive whole number, not '-3'"},
      {{"d", "-j", "2x"}, "option -j needs a positive whole number, not '2x'"},
      {{"d", "--jobs=99999999999"},
       "option --jobs needs a positive whole number, not '99999999999'"},
      {{"-o", "x", "--output-dir", "o", "d"}, "-o and --output-dir cannot be used together"},
      {{"-o", "x", "a", "b"}, "-o takes exactly one draft folder"},
      {{"-o", "x", "--all", "root"}, "-o takes exactly one draft folder"},
      {{"--list", "--all", "r"}, "--list and --all cannot be used together"},
      {{"--list", "-o", "x"}, "--list writes no files: -o and --output-dir do not apply"},
      {{"--list", "--output-dir", "o"}, "--list writes no files: -o and --output-dir do not apply"},
      {{"--list", "a", "b"}, "--list takes at most one DRAFTS_ROOT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(parseCommandLine(c.arguments).usageError, c.error);
  }
}

// Checks how --format and the export-choice options fill format, choices and task, and which save
// style each format maps to. --tracks keeps its numbers in the order given ("3,1" gives {3, 1}),
// and a later --tracks replaces an earlier one. A repeated --by-track is accepted.
TEST(CommandLine, ReadsTheFormatsAndTheExportChoices) {
  using enum OutputFormat;
  const struct {
    std::vector<std::string> arguments;
    OutputFormat format;
    ExportChoices choices;
    // Defaults to extract, so only the --show-tracks case needs to name a task.
    Task task = Task::extract;
  } cases[] = {
      {{"d"}, srt, {}},
      {{"--format", "vtt", "d"}, vtt, {}},
      {{"--format=ass", "d"}, ass, {}},
      {{"d", "--format", "lrc"}, lrc, {}},
      {{"d", "--format", "json"}, json, {}},
      {{"d", "--captions-only"}, srt, {TextSelection::captionsOnly, {}, SameTimeTexts::separate}},
      {{"--tracks", "3,1", "d"},
       srt,
       {TextSelection::chosenTracks, {3, 1}, SameTimeTexts::separate}},
      {{"--tracks=2", "d", "--tracks", "4"},
       srt,
       {TextSelection::chosenTracks, {4}, SameTimeTexts::separate}},
      {{"--merge-same-time", "d"}, srt, {TextSelection::all, {}, SameTimeTexts::merged}},
      {{"--by-track", "--format", "txt", "--captions-only", "d"},
       txt,
       {TextSelection::captionsOnly, {}, SameTimeTexts::byTrack}},
      {{"--by-track", "--by-track", "d"}, srt, {TextSelection::all, {}, SameTimeTexts::byTrack}},
      {{"--show-tracks", "d"}, srt, {}, Task::showTracks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    ASSERT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.commandLine.format, c.format);
    EXPECT_TRUE(parsed.commandLine.choices == c.choices);
    EXPECT_EQ(parsed.commandLine.task, c.task);
    EXPECT_EQ(parsed.commandLine.operands, std::vector<std::string>{"d"});
  }
  // saveStyleOf maps an output format to the style number the program's Save takes: srt to 1, txt
  // to 0, json to 5.
  EXPECT_EQ(saveStyleOf(srt), 1);
  EXPECT_EQ(saveStyleOf(txt), 0);
  EXPECT_EQ(saveStyleOf(json), 5);
}

// Any --format given with --show-tracks is refused, even "--format=srt", which names the default.
// The parser must therefore record that the option was given, not only its value. Format names
// match in lower case only, so "SRT" is unknown. Each exclusive pair gives the same message in
// either order.
TEST(CommandLine, RefusesChoicesThatExcludeEachOther) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--merge-same-time", "--by-track", "d"},
       "--merge-same-time and --by-track cannot be used together"},
      {{"--by-track", "d", "--merge-same-time"},
       "--merge-same-time and --by-track cannot be used together"},
      {{"--captions-only", "--tracks", "1", "d"},
       "--captions-only and --tracks cannot be used together"},
      {{"d", "--tracks"}, "option --tracks needs a value"},
      {{"d", "--tracks", "0"},
       "option --tracks needs text track numbers parted by commas, not '0'"},
      {{"d", "--tracks", "1,,2"},
       "option --tracks needs text track numbers parted by commas, not '1,,2'"},
      {{"d", "--tracks", "1,"},
       "option --tracks needs text track numbers parted by commas, not '1,'"},
      {{"d", "--tracks=a"}, "option --tracks needs text track numbers parted by commas, not 'a'"},
      {{"--by-track", "-o", "x.srt", "d"},
       "--by-track names its files itself: use --output-dir, not -o"},
      {{"--show-tracks"}, "--show-tracks takes exactly one DRAFT_FOLDER"},
      {{"--show-tracks", "a", "b"}, "--show-tracks takes exactly one DRAFT_FOLDER"},
      {{"--show-tracks", "--all", "r"}, "--show-tracks takes exactly one DRAFT_FOLDER"},
      {{"--show-tracks", "d", "-o", "x"},
       "--show-tracks writes no files: -o and --output-dir do not apply"},
      {{"--show-tracks", "d", "--list"}, "--show-tracks and --list cannot be used together"},
      {{"--list", "--show-tracks", "d"}, "--show-tracks and --list cannot be used together"},
      {{"--show-tracks", "d", "--format", "vtt"},
       "--show-tracks writes no files: --format does not apply"},
      {{"--format=srt", "--show-tracks", "d"},
       "--show-tracks writes no files: --format does not apply"},
      {{"--show-tracks", "d", "--by-track"},
       "--show-tracks shows every track: --captions-only, --tracks, --merge-same-time and "
       "--by-track do not apply"},
      {{"--show-tracks", "d", "--tracks", "2"},
       "--show-tracks shows every track: --captions-only, --tracks, --merge-same-time and "
       "--by-track do not apply"},
      {{"--captions-only", "--show-tracks", "d"},
       "--show-tracks shows every track: --captions-only, --tracks, --merge-same-time and "
       "--by-track do not apply"},
      {{"d", "--format", "SRT"}, "unknown format 'SRT' (use srt, txt, vtt, ass, lrc or json)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(parseCommandLine(c.arguments).usageError, c.error);
  }
}

// unixText is false unless --unix appears among the arguments.
TEST(CommandLine, UnixTextIsAskedForByName) {
  const std::vector<std::string> asked{"--unix", "d"}, notAsked{"d"};
  EXPECT_TRUE(parseCommandLine(asked).commandLine.unixText);
  EXPECT_FALSE(parseCommandLine(notAsked).commandLine.unixText);
}

// helpText is only searched for each string, so "--" is found as part of any long option. "-o
// FILE" and "--tracks LIST" also need the value's name after the option, separated by one space.
TEST(CommandLine, HelpNamesEveryOption) {
  for (const char* option :
       {"--format", "--unix", "--output-dir", "-o FILE", "--all", "--jobs", "--list", "--help",
        "--version", "--", "--captions-only", "--tracks LIST", "--merge-same-time", "--by-track",
        "--show-tracks", "vtt", "ass", "lrc", "json"}) {
    EXPECT_NE(helpText().find(option), std::string_view::npos) << option;
  }
}

}  // namespace
}  // namespace talvoren::cli
