#include <string>
#include <vector>

#include "check/rules.h"
#include "design/tag_scanner.h"

namespace check {

namespace {

using design::Span;
using design::Tag;

bool IsRawTextShown(std::string_view name) { return name == "textarea" || name == "title" || name == "xmp"; }

class StructureCheck {
 public:
  StructureCheck(const MemoText &memo, const BlockTree &tree, std::vector<Problem> &problems)
      : memo(memo), tree(tree), problems(problems) {}

  void run() {
    for (const BlockTree::EndTag &end : tree.endTags()) endTag(end);
    for (const BlockTree::Swallowing &swallowing : tree.swallowing()) swallowed(swallowing);
  }

 private:
  // A tag's name as written, for the messages to quote.
  std::string written(const Tag &tag) const { return memo.text().substr(tag.nameSpan.offset, tag.nameSpan.size); }

  void endTag(const BlockTree::EndTag &end) {
    const Tag &tag = end.tag;
    // A void element's end tag, and the page's own html, head and body,
    // change nothing a seller means.
    if (end.closed == BlockTree::Closed::Block || design::IsVoidElement(tag.name) || tag.name == "html" ||
        tag.name == "head" || tag.name == "body") {
      return;
    }
    const std::string name = written(tag);
    if (end.closed == BlockTree::Closed::Frame) {
      add(tag.span, "stray-end-tag",
          "</" + name + "> 前面没有对应的开始标签：粘贴到店铺后，它会结束店铺页面里包着这段代码的 <" + name +
              ">，后面的内容落到模块的框外，排版会乱。请删掉它，或在前面补上 <" + name + ">。");
      return;
    }
    const std::string effect = tag.name == "p" ? std::string("浏览器会在这里多出一个空段落")
                                               : std::string("浏览器会忽略它，它要结束的元素并没有结束");
    add(tag.span, "stray-end-tag",
        "</" + name + "> 在这里没有可以结束的 <" + name + ">：" + effect + "。请删掉它，或在前面补上 <" + name + ">。");
  }

  void swallowed(const BlockTree::Swallowing &swallowing) {
    const std::optional<Tag> tag = design::TagAt(memo.text(), swallowing.span.offset);
    const std::string name = tag ? written(*tag) : std::string();
    switch (swallowing.how) {
      case BlockTree::Swallow::Element:
        add(swallowing.span, "unclosed-element",
            "<" + name + "> 没有结束标签：粘贴到店铺后，店铺页面后面的内容都会落进这个元素里。请在它的内容之后补上 </" +
                name + ">。");
        break;
      case BlockTree::Swallow::Formatting:
        add(swallowing.span, "unclosed-element",
            "<" + name + "> 没有结束：粘贴到店铺后，浏览器会在后面的内容里把它重新打开，店铺页面后面的文字都会带上它的样式。请在它的内容之后补上 </" +
                name + ">。");
        break;
      case BlockTree::Swallow::RawText:
        add(swallowing.span, "unclosed-element",
            "<" + name + "> 没有结束标签：粘贴到店铺后，店铺页面后面的代码都会被当成它里面的文字" +
                (IsRawTextShown(tag ? tag->name : std::string()) ? "显示出来" : "藏起来") + "。请在它的内容之后补上 </" +
                name + ">。");
        break;
      case BlockTree::Swallow::Tag:
        if (!tag) {
          add(swallowing.span, "unclosed-element",
              "“<!”开头的代码没有写完：粘贴到店铺后，页面后面的代码会被并进去藏起来。请在它末尾补上“>”。");
          break;
        }
        add(Span{swallowing.span.offset, tag ? tag->nameSpan.end() - swallowing.span.offset : swallowing.span.size},
            "unclosed-element",
            "<" + name + "> 标签没有写完：粘贴到店铺后，页面后面的代码会被并进这个标签。请补上缺少的引号或“>”。");
        break;
      case BlockTree::Swallow::Comment:
        add(swallowing.span, "unclosed-element",
            "注释“<!--”没有结束：粘贴到店铺后，页面后面的内容都会被当成注释藏起来。请在注释末尾补上“-->”。");
        break;
    }
  }

  void add(Span span, std::string_view code, std::string message) {
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const BlockTree &tree;
  std::vector<Problem> &problems;
};

}  // namespace

void CheckStructure(const MemoText &memo, const BlockTree &tree, std::vector<Problem> &problems) {
  StructureCheck(memo, tree, problems).run();
}

}  // namespace check
