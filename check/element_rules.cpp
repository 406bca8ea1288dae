#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/addresses.h"
#include "check/image_maps.h"
#include "check/rules.h"

namespace check {

namespace {

// An element of tidy's tree that stands in the text, with its start tag.
struct Element {
  TidyNode node;
  Tag tag;
  std::string name;  // lower case
};

// The leading digits of a width or height attribute; -1 for none or a
// percentage.
long long Pixels(std::string_view value) {
  std::size_t at = 0;
  while (at < value.size() && (value[at] == ' ' || value[at] == '\t' || value[at] == '\n' || value[at] == '\r')) ++at;
  long long pixels = 0;
  std::size_t digits = 0;
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9' && digits < 12; ++at, ++digits) {
    pixels = pixels * 10 + (value[at] - '0');
  }
  if (digits == 0 || (at < value.size() && value[at] == '%')) return -1;
  return pixels;
}

class ElementCheck {
 public:
  ElementCheck(const MemoText &memo, std::vector<Problem> &problems)
      : memo(memo), text(memo.text()), problems(problems) {}

  // The elements under `root` that stand in the text, in the text's order
  // (tidy moves some, such as a style element into the head).
  void collect(TidyNode root) {
    std::vector<TidyNode> pending{root};
    while (!pending.empty()) {
      TidyNode node = pending.back();
      pending.pop_back();
      for (TidyNode child = tidyGetChild(node); child; child = tidyGetNext(child)) pending.push_back(child);
      const TidyNodeType type = tidyNodeGetType(node);
      const char *name = tidyNodeGetName(node);
      if ((type != TidyNode_Start && type != TidyNode_StartEnd) || name == nullptr) continue;
      const Position position{static_cast<int>(tidyNodeLine(node)), static_cast<int>(tidyNodeColumn(node))};
      const std::optional<Tag> tag = TagAt(text, memo.offsetOf(position));
      if (!tag || tag->end || !SameName(tag->name, name)) continue;
      index.emplace(node, elements.size());
      elements.push_back({node, *tag, LowerName(name)});
    }
    std::vector<std::size_t> order(elements.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return elements[a].tag.whole.from < elements[b].tag.whole.from;
    });
    inTextOrder = std::move(order);
  }

  void run() {
    linkMaps();
    for (std::size_t i : inTextOrder) {
      const Element &element = elements[i];
      if (!element.tag.closed) unfinished(element);
      removable(element);
      addresses(element);
      if (element.name == "area") area(element);
      if (const std::optional<Attribute> usemap = attribute(element, "usemap")) mapUse(*usemap);
    }
    for (std::size_t i : inTextOrder) {
      if (elements[i].name == "map" && usersOf[i].empty()) unusedMap(elements[i]);
    }
  }

 private:
  std::optional<Attribute> attribute(const Element &element, std::string_view name) const {
    return FindAttribute(text, element.tag, name);
  }

  std::string_view valueOf(const Attribute &attribute) const {
    return std::string_view(text).substr(attribute.value.from, attribute.value.to - attribute.value.from);
  }

  // The block ends inside this tag, which tidy may accept without a word.
  void unfinished(const Element &element) {
    add(Span{element.tag.whole.from, element.tag.whole.from + 1 + element.tag.name.size()}, "unclosed-element",
        "<" + element.name + "> 标签没有写完：粘贴到店铺后，页面后面的代码会被并进这个标签。请补上缺少的引号或“>”。");
  }

  void removable(const Element &element) {
    static const std::unordered_map<std::string, std::string> kHints = {
        {"script", "脚本不会运行。请不要依靠脚本。"},
        {"style", "这些样式不起作用。请把样式写进元素自己的 style 属性。"},
        {"iframe", "嵌入的页面不会显示。请改用图片和链接。"},
        {"object", "嵌入的内容不会显示。请改用图片和链接。"},
        {"embed", "嵌入的内容不会显示。请改用图片和链接。"},
    };
    if (const auto hint = kHints.find(element.name); hint != kHints.end()) {
      add(element.tag.whole, "may-be-removed",
          "<" + element.name + "> 可能被店铺的自定义模块删掉：删掉后" + hint->second);
    }
    const std::optional<Attribute> id = attribute(element, "id");
    // A map found by its name loses nothing with its id.
    if (id && !(element.name == "map" && attribute(element, "name"))) {
      add(id->whole, "may-be-removed",
          "id 属性可能被店铺的自定义模块删掉：删掉后，靠它的样式和链接都会失效。请改用 class，或把样式直接写进 style 属性。");
    }
  }

