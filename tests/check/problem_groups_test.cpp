/*
 * Feeds blocks of custom HTML to CheckDesign and checks how GroupProblems gathers the problems
 * found there. SecureWith puts each block into otherwise harmless settings, and Sizes turns the
 * groups into one short string, such as "local-file:40 local-file:1", for the table of cases. The
 * last test looks at the member indices themselves, which that string doesn't show.
 */
#include "check/problem_groups.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markup/settings.h"

namespace {

using check::Problem;

// The https address and the switch that keeps it stop the form's own insecure-address warning,
// which would otherwise add a group to every case.
markup::TSearchBoxSettings SecureWith(std::string block) {
  markup::TSearchBoxSettings settings;
  settings.edtdizhi = "https://shop.example.com";
  settings.Nbaoliuhttps = true;
  settings.mmozidingyi = std::move(block);
  return settings;
}

// The sizes of the groups, by each group's code, as "code:size" in order.
std::string Sizes(const std::vector<Problem> &problems) {
  std::string sizes;
  for (const check::ProblemGroup &group : check::GroupProblems(problems)) {
    // Members are indices into the problems passed in, and front() needs a group to have at least
    // one.
    sizes += (sizes.empty() ? "" : " ") + problems[group.members.front()].code + ":" +
             std::to_string(group.members.size());
  }
  return sizes;
}

TEST(GroupProblems, GathersOneFaultMadeManyTimes) {
  const struct {
    const char *name;
    std::string block;
    const char *sizes;
  } kCases[] = {
      {"slices of one folder, one of another",
       [] {
         std::string block = "<table>";
         for (int i = 1; i <= 40; ++i) block += "<tr><td><img src=\"images/s_" + std::to_string(i) + ".jpg\"></td></tr>\r\n";
         return block + "</table><img src=\"pics/x.jpg\">";
       }(),
       "local-file:40 local-file:1"},
      {"local images and local links apart",
       "<img src=\"a.jpg\"><a href=\"b.html\">b</a><img src=\"c.jpg\"><a href=\"d.html\">d</a>",
       "local-file:2 local-file:2"},
      {"one placeholder many times, and another",
       "<a href=\"{$url}/1\">1</a><img src=\"{$url}/2.jpg\"><a href=\"{$url}/3\">3</a><a href=\"{$shop}\">4</a>",
       "template-code:3 template-code:1"},
      {"one message many times", "<a href=\"javascript:;\">a</a><a href=\"javascript:;\">b</a>", "javascript-link:2"},
      {"different messages of one code",
       "<a href=\"javascript:;\">a</a><a href=\"javascript:void(0)\">b</a>", "javascript-link:1 javascript-link:1"},
      {"hosts without their scheme", "<a href=\"www.a.com/1\">1</a><a href=\"www.a.com/2\">2</a><a href=\"www.b.com\">3</a>",
       "missing-scheme:2 missing-scheme:1"},
      {"nothing", "", ""},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sizes(check::CheckDesign(SecureWith(c.block))), c.sizes);
  }
}

TEST(GroupProblems, KeepsEachGroupInTheProblemsOrder) {
  const std::vector<Problem> problems =
      check::CheckDesign(SecureWith("<img src=\"a/1.jpg\">\r\n<a href=\"javascript:;\">x</a>\r\n<img src=\"a/2.jpg\">"));
  const std::vector<check::ProblemGroup> groups = check::GroupProblems(problems);
  ASSERT_EQ(groups.size(), 2u);
  // The script link, problem 1, lies between the two images of folder "a". The images still share
  // a group, and it comes first because its first member does.
  EXPECT_EQ(groups[0].members, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(groups[1].members, (std::vector<std::size_t>{1}));
}

}  // namespace
