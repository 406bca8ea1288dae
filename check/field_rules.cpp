#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/addresses.h"
#include "check/rules.h"
#include "design/attribute_values.h"
#include "design/shop_page.h"
#include "design/tag_scanner.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "markup/read_integer.h"

namespace check {

namespace {

using markup::TSearchBoxSettings;
using Member = std::string TSearchBoxSettings::*;

// The number fields, in the window's order, and whether the commands read
// each as a number (a text they cannot read stops them) rather than only
// copying it into the code.
struct NumberField {
  Member member;
  bool readByCommands;
};
constexpr NumberField kNumberFields[] = {
    {&TSearchBoxSettings::edtgaodu, false},        {&TSearchBoxSettings::edtwenbenkuan, true},
    {&TSearchBoxSettings::cbbxiankuan, true},      {&TSearchBoxSettings::edtwenbentukuan, true},
    {&TSearchBoxSettings::edtanniukuan, true},     {&TSearchBoxSettings::edtzidingyikuan, false},
    {&TSearchBoxSettings::edtzidingyigao, true},   {&TSearchBoxSettings::edtyoubianju, true},
    {&TSearchBoxSettings::edtdingbianju, true},
};

}  // namespace

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  if (at == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
    if (value > (negative ? 2147483648LL : 2147483647LL)) return std::nullopt;
  }
  return negative ? -value : value;
}

namespace {

// The code the extract-code button copies after a preview: the block in
// its frame with the search box the preview made, and that search box.
struct CopiedCode {
  std::string text;
  std::string searchBox;
  std::string address;  // the shop address as the search box uses it
};

std::optional<CopiedCode> Copy(const TSearchBoxSettings &settings) {
  // The buttons fail on a number field they cannot read; then nothing is
  // copied and the problems about it have no place in copied code.
  try {
    markup::PreviewStart preview = markup::StartPreview(settings);
    CopiedCode copied;
    copied.text = markup::ExtractCode(settings, preview.searchBoxCode);
    copied.searchBox = std::move(preview.searchBoxCode);
    copied.address = std::move(preview.settings.edtdizhi);
    return copied;
  } catch (const markup::MarkupError &) {
    return std::nullopt;
  }
}

class FieldCheck {
 public:
  FieldCheck(const TSearchBoxSettings &settings, std::vector<Problem> &problems)
      : settings(settings), problems(problems), copied(Copy(settings)) {}

  void numbers() {
    for (const NumberField &number : kNumberFields) {
      const std::string &text = settings.*number.member;
      if (WholeNumber(text)) continue;
      const markup::SettingsField &field = markup::SettingsFieldOf(number.member);
      const std::string shown = ShownText(text, 30);
      // A text the commands read and cannot stops them; any other goes into
      // the code as it stands, with "px" after it.
      const bool stops = number.readByCommands && !markup::TryReadInteger(text);
      const std::string effect = stops ? std::string("调试效果和提取代码都会出错，代码复制不出去")
                                       : "复制出去的代码里会写成“" + shown + "px”，店铺页面上这个尺寸不起作用";
      add(number.member, "bad-number",
          std::string(field.caption) + "“" + shown + "”不是整数：" + effect + "。请只填整数，不带 px。",
          firstUse(number.member), CharacterCount(text));
    }
  }

  void backgrounds() {
    for (Member member : {&TSearchBoxSettings::edtwenbenbeijing, &TSearchBoxSettings::edtanniubeijing}) {
      const std::string &address = settings.*member;
      // "none" is the field's way of saying there is no image.
      if (design::SameName(address, "none")) continue;
      const std::string caption(markup::SettingsFieldOf(member).caption);
      const std::string shown = ShownText(address, 60);
      switch (ClassifyAddress(address)) {
        case AddressKind::Local:
          add(member, "local-file",
              caption + "“" + shown +
                  "”指向你电脑上的文件：粘贴到店铺后，买家看不到这张背景图。请先把图片上传到图片空间，再换成以 https:// 开头的地址。",
              firstUse(member), CharacterCount(address));
          break;
        case AddressKind::Insecure:
          add(member, "insecure-image",
              caption + "“" + shown +
                  "”用的是 http：店铺页面是 https 的，浏览器会改用 https 去取，对方不支持 https 时背景图就显示不出来。请换成以 https:// 开头的地址。",
              firstUse(member), CharacterCount(address));
          break;
        case AddressKind::Script:
          add(member, "javascript-link",
              caption + "“" + shown + "”是一段 javascript 脚本，不是图片：背景图显示不出来。请换成图片的地址。",
              firstUse(member), CharacterCount(address));
          break;
        case AddressKind::SitePath:
          add(member, "site-path",
              caption + "“" + shown +
                  "”以 / 开头：粘贴到店铺后，它指向店铺网站上的这个位置，那里没有你的图片，买家看不到这张背景图。请换成以 https:// 开头的完整地址。",
              firstUse(member), CharacterCount(address));
          break;
        case AddressKind::Web:
          break;
      }
    }
  }

  // The search box's form, as the tag reader reads the code the preview made.
  void form() {
    if (!copied) return;
    design::TagScanner scanner(copied->searchBox);
    design::Tag tag;
    while (scanner.next(tag)) {
      if (tag.end || tag.name != "form") continue;
      if (const design::Attribute *action = design::FindAttribute(tag, "action")) {
        const std::string value = design::DecodeAttributeValue(
            std::string_view(copied->searchBox).substr(action->valueSpan.offset, action->valueSpan.size));
        if (ClassifyAddress(value) == AddressKind::Insecure) insecureForm();
      }
      return;
    }
  }

