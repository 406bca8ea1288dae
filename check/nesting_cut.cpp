#include "check/nesting_cut.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "design/tag_scanner.h"

namespace check {

namespace {

// The names an opening `name` closes when one of them is among the last few
// open, as paragraphs, list items and table parts close the one before.
const std::vector<std::string_view> &ClosedBy(std::string_view name) {
  static const std::vector<std::string_view> kNone;
  static const std::vector<std::string_view> kListItem{"li"};
  static const std::vector<std::string_view> kDefinition{"dt", "dd"};
  static const std::vector<std::string_view> kOption{"option"};
  static const std::vector<std::string_view> kRow{"tr", "td", "th"};
  static const std::vector<std::string_view> kCell{"td", "th"};
  static const std::vector<std::string_view> kParagraph{"p"};
  if (name == "li") return kListItem;
  if (name == "dt" || name == "dd") return kDefinition;
  if (name == "option") return kOption;
  if (name == "tr") return kRow;
  if (name == "td" || name == "th") return kCell;
  static constexpr std::string_view kClosesParagraph[] = {
      "address", "article", "aside", "blockquote", "div", "dl", "fieldset", "footer", "form", "h1",   "h2",
      "h3",      "h4",      "h5",    "h6",         "header", "hr", "menu", "nav",    "ol",   "p", "pre",
      "section", "table",   "ul"};
  if (std::find(std::begin(kClosesParagraph), std::end(kClosesParagraph), name) != std::end(kClosesParagraph)) {
    return kParagraph;
  }
  return kNone;
}

// How far back an end tag or an implied end looks for its element: an
// element further down stays open, which only overstates the depth.
constexpr std::size_t kLookBack = 64;

}  // namespace

std::size_t NestingCut(std::string_view text, std::size_t maxDepth) {
  std::vector<std::string> open;
  // Pops the nearest open element among `names`, with everything above it.
  const auto closeNearest = [&](const auto &names) {
    const std::size_t stop = open.size() > kLookBack ? open.size() - kLookBack : 0;
    for (std::size_t i = open.size(); i > stop; --i) {
      if (std::find(names.begin(), names.end(), open[i - 1]) != names.end()) {
        open.resize(i - 1);
        return;
      }
    }
  };

  design::Tag tag;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    // A comment taken to end at "-->" and a declaration at its first ">":
    // the parser ends neither sooner, so no tag it reads is passed over.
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
    if (!design::TagAt(text, at, tag)) {
      ++at;
      continue;
    }
    at = tag.span.end();
    if (tag.end) {
      closeNearest(std::array<std::string_view, 1>{tag.name});
      continue;
    }
    if (design::IsVoidElement(tag.name) || tag.selfClosing) continue;
    closeNearest(ClosedBy(tag.name));
    if (open.size() >= maxDepth) return tag.span.offset;
    open.push_back(tag.name);
  }
  return text.size();
}

}  // namespace check
