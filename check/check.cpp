/*
 * Runs the design's checks and returns their findings in one list ordered by position. The custom
 * block is turned into text, then a tree, then elements, and each check takes the stage it needs
 * and adds to the same vector. The settings' fields are checked last, without the tree.
 */
#include "check/check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/block_elements.h"
#include "check/block_tree.h"
#include "check/memo_text.h"
#include "check/rules.h"

namespace check {

// More than CodeCount rows fail to compile, but fewer do compile, leaving default values at the
// end.
const Code Codes[CodeCount] = {
    {"unclosed-element", Severity::Error},     {"stray-end-tag", Severity::Error},
    {"map-missing", Severity::Error},          {"area-coords", Severity::Error},
    {"local-file", Severity::Error},           {"template-code", Severity::Error},
    {"missing-scheme", Severity::Error},       {"site-path", Severity::Error},
    {"plugin", Severity::Error},
    {"insecure-image", Severity::Warning},     {"insecure-form", Severity::Warning},
    {"javascript-link", Severity::Warning},    {"may-be-removed", Severity::Warning},
    {"page-wide-style", Severity::Warning},    {"wider-than-block", Severity::Warning},
    {"area-outside-image", Severity::Warning}, {"area-no-href", Severity::Warning},
    {"map-unused", Severity::Note},            {"bad-number", Severity::Error},
    {"box-outside-block", Severity::Warning},  {"box-over-zone", Severity::Warning},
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
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "error";
}

std::vector<Problem> CheckDesign(const markup::TSearchBoxSettings &settings, const std::vector<ImagePlace> &layout) {
  std::vector<Problem> problems;
  {
    const MemoText memo(settings.mmozidingyi);
    const BlockTree tree(memo.text());
    CheckStructure(memo, tree, problems);
    const BlockElements elements(memo, tree);
    CheckElements(memo, elements, problems);
    CheckPage(memo, elements, settings, problems);
    CheckImageMaps(memo, elements, settings, layout, problems);
  }
  // Needs only the settings, so the parsed block is already freed here.
  CheckFields(settings, problems);
  // Stable, so problems at one position keep the order the checks ran in; 3:5, 2:9, 3:1 becomes
  // 2:9, 3:1, 3:5.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return problems;
}

}  // namespace check