  // The search form where the shop page draws it (BoxInBlock()): what falls
  // outside the block's width and height is cut off.
  void placement() {
    if (!copied) return;
    const std::optional<std::int64_t> width = WholeNumber(settings.edtzidingyikuan);
    const std::optional<std::int64_t> height = WholeNumber(settings.edtzidingyigao);
    const std::optional<BoxRect> rect = BoxInBlock(settings);
    if (!width || !height || !rect) return;
    const bool across = rect->left < 0 || rect->right > static_cast<double>(*width);
    const bool down = rect->top < 0 || rect->bottom > static_cast<double>(*height);
    if (!across && !down) return;

    const std::size_t held = copied->text.rfind(copied->searchBox);
    const std::size_t box = held == std::string::npos ? held : copied->text.rfind("<div", held);
    std::optional<std::size_t> at;
    int length = 0;
    if (box != std::string::npos) {
      at = box;
      length = CharacterCount(std::string_view(copied->text).substr(box, held - box));
    }
    add(across ? &TSearchBoxSettings::edtyoubianju : &TSearchBoxSettings::edtdingbianju, "box-outside-block",
        "搜索框有一部分在自定义代码的 " + std::to_string(*width) + "×" + std::to_string(*height) +
            " 范围之外（按右边距 " + ShownText(settings.edtyoubianju, 12) + "、顶边距 " +
            ShownText(settings.edtdingbianju, 12) + " 放置，宽 " +
            std::to_string(static_cast<std::int64_t>(rect->right - rect->left)) + "、高 " +
            std::to_string(static_cast<std::int64_t>(rect->bottom - rect->top)) +
            "）：超出的部分在店铺页面上会被裁掉。请调整右边距、顶边距或搜索框的大小。",
        at, length);
  }

 private:
  void insecureForm() {
    std::string message =
        "搜索框提交到 http 地址：店铺页面是 https 的，买家每次搜索前浏览器都会弹出不安全的提示。";
    message += settings.Nbaoliuhttps
                   ? "已勾选“设计”菜单中的“保留 https 地址”，请把店铺地址改成以 https:// 开头。"
                   : "请把店铺地址写成以 https:// 开头，并勾选“设计”菜单中的“保留 https 地址”。";
    add(&TSearchBoxSettings::edtdizhi, "insecure-form", std::move(message), firstUse(&TSearchBoxSettings::edtdizhi),
        CharacterCount(copied->address));
  }

  // Where the copied code first uses the field's own text: the first byte
  // that changes when the text gains a leading space, which neither the
  // commands' number reading nor the address rewriting minds.
  std::optional<std::size_t> firstUse(Member member) const {
    if (!copied) return std::nullopt;
    TSearchBoxSettings moved = settings;
    moved.*member = " " + settings.*member;
    const std::optional<CopiedCode> other = Copy(moved);
    if (!other) return std::nullopt;
    const std::string &a = copied->text;
    const std::string &b = other->text;
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (differ.first == a.end() && differ.second == b.end()) return std::nullopt;
    return static_cast<std::size_t>(differ.first - a.begin());
  }

  void add(Member member, std::string_view code, std::string message, std::optional<std::size_t> at, int length) {
    Problem problem;
    if (at) {
      const Position position = PositionIn(copied->text, *at);
      problem.line = position.line;
      problem.column = position.column;
      problem.length = length;
    }
    problem.severity = SeverityOf(code);
    problem.code = std::string(code);
    problem.message = std::move(message);
    problem.field = std::string(markup::SettingsFieldOf(member).name);
    problems.push_back(std::move(problem));
  }

  const TSearchBoxSettings &settings;
  std::vector<Problem> &problems;
  const std::optional<CopiedCode> copied;
};

}  // namespace

// The search form where the shop page draws it over the block
// (design::DrawnBoxOf(): the margins place its input and button, their
// borders widen them), for numbers the copied code writes as the commands
// read them; the fields it copies as text must hold whole numbers for the
// page to read them so.
std::optional<BoxRect> BoxInBlock(const TSearchBoxSettings &settings) {
  const std::optional<std::int64_t> width = WholeNumber(settings.edtzidingyikuan);
  if (!width) return std::nullopt;
  for (Member copiedAsText : {&TSearchBoxSettings::edtzidingyigao, &TSearchBoxSettings::edtgaodu,
                              &TSearchBoxSettings::cbbxiankuan, &TSearchBoxSettings::edtanniukuan}) {
    if (!WholeNumber(settings.*copiedAsText)) return std::nullopt;
  }
  const markup::PreviewNumbers numbers = markup::ReadPreviewNumbers(settings);
  if (!numbers.unreadable.empty()) return std::nullopt;
  const design::DrawnBox drawn = design::DrawnBoxOf(numbers);
  const std::int64_t right = *width - drawn.right;
  return BoxRect{static_cast<double>(right - drawn.width), static_cast<double>(drawn.top), static_cast<double>(right),
                 static_cast<double>(drawn.top + drawn.height)};
}

void CheckFields(const TSearchBoxSettings &settings, std::vector<Problem> &problems) {
  FieldCheck check(settings, problems);
  check.numbers();
  check.backgrounds();
  check.form();
  check.placement();
}

}  // namespace check
