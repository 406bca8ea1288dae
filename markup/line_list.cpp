#include "markup/line_list.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace markup {

namespace {

// Calls onLine(line) for every line of `text`, by the line list's splitting
// rules: CR LF, a lone CR and a lone LF each end a line, and a break at the
// very end opens no further line.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
  std::size_t start = 0;
  const std::size_t size = text.size();
  while (start < size) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      onLine(text.substr(start));
      return;
    }
    onLine(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1);
  }
}

// The position of the next byte equal to `c` at or after `from`, or `size`.
std::size_t Next(const char *data, std::size_t size, std::size_t from, char c) {
  const void *hit = from < size ? std::memchr(data + from, c, size - from) : nullptr;
  return hit ? static_cast<std::size_t>(static_cast<const char *>(hit) - data) : size;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string JoinLines(const std::vector<std::string> &lines) {
  std::size_t size = 0;
  for (const std::string &line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string &line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string LineListText(std::string_view text) {
  // Only a lone CR, a lone LF and a missing final break differ between a
  // text and its line-list form, so everything up to the next such place is
  // copied in one piece; CR LF pairs stay inside the piece.
  const char *data = text.data();
  const std::size_t size = text.size();
  std::string out;
  out.reserve(size + size / 32 + 2);
  std::size_t copied = 0;
  std::size_t cr = Next(data, size, 0, '\r');
  std::size_t lf = Next(data, size, 0, '\n');
  while (cr < size || lf < size) {
    if (cr < lf) {
      if (cr + 1 < size && data[cr + 1] == '\n') {
        cr = Next(data, size, cr + 2, '\r');
        lf = Next(data, size, lf + 1, '\n');
        continue;
      }
      out.append(data + copied, cr - copied);
      out += "\r\n";
      copied = cr + 1;
      cr = Next(data, size, cr + 1, '\r');
    } else {
      out.append(data + copied, lf - copied);
      out += "\r\n";
      copied = lf + 1;
      lf = Next(data, size, lf + 1, '\n');
    }
  }
  out.append(data + copied, size - copied);
  if (size != 0 && data[size - 1] != '\r' && data[size - 1] != '\n') out += "\r\n";
  return out;
}

}  // namespace markup

