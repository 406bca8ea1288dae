#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "check/rules.h"
#include "check/style_text.h"
#include "design/tag_scanner.h"

namespace check {

namespace {

using design::Attribute;
using design::Span;
using Element = BlockElements::Element;


// A width or height attribute in pixels: its leading digits; nullopt for
// none or a percentage.
std::optional<long long> AttributePixels(std::string_view value) {
  std::size_t at = 0;
  while (at < value.size() && design::IsHtmlSpace(value[at])) ++at;
  long long pixels = 0;
  std::size_t digits = 0;
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9' && digits < 12; ++at, ++digits) {
    pixels = pixels * 10 + (value[at] - '0');
  }
  if (digits == 0 || (at < value.size() && value[at] == '%')) return std::nullopt;
  return pixels;
}

// Attributes of the page's own html and body that change nothing a buyer
// sees, as editors write them on every page.
bool ChangesNothing(std::string_view name) {
  return name == "xmlns" || name.substr(0, 6) == "xmlns:" || name == "lang" || name == "xml:lang" ||
         name == "version";
}

class PageCheck {
 public:
  PageCheck(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
            std::vector<Problem> &problems)
      : memo(memo), elements(elements), settings(settings), problems(problems) {}

  void run() {
    for (const Element &element : elements.all()) {
      if (const Attribute *id = elements.attribute(element, "id")) ids.insert(elements.value(*id));
      if (const Attribute *names = elements.attribute(element, "class")) {
        for (std::string &name : SpaceSeparated(elements.value(*names))) classes.insert(std::move(name));
      }
    }
    for (const Element &element : elements.all()) {
      const BlockTree::Node &node = elements.tree().nodes()[static_cast<std::size_t>(element.node)];
      if (element.tag.name == "style" && node.ns == BlockTree::Namespace::Html) styleSheet(element);
    }
    for (int tag : elements.tree().pageTags()) pageTag(elements.tree().tags()[static_cast<std::size_t>(tag)]);
    widths();
  }

 private:
  bool scoped(std::string_view selector) const {
    const SelectorNames names = NamesOf(selector);
    return std::any_of(names.classes.begin(), names.classes.end(), [&](const std::string &c) { return classes.count(c); }) ||
           std::any_of(names.ids.begin(), names.ids.end(), [&](const std::string &i) { return ids.count(i); });
  }

