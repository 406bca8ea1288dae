#include "design/zone_edits.h"

#include <string>

#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace design {

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSpace(char c) { return IsBlank(c) || IsBreak(c) || c == '\f'; }

std::size_t LineStart(std::string_view text, std::size_t offset) {
  while (offset > 0 && !IsBreak(text[offset - 1])) --offset;
  return offset;
}

// The spaces and tabs that start the line holding `offset`.
std::string_view IndentOf(std::string_view text, std::size_t offset) {
  const std::size_t start = LineStart(text, offset);
  std::size_t end = start;
  while (end < text.size() && IsBlank(text[end])) ++end;
  return text.substr(start, end - start);
}

// Whether only spaces and tabs precede `offset` on its line.
bool StartsLine(std::string_view text, std::size_t offset) {
  return IndentOf(text, offset).size() == offset - LineStart(text, offset);
}

std::string LineEnd(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return text.compare(at, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

std::string IndentStep(std::string_view text) {
  std::size_t fewest = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    while (end < text.size() && IsBlank(text[end])) ++end;
    if (end > start && end < text.size() && !IsBreak(text[end])) {
      if (text[start] == '\t' && fewest == 0) return "\t";
      std::size_t spaces = 0;
      while (text[start + spaces] == ' ') ++spaces;
      if (spaces > 0 && (fewest == 0 || spaces < fewest)) fewest = spaces;
    }
    const std::size_t lineEnd = text.find_first_of("\r\n", end);
    if (lineEnd == std::string_view::npos) break;
    start = lineEnd + 1;
  }
  return std::string(fewest, ' ');
}

std::string AreaMarkup(const NewArea &area) {
  std::string markup = "<area shape=\"rect\" coords=\"" + FormatCoords(area.coords) + "\" href=\"" +
                       EscapeAttributeValue(area.href) + "\" target=\"_blank\"";
  if (!area.title.empty()) markup += " title=\"" + EscapeAttributeValue(area.title) + "\"";
  return markup + ">";
}

// Adds `name`="`value`" (value written as it is) to `tag`.
TextChange AddAttribute(const Tag &tag, std::string_view name, std::string_view value) {
  const std::string attribute = std::string(name) + "=\"" + std::string(value) + "\"";
  if (!tag.attributes.empty()) {
    // A last "name=" before ">" would take what follows as its value: the
    // new attribute goes before it instead.
    const Attribute &last = tag.attributes.back();
    if (last.hasValue && last.quote == 0 && last.valueSpan.size == 0) {
      return {last.nameSpan.offset, 0, attribute + " "};
    }
  }
  return {tag.attributesEnd, 0, " " + attribute};
}

// Gives `attribute` of a complete tag the value `value`, which needs no
// quotes when not empty.
TextChange SetValue(const Attribute &attribute, std::string_view value) {
  if (!attribute.hasValue) return {attribute.nameSpan.end(), 0, "=\"" + std::string(value) + "\""};
  // Left empty, an unquoted value would take what follows it.
  if (attribute.quote == 0 && value.empty()) return {attribute.valueSpan.offset, attribute.valueSpan.size, "\"\""};
  return {attribute.valueSpan.offset, attribute.valueSpan.size, std::string(value)};
}

std::size_t AreasBefore(const ImageMaps &maps, std::size_t offset) {
  std::size_t count = 0;
  for (const Area &area : maps.areas) {
    if (area.tag.span.offset < offset) ++count;
  }
  return count;
}

// The text after the first "#" of an image's usemap, empty when it names
// nothing.
std::string UsemapName(std::string_view block, const Image &image) {
  const Attribute *usemap = FindAttribute(image.tag, "usemap");
  if (!usemap) return {};
  const std::string value =
      DecodeAttributeValue(block.substr(usemap->valueSpan.offset, usemap->valueSpan.size));
  const std::size_t hash = value.find('#');
  return hash == std::string::npos ? std::string() : value.substr(hash + 1);
}

std::string UnusedMapName(std::string_view block, const ImageMaps &maps) {
  for (int number = 1;; ++number) {
    const std::string name = "map" + std::to_string(number);
    bool used = false;
    for (const Map &map : maps.maps) {
      used = used || SameName(map.name, name) || SameName(map.id, name);
    }
    for (const Image &image : maps.images) {
      used = used || SameName(UsemapName(block, image), name);
    }
    if (!used) return name;
  }
}

std::optional<AddedArea> AddToMap(std::string_view block, const ImageMaps &maps, const Map &map,
                                  const NewArea &area) {
  if (!map.endTag || !map.endTag->complete || !map.tag.complete) return std::nullopt;
  const std::string lineEnd = LineEnd(block);
  const std::string mapIndent(IndentOf(block, map.tag.span.offset));
  std::string indent = mapIndent + IndentStep(block);
  for (std::size_t index : map.areas) {
    const std::size_t at = maps.areas[index].tag.span.offset;
    if (StartsLine(block, at)) indent = IndentOf(block, at);
  }
  const std::size_t close = map.endTag->span.offset;
  AddedArea added;
  if (StartsLine(block, close)) {
    const std::size_t at = LineStart(block, close);
    added.changes.push_back({at, 0, indent + AreaMarkup(area) + lineEnd});
    added.index = AreasBefore(maps, at);
  } else {
    added.changes.push_back({close, 0, lineEnd + indent + AreaMarkup(area) + lineEnd + mapIndent});
    added.index = AreasBefore(maps, close);
  }
  return added;
}

std::optional<AddedArea> AddMap(std::string_view block, const ImageMaps &maps, const Image &image,
                                const NewArea &area) {
  AddedArea added;
  std::string name;
  const Attribute *usemap = FindAttribute(image.tag, "usemap");
  const std::string named = UsemapName(block, image);
  if (usemap && !named.empty()) {
    name = named;
  } else {
    name = UnusedMapName(block, maps);
    const std::string value = "#" + name;
    added.changes.push_back(usemap ? SetValue(*usemap, value) : AddAttribute(image.tag, "usemap", value));
  }
  const std::size_t at =
      image.linkEnd && image.linkEnd->complete ? image.linkEnd->span.end() : image.tag.span.end();
  const std::string open = "<map name=\"" + EscapeAttributeValue(name) + "\">";
  if (at < block.size() && IsSpace(block[at])) {
    const std::string lineEnd = LineEnd(block);
    const std::string indent(IndentOf(block, image.tag.span.offset));
    added.changes.push_back({at, 0, lineEnd + indent + open + lineEnd + indent + IndentStep(block) +
                                        AreaMarkup(area) + lineEnd + indent + "</map>"});
  } else {
    added.changes.push_back({at, 0, open + AreaMarkup(area) + "</map>"});
  }
  added.index = AreasBefore(maps, at);
  return added;
}

}  // namespace

