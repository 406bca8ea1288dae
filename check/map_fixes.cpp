#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/fix_rules.h"
#include "check/memo_text.h"
#include "check/rules.h"
#include "design/attribute_values.h"
#include "design/image_maps.h"

namespace check {

namespace {

// The edits between two names, letters compared without case.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = design::SameName(a.substr(i - 1, 1), b.substr(j - 1, 1));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Close enough to be a slip of the keyboard or of a slicing tool's
// numbering: a letter or so apart, a few more in a long name.
bool IsClose(std::string_view wanted, std::string_view name) {
  return Distance(wanted, name) <= 1 + std::max(wanted.size(), name.size()) / 4;
}

struct Candidate {
  const design::Attribute *named;  // its name attribute, or its id where it has no name
  std::string name;
};

// The one map no image uses whose name is closest to `wanted`, if it is
// close and no other is as close.
std::optional<Candidate> CloseMap(const design::ImageMaps &maps, std::string_view wanted) {
  std::vector<bool> used(maps.maps.size());
  for (const design::Image &image : maps.images) {
    if (image.map) used[*image.map] = true;
  }
  std::optional<Candidate> best;
  std::size_t bestDistance = 0;
  bool tie = false;
  for (std::size_t i = 0; i < maps.maps.size(); ++i) {
    const design::Map &map = maps.maps[i];
    const std::string &name = map.name.empty() ? map.id : map.name;
    if (used[i] || name.empty() || !IsClose(wanted, name)) continue;
    const std::size_t distance = Distance(wanted, name);
    if (best && distance == bestDistance) tie = true;
    if (!best || distance < bestDistance) {
      best = Candidate{design::FindAttribute(map.tag, map.name.empty() ? "id" : "name"), name};
      bestDistance = distance;
      tie = false;
    }
  }
  return tie ? std::nullopt : best;
}

}  // namespace

std::vector<Fix> MapMissingFixes(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  const std::string &block = settings.mmozidingyi;
  const std::size_t at = OffsetIn(block, {problem.line, problem.column});
  const std::vector<design::Tag> tags = StartTags(block);
  const design::Attribute *usemap = nullptr;
  for (const design::Tag &tag : tags) {
    const design::Attribute *attribute = design::FindAttribute(tag, "usemap");
    if (attribute && attribute->valueSpan.offset == at) usemap = attribute;
  }
  if (!usemap) return {};
  const std::string value =
      design::DecodeAttributeValue(std::string_view(block).substr(usemap->valueSpan.offset, usemap->valueSpan.size));
  const std::optional<std::string_view> hashName = design::HashName(value);
  // Without its "#" a usemap names nothing, but says what it meant.
  const std::string wanted(hashName ? *hashName : std::string_view(value).substr(value.rfind('#') == 0 ? 1 : 0));
  const design::ImageMaps maps = design::FindImageMaps(block);
  // A usemap that names a map now has nothing to mend.
  for (const design::Map &map : maps.maps) {
    if (hashName && (map.name == *hashName || map.id == *hashName)) return {};
  }
  const std::optional<Candidate> close = CloseMap(maps, wanted);
  if (!close || !close->named) return {};

  std::vector<Fix> fixes;
  fixes.push_back({"把 usemap 改成“#" + ShownText(close->name, 40) + "”",
                   {{"mmozidingyi", WriteValue(*usemap, "#" + close->name)}},
                   false});
  if (hashName) {
    fixes.push_back({"把 <map> 的 " + close->named->name + " 改成“" + ShownText(wanted, 40) + "”",
                     {{"mmozidingyi", WriteValue(*close->named, wanted)}},
                     false});
  }
  return fixes;
}

std::optional<Fix> LinkArea(const markup::TSearchBoxSettings &settings, const Problem &problem, std::string_view href,
                            std::string_view title, std::size_t *area) {
  const std::string &block = settings.mmozidingyi;
  const std::size_t at = OffsetIn(block, {problem.line, problem.column});
  const design::ImageMaps maps = design::FindImageMaps(block);
  for (const design::Area &found : maps.areas) {
    const design::Tag &tag = found.tag;
    if (tag.span.offset != at || design::FindAttribute(tag, "href") || design::FindAttribute(tag, "nohref")) continue;
    std::string added = " href=\"" + design::EscapeAttributeValue(href) + "\"";
    if (!design::FindAttribute(tag, "target")) added += " target=\"_blank\"";
    if (!title.empty() && !design::FindAttribute(tag, "title")) {
      added += " title=\"" + design::EscapeAttributeValue(title) + "\"";
    }
    if (area) *area = found.index;
    return Fix{"给热区加上链接", {{"mmozidingyi", {{tag.attributesEnd, 0, added}}}}, false};
  }
  return std::nullopt;
}

}  // namespace check
