/*
 * Checks that three readers of a JSON text accept and refuse the same texts with the same fault
 * message: a scanner that skips one value and must then finish, parseJson into an engine, and
 * JsonDocument::load in literal form. answersTo runs each reader on one text and gathers the
 * outcomes in Answers. The table test compares those outcomes against one expected fault, or none,
 * for each case. A second test checks that the scanner's readNumber gives exactly the double the
 * parser gives, sign of zero included.
 */
#include "json/json_grammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "json/json_document.h"
#include "json/json_engine.h"
#include "json/json_parser.h"
#include "json/json_scanner.h"

namespace talvoren {
namespace {

// nested(3) gives "[[[1]]]", so the nesting depth equals depth.
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + "1" +
         std::string(static_cast<std::size_t>(depth), ']');
}

// `depth` arrays holding `depth` objects of one member each, around a 1.
std::string objectsInArrays(int depth) {
  // For example, objectsInArrays(2) gives [[{"a":{"a":1}}]]; each step adds one array and one
  // object, so objectsInArrays(500) nests 1000 deep.
  std::string text(static_cast<std::size_t>(depth), '[');
  for (int k = 0; k < depth; ++k) text += "{\"a\":";
  return text + "1" + std::string(static_cast<std::size_t>(depth), '}') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// How each reader of a JSON text answers it: the scanner reading it through, the parser, and the
// document loading it (literal form, so that a string stays a string).
struct Answers {
  // True only when skipValue reads a value and finish then accepts what follows it.
  bool scanned = false;
  bool parsed = false;
  // Expected to be empty whenever the text is taken.
  std::string parseFault;
  // Starts as none, which no case expects, so a load that never set it fails every case.
  LoadedText loaded = LoadedText::none;
  std::string loadFault;
};

// Each reader gets a fresh scanner, engine or document, so no state passes from one reader's
// answer to another's.
Answers answersTo(const std::string& text) {
  Answers answers;
  JsonScanner scanner(text);
  // Because of the &&, finish runs only after skipValue has read a value.
  answers.scanned = scanner.skipValue() && scanner.finish();
  JsonEngine engine;
  const JsonParseResult parsed = parseJson(text, engine);
  answers.parsed = parsed.ok;
  answers.parseFault = parsed.errorMessage;
  JsonDocument document;
  ScriptError error;
  // Any fault lands in error.description, and loadedText tells what the load made of the text.
  document.load(text, true, &error);
  answers.loaded = document.loadedText();
  answers.loadFault = error.description;
  return answers;
}

// The cases where the scanner, the parser and the document used to answer differently, each
// reader by rules of its own: all three now take every token through one grammar and answer alike.
TEST(JsonGrammar, TheScannerTheParserAndTheDocumentAnswerAlike) {
  // Built with an explicit length, because the const char* constructor stops at the first NUL and
  // would give an empty string.
  const std::string nul("\0", 1);
  // The UTF-8 byte-order mark, which the cases accept only as the very first bytes of the text.
  const std::string bom = "\xEF\xBB\xBF";
  // The cases set the depth limit: nested(1000) is taken and nested(1001) is refused. Numbers out
  // of range are taken rather than refused.
  const struct {
    const char* name;
    std::string text;
    const char* fault;  // nullptr: the text is taken
    // Applies only to taken texts, and only texts that are null at the top give nullValue. A
    // refused text is expected as notJson whatever this holds.
    LoadedText loaded = LoadedText::value;
  } cases[] = {
      {"nesting 200 deep", nested(200), nullptr},
      {"nesting 201 deep", nested(201), nullptr},
      {"nesting 1000 deep, objects and arrays", objectsInArrays(500), nullptr},
      {"nesting 1000 deep", nested(1000), nullptr},
      {"nesting 1001 deep", nested(1001), "the brackets are nested too deeply"},
      {"a NUL byte inside a string", "[\"a" + nul + "b\"]",
       "a NUL byte cannot stand in a JSON text"},
      {"a NUL byte between tokens", "[1," + nul + "2]", "a NUL byte cannot stand in a JSON text"},
      {"a NUL byte after the value", "{}" + nul, "a NUL byte cannot stand in a JSON text"},
      {"a NUL byte and more after the value", "[1]" + nul + "garbage",
       "a NUL byte cannot stand in a JSON text"},
      {"a NUL byte after blanks after the value", "[1] \n" + nul,
       "a NUL byte cannot stand in a JSON text"},
      {"only a NUL byte", nul, "a NUL byte cannot stand in a JSON text"},
      {"a NUL byte in an escape", "[\"\\" + nul + "\"]", "a NUL byte cannot stand in a JSON text"},
      {"blanks after the value", "{} \r\n\t", nullptr},
      {"a word after the value", "{} x", "unexpected text after the value"},
      {"a second value", "[1] [2]", "unexpected text after the value"},
      {"a comma after the value", "1,", "unexpected text after the value"},
      {"null at the top", "null", nullptr, LoadedText::nullValue},
      {"null at the top, with blanks", " null\n", nullptr, LoadedText::nullValue},
      {"true at the top", "true", nullptr},
      {"false at the top", "false", nullptr},
      {"a number at the top", "-1.5e3", nullptr},
      {"a string at the top", "\"s\"", nullptr},
      {"a word cut short", "nul", "unknown word where a value should be"},
      {"a literal in capitals", "True", "unexpected character where a value should be"},
      {"a byte-order mark before the value", bom + "{}", nullptr},
      {"a byte-order mark before blanks and null", bom + " \tnull", nullptr, LoadedText::nullValue},
      {"only a byte-order mark", bom, "the text ends where a value should be"},
      {"two byte-order marks", bom + bom + "{}", "unexpected character where a value should be"},
      {"a byte-order mark after a blank", " " + bom + "{}",
       "unexpected character where a value should be"},
      {"a byte-order mark after the value", "{}" + bom, "unexpected text after the value"},
      {"a number out of range", "[1e400,-1e400,1e-400]", nullptr},
      {"a number without digits", "[-]", "a number needs digits"},
      {"a fraction without digits", "[1.]", "a decimal point needs digits after it"},
      {"an exponent without digits", "[1e+]", "an exponent needs digits"},
      {"an unknown escape", "[\"\\x\"]", "unknown escape in a string"},
      {"a \\u with three digits", "[\"\\u00e\"]", "\\u needs four hexadecimal digits"},
      {"a text ending inside an escape", "[\"\\", "the text ends inside an escape"},
  };
  for (const auto& c : cases) {
    const Answers answers = answersTo(c.text);
    // A taken text needs both readers true, c.loaded and empty faults. A refused one needs them
    // false, notJson, and the parser and the document both giving exactly c.fault.
    const bool taken = c.fault == nullptr;
    EXPECT_EQ(answers.scanned, taken) << c.name;
    EXPECT_EQ(answers.parsed, taken) << c.name;
    EXPECT_EQ(answers.loaded, taken ? c.loaded : LoadedText::notJson) << c.name;
    EXPECT_EQ(answers.parseFault, taken ? "" : c.fault) << c.name;
    EXPECT_EQ(answers.loadFault, taken ? "" : c.fault) << c.name;
  }
}

// A number has one value whichever reader reads it, out of range and at the edge of exact
// integers too.
TEST(JsonGrammar, TheScannerReadsTheParsersNumbers) {
  // The list includes values past where doubles hold integers exactly, values out of range, and
  // values at both ends of the double range, so both readers must round them alike.
  for (const char* number : {"0", "-0", "123456789012345", "1234567890123456", "-999999999999999",
                             "9007199254740993", "18014398509481985", "0.1", "2.5e-3", "1E+2",
                             "1e400", "-1e400", "1e-400", "4.9e-324", "1.7976931348623157e308"}) {
    JsonScanner scanner(number);
    double scanned = -1;
    ASSERT_TRUE(scanner.readNumber(scanned)) << number;
    JsonEngine engine;
    const JsonParseResult parsed = parseJson(number, engine);
    ASSERT_TRUE(parsed.ok) << number;
    // EXPECT_EQ on doubles counts 0 and -0 as equal, so the sign is compared on its own to catch
    // "-0" read as +0.
    EXPECT_EQ(std::signbit(scanned), std::signbit(parsed.value.number)) << number;
    EXPECT_EQ(scanned, parsed.value.number) << number;
  }
}

}  // namespace
}  // namespace talvoren
