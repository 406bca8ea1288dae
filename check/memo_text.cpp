#include "check/memo_text.h"

#include <algorithm>

#include "markup/utf8.h"

namespace check {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::size_t kChunk = 256;

bool IsMemoBreak(char32_t c) { return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1; }

bool StartsWithMark(std::string_view text) { return text.substr(0, kByteOrderMark.size()) == kByteOrderMark; }

// One step through a setting: the bytes of the character or line break at
// `at`, and whether it breaks the line.
struct Step {
  std::size_t length = 1;
  bool lineBreak = false;
};

Step StepAt(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == '\r') return {at + 1 < text.size() && text[at + 1] == '\n' ? 2u : 1u, true};
  if (c == '\n') return {1, true};
  const std::size_t length = markup::Utf8SequenceLength(text, at);
  if (length == 0) return {1, false};
  return {length, length == 3 && IsMemoBreak(markup::DecodeUtf8(text.substr(at, length)))};
}

bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

Position PositionIn(std::string_view text, std::size_t offset) {
  Position position;
  std::size_t at = StartsWithMark(text) ? kByteOrderMark.size() : 0;
  while (at < text.size()) {
    const Step step = StepAt(text, at);
    if (offset < at + step.length) break;
    if (step.lineBreak) {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
    at += step.length;
  }
  return position;
}

std::size_t OffsetIn(std::string_view text, Position position) {
  Position at;
  std::size_t offset = StartsWithMark(text) ? kByteOrderMark.size() : 0;
  while (offset < text.size() && (at.line < position.line || (at.line == position.line && at.column < position.column))) {
    const Step step = StepAt(text, offset);
    if (step.lineBreak && at.line == position.line) break;
    if (step.lineBreak) {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
    offset += step.length;
  }
  return offset;
}

int CharacterCount(std::string_view text) {
  int characters = 0;
  for (std::size_t at = StartsWithMark(text) ? kByteOrderMark.size() : 0; at < text.size(); ++characters) {
    at += StepAt(text, at).length;
  }
  return characters;
}

MemoText::MemoText(std::string_view setting) {
  parsed.reserve(setting.size() + setting.size() / 8 + 16);
  lineStarts.push_back(0);
  std::size_t at = StartsWithMark(setting) ? kByteOrderMark.size() : 0;
  while (at < setting.size()) {
    const Step step = StepAt(setting, at);
    const auto c = static_cast<unsigned char>(setting[at]);
    if (step.lineBreak) {
      // A memo break other than CR and LF becomes LF: the parser counts no
      // other character as a line break.
      parsed.append(c == '\r' || c == '\n' ? setting.substr(at, step.length) : "\n");
      lineStarts.push_back(parsed.size());
    } else if (c == '\t' || (c >= 0x20 && c < 0x7F) || c == 0x7F) {
      parsed += static_cast<char>(c);
    } else if (c == '\f') {
      parsed += ' ';
    } else if (c < 0x80 || markup::Utf8SequenceLength(setting, at) == 0) {
      // The parser would drop a control character or take an invalid byte
      // for its own replacement; either way the column count would drift.
      parsed.append(kReplacement);
    } else {
      const char32_t decoded = markup::DecodeUtf8(setting.substr(at, step.length));
      // C1 controls the parser drops or maps to other characters; a mark at
      // the start it takes for the encoding's.
      if (decoded < 0xA0 || (decoded == 0xFEFF && parsed.empty())) {
        parsed.append(kReplacement);
      } else {
        parsed.append(setting.substr(at, step.length));
      }
    }
    at += step.length;
  }

  chunkCharacters.reserve(parsed.size() / kChunk + 2);
  std::uint32_t characters = 0;
  for (std::size_t offset = 0; offset <= parsed.size(); ++offset) {
    if (offset % kChunk == 0) chunkCharacters.push_back(characters);
    if (offset < parsed.size() && IsLeadByte(parsed[offset])) ++characters;
  }
}

std::size_t MemoText::charactersBefore(std::size_t offset) const {
  offset = std::min(offset, parsed.size());
  const std::size_t chunk = offset / kChunk;
  std::size_t characters = chunkCharacters[chunk];
  for (std::size_t at = chunk * kChunk; at < offset; ++at) {
    if (IsLeadByte(parsed[at])) ++characters;
  }
  return characters;
}

std::size_t MemoText::lineEnd(std::size_t line) const {
  if (line + 1 >= lineStarts.size()) return parsed.size();
  const std::size_t next = lineStarts[line + 1];
  const bool crLf = next >= 2 && parsed[next - 2] == '\r' && parsed[next - 1] == '\n';
  return next - (crLf ? 2 : 1);
}

int MemoText::lineLength(int line) const {
  const std::size_t index = static_cast<std::size_t>(std::clamp(line, 1, lineCount()) - 1);
  return static_cast<int>(charactersBefore(lineEnd(index)) - charactersBefore(lineStarts[index]));
}

Position MemoText::positionOf(std::size_t offset) const {
  offset = std::min(offset, parsed.size());
  const std::size_t line =
      static_cast<std::size_t>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin()) - 1;
  const std::size_t end = std::min(offset, lineEnd(line));
  return {static_cast<int>(line + 1),
          static_cast<int>(charactersBefore(end) - charactersBefore(lineStarts[line])) + 1};
}

std::size_t MemoText::offsetOf(Position position) const {
  const std::size_t line = static_cast<std::size_t>(std::clamp(position.line, 1, lineCount()) - 1);
  const std::size_t start = lineStarts[line];
  const std::size_t end = lineEnd(line);
  const std::size_t wanted = charactersBefore(start) + static_cast<std::size_t>(std::max(position.column, 1) - 1);
  if (charactersBefore(end) <= wanted) return end;
  // Jumps to the last chunk that starts before the wanted character, so a
  // long line is not walked from its start for every position on it.
  const std::size_t chunk = static_cast<std::size_t>(
      std::upper_bound(chunkCharacters.begin(), chunkCharacters.end(), wanted) - chunkCharacters.begin()) - 1;
  std::size_t at = std::max(start, chunk * kChunk);
  std::size_t characters = charactersBefore(at);
  for (; at < end; ++at) {
    if (!IsLeadByte(parsed[at])) continue;
    if (characters == wanted) return at;
    ++characters;
  }
  return end;
}

int MemoText::length(std::size_t from, std::size_t to) const {
  to = std::min(to, parsed.size());
  if (from >= to) return 0;
  std::size_t characters = charactersBefore(to) - charactersBefore(from);
  // A CR LF inside the range is one break in the memo, two characters here.
  auto line = std::lower_bound(lineStarts.begin(), lineStarts.end(), from + 2);
  for (; line != lineStarts.end() && *line <= to; ++line) {
    if (parsed[*line - 2] == '\r' && parsed[*line - 1] == '\n') --characters;
  }
  return static_cast<int>(characters);
}

}  // namespace check
