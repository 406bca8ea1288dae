#include "design/image_maps.h"

#include <cmath>
#include <string>

#include "design/attribute_values.h"

namespace design {

namespace {

std::string AttributeText(std::string_view block, const Tag &tag, std::string_view name) {
  const Attribute *attribute = FindAttribute(tag, name);
  if (!attribute) return {};
  return DecodeAttributeValue(block.substr(attribute->valueSpan.offset, attribute->valueSpan.size));
}

Area ReadArea(std::string_view block, const Tag &tag, std::size_t index) {
  Area area;
  area.index = index;
  area.tag = tag;
  area.zone.shape = ZoneShapeOf(AttributeText(block, tag, "shape"));
  const NumberList coords = ParseNumberList(AttributeText(block, tag, "coords"));
  area.zone.coords = coords.numbers;
  area.editable = tag.complete && coords.clean && IsEditableZone(area.zone);
  area.href = AttributeText(block, tag, "href");
  return area;
}

bool OnlySpaces(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

// The map `image`'s usemap names, by the HTML standard's hash-name rule.
std::optional<std::size_t> MapOf(std::string_view block, const Image &image, const std::vector<Map> &maps) {
  if (!FindAttribute(image.tag, "usemap")) return std::nullopt;
  const std::string usemap = AttributeText(block, image.tag, "usemap");
  const std::optional<std::string_view> name = HashName(usemap);
  if (!name) return std::nullopt;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (maps[i].name == *name || maps[i].id == *name) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> HashName(std::string_view usemap) {
  const std::size_t hash = usemap.find('#');
  if (hash == std::string_view::npos || hash + 1 == usemap.size()) return std::nullopt;
  return usemap.substr(hash + 1);
}

ImageMaps FindImageMaps(std::string_view block) {
  ImageMaps found;
  std::vector<std::size_t> openMaps;
  std::size_t templateDepth = 0;
  // The image whose next tag may be the </a> of a link holding only it.
  std::optional<std::size_t> lastImage;
  TagScanner scanner(block);
  Tag tag;
  while (scanner.next(tag)) {
    if (lastImage) {
      const Image &image = found.images[*lastImage];
      const std::size_t after = image.tag.span.end();
      if (tag.end && tag.name == "a" && OnlySpaces(block.substr(after, tag.span.offset - after))) {
        found.images[*lastImage].linkEnd = tag;
      }
      lastImage.reset();
    }
    if (tag.name == "template") {
      if (!tag.end) {
        ++templateDepth;
      } else if (templateDepth > 0) {
        --templateDepth;
      }
      continue;
    }
    if (templateDepth > 0) continue;
    if (tag.end) {
      if (tag.name == "map" && !openMaps.empty()) {
        found.maps[openMaps.back()].endTag = tag;
        openMaps.pop_back();
      }
    } else if (tag.name == "img" || tag.name == "image") {
      Image &image = found.images.emplace_back();
      image.index = found.images.size() - 1;
      image.tag = tag;
      lastImage = image.index;
    } else if (tag.name == "map") {
      Map &map = found.maps.emplace_back();
      map.tag = tag;
      map.name = AttributeText(block, tag, "name");
      map.id = AttributeText(block, tag, "id");
      openMaps.push_back(found.maps.size() - 1);
    } else if (tag.name == "area") {
      Area &area = found.areas.emplace_back(ReadArea(block, tag, found.areas.size()));
      if (!openMaps.empty()) {
        area.map = openMaps.back();
        found.maps[openMaps.back()].areas.push_back(area.index);
      }
    }
  }
  for (Image &image : found.images) {
    image.map = MapOf(block, image, found.maps);
  }
  return found;
}

const Area *FindArea(const ImageMaps &maps, std::size_t index, const std::vector<double> &shownCoords) {
  if (index >= maps.areas.size()) return nullptr;
  const Area &area = maps.areas[index];
  if (area.zone.coords.size() != shownCoords.size()) return nullptr;
  for (std::size_t i = 0; i < shownCoords.size(); ++i) {
    if (!(std::fabs(area.zone.coords[i] - shownCoords[i]) <= 0.001)) return nullptr;
  }
  return &area;
}

const Image *FindImage(const ImageMaps &maps, std::size_t index, std::size_t imageCount) {
  if (imageCount != maps.images.size() || index >= maps.images.size()) return nullptr;
  return &maps.images[index];
}

}  // namespace design
