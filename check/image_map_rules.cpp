#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/rules.h"
#include "check/style_text.h"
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

struct Point {
  double x, y;
};

bool Inside(const std::vector<Point> &polygon, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i];
    const Point b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Crosses(Point a, Point b, Point c, Point d) {
  const auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether a zone, placed with its image's corner at `at`, shares some area
// with the box.
bool Overlaps(const design::Zone &zone, Point at, const BoxRect &box) {
  const design::ZoneBounds bounds = design::BoundsOf(zone);
  if (bounds.right + at.x <= box.left || bounds.left + at.x >= box.right || bounds.bottom + at.y <= box.top ||
      bounds.top + at.y >= box.bottom) {
    return false;
  }
  if (zone.shape == ZoneShape::Rect) return true;
  if (zone.shape == ZoneShape::Circle) {
    const double cx = zone.coords[0] + at.x;
    const double cy = zone.coords[1] + at.y;
    const double nx = std::clamp(cx, box.left, box.right);
    const double ny = std::clamp(cy, box.top, box.bottom);
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) < zone.coords[2] * zone.coords[2];
  }
  std::vector<Point> polygon;
  for (std::size_t i = 0; i + 1 < zone.coords.size(); i += 2) polygon.push_back({zone.coords[i] + at.x, zone.coords[i + 1] + at.y});
  const Point corners[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  for (const Point p : polygon) {
    if (p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom) return true;
  }
  for (const Point c : corners) {
    if (Inside(polygon, c)) return true;
  }
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    for (int k = 0; k < 4; ++k) {
      if (Crosses(polygon[j], polygon[i], corners[k], corners[(k + 1) % 4])) return true;
    }
  }
  return false;
}

// Whether `value` of a style sets something that moves what it holds away
// from its box's top-left corner.
bool Moves(std::string_view style) {
  for (const Declaration &declaration : Declarations(style)) {
    for (const char *property : {"margin", "padding", "border", "text-align", "position", "float", "top", "left",
                                 "vertical-align", "display"}) {
      if (declaration.property.compare(0, std::string_view(property).size(), property) == 0) return true;
    }
  }
  return false;
}

