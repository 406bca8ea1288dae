#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/rules.h"
#include "design/tag_scanner.h"

namespace check {

using design::IsVoidElement;
using design::LowerName;
using design::SameName;
using design::Span;
using design::Tag;
using design::TagAt;

const std::initializer_list<unsigned> StructureReports = {
    MISSING_ENDTAG_FOR,   MISSING_ENDTAG_BEFORE, DISCARDING_UNEXPECTED,  NON_MATCHING_ENDTAG,
    UNEXPECTED_ENDTAG,    UNEXPECTED_ENDTAG_IN,  UNEXPECTED_ENDTAG_ERR,  MISSING_STARTTAG,
    MALFORMED_COMMENT_EOS,
};

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return SameName(n, name); });
}

// Whether a browser, too, ends an open `name` where the start tag `next`
// comes, as tidy did: the elements whose end tags may be left out, and a
// link or a form that starts again.
bool BrowserEndsBefore(std::string_view name, std::string_view next) {
  if (IsOneOf(name, {"p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot",
                     "caption", "colgroup", "rb", "rt", "rp", "rtc"})) {
    return true;
  }
  return SameName(name, next) && IsOneOf(name, {"a", "nobr", "button", "form"});
}

// The elements a browser opens again in the content that follows when an
// end tag around them cut them short.
bool IsFormatting(std::string_view name) {
  return IsOneOf(name, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// End tags after which a browser opens none of them again: a table cell and
// what holds cells keep their formatting inside.
bool KeepsFormattingInside(std::string_view name) {
  return IsOneOf(name, {"td", "th", "caption", "tr", "thead", "tbody", "tfoot", "table", "object", "applet",
                        "marquee", "template"});
}

// "<div>" or "</div>" as tidy describes a tag: the name, whether an end tag.
struct Described {
  std::string name;
  bool end = false;
};

std::optional<Described> Describe(const std::string &description) {
  if (description.size() < 3 || description.front() != '<' || description.back() != '>') return std::nullopt;
  const bool end = description[1] == '/';
  return Described{description.substr(end ? 2 : 1, description.size() - (end ? 3 : 2)), end};
}

class StructureCheck {
 public:
  StructureCheck(const MemoText &memo, std::vector<Problem> &problems)
      : memo(memo), text(memo.text()), problems(problems) {}

  void read(const TidyReport &report) {
    const std::string noName;
    const std::string &name = report.arguments.empty() ? noName : report.arguments[0];
    const std::size_t at = memo.offsetOf(report.position);
    switch (report.code) {
      case MISSING_ENDTAG_FOR:
        if (const std::optional<Tag> tag = StartTagAt(at, name)) {
          if (report.consumed >= text.size()) {
            unclosed(*tag);
            break;
          }
          // Before the end, an end tag around it closed it, as a browser
          // does too; but a browser opens a formatting element again in
          // what follows, so it stays open unless its own end tag comes.
          lastCut[LowerName(name)] = at;
          const std::optional<Tag> closing = LastEndTagBefore(report.consumed);
          if (IsFormatting(name) && !(closing && KeepsFormattingInside(closing->name))) {
            stillOpen[LowerName(name)].insert(at);
          }
        } else if (const auto cut = lastCut.find(LowerName(name)); cut != lastCut.end() && IsFormatting(name)) {
          // Tidy opened it again itself, as browsers reopen a formatting
          // element cut by an end tag: the one in the text never ends.
          if (const std::optional<Tag> tag = StartTagAt(cut->second, name)) unclosed(*tag);
        }
        break;
      case MISSING_ENDTAG_BEFORE: {
        const std::optional<Tag> tag = StartTagAt(at, name);
        if (!tag) break;
        lastCut[LowerName(name)] = at;
        const std::optional<Described> next = report.arguments.size() > 1 ? Describe(report.arguments[1]) : std::nullopt;
        if (next && !next->end && !BrowserEndsBefore(name, next->name)) stillOpen[LowerName(name)].insert(at);
        break;
      }
      case DISCARDING_UNEXPECTED:
        if (const std::optional<Described> tag = Describe(name); tag && tag->end) endTag(at, tag->name);
        break;
      case UNEXPECTED_ENDTAG:
      case UNEXPECTED_ENDTAG_IN:
      case UNEXPECTED_ENDTAG_ERR:
      case MISSING_STARTTAG:
        endTag(at, name);
        break;
      case NON_MATCHING_ENDTAG:
        misnested(report, name);
        break;
      case MALFORMED_COMMENT_EOS:
        if (text.compare(at, 4, "<!--") == 0) {
          add(Span{at, 4}, "unclosed-element",
              "注释“<!--”没有结束：粘贴到店铺后，页面后面的内容都会被当成注释藏起来。请在注释末尾补上“-->”。");
        }
        break;
      default:
        break;
    }
  }

  // What browsers keep open to the end of the block.
  void finish() {
    for (const auto &[name, offsets] : stillOpen) {
      for (std::size_t at : offsets) {
        if (const std::optional<Tag> tag = StartTagAt(at, name)) unclosed(*tag);
      }
    }
  }

 private:
  std::optional<Tag> StartTagAt(std::size_t at, std::string_view name) const {
    std::optional<Tag> tag = TagAt(text, at);
    if (!tag || tag->end || !SameName(tag->name, name)) return std::nullopt;
    return tag;
  }

  // The last end tag tidy had read by `consumed`.
  std::optional<Tag> LastEndTagBefore(std::size_t consumed) const {
    for (std::size_t at = std::min(consumed, text.size()); at > 0;) {
      at = text.rfind("</", at - 1);
      if (at == std::string::npos) break;
      if (std::optional<Tag> tag = TagAt(text, at); tag && tag->end) return tag;
    }
    return std::nullopt;
  }

  // A tag's name as written, for the messages to quote.
  std::string writtenName(const Tag &tag) const { return text.substr(tag.nameSpan.offset, tag.nameSpan.size); }

  void unclosed(const Tag &tag) {
    const std::string name = writtenName(tag);
    add(tag.span, "unclosed-element",
        "<" + name + "> 没有结束标签：粘贴到店铺后，页面后面的内容都会落进这个元素里。请在它的内容之后补上 </" + name +
            ">。");
  }

  // An end tag tidy found nothing open for: a stray, unless a browser still
  // has its element open.
  void endTag(std::size_t at, const std::string &name) {
    const std::optional<Tag> tag = TagAt(text, at);
    if (!tag || !tag->end || !SameName(tag->name, name) || IsVoidElement(name)) return;
    // The innermost of those a browser still has open ends here.
    if (auto open = stillOpen.find(LowerName(name)); open != stillOpen.end()) {
      auto innermost = open->second.lower_bound(at);
      if (innermost != open->second.begin()) {
        open->second.erase(std::prev(innermost));
        return;
      }
    }
    const std::string shown = writtenName(*tag);
    add(tag->span, "stray-end-tag",
        "</" + shown + "> 前面没有对应的开始标签：粘贴到店铺后，它可能提前结束店铺页面里包着这段代码的元素，打乱后面的排版。请删掉它，或补上 <" +
            shown + ">。");
  }

  // Tidy names the element still open; the end tag is the last of its name
  // that tidy had read.
  void misnested(const TidyReport &report, const std::string &name) {
    std::size_t at = std::min(report.consumed, text.size());
    while (at > 0) {
      at = text.rfind("</", at - 1);
      if (at == std::string::npos) return;
      const std::optional<Tag> tag = TagAt(text, at);
      if (tag && tag->end && SameName(tag->name, name)) {
        const std::optional<Tag> open = TagAt(text, memo.offsetOf(report.position));
        const std::string inner = open && !open->end ? writtenName(*open) : std::string("里面的元素");
        const std::string shown = writtenName(*tag);
        add(tag->span, "stray-end-tag",
            "</" + shown + "> 结束得太早：在它之前打开的 <" + inner +
                "> 还没有结束，粘贴到店铺后两个元素的范围会错乱。请先写 </" + inner + ">，再写 </" + shown + ">。");
        return;
      }
    }
  }

  // Tidy may report one element twice, or two ways.
  void add(Span span, std::string_view code, std::string message) {
    if (!added.emplace(std::string(code), span.offset).second) return;
    problems.push_back(ProblemAt(memo, span, code, std::move(message)));
  }

  const MemoText &memo;
  const std::string &text;
  std::vector<Problem> &problems;
  // Where tidy last closed an element of each name early, and of those the
  // ones a browser keeps open (closed before a start tag), by name.
  std::map<std::string, std::size_t> lastCut;
  std::map<std::string, std::multiset<std::size_t>> stillOpen;
  std::set<std::pair<std::string, std::size_t>> added;
};

}  // namespace

void CheckStructure(const MemoText &memo, const TidyDocument &tidy, std::vector<Problem> &problems) {
  StructureCheck check(memo, problems);
  for (const TidyReport &report : tidy.reports()) {
    // Tidy ends the document where the text was cut; what it then finds
    // open says nothing about the block.
    if (!report.afterCut) check.read(report);
  }
  if (!tidy.cut()) check.finish();
}

}  // namespace check
