// The floor for the command-line extractor: a process that loads a draft file and parses it into
// simdjson's document, and does nothing with the result. Exit code 0 when the text parsed.
#include <simdjson.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  simdjson::padded_string text;
  if (simdjson::padded_string::load(argv[1]).get(text) != simdjson::SUCCESS) return 1;
  simdjson::dom::parser parser;
  simdjson::dom::element document;
  return parser.parse(text).get(document) == simdjson::SUCCESS ? 0 : 1;
}
