#include <string>
#include <unordered_map>
#include <vector>

#include "check/rules.h"
#include "design/attribute_values.h"
#include "design/image_maps.h"
#include "design/tag_scanner.h"
#include "design/zone.h"

namespace check {

namespace {

using design::Attribute;
using design::Span;
using design::ZoneShape;
using Element = BlockElements::Element;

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

class ImageMapCheck {
 public:
  ImageMapCheck(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems)
      : memo(memo), elements(elements), problems(problems), usersOf(elements.all().size()) {}

  void run() {
    linkMaps();
    const std::vector<Element> &all = elements.all();
    for (const Element &element : all) {
      if (element.tag.name == "area") area(element);
      if (const Attribute *usemap = elements.attribute(element, "usemap")) mapUse(*usemap);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].tag.name == "map" && usersOf[i].empty()) unusedMap(all[i]);
    }
  }

 private:
  // The map a usemap value (decoded) names by the hash-name rule, as the
  // hot zones' editing finds it: the first map whose name or id it is.
  std::optional<std::size_t> namedMap(std::string_view usemap) const {
    const std::optional<std::string_view> name = design::HashName(usemap);
    if (!name) return std::nullopt;
    const auto found = mapsByName.find(std::string(*name));
    if (found == mapsByName.end()) return std::nullopt;
    return found->second;
  }

  // Finds every map's name and the elements that use it.
  void linkMaps() {
    const std::vector<Element> &all = elements.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].tag.name != "map") continue;
      for (const char *key : {"name", "id"}) {
        const Attribute *name = elements.attribute(all[i], key);
        if (name && name->valueSpan.size > 0) mapsByName.emplace(elements.value(*name), i);
      }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Attribute *usemap = elements.attribute(all[i], "usemap");
      if (!usemap) continue;
      if (const std::optional<std::size_t> map = namedMap(elements.value(*usemap))) usersOf[*map].push_back(i);
    }
  }

  void mapUse(const Attribute &usemap) {
    if (namedMap(elements.value(usemap))) return;
    const std::string shown = ShownText(elements.written(usemap), 60);
    const std::string wanted = !shown.empty() && shown[0] == '#' ? shown.substr(1) : shown;
    add(usemap.valueSpan, "map-missing",
        "usemap=\"" + shown + "\" 在代码里找不到 <map name=\"" + wanted +
            "\">：粘贴到店铺后，这张图片上的链接都点不了。请把 usemap 写成 # 加上已有 <map> 的 name，或给 <map> 加上 name=\"" +
            wanted + "\"。");
  }

  void unusedMap(const Element &map) {
    const Attribute *name = elements.attribute(map, "name");
    const std::string shown = name ? ShownText(elements.written(*name), 60) : std::string();
    add(map.tag.span, "map-unused",
        name ? "<map name=\"" + shown + "\"> 没有图片使用，不起作用。如果它是某张图片的热区，请给那张图片加上 usemap=\"#" +
                   shown + "\"。"
             : std::string("<map> 没有 name，没有图片能用它。请给它加上 name，再在图片上写 usemap=\"#\" 加这个名字。"));
  }

  void area(const Element &element) {
    if (!elements.attribute(element, "href") && !elements.attribute(element, "nohref")) {
      add(element.tag.span, "area-no-href", "热区没有 href：粘贴到店铺后，点这块区域没有反应。请加上链接地址。");
    }
    const Attribute *shapeAttribute = elements.attribute(element, "shape");
    const ZoneShape shape = design::ZoneShapeOf(shapeAttribute ? elements.value(*shapeAttribute) : std::string());
    if (shape == ZoneShape::Default) return;
    const Attribute *coordsAttribute = elements.attribute(element, "coords");
    const std::string_view coordsText = coordsAttribute ? elements.written(*coordsAttribute) : std::string_view();
    const Span place = coordsAttribute ? coordsAttribute->valueSpan : element.tag.span;
    const design::NumberList coords =
        design::ParseNumberList(coordsAttribute ? elements.value(*coordsAttribute) : std::string());
    if (!coords.clean) {
      add(place, "area-coords",
          "热区的坐标 coords=\"" + ShownText(coordsText, 60) +
              "\" 不全是数字：粘贴到店铺后，这块热区点不了。请只写用逗号隔开的数字。");
      return;
    }
    if (!design::CoordsFit(shape, coords.numbers.size())) {
      const char *rule = shape == ZoneShape::Circle ? "圆形（circle）要 3 个数字"
                         : shape == ZoneShape::Poly ? "多边形（poly）要至少 6 个、且是偶数个数字"
                                                    : "矩形（rect）要 4 个数字";
      add(place, "area-coords",
          "热区的坐标 coords=\"" + ShownText(coordsText, 60) + "\" 与形状不符，" + rule +
              "：粘贴到店铺后，这块热区点不了。请改正坐标或形状。");
      return;
    }
    if (const std::optional<std::size_t> map = elements.enclosingMap(element)) {
      outsideImages(place, design::BoundsOf({shape, coords.numbers}), usersOf[*map]);
    }
  }

  // The area against the size each image using its map states, if any.
  void outsideImages(Span place, const design::ZoneBounds &extent, const std::vector<std::size_t> &images) {
    for (std::size_t image : images) {
      const Element &element = elements.all()[image];
      const Attribute *widthAttribute = elements.attribute(element, "width");
      const Attribute *heightAttribute = elements.attribute(element, "height");
      const long long width = widthAttribute ? Pixels(elements.value(*widthAttribute)) : -1;
      const long long height = heightAttribute ? Pixels(elements.value(*heightAttribute)) : -1;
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

  void add(Span span, std::string_view code, std::string message) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const BlockElements &elements;
  std::vector<Problem> &problems;
  std::unordered_map<std::string, std::size_t> mapsByName;  // a name or id to the first map that has it
  std::vector<std::vector<std::size_t>> usersOf;             // for a map, the elements whose usemap names it
};

}  // namespace

void CheckImageMaps(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems) {
  ImageMapCheck(memo, elements, problems).run();
}

}  // namespace check
