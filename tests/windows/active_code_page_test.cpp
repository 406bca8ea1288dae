#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// The run under Wine sets the code page through the locale; a locale that
// did not take would leave every other test here passing under the wrong
// code page.
TEST(ActiveCodePage, IsTheOneTheRunAskedFor) {
  const char *expected = std::getenv("SEARCHBOX_EXPECTED_ACP");
  ASSERT_NE(expected, nullptr) << "SEARCHBOX_EXPECTED_ACP is not set";
  EXPECT_EQ(std::to_string(GetACP()), expected);
}

}  // namespace
