#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "extractor.h"

namespace {

// The extractor reads its drafts and ends. glibc's malloc is told to keep what it takes, rather
// than hand large blocks back to the system and take them again, a page fault at a time, for the
// next vector or the next draft; pages it never touches cost nothing.
void keepMemoryTaken() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepMemoryTaken();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return talvoren::cli::runExtractor(arguments);
}
