#include "platform/file_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/mapping_guard_posix.h"
#endif

#include "platform/file_bytes.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using namespace std::string_literals;
using test::TempFolder;

// Well above the size from which a file is mapped, where files are mapped; not a whole number of
// pages.
constexpr std::size_t kLargeFileSize = 300'001;

// No zero byte, and no two pages alike: a page of zeros or a page out of place shows.
std::string largeFileBytes(int seed = 0) {
  std::string bytes(kLargeFileSize, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(1 + (i * 7 + i / 4096 + static_cast<std::size_t>(seed)) % 255);
  }
  return bytes;
}

// Where two byte strings part, rather than both printed whole.
testing::AssertionResult sameBytes(std::string_view got, std::string_view expected) {
  if (got == expected) return testing::AssertionSuccess();
  const std::size_t common = std::min(got.size(), expected.size());
  const auto part = std::mismatch(got.begin(), got.begin() + common, expected.begin());
  return testing::AssertionFailure()
         << got.size() << " bytes where " << expected.size()
         << " were expected, the first differing at " << (part.first - got.begin());
}

TEST(ViewWholeFile, GivesWhatReadingTheWholeFileGives) {
  TempFolder folder;
  const std::string small = "\xEF\xBB\xBF{\0\xFF\r\n}"s;
  const std::string large = largeFileBytes();
  folder.writeFile("small", small);
  folder.writeFile("草稿 😀/large", large);
  folder.writeFile("empty", "");
  folder.makeFolder("folder");
  constexpr uint64_t all = std::numeric_limits<uint64_t>::max();
  const struct {
    std::string name;
    uint64_t largest;
    FileReadStatus status;
    std::string bytes;
    uint64_t size;
  } cases[] = {
      {"none.json", all, FileReadStatus::missing, "", 0},
      {"no folder/none.json", all, FileReadStatus::missing, "", 0},
      {"folder", all, FileReadStatus::unreadable, "", 0},
      {"small", all, FileReadStatus::read, small, 0},
      {"草稿 😀/large", all, FileReadStatus::read, large, 0},
      {"empty", all, FileReadStatus::read, "", 0},
      {"empty", 0, FileReadStatus::read, "", 0},
      {"small", small.size(), FileReadStatus::read, small, 0},
      {"small", small.size() - 1, FileReadStatus::tooLarge, "", small.size()},
      {"草稿 😀/large", large.size(), FileReadStatus::read, large, 0},
      {"草稿 😀/large", large.size() - 1, FileReadStatus::tooLarge, "", large.size()},
      {"草稿 😀/large", 0, FileReadStatus::tooLarge, "", large.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + ", at most " + std::to_string(c.largest));
    const std::string path = folder.text() + c.name;
    const FileViewResult viewed = viewWholeFile(path, c.largest);
    EXPECT_EQ(viewed.status, c.status);
    EXPECT_TRUE(sameBytes(viewed.view.bytes(), c.bytes));
    EXPECT_EQ(viewed.size, c.size);
    EXPECT_EQ(viewed.reason.empty(), c.status != FileReadStatus::unreadable) << viewed.reason;
    EXPECT_TRUE(viewed.view.intact());

    const FileContents copied = readWholeFile(path, c.largest);
    EXPECT_EQ(viewed.status, copied.status);
    EXPECT_TRUE(sameBytes(viewed.view.bytes(), copied.bytes));
    EXPECT_EQ(viewed.reason, copied.reason);
    EXPECT_EQ(viewed.size, copied.size);
  }
}

