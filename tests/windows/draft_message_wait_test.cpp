/*
 * Tests the conversion of a wait into a due time and the message-pumping wait, using a private
 * probe message posted to the test thread's own queue; probeQueued looks for it without taking it,
 * and dropProbes clears leftovers so each test starts with none queued.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gui/message_wait.h"
#include "gui/run_time.h"

namespace talvoren::gui {
namespace {

// A number in the application range, so the probe filters match no other message.
constexpr UINT kProbe = WM_APP + 0x321;

bool probeQueued() {
  MSG message;
  return PeekMessageW(&message, nullptr, kProbe, kProbe, PM_NOREMOVE) != FALSE;
}

void dropProbes() {
  MSG message;
  while (PeekMessageW(&message, nullptr, kProbe, kProbe, PM_REMOVE)) {
  }
}

// Units 0 to 3 act as milliseconds, seconds, minutes and hours, negated as a relative time: 250 in
// unit 0 gives 250 × 10000 = 2500000, hence -2500000.
TEST(MessageWait, DueTimeInHundredNanosecondStepsPerUnit) {
  const struct {
    int amount, unit;
    int64_t due;
  } cases[] = {
      {0, 0, 0},
      {0, 3, 0},
      {1, 0, -10000},
      {250, 0, -2500000},
      {2, 1, -20000000},
      {1, 2, -600000000},
      {1, 3, -36000000000},
      {3, 7, -210000},  // another unit value is the multiplier itself
      {-5, 0, 50000},   // a negative amount gives an absolute time long past
      {std::numeric_limits<int>::max(), 3, std::numeric_limits<int64_t>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(waitDueTime(c.amount, c.unit), c.due) << c.amount << " in unit " << c.unit;
  }
}

TEST(MessageWait, AmountZeroReturnsAtOnceWithoutDispatching) {
  initialiseRunTime();
  dropProbes();
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), kProbe, 0, 0));
  EXPECT_TRUE(waitPumpingMessages(0, 0));
  EXPECT_TRUE(probeQueued()) << "nothing was dispatched";
  dropProbes();
}

TEST(MessageWait, DispatchesEventsWhileItWaits) {
  initialiseRunTime();
  dropProbes();
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), kProbe, 0, 0));
  // 300 in unit 0 is a 300 ms wait, long enough to take the probe already queued.
  EXPECT_TRUE(waitPumpingMessages(300, 0));
  EXPECT_FALSE(probeQueued()) << "the queued message was taken and dispatched";
}

}  // namespace
}  // namespace talvoren::gui
