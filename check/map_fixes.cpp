#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/fix_rules.h"
#include "check/memo_text.h"
#include "check/rules.h"
#include "design/attribute_values.h"
#include "design/image_maps.h"

namespace check {

namespace {

struct Candidate {
  const design::Attribute *named;  // its name attribute, or its id where it has no name
  std::string name;
  bool used = false;               // another image uses it
};

DeclaredSize SizeOf(std::string_view block, const design::Tag &image) {
  DeclaredSize size;
  const auto value = [&](const char *name) -> std::optional<std::string> {
    const design::Attribute *attribute = design::FindAttribute(image, name);
    if (!attribute) return std::nullopt;
    return design::DecodeAttributeValue(block.substr(attribute->valueSpan.offset, attribute->valueSpan.size));
  };
  size.width = value("width");
  size.height = value("height");
  return size;
}

// The map the check names for a usemap of `image` asking for `wanted`, as
// it finds it: the closest of the similar maps no image uses, else of those
// only images of its size use.
std::optional<Candidate> SimilarMap(std::string_view block, const design::ImageMaps &maps, const design::Tag &image,
                                    std::string_view wanted) {
  std::vector<bool> used(maps.maps.size());
  std::vector<bool> otherSize(maps.maps.size());
  for (const design::Image &user : maps.images) {
    if (!user.map) continue;
    used[*user.map] = true;
    if (SizesDiffer(SizeOf(block, user.tag), SizeOf(block, image))) otherSize[*user.map] = true;
  }
  std::optional<Candidate> best;
  std::pair<bool, std::size_t> bestRank;
  for (std::size_t i = 0; i < maps.maps.size(); ++i) {
    const design::Map &map = maps.maps[i];
    const design::Attribute *named = design::FindAttribute(map.tag, "name");
    if (!named) named = design::FindAttribute(map.tag, "id");
    const std::string &name = named == design::FindAttribute(map.tag, "name") ? map.name : map.id;
    const std::optional<std::size_t> closeness = !named || name.empty() ? std::nullopt : NameCloseness(wanted, name);
    if (!closeness || otherSize[i]) continue;
    const std::pair<bool, std::size_t> rank{used[i], *closeness};
    if (!best || rank < bestRank) {
      best = Candidate{named, name, used[i]};
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace

std::vector<Fix> MapMissingFixes(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  const std::string &block = settings.mmozidingyi;
  const std::size_t at = OffsetIn(block, {problem.line, problem.column});
  const std::vector<design::Tag> tags = StartTags(block);
  const design::Attribute *usemap = nullptr;
  const design::Tag *image = nullptr;
  for (const design::Tag &tag : tags) {
    const design::Attribute *attribute = design::FindAttribute(tag, "usemap");
    if (attribute && attribute->valueSpan.offset == at) {
      usemap = attribute;
      image = &tag;
    }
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
  const std::optional<Candidate> close = SimilarMap(block, maps, *image, wanted);
  if (!close || !close->named) return {};

  std::vector<Fix> fixes;
  fixes.push_back({"把 usemap 改成“#" + ShownText(close->name, 40) + "”",
                   {{"mmozidingyi", WriteValue(*usemap, "#" + close->name)}},
                   false});
  // A map another image uses keeps its name.
  if (hashName && !close->used) {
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
