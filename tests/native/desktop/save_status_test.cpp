#include "desktop/save_status.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

LocalDateTime at(int year, int month, int day, int hour, int minute, int second) {
  return {year, month, day, hour, minute, second, 0};
}

TEST(SaveStatus, DateTimeDownToItsLastPartThatIsNotZero) {
  const struct {
    LocalDateTime time;
    const char* text;
  } cases[] = {
      {at(2021, 12, 20, 16, 33, 42), "2021年12月20日16时33分42秒"},
      {at(2021, 12, 20, 16, 0, 0), "2021年12月20日16时"},
      {at(2022, 1, 5, 0, 0, 0), "2022年1月5日"},
      {at(2022, 1, 5, 0, 0, 7), "2022年1月5日0时0分7秒"},
      {at(2022, 1, 5, 9, 5, 0), "2022年1月5日9时5分"},
      {at(2022, 1, 5, 0, 30, 0), "2022年1月5日0时30分"},
      {at(2022, 1, 5, 23, 0, 1), "2022年1月5日23时0分1秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateTimeText(c.time), c.text) << c.text;
}

TEST(SaveStatus, MessagesByteForByte) {
  const LocalDateTime now = at(2022, 1, 5, 9, 5, 0);
  const struct {
    int mode;
    const char* text;
  } cases[] = {
      {0, " Demo.srt  保存成功！"},
      {1, " Demo.srt  首次保存成功！"},
      {-1, " Demo.srt  首次保存成功！"},
      {2, " 定时保存成功！2022年1月5日9时5分"},
  };
  for (const auto& c : cases) EXPECT_EQ(saveSuccessText("Demo.srt", c.mode, now), c.text);
  EXPECT_EQ(saveAsSuccessText("D:\\subs\\字幕.srt"), " 另存为 D:\\subs\\字幕.srt  成功！");
  EXPECT_EQ(saveFailureText("Demo.srt", "拒绝访问。"), " Demo.srt  保存失败：拒绝访问。");
  EXPECT_EQ(saveFailureText("D:\\x\\Demo.txt", "No such file or directory"),
            " D:\\x\\Demo.txt  保存失败：No such file or directory");
  EXPECT_EQ(nothingToSaveText(), " 没有可保存的字幕");
}

}  // namespace
}  // namespace talvoren