  static std::string Reach(std::string_view selector) {
    const std::string lower = design::LowerName(selector);
    if (lower == "*") return "店铺页面上所有的元素";
    if (lower == "html" || lower == "body" || lower == "html body" || lower == "html,body") return "整个店铺页面";
    if (std::all_of(lower.begin(), lower.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); })) {
      return "店铺页面上所有的 <" + lower + ">";
    }
    return "店铺页面上所有符合“" + ShownText(selector, 40) + "”的元素";
  }

  void styleSheet(const Element &style) {
    const Span sheet = elements.tree().rawSpan(style.tagIndex);
    const std::string_view text = std::string_view(memo.text()).substr(sheet.offset, sheet.size);
    for (const StyleRule &rule : StyleRules(text)) {
      std::vector<std::string> properties;
      for (const Declaration &declaration : Declarations(text.substr(rule.block.offset, rule.block.size))) {
        if (std::find(properties.begin(), properties.end(), declaration.property) == properties.end()) {
          properties.push_back(declaration.property);
        }
      }
      if (properties.empty()) continue;
      std::string shownProperties;
      for (std::size_t i = 0; i < properties.size() && i < 4; ++i) shownProperties += (i ? "、" : "") + properties[i];
      if (properties.size() > 4) shownProperties += "…";
      for (const Span selector : rule.selectors) {
        const std::string_view written = text.substr(selector.offset, selector.size);
        if (scoped(written)) continue;
        add(Span{sheet.offset + selector.offset, selector.size}, "page-wide-style",
            "样式“" + ShownText(written, 40) + "”不只管这段代码：粘贴到店铺后，" + Reach(written) + "都会按它改变（" +
                shownProperties + "）。请在选择器前面加上这段代码里元素的 class，只让它管自己的元素。");
      }
    }
  }

  void pageTag(const design::Tag &tag) {
    std::string shown;
    int count = 0;
    for (const Attribute &attribute : tag.attributes) {
      if (ChangesNothing(attribute.name)) continue;
      if (count++ < 4) shown += (shown.empty() ? "" : "、") + attribute.name;
    }
    if (count == 0) return;
    if (count > 4) shown += "…";
    const std::string name = tag.name;
    add(tag.span, "page-wide-style",
        "<" + name + "> 的属性（" + shown + "）会加到店铺页面自己的 <" + name +
            "> 上：粘贴到店铺后，整个店铺页面的背景、边距或文字都会跟着变。请删掉这个 <" + name +
            "> 标签，把样式写在这段代码自己的元素上。");
  }

  // Elements in the flow wider than the block; of one too wide, its
  // contents are not looked at, and what is taken out of the flow (placed
  // absolutely or fixed, or not shown) is left alone, with what it holds.
  void widths() {
    const std::optional<std::int64_t> block = WholeNumber(settings.edtzidingyikuan);
    if (!block || *block <= 0) return;
    const std::vector<Element> &all = elements.all();
    std::vector<char> skip(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::optional<std::size_t> parent = elements.parent(all[i]);
      if (parent && *parent < i && skip[*parent]) {
        skip[i] = 1;
        continue;
      }
      const Attribute *styleAttribute = elements.attribute(all[i], "style");
      const std::vector<Declaration> style =
          styleAttribute ? Declarations(elements.value(*styleAttribute)) : std::vector<Declaration>();
      const std::optional<std::string> position = LastValue(style, "position");
      const std::optional<std::string> display = LastValue(style, "display");
      if ((position && (design::SameName(*position, "absolute") || design::SameName(*position, "fixed"))) ||
          (display && design::SameName(*display, "none"))) {
        skip[i] = 1;
        continue;
      }
      const std::optional<Width> width = WidthOf(all[i], style, styleAttribute);
      if (!width || width->pixels <= static_cast<double>(*block)) continue;
      // A negative left margin sets it off on purpose, as a banner wider
      // than the module centred in it is.
      if (const std::optional<std::string> margin = LastValue(style, "margin-left"); margin && margin->front() == '-') {
        skip[i] = 1;
        continue;
      }
      skip[i] = 1;
      const std::string name = all[i].tag.name;
      const std::string pixels = std::to_string(static_cast<long long>(width->pixels));
      const std::string limit = std::to_string(*block);
      add(width->place, "wider-than-block",
          "<" + name + "> 宽 " + pixels + " 像素，比自定义宽度 " + limit +
              " 像素还宽：粘贴到店铺后，它会伸出模块，或被截掉超出的一块。请把它的宽度改成不超过 " + limit +
              " 像素，或改用百分比。");
    }
  }

  struct Width {
    double pixels;
    Span place;
  };

  std::optional<Width> WidthOf(const Element &element, const std::vector<Declaration> &style,
                               const Attribute *styleAttribute) const {
    if (const std::optional<std::string> max = LastValue(style, "max-width")) {
      if (max->find('%') != std::string::npos) return std::nullopt;
    }
    std::optional<double> pixels;
    Span place;
    for (const char *property : {"width", "min-width"}) {
      const std::optional<std::string> value = LastValue(style, property);
      const std::optional<double> length = value ? CssPixels(*value) : std::nullopt;
      if (length && (!pixels || *length > *pixels)) {
        pixels = length;
        place = styleAttribute->valueSpan;
      }
    }
    if (!LastValue(style, "width")) {
      static constexpr std::string_view kSized[] = {"img",    "table",  "td",    "th",     "iframe", "embed",
                                                    "object", "video",  "canvas", "input", "hr",     "marquee"};
      const Attribute *attribute = elements.attribute(element, "width");
      if (attribute && std::find(std::begin(kSized), std::end(kSized), element.tag.name) != std::end(kSized)) {
        const std::optional<long long> length = AttributePixels(elements.value(*attribute));
        if (length && (!pixels || static_cast<double>(*length) > *pixels)) {
          pixels = static_cast<double>(*length);
          place = attribute->valueSpan;
        }
      }
    }
    if (!pixels) return std::nullopt;
    if (const std::optional<std::string> max = LastValue(style, "max-width")) {
      if (const std::optional<double> cap = CssPixels(*max)) pixels = std::min(*pixels, *cap);
    }
    return Width{*pixels, place};
  }

  void add(Span span, std::string_view code, std::string message) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const BlockElements &elements;
  const markup::TSearchBoxSettings &settings;
  std::vector<Problem> &problems;
  std::set<std::string> ids;
  std::set<std::string> classes;
};

}  // namespace

void CheckPage(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
               std::vector<Problem> &problems) {
  PageCheck(memo, elements, settings, problems).run();
}

}  // namespace check
