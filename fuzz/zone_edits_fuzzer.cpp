// The tag scanner and the in-place edits of hot zones take a seller's custom
// block: any bytes. Every tag's and attribute's range must lie inside the
// text and in order, and TagAt() at a tag's "<" must read the same tag; each
// byte of a decoded attribute value must come back, through RawOffset(), to
// itself or to the "&" of its reference, in order. An edit must name
// changes in order, change no byte outside the element it edits (checked
// against a plain splice of its own), and give a text whose scan finds the
// edited area with its new coords, the new area in the image's map, or one
// area fewer.
//
// Input: a 20-byte header (the edit, the area or image it targets, how many
// coordinates and six of them, three bytes of the link, whether a title is
// given), then the block.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/attribute_values.h"
#include "design/image_maps.h"
#include "design/tag_scanner.h"
#include "design/zone_edits.h"
#include "fuzz_check.h"

namespace {

using design::TextChange;

constexpr std::size_t kHeader = 20;

// Values longer than this are left out of the RawOffset() check, which
// takes time in the square of the value's length.
constexpr std::size_t kMappedValue = 64;

void CheckRawOffsets(std::string_view raw) {
  const std::string decoded = design::DecodeAttributeValue(raw);
  std::size_t previous = 0;
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    const std::size_t from = design::RawOffset(raw, at);
    FUZZ_CHECK(from >= previous && from < raw.size());
    FUZZ_CHECK(raw[from] == decoded[at] || raw[from] == '&');
    previous = from;
  }
  FUZZ_CHECK(design::RawOffset(raw, decoded.size()) == raw.size());
}

void CheckTags(std::string_view text) {
  std::size_t last = 0;
  for (const design::Tag &tag : design::ScanTags(text)) {
    const std::optional<design::Tag> alone = design::TagAt(text, tag.span.offset);
    FUZZ_CHECK(alone && alone->end == tag.end && alone->name == tag.name && alone->span.size == tag.span.size &&
               alone->selfClosing == tag.selfClosing && alone->complete == tag.complete &&
               alone->attributes.size() == tag.attributes.size() && alone->attributesEnd == tag.attributesEnd);
    FUZZ_CHECK(tag.span.offset >= last && tag.span.end() <= text.size());
    FUZZ_CHECK(text[tag.span.offset] == '<');
    FUZZ_CHECK(!tag.complete || text[tag.span.end() - 1] == '>');
    FUZZ_CHECK(tag.nameSpan.offset > tag.span.offset && tag.nameSpan.end() <= tag.span.end());
    std::size_t previous = tag.nameSpan.end();
    for (const design::Attribute &attribute : tag.attributes) {
      FUZZ_CHECK(attribute.span.offset >= previous && attribute.span.end() <= tag.span.end());
      FUZZ_CHECK(attribute.nameSpan.offset == attribute.span.offset && attribute.nameSpan.size > 0);
      FUZZ_CHECK(attribute.valueSpan.offset >= attribute.nameSpan.end() &&
                 attribute.valueSpan.end() <= attribute.span.end());
      if (attribute.valueSpan.size <= kMappedValue) {
        CheckRawOffsets(text.substr(attribute.valueSpan.offset, attribute.valueSpan.size));
      }
      previous = attribute.span.end();
    }
    FUZZ_CHECK(tag.attributesEnd == previous);
    last = tag.span.end();
  }
}

// The changes in order and inside the text, and the text they give by a
// splice of their own, which must be what ApplyChanges() gives.
std::string Applied(std::string_view text, const std::vector<TextChange> &changes) {
  std::size_t from = 0;
  std::string out;
  for (const TextChange &change : changes) {
    FUZZ_CHECK(change.offset >= from && change.offset + change.removed <= text.size());
    out += std::string(text.substr(from, change.offset - from)) + change.inserted;
    from = change.offset + change.removed;
  }
  out += std::string(text.substr(from));
  FUZZ_CHECK(out == design::ApplyChanges(text, changes));
  return out;
}

bool Within(const TextChange &change, const design::Span &span) {
  return change.offset >= span.offset && change.offset + change.removed <= span.end();
}

std::vector<double> Doubles(const std::vector<int> &numbers) { return {numbers.begin(), numbers.end()}; }

