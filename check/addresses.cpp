#include "check/addresses.h"

#include <algorithm>
#include <string>
#include <utility>

#include "design/attribute_values.h"

namespace check {

namespace {


bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The address as a browser resolves it: trimmed, without tabs and breaks.
std::string Cleaned(std::string_view address) {
  std::size_t from = 0;
  std::size_t to = address.size();
  while (from < to && design::IsHtmlSpace(address[from])) ++from;
  while (to > from && design::IsHtmlSpace(address[to - 1])) --to;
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
  if (first == '/') return cleaned.size() > 1 && cleaned[1] == '/' ? AddressKind::Web : AddressKind::SitePath;
  if (first == '#' || first == '?') return AddressKind::Web;
  std::size_t end = 0;
  while (end < cleaned.size() && IsSchemeCharacter(cleaned[end])) ++end;
  if (!IsLetter(first) || end == cleaned.size() || cleaned[end] != ':') return AddressKind::Local;
  const std::string_view scheme(cleaned.data(), end);
  if (design::SameName(scheme, "file")) return AddressKind::Local;
  if (design::SameName(scheme, "http")) return AddressKind::Insecure;
  if (design::SameName(scheme, "javascript")) return AddressKind::Script;
  return AddressKind::Web;
}

std::optional<design::Span> TemplateCode(std::string_view address) {
  static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
      {"{$", "}"}, {"{{", "}}"}, {"${", "}"}, {"{:", "}"}, {"<?", "?>"}, {"<%", "%>"}};
  std::optional<design::Span> first;
  const auto found = [&](std::size_t at, std::size_t end) {
    if (!first || at < first->offset) first = design::Span{at, end - at};
  };
  for (const auto &[open, close] : kMarks) {
    const std::size_t at = address.find(open);
    if (at == std::string_view::npos) continue;
    const std::size_t end = address.find(close, at + open.size());
    found(at, end == std::string_view::npos ? address.size() : end + close.size());
  }
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto isName = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
  for (std::size_t at = 0; at + 1 < address.size(); ++at) {
    // A constant of a template ("{IMG_PATH}"), and a server's tag
    // ("<c:url …/>"): no address holds either.
    if (address[at] == '{' && isLetter(address[at + 1])) {
      std::size_t end = at + 1;
      while (end < address.size() && isName(address[end])) ++end;
      if (end < address.size() && address[end] == '}') found(at, end + 1);
    }
    if (address[at] == '<' && isLetter(address[at + 1])) {
      const std::size_t end = address.find('>', at);
      found(at, end == std::string_view::npos ? address.size() : end + 1);
    }
  }
  return first;
}

std::optional<std::string> HostWithoutScheme(std::string_view address) {
  const std::string cleaned = Cleaned(address);
  const std::size_t end = cleaned.find_first_of("/?#\\");
  std::string host = cleaned.substr(0, end);
  const std::size_t colon = host.find(':');
  if (colon != std::string::npos) host.resize(colon);
  for (char &c : host) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::vector<std::string_view> labels;
  for (std::size_t from = 0; from <= host.size();) {
    const std::size_t dot = std::min(host.find('.', from), host.size());
    labels.emplace_back(std::string_view(host).substr(from, dot - from));
    from = dot + 1;
  }
  if (labels.size() < 2) return std::nullopt;
  for (std::string_view label : labels) {
    if (label.empty()) return std::nullopt;
    for (char c : label) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return std::nullopt;
    }
  }
  if (labels.front() == "www") return host;
  // The top-level domains shop links use, none of them a file's extension.
  static constexpr std::string_view kDomains[] = {"com", "cn", "net", "org", "cc", "hk", "tw", "tv", "me",  "io",
                                                  "co",  "jp", "uk",  "de",  "info", "biz", "top", "vip", "xyz", "shop"};
  const std::string_view last = labels.back();
  if (std::find(std::begin(kDomains), std::end(kDomains), last) == std::end(kDomains)) return std::nullopt;
  return host;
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
    while (from < style.size() && design::IsHtmlSpace(style[from])) ++from;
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
      while (to > from && design::IsHtmlSpace(style[to - 1])) --to;
    }
    urls.push_back({from, to - from});
  }
  return urls;
}

std::vector<TagAddress> TagAddresses(std::string_view text, const design::Tag &tag) {
  using Use = AddressUse;
  std::vector<TagAddress> addresses;
  const auto written = [&](const design::Attribute &attribute) {
    return text.substr(attribute.valueSpan.offset, attribute.valueSpan.size);
  };
  const auto value = [&](const char *name) -> std::string {
    const design::Attribute *found = design::FindAttribute(tag, name);
    return found ? design::LowerName(design::DecodeAttributeValue(written(*found))) : std::string();
  };
  const auto add = [&](const char *name, Use use) {
    if (const design::Attribute *attribute = design::FindAttribute(tag, name)) {
      addresses.push_back({attribute->valueSpan, design::DecodeAttributeValue(written(*attribute)), use});
    }
  };
  const std::string &name = tag.name;
  if (name == "img") add("src", Use::Image);
  if (name == "input" && value("type") == "image") add("src", Use::Image);
  if (name == "a" || name == "area") add("href", Use::Link);
  if (name == "link") {
    const std::string rel = value("rel");
    add("href", rel.find("stylesheet") != std::string::npos ? Use::StyleSheet
                : rel.find("icon") != std::string::npos     ? Use::Image
                                                            : Use::Link);
  }
  if (name == "form") add("action", Use::Form);
  if (name == "embed") add("src", Use::Embedded);
  if (name == "object") add("data", Use::Embedded);
  if (name == "iframe") add("src", Use::Embedded);
  if (name == "video" || name == "audio" || name == "source") add("src", Use::Media);
  if (name == "video") add("poster", Use::Image);
  add("background", Use::Image);
  if (const design::Attribute *style = design::FindAttribute(tag, "style")) {
    // The addresses are found in the style as the browser reads it, and
    // placed on the bytes written.
    const std::string_view raw = written(*style);
    const std::string decoded = design::DecodeAttributeValue(raw);
    for (const design::Span url : StyleUrls(decoded)) {
      const std::size_t from = design::RawOffset(raw, url.offset);
      const std::size_t to = design::RawOffset(raw, url.end());
      addresses.push_back({{style->valueSpan.offset + from, to - from}, decoded.substr(url.offset, url.size),
                           Use::Image, true});
    }
  }
  return addresses;
}

}  // namespace check
