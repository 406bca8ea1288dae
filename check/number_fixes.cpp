#include <string>
#include <vector>

#include "check/fix_rules.h"
#include "check/rules.h"

namespace check {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<Fix> BadNumberFixes(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  const std::string &text = FieldText(settings, problem.field);
  std::size_t from = 0;
  while (from < text.size() && !IsDigit(text[from])) ++from;
  std::size_t to = from;
  while (to < text.size() && IsDigit(text[to])) ++to;
  std::size_t other = to;
  while (other < text.size() && !IsDigit(text[other])) ++other;
  // No digits, or two numbers ("1,000", "36.5"): which is meant is the
  // seller's to say.
  if (from == text.size() || other != text.size()) return {};
  if (from > 0 && (text[from - 1] == '-' || text[from - 1] == '+')) --from;
  const std::string number = text.substr(from, to - from);
  const std::string digits = number.substr(number[0] == '-' || number[0] == '+' ? 1 : 0);
  // Within the 32 bits the commands read.
  if (digits.size() > 10 || (digits.size() == 10 && digits > (number[0] == '-' ? "2147483648" : "2147483647"))) {
    return {};
  }
  std::vector<design::TextChange> changes;
  if (from > 0) changes.push_back({0, from, ""});
  if (to < text.size()) changes.push_back({to, text.size() - to, ""});
  if (changes.empty()) return {};
  const std::string caption(markup::FindSettingsField(problem.field)->caption);
  return {{"把" + caption + "“" + ShownText(text, 30) + "”改成“" + number + "”", {{problem.field, changes}}, false}};
}

}  // namespace check
