#include "check/style_text.h"

#include <cstdlib>

namespace check {

namespace {


bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && design::IsHtmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && design::IsHtmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The text with its comments turned into spaces, so that offsets stay; the
// "<!--" and "-->" a style sheet may stand between are passed over too.
std::string WithoutComments(std::string_view text) {
  std::string out(text);
  for (const std::string_view mark : {std::string_view("<!--"), std::string_view("-->")}) {
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at)) {
      out.replace(at, mark.size(), mark.size(), ' ');
    }
  }
  for (std::size_t at = out.find("/*"); at != std::string::npos; at = out.find("/*", at)) {
    const std::size_t end = out.find("*/", at + 2);
    const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
    for (std::size_t i = at; i < stop; ++i) out[i] = ' ';
    at = stop;
  }
  return out;
}

// The end of the block whose "{" is at `open`: after its matching "}", or
// the text's end.
std::size_t BlockEnd(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && --depth == 0) return at + 1;
  }
  return text.size();
}

void ReadRules(std::string_view sheet, std::size_t from, std::size_t to, std::vector<StyleRule> &rules) {
  std::size_t at = from;
  while (at < to) {
    while (at < to && (design::IsHtmlSpace(sheet[at]) || sheet[at] == ';' || sheet[at] == '}')) ++at;
    if (at >= to) break;
    const std::size_t open = sheet.find('{', at);
    if (sheet[at] == '@') {
      const std::size_t semicolon = sheet.find(';', at);
      if (open == std::string_view::npos || open >= to || (semicolon != std::string_view::npos && semicolon < open)) {
        at = semicolon == std::string_view::npos ? to : semicolon + 1;
        continue;
      }
      const std::size_t end = std::min(BlockEnd(sheet, open), to);
      std::size_t nameEnd = at + 1;
      while (nameEnd < open && IsNameCharacter(sheet[nameEnd])) ++nameEnd;
      const std::string_view name = sheet.substr(at + 1, nameEnd - at - 1);
      if (design::SameName(name, "media") || design::SameName(name, "supports")) {
        ReadRules(sheet, open + 1, end > open + 1 ? end - 1 : end, rules);
      }
      at = end;
      continue;
    }
    if (open == std::string_view::npos || open >= to) break;
    const std::size_t end = std::min(BlockEnd(sheet, open), to);
    StyleRule rule;
    for (std::size_t start = at; start < open;) {
      const std::size_t comma = std::min(sheet.find(',', start), open);
      std::size_t first = start;
      while (first < comma && design::IsHtmlSpace(sheet[first])) ++first;
      std::size_t last = comma;
      while (last > first && design::IsHtmlSpace(sheet[last - 1])) --last;
      if (last > first) rule.selectors.push_back({first, last - first});
      start = comma + 1;
    }
    rule.block = {open + 1, (end > open + 1 ? end - 1 : end) - open - 1};
    rules.push_back(std::move(rule));
    at = end;
  }
}

}  // namespace

std::vector<Declaration> Declarations(std::string_view style) {
  const std::string text = WithoutComments(style);
  std::vector<Declaration> declarations;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string_view part(text.data() + at, end - at);
    const std::size_t colon = part.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view property = Trimmed(part.substr(0, colon));
      if (!property.empty()) declarations.push_back({design::LowerName(property), std::string(Trimmed(part.substr(colon + 1)))});
    }
    at = end + 1;
  }
  return declarations;
}

std::optional<std::string> LastValue(const std::vector<Declaration> &declarations, std::string_view property) {
  for (auto it = declarations.rbegin(); it != declarations.rend(); ++it) {
    if (it->property == property) return it->value;
  }
  return std::nullopt;
}

std::vector<StyleRule> StyleRules(std::string_view sheet) {
  const std::string text = WithoutComments(sheet);
  std::vector<StyleRule> rules;
  ReadRules(text, 0, text.size(), rules);
  return rules;
}

SelectorNames NamesOf(std::string_view selector) {
  SelectorNames names;
  int brackets = 0;
  for (std::size_t at = 0; at < selector.size(); ++at) {
    const char c = selector[at];
    if (c == '[') ++brackets;
    if (c == ']' && brackets > 0) --brackets;
    if (brackets > 0 || (c != '.' && c != '#')) continue;
    std::size_t end = at + 1;
    while (end < selector.size() && IsNameCharacter(selector[end])) ++end;
    if (end == at + 1) continue;
    (c == '.' ? names.classes : names.ids).emplace_back(selector.substr(at + 1, end - at - 1));
    at = end - 1;
  }
  return names;
}

std::optional<double> CssPixels(std::string_view value) {
  value = Trimmed(value);
  const std::size_t important = value.find('!');
  if (important != std::string_view::npos) value = Trimmed(value.substr(0, important));
  std::size_t digits = 0;
  while (digits < value.size() && ((value[digits] >= '0' && value[digits] <= '9') || value[digits] == '.')) ++digits;
  if (digits == 0 || digits > 12) return std::nullopt;
  const double number = std::strtod(std::string(value.substr(0, digits)).c_str(), nullptr);
  const std::string_view unit = value.substr(digits);
  if (design::SameName(unit, "px") || (unit.empty() && number == 0)) return number;
  return std::nullopt;
}

}  // namespace check
