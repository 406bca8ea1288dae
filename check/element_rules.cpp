#include <string>
#include <unordered_map>
#include <vector>

#include "check/addresses.h"
#include "check/rules.h"
#include "design/attribute_values.h"
#include "design/tag_scanner.h"

namespace check {

namespace {

using design::Attribute;
using design::Span;
using Element = BlockElements::Element;

class ElementCheck {
 public:
  ElementCheck(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems)
      : memo(memo), elements(elements), problems(problems) {}

  void run() {
    for (const Element &element : elements.all()) {
      if (!element.tag.complete) unfinished(element);
      removable(element);
      addresses(element);
    }
  }

 private:
  // The block ends inside this tag, which tidy may accept without a word.
  void unfinished(const Element &element) {
    add(Span{element.tag.span.offset, element.tag.nameSpan.end() - element.tag.span.offset}, "unclosed-element",
        "<" + element.tag.name + "> 标签没有写完：粘贴到店铺后，页面后面的代码会被并进这个标签。请补上缺少的引号或“>”。");
  }

  void removable(const Element &element) {
    static const std::unordered_map<std::string, std::string> kLosses = {
        {"script", "脚本不会运行。请不要依靠脚本。"},
        {"style", "这些样式不起作用。请把样式写进元素自己的 style 属性。"},
        {"iframe", "嵌入的页面不会显示。请改用图片和链接。"},
        {"object", "嵌入的内容不会显示。请改用图片和链接。"},
        {"embed", "嵌入的内容不会显示。请改用图片和链接。"},
    };
    if (const auto loss = kLosses.find(element.tag.name); loss != kLosses.end()) {
      add(element.tag.span, "may-be-removed",
          "<" + element.tag.name + "> 可能被店铺的自定义模块删掉：删掉后" + loss->second);
    }
    const Attribute *id = elements.attribute(element, "id");
    // A map found by its name loses nothing with its id.
    if (id && !(element.tag.name == "map" && elements.attribute(element, "name"))) {
      add(id->span, "may-be-removed",
          "id 属性可能被店铺的自定义模块删掉：删掉后，靠它的样式和链接都会失效。请改用 class，或把样式直接写进 style 属性。");
    }
  }

  void addresses(const Element &element) {
    for (const TagAddress &address : TagAddresses(memo.text(), element.tag)) {
      this->address(address.place, address.value, address.image);
    }
  }

  // The address `value` (decoded) written at `place`.
  void address(Span place, std::string_view value, bool image) {
    const AddressKind kind = ClassifyAddress(value);
    if (kind == AddressKind::Web) return;
    const std::string shown = ShownText(std::string_view(memo.text()).substr(place.offset, place.size), 60);
    switch (kind) {
      case AddressKind::Local:
        add(place, "local-file",
            image ? "图片地址“" + shown +
                        "”指向你电脑上的文件：粘贴到店铺后，买家看不到这张图片。请先把图片上传到图片空间，再换成以 https:// 开头的地址。"
                  : "链接地址“" + shown + "”指向你电脑上的文件：粘贴到店铺后，点开会找不到页面。请换成完整的网址。");
        break;
      case AddressKind::Insecure:
        if (image) {
          add(place, "insecure-image",
              "图片地址“" + shown +
                  "”用的是 http：店铺页面是 https 的，浏览器会改用 https 去取，对方不支持 https 时图片就显示不出来。请换成以 https:// 开头的地址。");
        }
        break;
      case AddressKind::Script:
        add(place, "javascript-link",
            "地址“" + shown + "”是一段 javascript 脚本：店铺的自定义模块可能删掉脚本，点了没有反应。请换成普通网址。");
        break;
      case AddressKind::Web:
        break;
    }
  }

  void add(Span span, std::string_view code, std::string message) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const BlockElements &elements;
  std::vector<Problem> &problems;
};

}  // namespace

void CheckElements(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems) {
  ElementCheck(memo, elements, problems).run();
}

}  // namespace check
