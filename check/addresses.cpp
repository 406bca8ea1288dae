#include "check/addresses.h"

#include <string>

#include "design/attribute_values.h"

namespace check {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The address as a browser resolves it: trimmed, without tabs and breaks.
std::string Cleaned(std::string_view address) {
  std::size_t from = 0;
  std::size_t to = address.size();
  while (from < to && IsBlank(address[from])) ++from;
  while (to > from && IsBlank(address[to - 1])) --to;
  std::string cleaned;
  cleaned.reserve(to - from);
  for (std::size_t at = from; at < to; ++at) {
    if (address[at] != '\t' && address[at] != '\n' && address[at] != '\r') cleaned += address[at];
  }
  return cleaned;
}

}  // namespace

AddressKind ClassifyAddress(std::string_view address) {
  const std::string cleaned = Cleaned(address);
  if (cleaned.empty()) return AddressKind::Web;
  const char first = cleaned[0];
  // "C:" is a drive, not a scheme of one letter.
  if (IsLetter(first) && cleaned.size() >= 2 && cleaned[1] == ':') return AddressKind::Local;
  if (first == '\\') return AddressKind::Local;
  if (first == '/' || first == '#' || first == '?') return AddressKind::Web;
  std::size_t end = 0;
  while (end < cleaned.size() && IsSchemeCharacter(cleaned[end])) ++end;
  if (!IsLetter(first) || end == cleaned.size() || cleaned[end] != ':') return AddressKind::Local;
  const std::string_view scheme(cleaned.data(), end);
  if (design::SameName(scheme, "file")) return AddressKind::Local;
  if (design::SameName(scheme, "http")) return AddressKind::Insecure;
  if (design::SameName(scheme, "javascript")) return AddressKind::Script;
  return AddressKind::Web;
}

std::vector<design::Span> StyleUrls(std::string_view style) {
  std::vector<design::Span> urls;
  std::size_t at = 0;
  while (at + 4 <= style.size()) {
    if (!(design::SameName(style.substr(at, 3), "url") && style[at + 3] == '(')) {
      ++at;
      continue;
    }
    std::size_t from = at + 4;
    while (from < style.size() && IsBlank(style[from])) ++from;
    std::size_t to;
    if (from < style.size() && (style[from] == '"' || style[from] == '\'')) {
      const char quote = style[from++];
      to = style.find(quote, from);
      if (to == std::string_view::npos) to = style.size();
      at = to + 1;
    } else {
      to = style.find(')', from);
      if (to == std::string_view::npos) to = style.size();
      at = to;
      while (to > from && IsBlank(style[to - 1])) --to;
    }
    urls.push_back({from, to - from});
  }
  return urls;
}

std::vector<TagAddress> TagAddresses(std::string_view text, const design::Tag &tag) {
  std::vector<TagAddress> addresses;
  const auto written = [&](const design::Attribute &attribute) {
    return text.substr(attribute.valueSpan.offset, attribute.valueSpan.size);
  };
  const auto add = [&](const design::Attribute *attribute, bool image) {
    if (attribute) addresses.push_back({attribute->valueSpan, design::DecodeAttributeValue(written(*attribute)), image});
  };
  const std::string &name = tag.name;
  if (name == "img") add(design::FindAttribute(tag, "src"), true);
  if (name == "input") {
    const design::Attribute *type = design::FindAttribute(tag, "type");
    if (type && design::SameName(design::DecodeAttributeValue(written(*type)), "image")) {
      add(design::FindAttribute(tag, "src"), true);
    }
  }
  if (name == "a" || name == "area") add(design::FindAttribute(tag, "href"), false);
  add(design::FindAttribute(tag, "background"), true);
  if (const design::Attribute *style = design::FindAttribute(tag, "style")) {
    // The addresses are found in the style as the browser reads it, and
    // placed on the bytes written.
    const std::string_view raw = written(*style);
    const std::string decoded = design::DecodeAttributeValue(raw);
    for (const design::Span url : StyleUrls(decoded)) {
      const std::size_t from = design::RawOffset(raw, url.offset);
      const std::size_t to = design::RawOffset(raw, url.end());
      addresses.push_back({{style->valueSpan.offset + from, to - from}, decoded.substr(url.offset, url.size), true, true});
    }
  }
  return addresses;
}

}  // namespace check
