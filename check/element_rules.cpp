#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/addresses.h"
#include "check/rules.h"
#include "check/style_text.h"
#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace check {

namespace {

using design::Attribute;
using design::Span;
using Element = BlockElements::Element;


bool IsIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether `text` holds `word` with no letter, digit or name character
// joined to either side.
bool HoldsWord(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !IsIdCharacter(text[at - 1]);
    const bool after = at + word.size() >= text.size() || !IsIdCharacter(text[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

// What an address is for, which says what is lost when it cannot be reached.
using Use = AddressUse;

std::string Subject(Use use) {
  switch (use) {
    case Use::Image:
      return "图片地址";
    case Use::Link:
      return "链接地址";
    case Use::StyleSheet:
      return "样式表地址";
    case Use::Form:
      return "表单提交地址";
    case Use::Embedded:
      return "嵌入内容的地址";
    case Use::Media:
      return "音视频地址";
  }
  return "地址";
}

std::string Loss(Use use) {
  switch (use) {
    case Use::Image:
      return "买家看不到这张图片";
    case Use::Link:
      return "点开会找不到页面";
    case Use::StyleSheet:
      return "这些样式都不起作用";
    case Use::Form:
      return "提交后会找不到页面";
    case Use::Embedded:
      return "这里会是一块空白";
    case Use::Media:
      return "买家播放不了";
  }
  return "它不起作用";
}

class ElementCheck {
 public:
  ElementCheck(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems)
      : memo(memo), elements(elements), problems(problems) {}

  void run() {
    findUsedIds();
    for (const Element &element : elements.all()) {
      const bool plugin = plugins(element);
      removable(element, plugin);
      if (!plugin) addresses(element);
    }
  }

 private:
  // An id something in the block uses: a style rule, a label, a form
  // control, an image's map, an aria relation, a link to it, a script.
  void findUsedIds() {
    for (const Element &element : elements.all()) {
      if (element.tag.name == "style" || element.tag.name == "script") {
        const Span raw = elements.tree().rawSpan(element.tagIndex);
        (element.tag.name == "style" ? styles : scripts) += std::string_view(memo.text()).substr(raw.offset, raw.size);
        (element.tag.name == "style" ? styles : scripts) += '\n';
      }
      for (const Attribute &attribute : element.tag.attributes) {
        const std::string value = elements.value(attribute);
        const std::string &name = attribute.name;
        if (name == "for" || name == "form" || name == "list" || name == "headers" ||
            name.compare(0, 5, "aria-") == 0) {
          for (std::string &id : SpaceSeparated(value)) usedIds.insert(std::move(id));
        }
        if ((name == "usemap" || name == "href" || name == "xlink:href") && !value.empty() && value[0] == '#') {
          const std::string target = value.substr(1);
          // "#" and "#top" scroll to the top without any element.
          if (!target.empty() && !design::SameName(target, "top")) usedIds.insert(target);
        }
        for (std::size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
          const std::size_t end = value.find(')', at);
          if (end != std::string::npos) usedIds.insert(value.substr(at + 5, end - at - 5));
        }
      }
    }
    for (std::size_t at = 0; at < scripts.size();) {
      while (at < scripts.size() && !IsIdCharacter(scripts[at])) ++at;
      std::size_t end = at;
      while (end < scripts.size() && IsIdCharacter(scripts[end])) ++end;
      if (end > at) scriptWords.insert(scripts.substr(at, end - at));
      at = end;
    }
    for (const StyleRule &rule : StyleRules(styles)) {
      for (const Span selector : rule.selectors) {
        for (std::string &id : NamesOf(std::string_view(styles).substr(selector.offset, selector.size)).ids) {
          usedIds.insert(std::move(id));
        }
      }
    }
  }

  bool idUsed(const std::string &id) const {
    if (usedIds.count(id) > 0) return true;
    if (std::all_of(id.begin(), id.end(), IsIdCharacter)) return scriptWords.count(id) > 0;
    return HoldsWord(scripts, id);
  }

  void removable(const Element &element, bool plugin) {
    static const std::unordered_map<std::string, std::string> kLosses = {
        {"script", "脚本不会运行。请不要依靠脚本。"},
        {"style", "这些样式不起作用。请把样式写进元素自己的 style 属性。"},
        {"iframe", "嵌入的页面不会显示。请改用图片和链接。"},
        {"object", "嵌入的内容不会显示。请改用图片和链接。"},
        {"embed", "嵌入的内容不会显示。请改用图片和链接。"},
    };
    const std::string &name = element.tag.name;
    const auto loss = kLosses.find(name);
    const bool empty = (name == "script" || name == "style") && !elements.attribute(element, "src") &&
                       RawTextBlank(element);
    if (loss != kLosses.end() && !plugin && !empty) {
      add(element.tag.span, "may-be-removed",
          "<" + name + "> 可能被店铺的自定义模块删掉：删掉后" + loss->second);
    }
    const Attribute *id = elements.attribute(element, "id");
    // A map found by its name loses nothing with its id.
    if (id && !(name == "map" && elements.attribute(element, "name")) && idUsed(elements.value(*id))) {
      add(id->span, "may-be-removed",
          "id 属性可能被店铺的自定义模块删掉：删掉后，靠它的样式、链接和脚本都会失效。请改用 class，或把样式直接写进 style 属性。");
    }
  }

  bool RawTextBlank(const Element &element) const {
    const Span raw = elements.tree().rawSpan(element.tagIndex);
    const std::string_view text = std::string_view(memo.text()).substr(raw.offset, raw.size);
    return std::all_of(text.begin(), text.end(), design::IsHtmlSpace);
  }

  // Flash, which no browser plays any more, and content over http, which an
  // https page blocks, in an embed or an object; true when found.
  bool plugins(const Element &element) {
    const std::string &name = element.tag.name;
    if (name != "embed" && name != "object") return false;
    // An embed inside an object is the same content written twice.
    for (std::optional<std::size_t> up = elements.parent(element); up; up = elements.parent(elements.all()[*up])) {
      if (elements.all()[*up].tag.name == "object" && pluginAt.count(*up)) return true;
    }
    const Attribute *address = elements.attribute(element, name == "embed" ? "src" : "data");
    const std::string value = address ? elements.value(*address) : std::string();
    const Attribute *type = elements.attribute(element, "type");
    const Attribute *classId = elements.attribute(element, "classid");
    const std::string path = value.substr(0, value.find_first_of("?#"));
    const bool flash = (path.size() >= 4 && design::SameName(path.substr(path.size() - 4), ".swf")) ||
                       (type && design::LowerName(elements.value(*type)).find("shockwave-flash") != std::string::npos) ||
                       (classId && design::SameName(elements.value(*classId),
                                                    "clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")) ||
                       paramMovie(element);
    const Span place = address && address->valueSpan.size > 0 ? address->valueSpan : element.tag.span;
    if (flash) {
      add(place, "plugin",
          "<" + name + "> 里是 Flash 动画：浏览器都已不再播放 Flash，粘贴到店铺后这里是一块空白。请换成图片或视频。");
    } else if (address && ClassifyAddress(value) == AddressKind::Insecure) {
      add(place, "plugin",
          "<" + name + "> 的地址“" + ShownText(elements.written(*address), 60) +
              "”用的是 http：店铺页面是 https 的，浏览器会拦下它，粘贴到店铺后这里是一块空白。请换成以 https:// 开头的地址。");
    } else {
      return false;
    }
    pluginAt.insert(static_cast<std::size_t>(&element - elements.all().data()));
    return true;
  }

  // An object's <param name="movie"> naming a .swf.
  bool paramMovie(const Element &object) const {
    if (object.tag.name != "object") return false;
    const BlockTree &tree = elements.tree();
    for (int child : tree.nodes()[static_cast<std::size_t>(object.node)].children) {
      const BlockTree::Node &node = tree.nodes()[static_cast<std::size_t>(child)];
      if (node.kind != BlockTree::Node::Kind::Element || node.name != "param" || node.tag < 0) continue;
      const design::Tag &param = tree.tags()[static_cast<std::size_t>(node.tag)];
      if (param.span.end() > memo.text().size()) continue;
      const Attribute *name = design::FindAttribute(param, "name");
      const Attribute *value = design::FindAttribute(param, "value");
      if (!name || !value) continue;
      const std::string movie = elements.value(*value);
      const std::string path = movie.substr(0, movie.find_first_of("?#"));
      if ((design::SameName(elements.value(*name), "movie") || design::SameName(elements.value(*name), "src")) &&
          path.size() >= 4 && design::SameName(path.substr(path.size() - 4), ".swf")) {
        return true;
      }
    }
    return false;
  }

  void addresses(const Element &element) {
    for (const TagAddress &address : TagAddresses(memo.text(), element.tag)) {
      this->address(address.place, address.value, address.use);
    }
  }

  // The address `value` (decoded) written at `place`.
  void address(Span place, std::string_view value, Use use) {
    const std::string shown = ShownText(std::string_view(memo.text()).substr(place.offset, place.size), 60);
    if (const std::optional<Span> code = TemplateCode(value)) {
      const std::string placeholder = ShownText(value.substr(code->offset, code->size), 40);
      add(place, "template-code",
          Subject(use) + "“" + shown + "”里有没有填好的模板代码“" + placeholder +
              "”：粘贴到店铺后，浏览器会把它原样当成地址去请求，" + Loss(use) + "。请把模板代码换成真正的网址。",
          placeholder);
      return;
    }
    const AddressKind kind = ClassifyAddress(value);
    switch (kind) {
      case AddressKind::Local:
        if (const std::optional<std::string> host = HostWithoutScheme(value)) {
          add(place, "missing-scheme",
              Subject(use) + "“" + shown + "”前面少了 https://：粘贴到店铺后，浏览器会把“" + *host +
                  "”当成店铺网站里的一个路径，" + Loss(use) + "。请在地址前面加上 https://。",
              *host);
          return;
        }
        add(place, "local-file",
            use == Use::Image ? Subject(use) + "“" + shown +
                                    "”指向你电脑上的文件：粘贴到店铺后，买家看不到这张图片。请先把图片上传到图片空间，再换成以 https:// 开头的地址。"
            : use == Use::Link ? Subject(use) + "“" + shown + "”指向你电脑上的文件：粘贴到店铺后，点开会找不到页面。请换成完整的网址。"
                               : Subject(use) + "“" + shown + "”指向你电脑上的文件：粘贴到店铺后，" + Loss(use) +
                                     "。请先把文件传到网上，再换成以 https:// 开头的完整地址。",
            Subject(use) + Folder(value));
        break;
      case AddressKind::Insecure:
        if (use == Use::Image) {
          add(place, "insecure-image",
              "图片地址“" + shown +
                  "”用的是 http：店铺页面是 https 的，浏览器会改用 https 去取，对方不支持 https 时图片就显示不出来。请换成以 https:// 开头的地址。",
              HostOf(value));
        }
        break;
      case AddressKind::Script:
        if (use == Use::Link) {
          add(place, "javascript-link",
              "地址“" + shown + "”是一段 javascript 脚本：店铺的自定义模块可能删掉脚本，点了没有反应。请换成普通网址。");
        }
        break;
      case AddressKind::SitePath:
        // A link or a form may well go to one of the shop's own pages.
        if (use != Use::Link && use != Use::Form) {
          add(place, "site-path",
              Subject(use) + "“" + shown + "”以 / 开头：粘贴到店铺后，它指向店铺网站上的这个位置，那里没有你的文件，" +
                  Loss(use) + "。请换成以 https:// 开头的完整地址。",
              Subject(use) + Folder(value));
        }
        break;
      case AddressKind::Web:
        break;
    }
  }

  // The folder a relative path leads into, which slices of one export share.
  static std::string Folder(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
  }

  static std::string HostOf(std::string_view address) {
    const std::size_t start = address.find("//");
    if (start == std::string_view::npos) return std::string();
    const std::size_t end = address.find('/', start + 2);
    return std::string(address.substr(0, end));
  }

  void add(Span span, std::string_view code, std::string message, std::string cause = std::string()) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
    problems.back().cause = std::move(cause);
  }

  const MemoText &memo;
  const BlockElements &elements;
  std::vector<Problem> &problems;
  std::set<std::string> usedIds;
  std::string styles;   // the block's style sheets, one after another
  std::string scripts;  // the block's scripts, one after another
  std::set<std::string> scriptWords;  // the names and words they hold
  std::set<std::size_t> pluginAt;  // the elements found to be plugins
};

}  // namespace

void CheckElements(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems) {
  ElementCheck(memo, elements, problems).run();
}

}  // namespace check
