// The custom code's colours take a seller's block, any bytes, and are kept
// up to date by reading again only around each change. After any sequence
// of changes and partial readings, the spans must be exactly those of a
// fresh reading of the text as it then stands (the plain second version),
// and every reading in order, in the text, without an empty span; every
// tag the scanner finds must begin with a span of the tag's own colour.
//
// Input: a block, then after a NUL byte a list of steps of 5 bytes each:
// the step's kind (a change or a reading), where (two bytes, taken modulo
// the text's length), how many bytes it removes or reads (one byte), and
// how many bytes of the block's start it inserts (one byte).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/code_spans.h"
#include "design/tag_scanner.h"
#include "fuzz_check.h"

namespace {

void CheckOrder(std::string_view text, const std::vector<design::CodeSpan> &spans) {
  std::size_t at = 0;
  for (const design::CodeSpan &span : spans) {
    FUZZ_CHECK(span.offset >= at && span.size > 0 && span.end() <= text.size());
    at = span.end();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view block = input.substr(0, split);
  std::string_view steps = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  std::string text(block);
  design::CodeColoring coloring(text);
  for (; steps.size() >= 5; steps.remove_prefix(5)) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(steps[i]); };
    const std::size_t where = text.empty() ? 0 : (byte(1) << 8 | byte(2)) % (text.size() + 1);
    if (byte(0) % 2 == 0) {
      const std::size_t removed = std::min<std::size_t>(byte(3), text.size() - where);
      const std::string inserted(block.substr(0, byte(4)));
      text.replace(where, removed, inserted);
      coloring.replace(where, removed, inserted);
      FUZZ_CHECK(coloring.text() == text);
    } else {
      const design::CodeColoring::Range part = coloring.spans(where, where + byte(3));
      for (const design::CodeSpan *span = part.begin; span != part.end; ++span) {
        FUZZ_CHECK(span->end() > where && span->offset < where + byte(3));
      }
    }
  }

  const design::CodeColoring::Range all = coloring.spans(0, text.size());
  const std::vector<design::CodeSpan> kept(all.begin, all.end);
  const std::vector<design::CodeSpan> fresh = design::CodeSpans(text);
  CheckOrder(text, fresh);
  FUZZ_CHECK(kept == fresh);

  std::size_t next = 0;
  for (const design::Tag &tag : design::ScanTags(text)) {
    while (next < fresh.size() && fresh[next].offset < tag.span.offset) ++next;
    FUZZ_CHECK(next < fresh.size() && fresh[next].offset == tag.span.offset &&
               fresh[next].kind == design::CodeKind::Tag);
  }
  return 0;
}