std::string ApplyChanges(std::string_view text, const std::vector<TextChange> &changes) {
  std::string out;
  out.reserve(text.size() + 256);
  std::size_t from = 0;
  for (const TextChange &change : changes) {
    out.append(text, from, change.offset - from);
    out += change.inserted;
    from = change.offset + change.removed;
  }
  out.append(text, from, std::string_view::npos);
  return out;
}

std::size_t DocumentPosition(std::string_view text, std::size_t offset) {
  std::size_t position = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
    // A UTF-8 lead byte of four starts a character of two UTF-16 units;
    // continuation bytes add nothing.
    if ((c & 0xC0) != 0x80) position += c >= 0xF0 ? 2 : 1;
  }
  return position;
}

std::vector<TextChange> SetAreaCoords(const Area &area, const std::vector<int> &coords) {
  if (!area.tag.complete) return {};
  const std::string value = FormatCoords(coords);
  if (const Attribute *attribute = FindAttribute(area.tag, "coords")) return {SetValue(*attribute, value)};
  return {AddAttribute(area.tag, "coords", value)};
}

std::optional<AddedArea> AddArea(std::string_view block, const ImageMaps &maps, const Image &image,
                                 const NewArea &area) {
  if (!image.tag.complete) return std::nullopt;
  if (image.map) return AddToMap(block, maps, maps.maps[*image.map], area);
  return AddMap(block, maps, image, area);
}

std::vector<TextChange> RemoveArea(std::string_view block, const Area &area) {
  if (!area.tag.complete) return {};
  const Span tag = area.tag.span;
  std::size_t after = tag.end();
  while (after < block.size() && IsBlank(block[after])) ++after;
  if (StartsLine(block, tag.offset) && (after == block.size() || IsBreak(block[after]))) {
    std::size_t start = LineStart(block, tag.offset);
    std::size_t end = after;
    if (end < block.size()) {
      end += block.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    } else if (start > 0) {
      start -= start >= 2 && block.compare(start - 2, 2, "\r\n") == 0 ? 2 : 1;
    }
    return {{start, end - start, ""}};
  }
  if (tag.offset > 0 && block[tag.offset - 1] == '<') return {{tag.offset, tag.size, " "}};
  return {{tag.offset, tag.size, ""}};
}

}  // namespace design
