#include "markup/line_list.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using markup::JoinLines;
using markup::LineListText;
using markup::SplitLines;
using Lines = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Lines lines;
  std::string joined;
};

const SplitCase kSplitCases[] = {
    {"", {}, ""},
    {"a", {"a"}, "a\r\n"},
    {"a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
    {"a\rb", {"a", "b"}, "a\r\nb\r\n"},
    {"a\nb", {"a", "b"}, "a\r\nb\r\n"},
    {"a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
    {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
    {"a\n\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
    {"a\r\n", {"a"}, "a\r\n"},
    {"a\r", {"a"}, "a\r\n"},
    {"a\n", {"a"}, "a\r\n"},
    {"a\r\n\r\n", {"a", ""}, "a\r\n\r\n"},
    {"\r\n", {""}, "\r\n"},
    {"\r", {""}, "\r\n"},
    {"\n", {""}, "\r\n"},
    {"\n\r", {"", ""}, "\r\n\r\n"},
    {"\r\na", {"", "a"}, "\r\na\r\n"},
    {" \t ", {" \t "}, " \t \r\n"},
    {"热搜\r\n：\n店铺", {"热搜", "：", "店铺"}, "热搜\r\n：\r\n店铺\r\n"},
};

std::string Printable(const std::string &text) {
  std::string out;
  for (char c : text) {
    out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out;
}

TEST(SplitLines, BreaksAtCrLfLoneCrAndLoneLf) {
  for (const SplitCase &c : kSplitCases) {
    SCOPED_TRACE("text: \"" + Printable(c.text) + "\"");
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(JoinLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"", ""}), "\r\n\r\n");
  EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(JoinLines({"热搜：", " "}), "热搜：\r\n \r\n");
}

TEST(LineListText, IsTheJoinOfTheSplit) {
  for (const SplitCase &c : kSplitCases) {
    SCOPED_TRACE("text: \"" + Printable(c.text) + "\"");
    EXPECT_EQ(LineListText(c.text), c.joined);
    EXPECT_EQ(JoinLines(SplitLines(c.text)), c.joined);
  }
}

TEST(LineListText, AgreesWithSplitAndJoinOnRandomMixes) {
  const char kAlphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '\xE7', '\x83', '\xAD'};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> length(0, 12);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += kAlphabet[pick(random)];
    SCOPED_TRACE("text: \"" + Printable(text) + "\"");
    const std::string listed = LineListText(text);
    ASSERT_EQ(listed, JoinLines(SplitLines(text)));
    // A listed text is stable and holds no break other than CR LF.
    ASSERT_EQ(LineListText(listed), listed);
    ASSERT_EQ(SplitLines(listed), SplitLines(text));
    ASSERT_EQ(listed.empty(), text.empty());
  }
}

}  // namespace