// Small files are held in memory (short ones inside the string itself), large ones mapped where
// files are mapped: either way the bytes go with the view and the view moved from is empty.
TEST(FileView, MovingAViewMovesItsBytes) {
  TempFolder folder;
  for (const std::string& bytes : {"{}"s, std::string(70'000, 'x'), largeFileBytes()}) {
    SCOPED_TRACE(bytes.size());
    const std::string path = TempFolder::utf8(folder.writeFile("f", bytes));
    FileViewResult viewed = viewWholeFile(path);
    FileView moved(std::move(viewed.view));
    EXPECT_TRUE(sameBytes(moved.bytes(), bytes));
    EXPECT_TRUE(viewed.view.bytes().empty());
    EXPECT_TRUE(viewed.view.intact());

    FileView assigned = viewWholeFile(TempFolder::utf8(folder.writeFile("g", "other"))).view;
    assigned = std::move(moved);
    EXPECT_TRUE(sameBytes(assigned.bytes(), bytes));
    EXPECT_TRUE(moved.bytes().empty());
    assigned = FileView(Bytes("held"));
    EXPECT_EQ(assigned.bytes(), "held");
    EXPECT_TRUE(assigned.intact());
  }
}

#ifdef _WIN32
// The editor saves a draft by cutting it short or replacing it; holding a view must not stop it.
TEST(FileView, TheEditorMayCutOrReplaceAFileWhileItIsViewed) {
  TempFolder folder;
  const std::string bytes = largeFileBytes();
  const auto path = folder.writeFile("draft_content.json", bytes);
  const auto replacement = folder.writeFile("saved", "{}");
  const FileViewResult viewed = viewWholeFile(TempFolder::utf8(path));

  OwnedHandle file(CreateFileW(path.wstring().c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file);
  LARGE_INTEGER half{};
  half.QuadPart = static_cast<LONGLONG>(bytes.size() / 2);
  EXPECT_TRUE(SetFilePointerEx(file.get(), half, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
  file.reset();
  EXPECT_TRUE(MoveFileExW(replacement.wstring().c_str(), path.wstring().c_str(),
                          MOVEFILE_REPLACE_EXISTING));

  EXPECT_EQ(fileBytes(TempFolder::utf8(path)), "{}");
  EXPECT_TRUE(sameBytes(viewed.view.bytes(), bytes));
  EXPECT_TRUE(viewed.view.intact());
}
#else
// Cuts a file short through a descriptor of its own, as the editor would in another process.
void cutShort(const std::filesystem::path& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

std::string cutBytes(const std::string& bytes, std::size_t size) {
  return bytes.substr(0, size) + std::string(bytes.size() - size, '\0');
}

// Touching a page of a mapped file past its end raises SIGBUS: the view reads zeros there instead
// of ending the process, and says it is no longer intact. Views of other files are untouched.
TEST(FileView, AFileCutShortWhileViewedReadsAsZerosPastItsNewEnd) {
  // To nothing, to a whole number of pages, and in the middle of a page.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{65'536}, std::size_t{100'003}}) {
    SCOPED_TRACE(cut);
    TempFolder folder;
    const std::string bytes = largeFileBytes();
    const auto path = folder.writeFile("viewed", bytes);
    const std::string before = largeFileBytes(1), after = largeFileBytes(2);
    const FileViewResult viewedBefore =
        viewWholeFile(TempFolder::utf8(folder.writeFile("before", before)));
    const FileViewResult viewed = viewWholeFile(TempFolder::utf8(path));
    const FileViewResult viewedAfter =
        viewWholeFile(TempFolder::utf8(folder.writeFile("after", after)));
    cutShort(path, cut);

    EXPECT_TRUE(sameBytes(viewed.view.bytes(), cutBytes(bytes, cut)));
    EXPECT_FALSE(viewed.view.intact());
    EXPECT_TRUE(sameBytes(viewedBefore.view.bytes(), before));
    EXPECT_TRUE(viewedBefore.view.intact());
    EXPECT_TRUE(sameBytes(viewedAfter.view.bytes(), after));
    EXPECT_TRUE(viewedAfter.view.intact());
  }
}

// Views past what the guard can watch at once are read into memory, where a cut cannot reach them;
// the guard's places are free again once their views are gone.
TEST(FileView, ViewsBeyondWhatTheGuardWatchesAreReadIntoMemory) {
  TempFolder folder;
  const std::string bytes = largeFileBytes();
  const auto path = folder.writeFile("viewed", bytes);
  std::vector<FileView> views;
  for (int i = 0; i < kGuardedMappings + 8; ++i) {
    views.push_back(viewWholeFile(TempFolder::utf8(path)).view);
  }
  cutShort(path, 0);
  const std::string zeros(bytes.size(), '\0');
  int mapped = 0;
  for (const FileView& view : views) {
    const bool cut = view.bytes() == zeros;
    EXPECT_TRUE(cut || sameBytes(view.bytes(), bytes));
    EXPECT_EQ(view.intact(), !cut);
    mapped += cut;
  }
  EXPECT_EQ(mapped, kGuardedMappings);

  views.clear();
  const auto again = folder.writeFile("again", bytes);
  const FileViewResult viewed = viewWholeFile(TempFolder::utf8(again));
  cutShort(again, 0);
  EXPECT_TRUE(sameBytes(viewed.view.bytes(), zeros));
  EXPECT_FALSE(viewed.view.intact());
}

#ifdef __linux__
// The files of /proc say they have no size, and have bytes all the same. A pipe is no file to
// view: it is refused as one.
TEST(ViewWholeFile, AFileThatDoesNotTellItsSizeIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string bytes = largeFileBytes().substr(0, 40'000);  // less than a pipe holds
  ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(ends[1]);
  const FileViewResult piped = viewWholeFile("/proc/self/fd/" + std::to_string(ends[0]));
  ::close(ends[0]);
  EXPECT_EQ(piped.status, FileReadStatus::unreadable);
  EXPECT_EQ(piped.reason, "not a regular file (a FIFO)");
  EXPECT_TRUE(piped.view.bytes().empty());

  const FileViewResult commandLine = viewWholeFile("/proc/self/cmdline");
  EXPECT_EQ(commandLine.status, FileReadStatus::read);
  EXPECT_FALSE(commandLine.view.bytes().empty());
  EXPECT_EQ(commandLine.view.bytes(), fileBytes("/proc/self/cmdline"));
}
#endif

// Maps a file without a view, cuts it short and touches it there: a fault no view owns.
void touchPastTheEndOfAFileMappedElsewhere(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR);
  void* mapped = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
  if (fd < 0 || mapped == MAP_FAILED || ftruncate(fd, 0) != 0) std::_Exit(5);
  std::_Exit(*static_cast<volatile const char*>(mapped));
}

// The guard takes only faults inside views: any other SIGBUS ends the process as it would have
// without it, whether a fault or a signal sent to it.
TEST(FileViewDeathTest, ABusErrorOutsideEveryViewStillEndsTheProcess) {
  TempFolder folder;
  const auto mappedElsewhere = folder.writeFile("mapped elsewhere", std::string(4096, 'x'));
  const std::string viewedPath = TempFolder::utf8(folder.writeFile("viewed", largeFileBytes()));
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer handled SIGBUS before the guard, so the guard passes these on to it: it
  // reports them and exits.
  const auto died = testing::ExitedWithCode(1);
  const char* said = "AddressSanitizer";
#else
  const auto died = testing::KilledBySignal(SIGBUS);
  const char* said = "";
#endif
  EXPECT_EXIT(
      {
        const FileViewResult viewed = viewWholeFile(viewedPath);
        touchPastTheEndOfAFileMappedElsewhere(mappedElsewhere);
      },
      died, said);
  EXPECT_EXIT(
      {
        const FileViewResult viewed = viewWholeFile(viewedPath);
        raise(SIGBUS);
        std::_Exit(0);
      },
      died, said);
}

void programsOwnHandler(int, siginfo_t*, void*) {
  const char said[] = "the program's own handler\n";
  if (write(STDERR_FILENO, said, sizeof said - 1) < 0) std::_Exit(4);
  std::_Exit(3);
}

// A program that handles SIGBUS itself still gets every fault outside the views.
TEST(FileViewDeathTest, ABusErrorOutsideEveryViewGoesToTheProgramsOwnHandler) {
  // A fresh process, so that the program's handler is there before the guard is.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder;
  const auto mappedElsewhere = folder.writeFile("mapped elsewhere", std::string(4096, 'x'));
  const auto viewedPath = folder.writeFile("viewed", largeFileBytes());
  EXPECT_EXIT(
      {
        struct sigaction own {};
        own.sa_sigaction = programsOwnHandler;
        own.sa_flags = SA_SIGINFO;
        sigemptyset(&own.sa_mask);
        sigaction(SIGBUS, &own, nullptr);
        const FileViewResult viewed = viewWholeFile(TempFolder::utf8(viewedPath));
        cutShort(viewedPath, 0);
        // Inside the view the guard still answers first.
        if (viewed.view.bytes() != std::string(kLargeFileSize, '\0') || viewed.view.intact()) {
          std::_Exit(6);
        }
        touchPastTheEndOfAFileMappedElsewhere(mappedElsewhere);
      },
      testing::ExitedWithCode(3), "the program's own handler");
}
#endif

}  // namespace
}  // namespace talvoren
