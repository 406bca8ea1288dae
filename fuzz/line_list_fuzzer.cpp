// Checks the line list on arbitrary bytes: the one-pass LineListText() agrees
// with splitting and joining, the result holds no break but CR LF, and no
// character other than a break is lost, added or moved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "markup/line_list.h"

namespace {

bool OnlyCrLfBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

std::string WithoutBreaks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// Every CR LF, lone CR and lone LF ends a line; a text that does not end with
// a break has one more, unterminated, line.
std::size_t LineCount(std::string_view text) {
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
    if (text[i] == '\r' || text[i] == '\n') ++breaks;
  }
  const bool unterminated = !text.empty() && text.back() != '\r' && text.back() != '\n';
  return breaks + (unterminated ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);

  const std::vector<std::string> lines = markup::SplitLines(text);
  FUZZ_CHECK(lines.size() == LineCount(text));
  std::string content;
  for (const std::string &line : lines) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    content += line;
  }
  FUZZ_CHECK(content == WithoutBreaks(text));

  const std::string joined = markup::JoinLines(lines);
  const std::string listed = markup::LineListText(text);
  FUZZ_CHECK(listed == joined);
  FUZZ_CHECK(OnlyCrLfBreaks(listed));
  FUZZ_CHECK(listed.empty() == text.empty());
  FUZZ_CHECK(listed.empty() || listed.compare(listed.size() - 2, 2, "\r\n") == 0);
  FUZZ_CHECK(markup::LineListText(listed) == listed);
  FUZZ_CHECK(markup::SplitLines(listed) == lines);
  return 0;
}