  void addresses(const Element &element) {
    if (element.name == "img") address(attribute(element, "src"), true);
    if (element.name == "input") {
      const std::optional<Attribute> type = attribute(element, "type");
      if (type && SameName(valueOf(*type), "image")) address(attribute(element, "src"), true);
    }
    if (element.name == "a" || element.name == "area") address(attribute(element, "href"), false);
    address(attribute(element, "background"), true);
    if (const std::optional<Attribute> style = attribute(element, "style")) {
      for (const Span url : StyleUrls(valueOf(*style))) {
        address(Attribute{style->whole, {style->value.from + url.from, style->value.from + url.to}}, true);
      }
    }
  }

  void address(const std::optional<Attribute> &attribute, bool image) {
    if (!attribute) return;
    const std::string shown = ShownText(valueOf(*attribute), 60);
    switch (ClassifyAddress(valueOf(*attribute))) {
      case AddressKind::Local:
        add(attribute->value, "local-file",
            image ? "图片地址“" + shown +
                        "”指向你电脑上的文件：粘贴到店铺后，买家看不到这张图片。请先把图片上传到图片空间，再换成以 https:// 开头的地址。"
                  : "链接地址“" + shown + "”指向你电脑上的文件：粘贴到店铺后，点开会找不到页面。请换成完整的网址。");
        break;
      case AddressKind::Insecure:
        if (image) {
          add(attribute->value, "insecure-image",
              "图片地址“" + shown +
                  "”用的是 http：店铺页面是 https 的，浏览器会改用 https 去取，对方不支持 https 时图片就显示不出来。请换成以 https:// 开头的地址。");
        }
        break;
      case AddressKind::Script:
        add(attribute->value, "javascript-link",
            "地址“" + shown + "”是一段 javascript 脚本：店铺的自定义模块可能删掉脚本，点了没有反应。请换成普通网址。");
        break;
      case AddressKind::Web:
        break;
    }
  }

  // The map `element` is inside, if any.
  std::optional<std::size_t> mapOf(const Element &element) const {
    for (TidyNode node = tidyGetParent(element.node); node; node = tidyGetParent(node)) {
      const auto found = index.find(node);
      if (found != index.end() && elements[found->second].name == "map") return found->second;
    }
    return std::nullopt;
  }

  void area(const Element &element) {
    if (!attribute(element, "href") && !attribute(element, "nohref")) {
      add(element.tag.whole, "area-no-href", "热区没有 href：粘贴到店铺后，点这块区域没有反应。请加上链接地址。");
    }
    const std::optional<Attribute> shapeAttribute = attribute(element, "shape");
    const Shape shape = ShapeOf(shapeAttribute ? std::optional<std::string_view>(valueOf(*shapeAttribute)) : std::nullopt);
    if (shape == Shape::Default) return;
    const std::optional<Attribute> coordsAttribute = attribute(element, "coords");
    const std::string_view coordsText = coordsAttribute ? valueOf(*coordsAttribute) : std::string_view();
    const Span place = coordsAttribute ? coordsAttribute->value : element.tag.whole;
    const std::string shown = ShownText(coordsText, 60);
    const std::optional<std::vector<double>> coords = ParseCoords(coordsText);
    if (!coords) {
      add(place, "area-coords",
          "热区的坐标 coords=\"" + shown + "\" 不全是数字：粘贴到店铺后，这块热区点不了。请只写用逗号隔开的数字。");
      return;
    }
    if (!CoordsFit(shape, coords->size())) {
      const char *rule = shape == Shape::Circle ? "圆形（circle）要 3 个数字"
                         : shape == Shape::Poly ? "多边形（poly）要至少 6 个、且是偶数个数字"
                                                : "矩形（rect）要 4 个数字";
      add(place, "area-coords",
          "热区的坐标 coords=\"" + shown + "\" 与形状不符，" + rule + "：粘贴到店铺后，这块热区点不了。请改正坐标或形状。");
      return;
    }
    const std::optional<std::size_t> map = mapOf(element);
    if (!map) return;
    const Extent extent = AreaExtent(shape, *coords);
    for (std::size_t image : usersOf[*map]) {
      const std::optional<Attribute> widthAttribute = attribute(elements[image], "width");
      const std::optional<Attribute> heightAttribute = attribute(elements[image], "height");
      const long long width = widthAttribute ? Pixels(valueOf(*widthAttribute)) : -1;
      const long long height = heightAttribute ? Pixels(valueOf(*heightAttribute)) : -1;
      const bool outside = (width >= 0 && (extent.left < 0 || extent.right > static_cast<double>(width))) ||
                           (height >= 0 && (extent.top < 0 || extent.bottom > static_cast<double>(height)));
      if (!outside) continue;
      std::string size;
      if (width >= 0) size = "宽 " + std::to_string(width);
      if (width >= 0 && height >= 0) size += "、";
      if (height >= 0) size += "高 " + std::to_string(height);
      add(place, "area-outside-image",
          "热区超出了使用它的图片（" + size + "）：超出的部分在店铺页面上点不到。请改正坐标 coords。");
      return;
    }
  }

