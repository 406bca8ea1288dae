#include <string>
#include <unordered_map>
#include <vector>

#include "check/image_maps.h"
#include "check/rules.h"

namespace check {

namespace {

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
      if (element.name == "area") area(element);
      if (const std::optional<Attribute> usemap = elements.attribute(element, "usemap")) mapUse(*usemap);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].name == "map" && usersOf[i].empty()) unusedMap(all[i]);
    }
  }

 private:
  // The map a usemap value names: "#" and the map's name, compared
  // without case as browsers long did; the first such map.
  std::optional<std::size_t> namedMap(std::string_view usemap) const {
    if (usemap.empty() || usemap[0] != '#') return std::nullopt;
    const auto found = mapsByName.find(LowerName(usemap.substr(1)));
    if (found == mapsByName.end()) return std::nullopt;
    return found->second;
  }

  // Finds every map's name and the elements that use it.
  void linkMaps() {
    const std::vector<Element> &all = elements.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].name != "map") continue;
      const std::optional<Attribute> name = elements.attribute(all[i], "name");
      if (name && name->value.to > name->value.from) mapsByName.emplace(LowerName(elements.value(*name)), i);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::optional<Attribute> usemap = elements.attribute(all[i], "usemap");
      if (!usemap) continue;
      if (const std::optional<std::size_t> map = namedMap(elements.value(*usemap))) usersOf[*map].push_back(i);
    }
  }

  void mapUse(const Attribute &usemap) {
    if (namedMap(elements.value(usemap))) return;
    const std::string shown = ShownText(elements.value(usemap), 60);
    const std::string wanted = !shown.empty() && shown[0] == '#' ? shown.substr(1) : shown;
    add(usemap.value, "map-missing",
        "usemap=\"" + shown + "\" 在代码里找不到 <map name=\"" + wanted +
            "\">：粘贴到店铺后，这张图片上的链接都点不了。请把 usemap 写成 # 加上已有 <map> 的 name，或给 <map> 加上 name=\"" +
            wanted + "\"。");
  }

  void unusedMap(const Element &map) {
    const std::optional<Attribute> name = elements.attribute(map, "name");
    const std::string shown = name ? ShownText(elements.value(*name), 60) : std::string();
    add(map.tag.whole, "map-unused",
        name ? "<map name=\"" + shown + "\"> 没有图片使用，不起作用。如果它是某张图片的热区，请给那张图片加上 usemap=\"#" +
                   shown + "\"。"
             : std::string("<map> 没有 name，没有图片能用它。请给它加上 name，再在图片上写 usemap=\"#\" 加这个名字。"));
  }

  void area(const Element &element) {
    if (!elements.attribute(element, "href") && !elements.attribute(element, "nohref")) {
      add(element.tag.whole, "area-no-href", "热区没有 href：粘贴到店铺后，点这块区域没有反应。请加上链接地址。");
    }
    const std::optional<Attribute> shapeAttribute = elements.attribute(element, "shape");
    const Shape shape =
        ShapeOf(shapeAttribute ? std::optional<std::string_view>(elements.value(*shapeAttribute)) : std::nullopt);
    if (shape == Shape::Default) return;
    const std::optional<Attribute> coordsAttribute = elements.attribute(element, "coords");
    const std::string_view coordsText = coordsAttribute ? elements.value(*coordsAttribute) : std::string_view();
    const Span place = coordsAttribute ? coordsAttribute->value : element.tag.whole;
    const std::optional<std::vector<double>> coords = ParseCoords(coordsText);
    if (!coords) {
      add(place, "area-coords",
          "热区的坐标 coords=\"" + ShownText(coordsText, 60) +
              "\" 不全是数字：粘贴到店铺后，这块热区点不了。请只写用逗号隔开的数字。");
      return;
    }
    if (!CoordsFit(shape, coords->size())) {
      const char *rule = shape == Shape::Circle ? "圆形（circle）要 3 个数字"
                         : shape == Shape::Poly ? "多边形（poly）要至少 6 个、且是偶数个数字"
                                                : "矩形（rect）要 4 个数字";
      add(place, "area-coords",
          "热区的坐标 coords=\"" + ShownText(coordsText, 60) + "\" 与形状不符，" + rule +
              "：粘贴到店铺后，这块热区点不了。请改正坐标或形状。");
      return;
    }
    if (const std::optional<std::size_t> map = elements.enclosingMap(element)) {
      outsideImages(place, AreaExtent(shape, *coords), usersOf[*map]);
    }
  }

  // The area against the size each image using its map states, if any.
  void outsideImages(Span place, const Extent &extent, const std::vector<std::size_t> &images) {
    for (std::size_t image : images) {
      const Element &element = elements.all()[image];
      const std::optional<Attribute> widthAttribute = elements.attribute(element, "width");
      const std::optional<Attribute> heightAttribute = elements.attribute(element, "height");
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
  std::unordered_map<std::string, std::size_t> mapsByName;  // lower-case name to the first such map
  std::vector<std::vector<std::size_t>> usersOf;             // for a map, the elements whose usemap names it
};

}  // namespace

void CheckImageMaps(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems) {
  ImageMapCheck(memo, elements, problems).run();
}

}  // namespace check
