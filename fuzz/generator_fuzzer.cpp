// Runs the preview and extract-code commands on 21 settings, the keep-https
// switch and a held search box code cut from arbitrary bytes, and holds every text they build
// against one joined here from the documented pieces. The only exception
// allowed out is MarkupError, and only for the field that is read first
// among those that are not numbers, named in its field().

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "markup/commands.h"
#include "markup/line_list.h"
#include "markup/markup_error.h"
#include "markup/placement.h"
#include "markup/search_box.h"
#include "markup/settings.h"
#include "reference_integer.h"

namespace {

using markup::Placement;
using markup::TSearchBoxSettings;

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out.append(piece);
  return out;
}

std::int32_t Wrap32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::string Decimal(std::int64_t value) { return std::to_string(Wrap32(value)); }

std::int64_t Number(const std::string &text) { return *fuzz::ReferenceReadInteger(text); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool OnlyCrLfBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

std::string HotWordRow(const TSearchBoxSettings &s) {
  if (s.edtreci.empty()) return "<div style=\"font-size:12px;margin-top:5px;\"></div>\r\n";
  std::vector<std::string> links;
  for (const std::string &word : markup::SplitHotWords(s.edtreci)) {
    links.push_back(Join({"<a style=\"text-decoration:none;color:", s.edtrecise, "\" href=\"",
                          s.edtdizhi, "/search.htm?keyword=", word, "\" target=\"_blank\">", word,
                          "</a>&nbsp;"}));
  }
  return markup::LineListText(Join({"<div style=\"font-size:12px;margin-top:5px;color:",
                                    s.edtrecise, "\">", "热搜：", markup::JoinLines(links),
                                    "</div>"}));
}

std::string SearchBoxCode(const TSearchBoxSettings &s) {
  const std::string keywordWidth = Decimal(Number(s.edtwenbenkuan) - Number(s.edtwenbentukuan));
  return Join({"<form style=\"height:", s.edtgaodu, "px;\" action=\"", s.edtdizhi,
               "/search.htm?search=y&v=1\" method=\"post\" target=\"_blank\">", "\t",
               "<input class=\"keyword\" name=\"keyword\"  type=\"text\" style=\"border:",
               s.edtsexi, " ", s.cbbxiankuan, "px solid; width:", keywordWidth, "px;",
               "line-height:", s.edtgaodu, "px;background:url(", s.edtwenbenbeijing, ") ",
               s.edtwenbense, " no-repeat; padding-left:", s.edtwenbentukuan, "px; color:",
               s.edtguanjianzise, "\" value=\"", s.edtguanjianzi,
               "\" /><input class=\"submit\" ", "style=\"border:", s.cbbxiankuan, "px solid ",
               s.edtsexi, "; color:", s.edtwenzise, ";width:", s.edtanniukuan,
               "px;line-height:", s.edtgaodu, "px; background:url(", s.edtanniubeijing, ") ",
               s.edtsexi, "; font-weight:700\" ", "type=\"submit\" name=\"submit\"  value=\"",
               s.edtanniuwenzi, "\"/>", "</form>", HotWordRow(s)});
}

std::string FrameOpening(const TSearchBoxSettings &s, const Placement &p) {
  return Join({"<div style=\"width:", s.edtzidingyikuan, "px;height:", s.edtzidingyigao,
               "px;overflow:hidden\">", s.mmozidingyi, "<div style=\"width:",
               Decimal(p.BoxWidth), "px; height:", s.edtgaodu, "px;position:relative;top:-",
               Decimal(p.BoxTop), "px;right:", Decimal(p.BoxRight), "px;float:right\">"});
}

std::string PreviewPage(const TSearchBoxSettings &s, const Placement &p) {
  const std::string keywordWidth =
      Decimal(Number(s.edtwenbenkuan) - 2 * Number(s.cbbxiankuan));
  return Join({"<style>body { background-image: url(", markup::PreviewBackgroundUrl,
               ");padding-left:7px;padding-top:2px;}</style>", FrameOpening(s, p),
               "<form action=\"", s.edtdizhi,
               "/search.htm?search=y&v=1\" method=\"post\" target=\"_blank\">", "\t",
               "<input class=\"keyword\" name=\"keyword\"  type=\"text\" style=\"border:",
               s.edtsexi, " ", s.cbbxiankuan, "px solid; width:", keywordWidth, "px; ",
               "height:", s.edtgaodu, "px;background:url(", s.edtwenbenbeijing, ") ",
               s.edtwenbense, " no-repeat; padding-left:", s.edtwenbentukuan, "px; color:",
               s.edtguanjianzise, "\" value=\"", s.edtguanjianzi,
               "\" /><input class=\"submit\" ", "style=\"border:", s.cbbxiankuan, "px solid ",
               s.edtsexi, "; color:", s.edtwenzise, ";width:", s.edtanniukuan, "px;height:",
               Decimal(Number(s.edtgaodu)), "px; background:url(", s.edtanniubeijing, ") ",
               s.edtsexi, "; font-weight:700\" ", "type=\"submit\" name=\"submit\"  value=\"",
               s.edtanniuwenzi, "\"/>", "</form>",
               markup::LineListText(Join(
                   {"<div style=\"font-size:12px;margin-top:-10px;\">", HotWordRow(s), "</div>"})),
               "</div></div>"});
}

// The number fields in the order the commands read them.
const std::pair<const char *, std::string TSearchBoxSettings::*> kNumberFields[] = {
    {"edtwenbenkuan", &TSearchBoxSettings::edtwenbenkuan},
    {"edtanniukuan", &TSearchBoxSettings::edtanniukuan},
    {"cbbxiankuan", &TSearchBoxSettings::cbbxiankuan},
    {"edtwenbentukuan", &TSearchBoxSettings::edtwenbentukuan},
    {"edtzidingyigao", &TSearchBoxSettings::edtzidingyigao},
    {"edtdingbianju", &TSearchBoxSettings::edtdingbianju},
    {"edtyoubianju", &TSearchBoxSettings::edtyoubianju},
};

std::string FailureMessage(const std::string &text) {
  return "'" + text + "' is not a valid integer value";
}

struct Failure {
  std::string message;
  std::string field;
};

std::optional<Failure> FirstFailure(const TSearchBoxSettings &s) {
  for (const auto &[name, member] : kNumberFields) {
    if (!fuzz::ReferenceReadInteger(s.*member)) return Failure{FailureMessage(s.*member), name};
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  TSearchBoxSettings s;
  s.Nbaoliuhttps = input.ConsumeBool();
  for (const markup::SettingsField &field : markup::SettingsFields) {
    s.*field.member = input.ConsumeRandomLengthString();
  }
  const std::string held = input.ConsumeRemainingBytesAsString();

  // Extract code may come before any preview, with whatever the holder has.
  const std::optional<Failure> failure = FirstFailure(s);
  std::string combinedBefore;
  try {
    combinedBefore = markup::ExtractCode(s, held);
  } catch (const markup::MarkupError &error) {
    FUZZ_CHECK(failure && error.message() == failure->message && error.field() == failure->field);
    try {
      markup::StartPreview(s);
      FUZZ_CHECK(false);
    } catch (const markup::MarkupError &again) {
      FUZZ_CHECK(again.message() == failure->message && again.field() == failure->field);
    }
    return 0;
  }
  FUZZ_CHECK(!failure);
  const std::int64_t border = Number(s.cbbxiankuan);
  const std::int64_t imageWidth = Number(s.edtwenbentukuan);
  Placement placement;
  placement.BoxWidth =
      Wrap32(Number(s.edtwenbenkuan) + Number(s.edtanniukuan) + 4 * border + imageWidth);
  placement.BoxTop = Wrap32(Number(s.edtzidingyigao) - Number(s.edtdingbianju) + 5);
  placement.BoxRight = Wrap32(Number(s.edtyoubianju) - imageWidth - 2 * border);
  FUZZ_CHECK(combinedBefore == FrameOpening(s, placement) + held + "</div></div>");

  const markup::PreviewStart start = markup::StartPreview(s);
  FUZZ_CHECK(start.placement.BoxWidth == placement.BoxWidth &&
             start.placement.BoxTop == placement.BoxTop &&
             start.placement.BoxRight == placement.BoxRight);
  const markup::NormalizedAddress address = markup::NormalizeShopAddress(s.edtdizhi);
  FUZZ_CHECK(start.addressChanged == (address.changed && !s.Nbaoliuhttps));
  if (start.addressChanged) s.edtdizhi = address.address;
  FUZZ_CHECK(start.settings == s);

  const std::string &code = start.searchBoxCode;
  FUZZ_CHECK(code == SearchBoxCode(s));
  FUZZ_CHECK(EndsWith(code, "\r\n"));

  const bool heightIsNumber = fuzz::ReferenceReadInteger(s.edtgaodu).has_value();
  try {
    const std::string file = markup::FinishPreview(start);
    FUZZ_CHECK(heightIsNumber);
    FUZZ_CHECK(file == markup::LineListText(PreviewPage(s, placement)));
    FUZZ_CHECK(OnlyCrLfBreaks(file));
    FUZZ_CHECK(EndsWith(file, "</div></div>\r\n"));
  } catch (const markup::MarkupError &error) {
    FUZZ_CHECK(!heightIsNumber && error.message() == FailureMessage(s.edtgaodu) &&
               error.field() == "edtgaodu");
  }

  const std::string combined = markup::ExtractCode(s, code);
  FUZZ_CHECK(combined == FrameOpening(s, placement) + code + "</div></div>");
  FUZZ_CHECK(EndsWith(combined, "\r\n</div></div>"));

  // The switch that lets the window's pane run the block's scripts changes
  // no byte.
  TSearchBoxSettings running = s;
  running.Nyunxingjiaoben = true;
  const markup::PreviewStart runningStart = markup::StartPreview(running);
  FUZZ_CHECK(runningStart.searchBoxCode == code);
  FUZZ_CHECK(markup::ExtractCode(running, code) == combined);
  if (heightIsNumber) {
    FUZZ_CHECK(markup::FinishPreview(runningStart) == markup::FinishPreview(start));
  }
  return 0;
}
