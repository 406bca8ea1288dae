#ifndef TESTS_MARKUP_EXPECTED_TEXT_H_
#define TESTS_MARKUP_EXPECTED_TEXT_H_

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "markup/addresses.h"
#include "markup/settings.h"

namespace markup_test {

inline std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Derives a variation from an expected text; a `from` that does not occur
// exactly once is a mistake in the test, not a finding.
inline std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
  const std::size_t count = CountOf(text, from);
  if (count != 1) {
    ADD_FAILURE() << "\"" << from << "\" occurs " << count << " times in the expected text";
    return text;
  }
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The files in data/ hold @SHOP@, @BACKGROUND@, @IMAGE_HEAD@ and @IMAGE_TAIL@
// where the implementer-chosen addresses stand; they are filled in here.
inline std::string ExpectedText(std::string_view fileName) {
  const std::string path = std::string(SEARCHBOX_TEST_DATA_DIR) + "/" + std::string(fileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string_view image = markup::DefaultCustomImageUrl;
  text = ReplaceAll(std::move(text), "@SHOP@", markup::DefaultShopAddress);
  text = ReplaceAll(std::move(text), "@BACKGROUND@", markup::PreviewBackgroundUrl);
  text = ReplaceAll(std::move(text), "@IMAGE_HEAD@",
                    image.substr(0, markup::DefaultCustomImageBreak));
  text = ReplaceAll(std::move(text), "@IMAGE_TAIL@",
                    image.substr(markup::DefaultCustomImageBreak));
  return text;
}

}  // namespace markup_test

#endif  // TESTS_MARKUP_EXPECTED_TEXT_H_
