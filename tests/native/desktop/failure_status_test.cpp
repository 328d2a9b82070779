/*
 * Checks failureStatusText, which turns whatever was thrown, held in an exception_ptr, into a
 * status-bar text. Running out of memory gets its own words, and a std::exception gives its
 * what(). An empty message, a value that is not an exception and a null pointer all give the same
 * unknown-error text.
 */
#include "desktop/failure_status.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

namespace talvoren {
namespace {

// Throws and catches the value so each case holds a live exception_ptr, as catch (...) hands one
// over.
template <typename Failure>
std::exception_ptr thrown(Failure failure) {
  try {
    throw failure;
  } catch (...) {
    return std::current_exception();
  }
}

TEST(FailureStatus, SaysWhatFailedInThePartTheOtherMessagesUse) {
  const struct {
    const char* name;
    std::exception_ptr failure;
    const char* text;
  } cases[] = {
      {"out of memory", thrown(std::bad_alloc()), " 操作未完成：内存不足"},
      {"a standard exception", thrown(std::runtime_error("磁盘已满")), " 操作未完成：磁盘已满"},
      {"an exception without words", thrown(std::runtime_error("")), " 操作未完成：未知错误"},
      {"not an exception class", thrown(42), " 操作未完成：未知错误"},
      {"nothing at all", nullptr, " 操作未完成：未知错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureStatusText(c.failure), c.text) << c.name;
  // For system_error only the prefix and the fact that words follow it are checked, since those
  // words come from the system's error category.
  const std::string system =
      failureStatusText(thrown(std::system_error(std::make_error_code(std::errc::io_error))));
  EXPECT_TRUE(system.starts_with(" 操作未完成：")) << system;
  EXPECT_GT(system.size(), std::string(" 操作未完成：").size()) << "the system's words follow";
}

}  // namespace
}  // namespace talvoren
