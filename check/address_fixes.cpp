#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/addresses.h"
#include "check/fix_rules.h"
#include "check/memo_text.h"
#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace check {

namespace {

// The fields that hold an image's address, each put inside url( ).
constexpr std::string_view kImageFields[] = {"edtwenbenbeijing", "edtanniubeijing"};

bool IsImageField(std::string_view field) {
  return std::find(std::begin(kImageFields), std::end(kImageFields), field) != std::end(kImageFields);
}

// The block's images over http, each with the change that secures it, in
// the order of the block.
struct InsecureImage {
  std::size_t place;  // where the address is written, as the check places it
  design::TextChange change;
};

std::vector<InsecureImage> InsecureBlockImages(std::string_view block) {
  std::vector<InsecureImage> images;
  for (const design::Tag &tag : StartTags(block)) {
    for (const TagAddress &address : TagAddresses(block, tag)) {
      if (address.use != AddressUse::Image || TemplateCode(address.value) ||
          ClassifyAddress(address.value) != AddressKind::Insecure) {
        continue;
      }
      if (const std::optional<design::TextChange> change =
              SecureScheme(block.substr(address.place.offset, address.place.size), address.place.offset)) {
        images.push_back({address.place.offset, *change});
      }
    }
  }
  std::sort(images.begin(), images.end(),
            [](const InsecureImage &a, const InsecureImage &b) { return a.place < b.place; });
  return images;
}

// Every image of the design over http made https, as one fix; its places
// counted in `places`.
Fix AllImages(const markup::TSearchBoxSettings &settings, std::size_t &places) {
  Fix fix;
  std::vector<design::TextChange> block;
  for (const InsecureImage &image : InsecureBlockImages(settings.mmozidingyi)) block.push_back(image.change);
  places = block.size();
  if (!block.empty()) fix.edits.push_back({"mmozidingyi", std::move(block)});
  for (std::string_view field : kImageFields) {
    const std::string &text = FieldText(settings, field);
    if (ClassifyAddress(text) != AddressKind::Insecure) continue;
    if (const std::optional<design::TextChange> change = SecureScheme(text)) {
      fix.edits.push_back({std::string(field), {*change}});
      ++places;
    }
  }
  fix.name = "所有 http 图片地址改用 https（" + std::to_string(places) + " 处）";
  fix.every = true;
  return fix;
}

}  // namespace

std::vector<Fix> InsecureImageFixes(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  std::optional<Fix> one;
  if (IsImageField(problem.field)) {
    if (const std::optional<design::TextChange> change = SecureScheme(FieldText(settings, problem.field))) {
      const std::string caption(markup::FindSettingsField(problem.field)->caption);
      one = Fix{"“" + caption + "”改用 https 地址", {{problem.field, {*change}}}, false};
    }
  } else if (problem.field.empty()) {
    const std::string &block = settings.mmozidingyi;
    const std::size_t at = OffsetIn(block, {problem.line, problem.column});
    for (const InsecureImage &image : InsecureBlockImages(block)) {
      if (image.place == at) {
        one = Fix{"这张图片改用 https 地址", {{"mmozidingyi", {image.change}}}, false};
        break;
      }
    }
  }
  if (!one) return {};
  std::vector<Fix> fixes{*one};
  std::size_t places = 0;
  Fix all = AllImages(settings, places);
  if (places > 1) fixes.push_back(std::move(all));
  return fixes;
}

std::vector<Fix> MissingSchemeFixes(const markup::TSearchBoxSettings &settings, const Problem &problem) {
  const std::string &block = settings.mmozidingyi;
  const std::size_t at = OffsetIn(block, {problem.line, problem.column});
  std::vector<design::TextChange> all;
  std::optional<design::TextChange> one;
  for (const design::Tag &tag : StartTags(block)) {
    for (const TagAddress &address : TagAddresses(block, tag)) {
      if (TemplateCode(address.value) || ClassifyAddress(address.value) != AddressKind::Local ||
          !HostWithoutScheme(address.value)) {
        continue;
      }
      // Before the first character a browser reads, past blanks.
      const std::string_view raw = std::string_view(block).substr(address.place.offset, address.place.size);
      const std::string decoded = design::DecodeAttributeValue(raw);
      std::size_t first = 0;
      while (first < decoded.size() && design::IsHtmlSpace(decoded[first])) ++first;
      const design::TextChange change{address.place.offset + design::RawOffset(raw, first), 0, "https://"};
      all.push_back(change);
      if (address.place.offset == at) one = change;
    }
  }
  if (!one) return {};
  std::vector<Fix> fixes{{"在地址前面加上 https://", {{"mmozidingyi", {*one}}}, false, false}};
  if (all.size() > 1) {
    std::sort(all.begin(), all.end(),
              [](const design::TextChange &a, const design::TextChange &b) { return a.offset < b.offset; });
    fixes.push_back({"所有少了 https:// 的地址都加上（" + std::to_string(all.size()) + " 处）",
                     {{"mmozidingyi", std::move(all)}}, false, true});
  }
  return fixes;
}

std::vector<Fix> InsecureFormFixes(const markup::TSearchBoxSettings &settings) {
  Fix fix;
  fix.keepHttps = true;
  const std::string &address = settings.edtdizhi;
  if (const std::optional<design::TextChange> change = SecureScheme(address)) {
    fix.edits.push_back({"edtdizhi", {*change}});
    fix.name = "勾选“保留 https 地址”，店铺地址改用 https";
  } else if (!settings.Nbaoliuhttps) {
    fix.name = "勾选“保留 https 地址”";
  } else {
    return {};
  }
  return {fix};
}

}  // namespace check