void SetCoords(std::string_view block, const design::ImageMaps &maps, const design::Area &area,
               const std::vector<int> &coords) {
  const std::vector<TextChange> changes = design::SetAreaCoords(area, coords);
  if (!area.tag.complete) {
    FUZZ_CHECK(changes.empty());
    return;
  }
  for (const TextChange &change : changes) {
    // Inside the tag, before its ">".
    FUZZ_CHECK(Within(change, area.tag.span) && change.offset < area.tag.span.end());
  }
  const design::ImageMaps after = design::FindImageMaps(Applied(block, changes));
  FUZZ_CHECK(after.areas.size() == maps.areas.size());
  FUZZ_CHECK(after.areas[area.index].zone.coords == Doubles(coords));
}

void Remove(std::string_view block, const design::ImageMaps &maps, const design::Area &area) {
  const std::vector<TextChange> changes = design::RemoveArea(block, area);
  if (!area.tag.complete) {
    FUZZ_CHECK(changes.empty());
    return;
  }
  FUZZ_CHECK(changes.size() == 1);
  const TextChange &change = changes[0];
  // The tag and around it only spaces, tabs and line breaks.
  FUZZ_CHECK(change.offset <= area.tag.span.offset && change.offset + change.removed >= area.tag.span.end());
  for (std::size_t i = change.offset; i < change.offset + change.removed; ++i) {
    if (i < area.tag.span.offset || i >= area.tag.span.end()) {
      FUZZ_CHECK(std::string_view(" \t\r\n").find(block[i]) != std::string_view::npos);
    }
  }
  FUZZ_CHECK(change.inserted.empty() || change.inserted == " ");
  FUZZ_CHECK(design::FindImageMaps(Applied(block, changes)).areas.size() == maps.areas.size() - 1);
}

void Add(std::string_view block, const design::ImageMaps &maps, const design::Image &image,
         const design::NewArea &area) {
  const std::optional<design::AddedArea> added = design::AddArea(block, maps, image, area);
  if (!added) {
    FUZZ_CHECK(!image.tag.complete || image.map);
    return;
  }
  for (const TextChange &change : added->changes) {
    // Only insertions, but for a usemap value inside the image's tag.
    FUZZ_CHECK(change.removed == 0 || Within(change, image.tag.span));
  }
  const std::string edited = Applied(block, added->changes);
  const design::ImageMaps after = design::FindImageMaps(edited);
  FUZZ_CHECK(after.areas.size() == maps.areas.size() + 1);
  FUZZ_CHECK(after.images.size() == maps.images.size());
  const design::Area &made = after.areas.at(added->index);
  FUZZ_CHECK(made.zone.coords == Doubles(area.coords));
  FUZZ_CHECK(made.href == area.href);
  FUZZ_CHECK(made.map && made.map == after.images[image.index].map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::string_view block(reinterpret_cast<const char *>(data) + kHeader, size - kHeader);
  CheckTags(block);
  const design::ImageMaps maps = design::FindImageMaps(block);
  for (std::size_t i = 0; i < maps.areas.size(); ++i) {
    FUZZ_CHECK(maps.areas[i].index == i);
  }

  const std::size_t target = data[1] | (data[2] << 8);
  std::vector<int> coords;
  for (std::size_t i = 0; i < data[3] % 7u; ++i) {
    std::int16_t number;
    std::memcpy(&number, data + 4 + 2 * i, sizeof number);
    coords.push_back(number);
  }
  switch (data[0] % 3) {
    case 0:
      if (!maps.areas.empty()) SetCoords(block, maps, maps.areas[target % maps.areas.size()], coords);
      break;
    case 1:
      if (!maps.areas.empty()) Remove(block, maps, maps.areas[target % maps.areas.size()]);
      break;
    default:
      if (!maps.images.empty()) {
        design::NewArea area;
        area.coords = coords;
        area.href = std::string(reinterpret_cast<const char *>(data) + 16, 3) + "?a=1&b=\"2\"<";
        area.title = data[19] & 1 ? "标题 & \"x\"" : "";
        Add(block, maps, maps.images[target % maps.images.size()], area);
      }
  }
  return 0;
}
