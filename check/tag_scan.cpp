#include "check/tag_scan.h"

#include <algorithm>
#include <string>
#include <vector>

namespace check {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Walks the attributes of the start tag `tag`, calling `visit(name, value,
// whole)` for each until it returns true; the walk also finds the tag's end.
template <typename Visit>
std::size_t WalkAttributes(std::string_view text, std::size_t at, Visit visit) {
  const std::size_t size = text.size();
  while (at < size) {
    while (at < size && (IsSpace(text[at]) || text[at] == '/')) {
      if (text[at] == '/' && at + 1 < size && text[at + 1] == '>') return at;
      ++at;
    }
    if (at >= size || text[at] == '>') return at;
    const std::size_t nameFrom = at;
    ++at;  // a name may start with "="
    while (at < size && !IsSpace(text[at]) && text[at] != '/' && text[at] != '>' && text[at] != '=') ++at;
    const Span name{nameFrom, at};
    std::size_t after = at;
    while (after < size && IsSpace(text[after])) ++after;
    Span value{at, at};
    if (after < size && text[after] == '=') {
      at = after + 1;
      while (at < size && IsSpace(text[at])) ++at;
      if (at < size && (text[at] == '"' || text[at] == '\'')) {
        const std::size_t close = text.find(text[at], at + 1);
        value = {at + 1, close == std::string_view::npos ? size : close};
        at = close == std::string_view::npos ? size : close + 1;
      } else {
        const std::size_t from = at;
        while (at < size && !IsSpace(text[at]) && text[at] != '>') ++at;
        value = {from, at};
      }
    }
    if (visit(name, value, Span{nameFrom, at})) return std::string_view::npos;
  }
  return at;
}

}  // namespace

bool IsVoidElement(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base",  "basefont", "bgsound", "br",     "col",
                                               "embed", "frame", "hr",       "img",     "input",  "keygen",
                                               "link", "meta",  "param",    "source",  "track",  "wbr"};
  return std::find_if(std::begin(kVoid), std::end(kVoid), [&](std::string_view v) { return SameName(v, name); }) !=
         std::end(kVoid);
}

namespace {

// The names an opening `name` closes when one of them is among the last few
// open, as paragraphs, list items and table parts close the one before.
std::vector<std::string_view> ClosedBy(std::string_view name) {
  if (name == "li") return {"li"};
  if (name == "dt" || name == "dd") return {"dt", "dd"};
  if (name == "option") return {"option"};
  if (name == "tr") return {"tr", "td", "th"};
  if (name == "td" || name == "th") return {"td", "th"};
  static constexpr std::string_view kClosesParagraph[] = {
      "address", "article", "aside", "blockquote", "div", "dl", "fieldset", "footer", "form", "h1",   "h2",
      "h3",      "h4",      "h5",    "h6",         "header", "hr", "menu", "nav",    "ol",   "p", "pre",
      "section", "table",   "ul"};
  if (std::find(std::begin(kClosesParagraph), std::end(kClosesParagraph), name) != std::end(kClosesParagraph)) {
    return {"p"};
  }
  return {};
}

// How far back an end tag or an implied end looks for its element: an
// element further down stays open, which only overstates the depth.
constexpr std::size_t kLookBack = 64;

}  // namespace

std::string LowerName(std::string_view name) {
  std::string lowered(name);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<Tag> TagAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '<') return std::nullopt;
  Tag tag;
  std::size_t nameFrom = at + 1;
  if (nameFrom < text.size() && text[nameFrom] == '/') {
    tag.end = true;
    ++nameFrom;
  }
  if (nameFrom >= text.size() || !IsLetter(text[nameFrom])) return std::nullopt;
  std::size_t nameTo = nameFrom;
  while (nameTo < text.size() && !IsSpace(text[nameTo]) && text[nameTo] != '/' && text[nameTo] != '>') ++nameTo;
  tag.name = text.substr(nameFrom, nameTo - nameFrom);

  // An end tag's attributes mean nothing, but their quotes still hide ">".
  std::size_t close = WalkAttributes(text, nameTo, [](Span, Span, Span) { return false; });
  if (close < text.size() && text[close] == '/') {
    tag.selfClosing = true;
    ++close;
  }
  tag.closed = close < text.size();
  tag.whole = {at, tag.closed ? close + 1 : text.size()};
  return tag;
}

std::vector<NamedAttribute> AttributesOf(std::string_view text, const Tag &tag) {
  std::vector<NamedAttribute> attributes;
  if (tag.end) return attributes;
  WalkAttributes(text, tag.whole.from + 1 + tag.name.size(), [&](Span name, Span value, Span whole) {
    attributes.push_back({text.substr(name.from, name.to - name.from), Attribute{whole, value}});
    return false;
  });
  return attributes;
}

std::size_t NestingCut(std::string_view text, std::size_t maxDepth) {
  std::vector<std::string> open;
  // Pops the nearest open element among `names`, with everything above it.
  const auto closeNearest = [&](const std::vector<std::string_view> &names) {
    const std::size_t stop = open.size() > kLookBack ? open.size() - kLookBack : 0;
    for (std::size_t i = open.size(); i > stop; --i) {
      if (std::find(names.begin(), names.end(), open[i - 1]) != names.end()) {
        open.resize(i - 1);
        return;
      }
    }
  };

  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (text.compare(at, 4, "<!--") == 0) {
      const std::size_t end = text.find("-->", at + 4);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    if (at + 1 < text.size() && (text[at + 1] == '!' || text[at + 1] == '?')) {
      const std::size_t end = text.find('>', at);
      if (end == std::string_view::npos) break;
      at = end + 1;
      continue;
    }
    const std::optional<Tag> tag = TagAt(text, at);
    if (!tag) {
      ++at;
      continue;
    }
    const std::string name = LowerName(tag->name);
    at = tag->whole.to;
    if (tag->end) {
      closeNearest({name});
      continue;
    }
    if (IsVoidElement(name) || tag->selfClosing) continue;
    closeNearest(ClosedBy(name));
    if (open.size() >= maxDepth) return tag->whole.from;
    open.push_back(name);
  }
  return text.size();
}

}  // namespace check
