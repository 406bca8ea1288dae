// Checks SplitHotWords() on arbitrary bytes. Without double quotes the words
// must be exactly the tokens between blanks and bars, with the empty-word
// rules; with them, no character but separators and quotes may be lost,
// quoting the words again must give them back, and valid UTF-8 must never be
// cut inside a character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "markup/search_box.h"

namespace {

using Words = std::vector<std::string>;

bool IsBlank(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// The words of a text without double quotes, seen as bar-separated segments:
// a segment gives its blank-separated tokens, or one empty word when it has
// none, except that a last segment of blanks only gives nothing.
Words UnquotedWords(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  Words words;
  if (text.empty()) return words;
  std::vector<std::string_view> segments;
  for (std::size_t bar; (bar = text.find('|')) != std::string_view::npos;) {
    segments.push_back(text.substr(0, bar));
    text.remove_prefix(bar + 1);
  }
  segments.push_back(text);

  for (std::size_t k = 0; k < segments.size(); ++k) {
    const std::string_view segment = segments[k];
    bool anyToken = false;
    for (std::size_t i = 0; i < segment.size();) {
      if (IsBlank(segment[i])) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (i < segment.size() && !IsBlank(segment[i])) ++i;
      words.emplace_back(segment.substr(start, i - start));
      anyToken = true;
    }
    const bool last = k + 1 == segments.size();
    if (!anyToken && (!last || segment.empty())) words.emplace_back();
  }
  return words;
}

std::string Quoted(const Words &words) {
  std::string text;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k != 0) text += '|';
    text += '"';
    for (char c : words[k]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += '"';
  }
  return text;
}

std::string Kept(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!IsBlank(c) && c != '|' && c != '"') out += c;
  }
  return out;
}

// Structural UTF-8: a lead byte followed by exactly its continuation bytes.
bool IsWholeUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                             : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const Words words = markup::SplitHotWords(text);

  std::string kept;
  for (const std::string &word : words) kept += Kept(word);
  FUZZ_CHECK(kept == Kept(text));
  FUZZ_CHECK(words.size() <= text.size() + 1);
  FUZZ_CHECK(markup::SplitHotWords(Quoted(words)) == words);
  if (IsWholeUtf8(text)) {
    for (const std::string &word : words) FUZZ_CHECK(IsWholeUtf8(word));
  }

  // The same text with its double quotes turned into ordinary characters.
  std::string unquoted = text;
  for (char &c : unquoted) {
    if (c == '"') c = '\'';
  }
  FUZZ_CHECK(markup::SplitHotWords(unquoted) == UnquotedWords(unquoted));
  return 0;
}
