#include <algorithm>
#include <string>

#include "check/rules.h"

namespace check {

Severity SeverityOf(std::string_view code) {
  const auto found =
      std::find_if(std::begin(Codes), std::end(Codes), [&](const Code &entry) { return entry.name == code; });
  return found == std::end(Codes) ? Severity::Error : found->severity;
}

Problem ProblemAt(const MemoText &memo, design::Span span, std::string_view code, std::string message) {
  Problem problem;
  const Position position = memo.positionOf(span.offset);
  problem.line = position.line;
  problem.column = position.column;
  problem.length = memo.length(span.offset, span.end());
  problem.severity = SeverityOf(code);
  problem.code = std::string(code);
  problem.message = std::move(message);
  return problem;
}

std::vector<std::string> SpaceSeparated(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && design::IsHtmlSpace(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !design::IsHtmlSpace(text[end])) ++end;
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string ShownText(std::string_view text, std::size_t maxCharacters) {
  // Through MemoText, so that what is shown is valid UTF-8 whatever the
  // bytes; a character takes at most four bytes, so the head is enough.
  const MemoText memo(text.substr(0, (maxCharacters + 1) * 4));
  const std::string &valid = memo.text();
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < valid.size(); ++at) {
    const auto c = static_cast<unsigned char>(valid[at]);
    const bool lead = (c & 0xC0) != 0x80;
    if (lead && characters++ == maxCharacters) {
      shown += "…";
      break;
    }
    shown += c < 0x20 ? ' ' : static_cast<char>(c);
  }
  return shown;
}

}  // namespace check
