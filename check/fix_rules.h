#ifndef CHECK_FIX_RULES_H_
#define CHECK_FIX_RULES_H_

// Internal to the fixes: what they share, and the fixes of each code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/fixes.h"
#include "design/tag_scanner.h"

namespace check {

// StartTags()
//
// The start tags of `block`, read by the design library's scanner.
std::vector<design::Tag> StartTags(std::string_view block);

// WriteValue()
//
// The changes that make `value` (as the browser is to read it) the value
// of `attribute`: only its value's bytes, escaped for its quotes;
// an unquoted value that would not stay one gets double quotes, and an
// attribute without a value gets ="…".
//
// Example: for <a title=x>, WriteValue(title, "a b") replaces x by
// "a b" in double quotes.
std::vector<design::TextChange> WriteValue(const design::Attribute &attribute, std::string_view value);

// InAttribute()
//
// `text` made safe inside an attribute value quoted with `quote` ('"',
// '\'' or 0 for none, where it must hold no blank or quote already).
std::string InAttribute(std::string_view text, char quote);

// SecureScheme()
//
// The change that makes the "http:" of an address written as `raw` (its
// bytes, character references undecoded) "https:", as a change of `raw`
// from `offset` on; nothing for an address that is not over http.
//
// Example: SecureScheme(" HTTP://a.jpg", 10) is {11, 5, "https:"}.
std::optional<design::TextChange> SecureScheme(std::string_view raw, std::size_t offset = 0);

// The field `name` of `settings`.
const std::string &FieldText(const markup::TSearchBoxSettings &settings, std::string_view name);

std::vector<Fix> MapMissingFixes(const markup::TSearchBoxSettings &settings, const Problem &problem);
std::vector<Fix> InsecureImageFixes(const markup::TSearchBoxSettings &settings, const Problem &problem);
std::vector<Fix> InsecureFormFixes(const markup::TSearchBoxSettings &settings);
std::vector<Fix> MissingSchemeFixes(const markup::TSearchBoxSettings &settings, const Problem &problem);
std::vector<Fix> BadNumberFixes(const markup::TSearchBoxSettings &settings, const Problem &problem);

}  // namespace check

#endif  // CHECK_FIX_RULES_H_
