// Mends the problems the check finds in arbitrary bytes taken as the
// custom block (and, after a NUL, as the height field, the shop address
// and a background image, separated by NULs). Each fix must name changes
// in order, inside the field they change, never between the CR and LF of
// a line break nor inside a UTF-8 character. Applied, it must mend what it
// is for as the browser reads the code (the design library's reading,
// which the check's parser may not share on such bytes): a usemap then
// names a map, fewer image addresses are over http; a problem of another
// field is not found again. Replacing the local images with addresses must
// leave exactly the paths given no address, in the same order (the plain
// second version).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/addresses.h"
#include "check/check.h"
#include "check/fixes.h"
#include "check/memo_text.h"
#include "design/image_maps.h"
#include "fuzz_check.h"
#include "markup/settings.h"

namespace {

bool InsideCharacter(std::string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[at]);
  const auto before = static_cast<unsigned char>(text[at - 1]);
  // A continuation byte after a lead or another continuation, or the LF of
  // a CR LF.
  return (byte >= 0x80 && byte <= 0xBF && before >= 0x80) || (text[at] == '\n' && text[at - 1] == '\r');
}

void CheckChanges(const markup::TSearchBoxSettings &settings, const check::Fix &fix) {
  for (const check::FieldEdit &edit : fix.edits) {
    const markup::SettingsField *field = markup::FindSettingsField(edit.field);
    FUZZ_CHECK(field != nullptr);
    const std::string &text = settings.*field->member;
    std::size_t last = 0;
    for (const design::TextChange &change : edit.changes) {
      FUZZ_CHECK(change.offset >= last && change.offset + change.removed <= text.size());
      FUZZ_CHECK(!InsideCharacter(text, change.offset) && !InsideCharacter(text, change.offset + change.removed));
      last = change.offset + change.removed;
    }
  }
}

// The image addresses over http, as the design library reads the block.
std::size_t InsecureImages(std::string_view block) {
  std::size_t count = 0;
  for (const design::Tag &tag : design::ScanTags(block)) {
    if (tag.end) continue;
    for (const check::TagAddress &address : check::TagAddresses(block, tag)) {
      count += address.use == check::AddressUse::Image && !check::TemplateCode(address.value) &&
               check::ClassifyAddress(address.value) == check::AddressKind::Insecure;
    }
  }
  return count;
}

// The index among the block's images of the one whose usemap is at `at`.
std::optional<std::size_t> ImageWithUsemap(const design::ImageMaps &maps, std::size_t at) {
  for (const design::Image &image : maps.images) {
    const design::Attribute *usemap = design::FindAttribute(image.tag, "usemap");
    if (usemap && usemap->valueSpan.offset == at) return image.index;
  }
  return std::nullopt;
}

void CheckMended(const markup::TSearchBoxSettings &settings, const check::Problem &problem, const check::Fix &fix) {
  const markup::TSearchBoxSettings after = check::ApplyFix(settings, fix);
  if (!problem.field.empty()) {
    for (const check::Problem &left : check::CheckDesign(after)) {
      FUZZ_CHECK(!(left.code == problem.code && left.field == problem.field));
    }
  } else if (problem.code == "map-missing") {
    const std::size_t at = check::OffsetIn(settings.mmozidingyi, {problem.line, problem.column});
    if (const std::optional<std::size_t> image = ImageWithUsemap(design::FindImageMaps(settings.mmozidingyi), at)) {
      FUZZ_CHECK(design::FindImageMaps(after.mmozidingyi).images.at(*image).map.has_value());
    }
  } else if (problem.code == "insecure-image") {
    const std::size_t mended = fix.edits.empty() || fix.edits.front().field != "mmozidingyi" ? 0 : fix.edits.front().changes.size();
    FUZZ_CHECK(InsecureImages(after.mmozidingyi) + mended == InsecureImages(settings.mmozidingyi));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size > 4096) return 0;  // the check's parser makes larger inputs slow without finding more
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t nul = input.find('\0', from);
    parts.push_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    if (nul == std::string_view::npos || parts.size() == 4) break;
    from = nul + 1;
  }
  markup::TSearchBoxSettings settings;
  settings.mmozidingyi = std::string(parts[0]);
  if (parts.size() > 1) settings.edtgaodu = std::string(parts[1]);
  if (parts.size() > 2) settings.edtdizhi = std::string(parts[2]);
  if (parts.size() > 3) settings.edtanniubeijing = std::string(parts[3]);

  const std::vector<check::Problem> problems = check::CheckDesign(settings);
  for (const check::Problem &problem : problems) {
    for (const check::Fix &fix : check::FixesFor(settings, problem)) {
      FUZZ_CHECK(!fix.name.empty() && (!fix.edits.empty() || fix.keepHttps));
      CheckChanges(settings, fix);
      CheckMended(settings, problem, fix);
    }
  }

  const std::vector<std::string> paths = check::LocalImages(settings.mmozidingyi);
  std::vector<std::string> addresses;
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    addresses.push_back(i % 2 == 0 ? "https://img.example.com/" + std::to_string(i) + ".jpg" : std::string());
    if (i % 2 == 1) kept.push_back(paths[i]);
  }
  const check::Fix replaced = check::ReplaceLocalImages(settings.mmozidingyi, addresses);
  CheckChanges(settings, replaced);
  FUZZ_CHECK(check::LocalImages(check::ApplyFix(settings, replaced).mmozidingyi) == kept);
  return 0;
}
