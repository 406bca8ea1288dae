#include "check/check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/block_elements.h"
#include "check/memo_text.h"
#include "check/nesting_cut.h"
#include "check/rules.h"
#include "check/tidy_document.h"

namespace check {

namespace {

// Deeper than any page needs, and well within a worker thread's stack for
// tidy, whose parser goes one call deeper for every open element.
constexpr std::size_t kMaxNesting = 1000;

// On the shop page more content follows the block, and a browser reopens
// inside it a formatting element, such as a link, that an end tag cut short.
// A character that can start no tag stands for it, so that tidy reopens
// them too and reports them left open.
constexpr std::string_view kFollowingContent = ".";

}  // namespace

const Code Codes[CodeCount] = {
    {"unclosed-element", Severity::Error},     {"stray-end-tag", Severity::Error},
    {"map-missing", Severity::Error},          {"area-coords", Severity::Error},
    {"local-file", Severity::Error},           {"insecure-image", Severity::Warning},
    {"insecure-form", Severity::Warning},      {"javascript-link", Severity::Warning},
    {"may-be-removed", Severity::Warning},     {"area-outside-image", Severity::Warning},
    {"area-no-href", Severity::Warning},       {"map-unused", Severity::Note},
    {"bad-number", Severity::Error},           {"box-outside-block", Severity::Warning},
};

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "error";
}

std::vector<Problem> CheckDesign(const markup::TSearchBoxSettings &settings) {
  std::vector<Problem> problems;
  {
    const MemoText memo(settings.mmozidingyi);
    const std::string parsed = memo.text() + std::string(kFollowingContent);
    const std::size_t nestingCut = NestingCut(memo.text(), kMaxNesting);
    const TidyDocument tidy(parsed, nestingCut < memo.text().size() ? nestingCut : parsed.size(), StructureReports);
    CheckStructure(memo, tidy, problems);
    const BlockElements elements(memo, tidy.root());
    CheckElements(memo, elements, problems);
    CheckImageMaps(memo, elements, problems);
  }
  CheckFields(settings, problems);
  std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return problems;
}

}  // namespace check
