#include "design/code_spans.h"

#include <algorithm>
#include <utility>

#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace design {

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// Where a reference at `text[amp]`, an "&", ends: one the design library
// decodes, or a name of letters and digits closed by ";", which browsers
// read from their full list of names; `amp` for none.
std::size_t ReferenceAt(std::string_view text, std::size_t amp) {
  const std::size_t decoded = ReferenceEnd(text, amp);
  if (decoded != amp) return decoded;
  std::size_t end = amp + 1;
  if (end >= text.size() || !IsAsciiAlpha(text[end])) return amp;
  while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
  return end < text.size() && text[end] == ';' ? end + 1 : amp;
}

// Appends the spans of what one reading finds, its offsets counted from
// `base` in the whole text.
class SpanWriter {
 public:
  SpanWriter(std::vector<CodeSpan> &spans, std::size_t base, std::string_view text)
      : spans(spans), base(base), text(text) {}

  void add(std::size_t from, std::size_t to, CodeKind kind, bool start = false) {
    if (to > from) {
      spans.push_back({static_cast<std::uint32_t>(base + from), static_cast<std::uint32_t>(to - from), kind, start});
    }
  }

  // The references in [from, to), each a span, the rest `kind` (or none
  // for text).
  void references(std::size_t from, std::size_t to, const CodeKind *kind = nullptr) {
    const std::string_view part = text.substr(0, to);
    std::size_t plain = from;
    for (std::size_t amp = part.find('&', from); amp != std::string_view::npos; amp = part.find('&', amp + 1)) {
      const std::size_t end = ReferenceAt(part, amp);
      if (end == amp) continue;
      if (kind) add(plain, amp, *kind);
      add(amp, end, CodeKind::Reference);
      plain = end;
      amp = end - 1;
    }
    if (kind) add(plain, to, *kind);
  }

  void tag(const Tag &tag, bool start) {
    static constexpr CodeKind kValue = CodeKind::AttributeValue;
    std::size_t at = tag.span.offset;
    for (const Attribute &attribute : tag.attributes) {
      add(at, attribute.nameSpan.offset, CodeKind::Tag, start);
      start = false;
      add(attribute.nameSpan.offset, attribute.nameSpan.end(), CodeKind::AttributeName);
      at = attribute.nameSpan.end();
      if (!attribute.hasValue) continue;
      const std::size_t value = attribute.valueSpan.offset - (attribute.quote ? 1 : 0);
      add(at, value, CodeKind::Tag);
      references(value, attribute.span.end(), &kValue);
      at = attribute.span.end();
    }
    add(at, tag.span.end(), CodeKind::Tag, start);
  }

 private:
  std::vector<CodeSpan> &spans;
  std::size_t base;
  std::string_view text;
};

}  // namespace

std::vector<CodeSpan> CodeSpans(std::string_view text) {
  CodeColoring coloring{std::string(text)};
  const CodeColoring::Range all = coloring.spans(0, text.size());
  return std::vector<CodeSpan>(all.begin, all.end);
}

CodeColoring::CodeColoring(std::string text) : code(std::move(text)) {}

void CodeColoring::replace(std::size_t offset, std::size_t removed, std::string_view inserted) {
  code.replace(offset, removed, inserted);
  if (offset > readTo) return;
  // What begins at the last start before the change reads as before up to
  // the change; from there on anything may read otherwise.
  auto restart = std::partition_point(known.begin(), known.end(), [&](const CodeSpan &s) { return s.offset < offset; });
  while (restart != known.begin() && !(restart - 1)->start) --restart;
  if (restart == known.begin()) {
    known.clear();
    readTo = 0;
    return;
  }
  --restart;
  readTo = restart->offset;
  known.erase(restart, known.end());
}

CodeColoring::Range CodeColoring::spans(std::size_t from, std::size_t to) {
  if (to > readTo && readTo < code.size()) readOn(to);
  const auto first = std::partition_point(known.begin(), known.end(), [&](const CodeSpan &s) { return s.end() <= from; });
  const auto last = std::partition_point(first, known.end(), [&](const CodeSpan &s) { return s.offset < to; });
  return {known.data() + (first - known.begin()), known.data() + (last - known.begin())};
}

void CodeColoring::readOn(std::size_t to) {
  const std::size_t base = readTo;
  const std::string_view rest = std::string_view(code).substr(base);
  SpanWriter out(known, base, rest);
  std::vector<Passed> passed;
  TagScanner scanner(rest, &passed);
  Tag tag;
  std::size_t textFrom = 0;
  // The end tag of raw text ends it only because it stands where it does:
  // a reading cannot start there.
  bool rawText = false;
  // Reading stops at the first tag or comment from `to` on, which a later
  // reading starts from.
  const auto stopsAt = [&](std::size_t unit) {
    if (unit == 0 || base + unit < to) return false;
    readTo = base + unit;
    return true;
  };
  while (true) {
    passed.clear();
    const bool more = scanner.next(tag);
    rawText = false;
    for (const Passed &item : passed) {
      out.references(textFrom, item.span.offset);
      rawText = item.kind != Passed::Kind::Markup;
      switch (item.kind) {
        case Passed::Kind::Markup:
          if (stopsAt(item.span.offset)) return;
          out.add(item.span.offset, item.span.end(), CodeKind::Comment, true);
          break;
        case Passed::Kind::EscapableRawText:
          out.references(item.span.offset, item.span.end());
          break;
        case Passed::Kind::RawText:
          break;
      }
      textFrom = item.span.end();
    }
    if (!more) {
      out.references(textFrom, rest.size());
      readTo = code.size();
      return;
    }
    out.references(textFrom, tag.span.offset);
    if (!rawText && stopsAt(tag.span.offset)) return;
    out.tag(tag, !rawText);
    textFrom = tag.span.end();
  }
}

}  // namespace design
