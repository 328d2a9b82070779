#include <string>
#include <vector>

#include "extractor.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return talvoren::cli::runExtractor(arguments);
}
