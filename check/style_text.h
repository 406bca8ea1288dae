#ifndef CHECK_STYLE_TEXT_H_
#define CHECK_STYLE_TEXT_H_

// Internal to the check: style attributes and style sheets, read as far as
// the rules need them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/tag_scanner.h"

namespace check {

// Declaration, Declarations(), LastValue()
//
// The declarations of a style attribute or of a rule's block, in the order
// written, comments left out: the property in lower case, its value trimmed
// (an "!important" kept). LastValue() gives the value that counts, the last
// one written, or nullopt.
//
// Example: Declarations("Width: 100px; color:red") gives {"width", "100px"}
// and {"color", "red"}.
struct Declaration {
  std::string property;
  std::string value;
};
std::vector<Declaration> Declarations(std::string_view style);
std::optional<std::string> LastValue(const std::vector<Declaration> &declarations, std::string_view property);

// StyleRule, StyleRules()
//
// The style rules of a style sheet, as spans of it: each selector of the
// rule's list, trimmed, and the block of declarations between the braces.
// The rules inside @media and @supports count; other at-rules (@import,
// @font-face, @keyframes, @page…) style nothing on the page and are passed
// over; comments are skipped.
//
// Example: StyleRules("body{margin:0} @media screen{ .a b, td {color:red} }")
// gives "body" with "margin:0", then ".a b" and "td" with "color:red".
struct StyleRule {
  std::vector<design::Span> selectors;
  design::Span block;
};
std::vector<StyleRule> StyleRules(std::string_view sheet);

// SelectorNames()
//
// The classes and ids a selector names (".a", "#b"), in the order written,
// without their dots and hashes.
//
// Example: SelectorNames("div.a > #b:hover") gives classes {"a"}, ids {"b"}.
struct SelectorNames {
  std::vector<std::string> classes;
  std::vector<std::string> ids;
};
SelectorNames NamesOf(std::string_view selector);

// CssPixels()
//
// A length in pixels as CSS reads it: a number and "px", or 0; a number
// without a unit, a percentage or another unit gives nullopt.
//
// Example: CssPixels(" 1000px") == 1000, CssPixels("100%") is nullopt.
std::optional<double> CssPixels(std::string_view value);

}  // namespace check

#endif  // CHECK_STYLE_TEXT_H_