class ImageMapCheck {
 public:
  ImageMapCheck(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
                const std::vector<ImagePlace> &layout, std::vector<Problem> &problems)
      : memo(memo), elements(elements), problems(problems), usersOf(elements.all().size()), box(BoxInBlock(settings)) {
    for (const ImagePlace &place : layout) {
      // Placed by the setting's bytes; the elements stand in the memo's text.
      const Position position = PositionIn(settings.mmozidingyi, place.offset);
      placed.emplace(memo.offsetOf(position), Point{place.left, place.top});
    }
  }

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
    std::string message = "usemap=\"" + shown + "\" 在代码里找不到 <map name=\"" + wanted +
                          "\">：粘贴到店铺后，这张图片上的链接都点不了。";
    if (const std::optional<std::string> near =
            similarMap(design::HashName(elements.value(usemap)).value_or(wanted), imageOf(usemap))) {
      const std::string other = ShownText(*near, 60);
      message += "代码里有一个名字相近的 <map name=\"" + other + "\">：请把它改名为 name=\"" + wanted +
                 "\"，或把 usemap 改成 \"#" + other + "\"。";
    } else {
      message += "请把 usemap 写成 # 加上已有 <map> 的 name，或给 <map> 加上 name=\"" + wanted + "\"。";
    }
    add(usemap.valueSpan, "map-missing", std::move(message));
  }

  // The element whose usemap `usemap` is.
  std::size_t imageOf(const Attribute &usemap) const {
    const std::vector<Element> &all = elements.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (elements.attribute(all[i], "usemap") == &usemap) return i;
    }
    return all.size();
  }

  DeclaredSize sizeOf(std::size_t element) const {
    DeclaredSize size;
    if (element >= elements.all().size()) return size;
    if (const Attribute *width = elements.attribute(elements.all()[element], "width")) size.width = elements.value(*width);
    if (const Attribute *height = elements.attribute(elements.all()[element], "height")) {
      size.height = elements.value(*height);
    }
    return size;
  }

  // The name of the map closest to `wanted` of those similar to it: of a
  // map no image uses first, then of one that images of `image`'s size use.
  std::optional<std::string> similarMap(std::string_view wanted, std::size_t image) const {
    const std::vector<Element> &all = elements.all();
    std::optional<std::string> best;
    std::pair<bool, std::size_t> bestRank;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].tag.name != "map") continue;
      const Attribute *name = elements.attribute(all[i], "name");
      if (!name) name = elements.attribute(all[i], "id");
      if (!name) continue;
      const std::string value = elements.value(*name);
      const std::optional<std::size_t> closeness = value.empty() ? std::nullopt : NameCloseness(wanted, value);
      if (!closeness) continue;
      if (std::any_of(usersOf[i].begin(), usersOf[i].end(),
                      [&](std::size_t user) { return SizesDiffer(sizeOf(user), sizeOf(image)); })) {
        continue;
      }
      const std::pair<bool, std::size_t> rank{!usersOf[i].empty(), *closeness};
      if (!best || rank < bestRank) {
        best = value;
        bestRank = rank;
      }
    }
    return best;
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
      underBox(place, {shape, coords.numbers}, usersOf[*map]);
    }
  }

  // The search box over the zone where one of its images is placed.
  void underBox(Span place, const design::Zone &zone, const std::vector<std::size_t> &images) {
    if (!box || !design::CoordsFit(zone.shape, zone.coords.size())) return;
    for (std::size_t image : images) {
      const std::optional<Point> at = placeOf(image);
      if (!at || !Overlaps(zone, *at, *box)) continue;
      add(place, "box-over-zone",
          "搜索框盖住了这块热区的一部分：粘贴到店铺后，点在重叠的地方只会点到搜索框，打不开热区的链接。请用右边距、顶边距把搜索框挪开，或把热区移开。");
      return;
    }
  }

  // Where image `index` of all() lies in the block: as the page laid it
  // out, or at the top-left corner when it is the block's first content and
  // nothing around it moves it.
  std::optional<Point> placeOf(std::size_t index) const {
    const Element &image = elements.all()[index];
    if (const auto found = placed.find(image.tag.span.offset); found != placed.end()) return found->second;
    if (!placed.empty() || image.tag.name != "img" || !Still(image)) return std::nullopt;
    const std::vector<BlockTree::Node> &nodes = elements.tree().nodes();
    // Down from the frame's span by first children, blank text and
    // comments passed over, to the image itself.
    constexpr int kFrameSpan = 5;
    int node = kFrameSpan;
    while (node != image.node) {
      int first = -1;
      for (int child : nodes[static_cast<std::size_t>(node)].children) {
        const BlockTree::Node &c = nodes[static_cast<std::size_t>(child)];
        if (c.kind == BlockTree::Node::Kind::Comment) continue;
        if (c.kind == BlockTree::Node::Kind::Text && Blank(c)) continue;
        first = child;
        break;
      }
      if (first < 0 || nodes[static_cast<std::size_t>(first)].kind != BlockTree::Node::Kind::Element) return std::nullopt;
      node = first;
      if (node != image.node && !Neutral(nodes[static_cast<std::size_t>(node)])) return std::nullopt;
    }
    return Point{0, 0};
  }

  bool Blank(const BlockTree::Node &text) const {
    const auto blank = [&](design::Span span) {
      const std::string_view run = std::string_view(memo.text()).substr(std::min(span.offset, memo.text().size()), span.size);
      return run.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
    };
    return blank(text.text) && std::all_of(text.runs.begin(), text.runs.end(), blank);
  }

  // An element the image can sit in at its top-left corner.
  bool Neutral(const BlockTree::Node &node) const {
    if (node.tag < 0) return node.name == "tbody";
    const design::Tag &tag = elements.tree().tags()[static_cast<std::size_t>(node.tag)];
    if (tag.span.end() > memo.text().size()) return false;
    static constexpr std::string_view kHolders[] = {"a", "span", "div", "table", "tbody", "tr", "td"};
    if (std::find(std::begin(kHolders), std::end(kHolders), tag.name) == std::end(kHolders)) return false;
    for (const Attribute &attribute : tag.attributes) {
      const std::string value = design::DecodeAttributeValue(
          std::string_view(memo.text()).substr(attribute.valueSpan.offset, attribute.valueSpan.size));
      if (attribute.name == "style" && Moves(value)) return false;
      if (attribute.name == "align" || attribute.name == "valign") return false;
      if ((attribute.name == "cellpadding" || attribute.name == "cellspacing" || attribute.name == "border") &&
          value != "0") {
        return false;
      }
    }
    if (tag.name == "table") {
      // Cells are set off by two pixels unless told otherwise.
      if (!design::FindAttribute(tag, "cellspacing")) return false;
    }
    return true;
  }

  bool Still(const Element &image) const {
    for (const Attribute &attribute : image.tag.attributes) {
      const std::string value = elements.value(attribute);
      if (attribute.name == "style" && Moves(value)) return false;
      if (attribute.name == "align" || attribute.name == "hspace" || attribute.name == "vspace") return false;
      if (attribute.name == "border" && value != "0") return false;
    }
    return true;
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
  std::optional<BoxRect> box;
  std::map<std::size_t, Point> placed;  // images the page laid out, by their tag's offset in the memo's text
};

}  // namespace

// Edits that turn one name into the other, counted up to `most` + 1.
static std::size_t Distance(std::string_view a, std::string_view b, std::size_t most) {
  if (a.size() > b.size() + most || b.size() > a.size() + most) return most + 1;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool SizesDiffer(const DeclaredSize &a, const DeclaredSize &b) {
  const auto differ = [](const std::optional<std::string> &x, const std::optional<std::string> &y) {
    if (!x || !y) return false;
    const std::optional<std::int64_t> nx = WholeNumber(*x);
    const std::optional<std::int64_t> ny = WholeNumber(*y);
    return nx && ny ? *nx != *ny : *x != *y;
  };
  return differ(a.width, b.width) || differ(a.height, b.height);
}

std::optional<std::size_t> NameCloseness(std::string_view wanted, std::string_view name) {
  const std::string a = design::LowerName(wanted);
  const std::string b = design::LowerName(name);
  const bool startOfOther = !a.empty() && !b.empty() && (a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0);
  const std::size_t most = startOfOther ? std::max(a.size(), b.size()) : 2;
  const std::size_t edits = Distance(a, b, most);
  if (edits > most) return std::nullopt;
  return edits;
}

void CheckImageMaps(const MemoText &memo, const BlockElements &elements, const markup::TSearchBoxSettings &settings,
                    const std::vector<ImagePlace> &layout, std::vector<Problem> &problems) {
  ImageMapCheck(memo, elements, settings, layout, problems).run();
}

}  // namespace check
