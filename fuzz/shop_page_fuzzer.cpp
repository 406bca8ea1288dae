// Builds the shop page of arbitrary settings, placement and search box code,
// twice with different box pieces, and holds it to its contract: the copied
// code stands whole inside the module's span, the box's style and content
// stand where the page says, two pages differ only within their boxes, and
// the column's width is the one a plain second reading of the block width
// gives.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/shop_page.h"
#include "fuzz_check.h"
#include "markup/commands.h"
#include "markup/preview_page.h"
#include "markup/settings.h"

namespace {

// Spaces, an optional "+", then only decimal digits: that number, held at a
// million; anything else the shop's 950.
std::int64_t ReferenceColumnWidth(const std::string &text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 950;
  std::string digits = text.substr(start);
  if (digits[0] == '+') digits.erase(0, 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 950;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits.size() > 7 ? 1000000 : std::min<std::int64_t>(std::stoll(digits), 1000000);
}

markup::Placement SomePlacement(FuzzedDataProvider &input) {
  markup::Placement placement;
  placement.BoxWidth = input.ConsumeIntegral<std::int32_t>();
  placement.BoxTop = input.ConsumeIntegral<std::int32_t>();
  placement.BoxRight = input.ConsumeIntegral<std::int32_t>();
  return placement;
}

std::string_view Piece(const std::string &text, std::size_t from, std::size_t to) {
  return std::string_view(text).substr(from, to - from);
}

void CheckPage(const markup::PreviewStart &start, const design::ShopPage &page) {
  const std::string &text = page.text;
  const markup::PreviewBox &box = page.box;
  FUZZ_CHECK(box.style == markup::BuildBoxStyle(start.settings, start.placement));
  FUZZ_CHECK(box.content == start.searchBoxCode);
  FUZZ_CHECK(box.styleAt + box.style.size() + 2 == box.contentAt);
  FUZZ_CHECK(box.contentAt + box.content.size() <= text.size());
  FUZZ_CHECK(text.compare(box.styleAt, box.style.size(), box.style) == 0);
  FUZZ_CHECK(text.compare(box.contentAt, box.content.size(), box.content) == 0);

  // Everything before the module's span is the page's own.
  const std::string combined =
      markup::BuildCombinedCode(start.settings, start.placement, start.searchBoxCode);
  const std::size_t span = text.find("<span>");
  FUZZ_CHECK(span != std::string::npos);
  FUZZ_CHECK(text.compare(span + 6, combined.size(), combined) == 0);
  FUZZ_CHECK(text.substr(span + 6 + combined.size()) == "</span></div></div></div></div></body></html>\n");
  const std::string column =
      "<div style=\"width:" + std::to_string(ReferenceColumnWidth(start.settings.edtzidingyikuan)) +
      "px;margin:10px auto\">";
  const std::size_t body = text.find("<body>");
  FUZZ_CHECK(body != std::string::npos && body < span);
  FUZZ_CHECK(text.compare(body + 6, column.size(), column) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  markup::PreviewStart a;
  for (const markup::SettingsField &field : markup::SettingsFields) {
    a.settings.*field.member = input.ConsumeRandomLengthString();
  }
  a.placement = SomePlacement(input);
  a.searchBoxCode = input.ConsumeRandomLengthString();
  // The same design with the box's own pieces changed.
  markup::PreviewStart b = a;
  b.settings.edtgaodu = input.ConsumeRandomLengthString();
  b.placement = SomePlacement(input);
  b.searchBoxCode = input.ConsumeRemainingBytesAsString();

  const std::string background = "https://img.example.com/bg.png";
  const design::ShopPage pageA = design::BuildShopPage(a, background);
  const design::ShopPage pageB = design::BuildShopPage(b, background);
  CheckPage(a, pageA);
  CheckPage(b, pageB);

  const std::string &x = pageA.text;
  const std::string &y = pageB.text;
  const markup::PreviewBox &p = pageA.box;
  const markup::PreviewBox &q = pageB.box;
  FUZZ_CHECK(Piece(x, 0, p.styleAt) == Piece(y, 0, q.styleAt));
  FUZZ_CHECK(Piece(x, p.styleAt + p.style.size(), p.contentAt) ==
             Piece(y, q.styleAt + q.style.size(), q.contentAt));
  FUZZ_CHECK(Piece(x, p.contentAt + p.content.size(), x.size()) ==
             Piece(y, q.contentAt + q.content.size(), y.size()));
  return 0;
}