  // The map a usemap value names: "#" and the map's name, compared
  // without case as browsers long did; the first such map.
  std::optional<std::size_t> namedMap(std::string_view usemap) const {
    if (usemap.empty() || usemap[0] != '#') return std::nullopt;
    const auto found = mapsByName.find(LowerName(usemap.substr(1)));
    if (found == mapsByName.end()) return std::nullopt;
    return found->second;
  }

  // Finds every map's name and the images that use it.
  void linkMaps() {
    usersOf.assign(elements.size(), {});
    for (std::size_t i : inTextOrder) {
      if (elements[i].name != "map") continue;
      const std::optional<Attribute> name = attribute(elements[i], "name");
      if (name && name->value.to > name->value.from) mapsByName.emplace(LowerName(valueOf(*name)), i);
    }
    for (std::size_t i : inTextOrder) {
      const std::optional<Attribute> usemap = attribute(elements[i], "usemap");
      if (!usemap) continue;
      if (const std::optional<std::size_t> map = namedMap(valueOf(*usemap))) usersOf[*map].push_back(i);
    }
  }

  void mapUse(const Attribute &usemap) {
    if (namedMap(valueOf(usemap))) return;
    const std::string shown = ShownText(valueOf(usemap), 60);
    const std::string wanted = !shown.empty() && shown[0] == '#' ? shown.substr(1) : shown;
    add(usemap.value, "map-missing",
        "usemap=\"" + shown + "\" 在代码里找不到 <map name=\"" + wanted +
            "\">：粘贴到店铺后，这张图片上的链接都点不了。请把 usemap 写成 # 加上已有 <map> 的 name，或给 <map> 加上 name=\"" +
            wanted + "\"。");
  }

  void unusedMap(const Element &map) {
    const std::optional<Attribute> name = attribute(map, "name");
    const std::string shown = name ? ShownText(valueOf(*name), 60) : std::string();
    add(map.tag.whole, "map-unused",
        name ? "<map name=\"" + shown + "\"> 没有图片使用，不起作用。如果它是某张图片的热区，请给那张图片加上 usemap=\"#" +
                   shown + "\"。"
             : std::string("<map> 没有 name，没有图片能用它。请给它加上 name，再在图片上写 usemap=\"#\" 加这个名字。"));
  }

  void add(Span span, std::string_view code, std::string message) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const std::string &text;
  std::vector<Problem> &problems;
  std::vector<Element> elements;
  std::vector<std::size_t> inTextOrder;
  std::unordered_map<TidyNode, std::size_t> index;  // of each node in elements
  std::unordered_map<std::string, std::size_t> mapsByName;  // lower-case name to the first such map
  std::vector<std::vector<std::size_t>> usersOf;  // for a map, the elements whose usemap names it
};

}  // namespace

void CheckElements(const MemoText &memo, const TidyDocument &tidy, std::vector<Problem> &problems) {
  ElementCheck check(memo, problems);
  check.collect(tidy.root());
  check.run();
}

}  // namespace check
