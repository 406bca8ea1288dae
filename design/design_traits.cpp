#include "design/design_traits.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace design {
namespace {

bool IsSpaceLike(unsigned char c) { return c <= 0x20 || c == 0x7F; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// The elements whose content no one reads as the design's words.
bool IsUnreadElement(std::string_view name) {
  for (std::string_view unread : {"script", "style", "title", "iframe", "noembed", "noframes", "noscript", "xmp"}) {
    if (name == unread) return true;
  }
  return false;
}

// The most of a text between two tags read for the words: enough for a
// sample, however long the text.
constexpr std::size_t kLongestGap = 4096;

// Elements that run inside a line of text: no space between their words
// and the text around them.
bool IsInlineElement(std::string_view name) {
  for (std::string_view inline_ : {"a", "b", "i", "u", "s", "em", "strong", "small", "big", "span", "font", "sub",
                                   "sup", "strike", "abbr", "code", "mark"}) {
    if (name == inline_) return true;
  }
  return false;
}

// `text` added to `out` with each run of spaces one space, so that the
// words collected stay short however many spaces they have.
void AppendCollapsed(std::string_view text, std::string &out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool noBreakSpace = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0;
    if (IsSpaceLike(c) || noBreakSpace) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      i += noBreakSpace ? 1 : 0;
    } else {
      out += static_cast<char>(c);
    }
  }
}

std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text between two tags as the page shows it: comments, doctypes,
// processing instructions and end tags of no element, which the tag
// scanner passes over, left out.
void AppendShownText(std::string_view gap, std::string &out) {
  if (gap.size() > kLongestGap) {
    std::size_t cut = kLongestGap;
    while (cut > 0 && (static_cast<unsigned char>(gap[cut]) & 0xC0) == 0x80) --cut;
    gap = gap.substr(0, cut);
  }
  std::size_t at = 0;
  while (at < gap.size()) {
    std::size_t open = gap.find('<', at);
    while (open != std::string_view::npos && open + 1 < gap.size() && gap[open + 1] != '!' && gap[open + 1] != '?' &&
           gap[open + 1] != '/') {
      open = gap.find('<', open + 1);
    }
    const std::size_t textEnd = open == std::string_view::npos ? gap.size() : open;
    AppendCollapsed(DecodeAttributeValue(gap.substr(at, textEnd - at)), out);
    if (open == std::string_view::npos) break;
    const bool comment = gap.substr(open, 4) == "<!--";
    const std::size_t close = comment ? gap.find("-->", open + 4) : gap.find('>', open);
    if (close == std::string_view::npos) break;
    at = close + (comment ? 3 : 1);
  }
}

std::string FirstWords(std::string_view code) {
  std::string words;
  std::size_t last = 0;
  bool unread = false;
  TagScanner scanner(code);
  Tag tag;
  auto read = [&](std::string_view gap) {
    if (!unread) AppendShownText(gap, words);
  };
  while (Characters(words) <= MaxTraitCharacters + 1 && scanner.next(tag)) {
    read(code.substr(last, tag.span.offset - last));
    if (!IsInlineElement(tag.name)) AppendCollapsed(" ", words);
    last = tag.span.end();
    unread = !tag.end && tag.complete && IsUnreadElement(tag.name);
  }
  if (Characters(words) <= MaxTraitCharacters + 1) read(code.substr(std::min(last, code.size())));
  return ShortTrait(words);
}

// The file name at the end of an image's address.
std::string FileNameOf(std::string_view source) {
  source = source.substr(0, source.find_first_of("?#"));
  while (!source.empty() && (source.back() == '/' || source.back() == '\\')) source.remove_suffix(1);
  const std::size_t slash = source.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? source : source.substr(slash + 1));
}

std::string FirstImage(std::string_view code) {
  TagScanner scanner(code);
  Tag tag;
  while (scanner.next(tag)) {
    if (tag.end || !tag.complete || tag.name != "img") continue;
    const Attribute *src = FindAttribute(tag, "src");
    if (!src) continue;
    // Browsers drop tabs and line breaks from an address.
    std::string source;
    for (char c : DecodeAttributeValue(code.substr(src->valueSpan.offset, src->valueSpan.size))) {
      if (c != '\t' && c != '\r' && c != '\n') source += c;
    }
    std::string_view trimmed(source);
    while (!trimmed.empty() && IsSpaceLike(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    if (StartsWithNoCase(trimmed, "data:")) continue;
    std::string name = ShortTrait(FileNameOf(trimmed));
    if (!name.empty()) return name;
  }
  return std::string();
}

std::string ShopOf(std::string_view address) {
  auto trim = [&] {
    while (!address.empty() && IsSpaceLike(static_cast<unsigned char>(address.front()))) address.remove_prefix(1);
    while (!address.empty() && (IsSpaceLike(static_cast<unsigned char>(address.back())) || address.back() == '/')) {
      address.remove_suffix(1);
    }
  };
  trim();
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(address, scheme)) address.remove_prefix(scheme.size());
  }
  trim();
  return ShortTrait(address);
}

}  // namespace

std::string ShortTrait(std::string_view text) {
  std::string collapsed;
  AppendCollapsed(text, collapsed);
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  std::size_t characters = 0;
  for (std::size_t i = 0; i < collapsed.size(); ++i) {
    if ((static_cast<unsigned char>(collapsed[i]) & 0xC0) != 0x80 && characters++ == MaxTraitCharacters) {
      const std::size_t end = collapsed[i - 1] == ' ' ? i - 1 : i;
      return collapsed.substr(0, end) + "…";
    }
  }
  return collapsed;
}

DesignTraits TraitsOf(const markup::TSearchBoxSettings &settings) {
  std::string sample = FirstImage(settings.mmozidingyi);
  if (sample.empty()) sample = FirstWords(settings.mmozidingyi);
  return {ShopOf(settings.edtdizhi), std::move(sample)};
}

}  // namespace design
