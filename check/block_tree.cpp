#include "check/block_tree.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "design/attribute_values.h"

namespace check {

namespace {

using design::Span;
using design::Tag;
using Ns = BlockTree::Namespace;
using Node = BlockTree::Node;
using Closed = BlockTree::Closed;
using Swallow = BlockTree::Swallow;

// The frame, made before the block is read: html, body and the four
// elements of kFrameStart, which stands for them where a browser reads them;
// its end and the next module follow the block.
constexpr std::string_view kFrameStart =
    "<div class=\"J_TModule\"><div class=\"skin-box\"><div class=\"skin-box-bd clear-fix\"><span>";
constexpr std::string_view kFrameEnd = "</span></div></div></div>";
constexpr std::string_view kNextModule = "<div class=\"J_TModule\"><form>next</form></div>";
constexpr int kFrameNodes = 6;
constexpr int kBody = 1;

bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}


bool Blank(std::string_view text) { return std::all_of(text.begin(), text.end(), design::IsHtmlSpace); }

bool IsHeading(std::string_view name) { return In(name, {"h1", "h2", "h3", "h4", "h5", "h6"}); }

bool IsFormattingName(std::string_view name) {
  return In(name, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

bool IsSpecialHtml(std::string_view name) {
  return In(name, {"address", "applet",   "area",     "article",  "aside",    "base",     "basefont", "bgsound",
                   "blockquote", "body",  "br",       "button",   "caption",  "center",   "col",      "colgroup",
                   "dd",       "details", "dir",      "div",      "dl",       "dt",       "embed",    "fieldset",
                   "figcaption", "figure", "footer",  "form",     "frame",    "frameset", "h1",       "h2",
                   "h3",       "h4",      "h5",       "h6",       "head",     "header",   "hgroup",   "hr",
                   "html",     "iframe",  "img",      "input",    "keygen",   "li",       "link",     "listing",
                   "main",     "marquee", "menu",     "meta",     "nav",      "noembed",  "noframes", "noscript",
                   "object",   "ol",      "p",        "param",    "plaintext", "pre",     "script",   "search",
                   "section",  "select",  "source",   "style",    "summary",  "table",    "tbody",    "td",
                   "template", "textarea", "tfoot",   "th",       "thead",    "title",    "tr",       "track",
                   "ul",       "wbr",     "xmp"});
}

// The start tags that leave foreign content for HTML.
bool BreaksOutOfForeign(const Tag &tag) {
  if (tag.name == "font") {
    return design::FindAttribute(tag, "color") || design::FindAttribute(tag, "face") ||
           design::FindAttribute(tag, "size");
  }
  return In(tag.name, {"b",  "big", "blockquote", "body", "br",  "center", "code", "dd", "div",     "dl",   "dt",
                       "em", "embed", "h1",       "h2",   "h3",  "h4",     "h5",   "h6", "head",    "hr",   "i",
                       "img", "li", "listing",    "menu", "meta", "nobr",  "ol",   "p",  "pre",     "ruby", "s",
                       "small", "span", "strong", "strike", "sub", "sup",  "table", "tt", "u",      "ul",   "var"});
}

enum class Mode { Body, Table, Caption, ColumnGroup, TableBody, Row, Cell, Select, SelectInTable };

enum class Scope { Default, ListItem, Button, Table, Select };

}  // namespace

class TreeBuilder {
 public:
  explicit TreeBuilder(BlockTree &tree) : t(tree), budget(64 * tree.page.size() + 100000) {}

  void run() {
    read();
    // The page's later code went into what ran on past the block.
    if (!landed && !t.stopped && crossing) t.swallowed.push_back(*crossing);
  }

 private:
  void read() {
    makeFrame();
    const std::string_view page = t.page;
    design::TagScanner scanner(page);
    Tag tag;
    std::size_t at = 0;
    int rawTag = -1;  // the start tag whose raw text comes next
    while (!t.stopped) {
      const bool found = scanner.next(tag);
      const std::size_t until = found ? tag.span.offset : page.size();
      if (rawTag >= 0) {
        rawText(rawTag, Span{at, until - at});
        rawTag = -1;
      } else {
        gap(at, until);
      }
      if (!found) break;
      if (tag.span.offset < t.blockSize && tag.span.end() > t.blockSize) {
        swallow(Swallow::Tag, Span{tag.span.offset, tag.nameSpan.end() - tag.span.offset});
      }
      at = tag.span.end();
      if (!tag.complete) break;
      if (tag.end) {
        endTag(tag);
      } else {
        const int index = static_cast<int>(t.starts.size());
        t.starts.push_back(tag);
        t.made.push_back(-1);
        t.raw.push_back(Span{at, 0});
        startTag(index);
        if (design::IsRawTextElement(tag.name)) {
          const int element = t.made[static_cast<std::size_t>(index)];
          if (element >= 0 && isHtml(element)) {
            rawTag = index;
          } else {
            scanner.readAsMarkup();
          }
        }
      }
    }
  }

  // Tokens. ---------------------------------------------------------------

  // Text and comments between two tags.
  void gap(std::size_t from, std::size_t to) {
    const std::string_view page = t.page;
    std::size_t textFrom = from;
    for (std::size_t at = page.find('<', from); at != std::string_view::npos && at < to; at = page.find('<', at)) {
      const std::size_t end = design::SkippedMarkupEnd(page, at);
      if (end == at) {
        ++at;
        continue;
      }
      if (textFrom < at) characters(Span{textFrom, at - textFrom});
      if (at < t.blockSize && end > t.blockSize) {
        const bool comment = page.compare(at, 4, "<!--") == 0;
        swallow(comment ? Swallow::Comment : Swallow::Tag, Span{at, comment ? 4u : 2u});
      }
      comment(Span{at, end - at});
      at = textFrom = end;
    }
    if (textFrom < to) characters(Span{textFrom, to - textFrom});
  }

  void rawText(int tag, Span text) {
    t.raw[static_cast<std::size_t>(tag)] = text;
    const int node = t.made[static_cast<std::size_t>(tag)];
    const bool open = node >= 0 && !stack.empty() && stack.back() == node;
    if (text.size > 0) {
      if (open) {
        appendText(node, -1, text);
      } else {
        characters(text);
      }
    }
    const Span start = t.starts[static_cast<std::size_t>(tag)].span;
    if (start.offset < t.blockSize && text.end() > t.blockSize) swallow(Swallow::RawText, start, tag);
    if (open) rawNode = node;
  }

  void characters(Span text) {
    charactersIn(text);
    if (text.offset == nextTextAt) land();
  }

  void charactersIn(Span text) {
    const std::string_view run = std::string_view(t.page).substr(text.offset, text.size);
    if (foreignFor(nullptr, true)) {
      insertText(text);
      return;
    }
    switch (mode) {
      case Mode::Table:
      case Mode::TableBody:
      case Mode::Row:
        if (In(current().name, {"table", "tbody", "tfoot", "thead", "tr"}) && isHtml(stack.back())) {
          if (Blank(run)) {
            insertText(text);
          } else {
            fosterParenting = true;
            reconstructFormatting();
            insertText(text);
            fosterParenting = false;
          }
          return;
        }
        break;
      case Mode::ColumnGroup:
        if (Blank(run)) {
          insertText(text);
          return;
        }
        if (current().name != "colgroup") return;
        pop();
        mode = Mode::Table;
        charactersIn(text);
        return;
      case Mode::Select:
      case Mode::SelectInTable:
        insertText(text);
        return;
      default:
        break;
    }
    reconstructFormatting();
    insertText(text);
  }

  void comment(Span text) {
    const int node = newNode(Node::Kind::Comment, std::string(), Ns::Html, -1, false);
    t.tree[static_cast<std::size_t>(node)].text = text;
    attach(stack.back(), node);
  }

  void startTag(int index) {
    if (foreignFor(&t.starts[static_cast<std::size_t>(index)])) {
      foreignStart(index);
    } else {
      modeStart(index);
    }
  }

  void endTag(const Tag &tag) {
    if (!tick(1)) return;
    const bool inBlock = tag.span.offset < t.blockSize;
    if (inBlock) {
      t.ends.push_back({tag, Closed::Nothing});
      ending = &t.ends.back().closed;
    }
    inEndTag = true;
    matchedOnce = false;
    if (rawNode >= 0 && !stack.empty() && stack.back() == rawNode) {
      matched(rawNode);
      pop();
      rawNode = -1;
    } else if (foreignFor(nullptr)) {
      foreignEnd(tag);
    } else {
      modeEnd(tag.name);
    }
    ending = nullptr;
    inEndTag = false;
    rawNode = -1;
  }

  // The next module's text is placed, in its form in its div if the block
  // left the page as it should; else what of the block is still open
  // around it, or took an end tag of the frame for its own.
  void land() {
    landed = true;
    const auto ofPage = [&](int n) { return node(n).tag >= 0 && !isBlock(n) && !node(n).clone; };
    const bool right = stack.size() == 4 && ofPage(stack[2]) && node(stack[2]).parent == kBody && ofPage(stack[3]) &&
                       node(stack[3]).name == "form" && node(stack[3]).parent == stack[2] &&
                       !node(stack[3]).children.empty() &&
                       node(node(stack[3]).children.back()).kind == Node::Kind::Text;
    if (right) return;
    if (crossing) {
      t.swallowed.push_back(*crossing);
      return;
    }
    for (int node : stack) {
      if (isBlock(node)) addSwallowing(node);
    }
    for (int node : frameTakers) addSwallowing(node);
    if (formPointer >= 0 && isBlock(formPointer)) addSwallowing(formPointer);
  }

  void addSwallowing(int node) {
    const Node &n = t.tree[static_cast<std::size_t>(node)];
    const bool known = std::any_of(t.swallowed.begin(), t.swallowed.end(),
                                   [&](const BlockTree::Swallowing &s) { return s.tag == n.tag; });
    if (known) return;
    t.swallowed.push_back({n.clone ? Swallow::Formatting : Swallow::Element,
                           t.starts[static_cast<std::size_t>(n.tag)].span, n.tag});
  }

  // Something of the block that runs on into the page after it.
  void swallow(Swallow how, Span span, int tag = -1) {
    if (!crossing) crossing = BlockTree::Swallowing{how, span, tag};
  }

  // What the end tag being read closed: the first element it targets.
  void matched(int element) {
    if (!inEndTag || matchedOnce || element < 0) return;
    matchedOnce = true;
    if (ending) {
      *ending = isBlock(element) ? Closed::Block : element < kFrameNodes ? Closed::Frame : Closed::Nothing;
    } else if (isBlock(element)) {
      frameTakers.push_back(element);
    }
  }

  // The tree. -------------------------------------------------------------

  bool tick(std::size_t steps) {
    if (budget < steps) {
      t.stopped = true;
      return false;
    }
    budget -= steps;
    return true;
  }

  int newNode(Node::Kind kind, std::string name, Ns ns, int tag, bool clone) {
    Node node;
    node.kind = kind;
    node.name = std::move(name);
    node.ns = ns;
    node.tag = tag;
    node.clone = clone;
    t.tree.push_back(std::move(node));
    open.push_back(0);
    return static_cast<int>(t.tree.size()) - 1;
  }

  void makeFrame() {
    const int html = newNode(Node::Kind::Element, "html", Ns::Html, -1, false);
    stack.push_back(html);
    open[static_cast<std::size_t>(html)] = 1;
    for (const char *name : {"body", "div", "div", "div", "span"}) insertElement(name, Ns::Html, -1, false);
    nextTextAt = t.blockSize + kFrameEnd.size() + kNextModule.find("next");
  }

  Node &node(int index) { return t.tree[static_cast<std::size_t>(index)]; }
  Node &current() { return node(stack.back()); }
  bool isHtml(int index) { return node(index).ns == Ns::Html; }
  bool isHtml(int index, std::string_view name) { return node(index).ns == Ns::Html && node(index).name == name; }
  bool isBlock(int index) {
    const Node &n = node(index);
    return n.tag >= 0 && t.starts[static_cast<std::size_t>(n.tag)].span.offset < t.blockSize;
  }

  bool isSpecial(int index) {
    const Node &n = node(index);
    switch (n.ns) {
      case Ns::Html:
        return IsSpecialHtml(n.name);
      case Ns::Math:
        return In(n.name, {"mi", "mo", "mn", "ms", "mtext", "annotation-xml"});
      case Ns::Svg:
        return In(n.name, {"foreignobject", "desc", "title"});
    }
    return false;
  }

  bool isMathTextPoint(int index) {
    return node(index).ns == Ns::Math && In(node(index).name, {"mi", "mo", "mn", "ms", "mtext"});
  }

  bool isHtmlPoint(int index) {
    const Node &n = node(index);
    if (n.ns == Ns::Svg) return In(n.name, {"foreignobject", "desc", "title"});
    if (n.ns != Ns::Math || n.name != "annotation-xml" || n.tag < 0) return false;
    const Tag &tag = t.starts[static_cast<std::size_t>(n.tag)];
    const design::Attribute *encoding = design::FindAttribute(tag, "encoding");
    if (!encoding) return false;
    const std::string value = design::DecodeAttributeValue(
        std::string_view(t.page).substr(encoding->valueSpan.offset, encoding->valueSpan.size));
    return design::SameName(value, "text/html") || design::SameName(value, "application/xhtml+xml");
  }

  // Whether a token goes by the rules of foreign content: `start` for a
  // start tag, nullptr for text (`text`) or an end tag.
  bool foreignFor(const Tag *start, bool text = false) {
    const int acn = stack.back();
    const Node &n = node(acn);
    if (n.ns == Ns::Html) return false;
    if (isMathTextPoint(acn) && (text || (start && !In(start->name, {"mglyph", "malignmark"})))) return false;
    if (n.ns == Ns::Math && n.name == "annotation-xml" && start && start->name == "svg") return false;
    if (isHtmlPoint(acn) && (start || text)) return false;
    return true;
  }

  // Where a new node goes: its parent and the node it goes before (-1 for
  // the end), with foster parenting when it is on.
  struct Place {
    int parent;
    int before;
  };
  Place place(int target) {
    if (fosterParenting && isHtml(target) && In(node(target).name, {"table", "tbody", "tfoot", "thead", "tr"})) {
      int lastTable = -1;
      int lastTemplate = -1;
      for (int i = static_cast<int>(stack.size()) - 1; i >= 0 && (lastTable < 0 || lastTemplate < 0); --i) {
        if (!tick(1)) break;
        if (lastTable < 0 && isHtml(stack[static_cast<std::size_t>(i)], "table")) lastTable = i;
        if (lastTemplate < 0 && isHtml(stack[static_cast<std::size_t>(i)], "template")) lastTemplate = i;
      }
      if (lastTemplate > lastTable) return {stack[static_cast<std::size_t>(lastTemplate)], -1};
      if (lastTable < 0) return {stack.front(), -1};
      const int table = stack[static_cast<std::size_t>(lastTable)];
      if (node(table).parent >= 0) return {node(table).parent, table};
      return {stack[static_cast<std::size_t>(lastTable) - 1], -1};
    }
    return {target, -1};
  }

  void attach(int parent, int child, int before = -1) {
    node(child).parent = parent;
    std::vector<int> &children = node(parent).children;
    if (before < 0) {
      children.push_back(child);
    } else {
      children.insert(std::find(children.begin(), children.end(), before), child);
    }
  }

  void detach(int child) {
    const int parent = node(child).parent;
    if (parent < 0) return;
    std::vector<int> &children = node(parent).children;
    children.erase(std::find(children.begin(), children.end(), child));
    node(child).parent = -1;
  }

  int insertElement(std::string name, Ns ns, int tag, bool clone) {
    const int element = newNode(Node::Kind::Element, std::move(name), ns, tag, clone);
    const Place where = place(stack.back());
    attach(where.parent, element, where.before);
    push(element);
    return element;
  }

  int insertFor(int tag, Ns ns = Ns::Html) {
    const int element = insertElement(t.starts[static_cast<std::size_t>(tag)].name, ns, tag, false);
    t.made[static_cast<std::size_t>(tag)] = element;
    return element;
  }

  void insertVoid(int tag) {
    insertFor(tag);
    pop();
  }

  void appendText(int parent, int before, Span text) {
    const std::vector<int> &children = node(parent).children;
    int previous = -1;
    if (before < 0) {
      if (!children.empty()) previous = children.back();
    } else {
      const auto at = std::find(children.begin(), children.end(), before);
      if (at != children.begin()) previous = *std::prev(at);
    }
    if (previous >= 0 && node(previous).kind == Node::Kind::Text) {
      node(previous).runs.push_back(text);
      return;
    }
    const int added = newNode(Node::Kind::Text, std::string(), Ns::Html, -1, false);
    node(added).text = text;
    attach(parent, added, before);
  }

  void insertText(Span text) {
    const Place where = place(stack.back());
    appendText(where.parent, where.before, text);
  }

  void push(int element) {
    stack.push_back(element);
    open[static_cast<std::size_t>(element)] = 1;
  }

  void pop() {
    open[static_cast<std::size_t>(stack.back())] = 0;
    stack.pop_back();
  }

  // Pops up to and with the topmost element that `is` holds for, which it
  // returns; -1, popping nothing, when there is none above the frame's html.
  template <typename Is>
  int popUntil(Is is) {
    for (std::size_t i = stack.size(); i > 1; --i) {
      if (!tick(1)) return -1;
      const int n = stack[i - 1];
      if (is(n)) {
        while (stack.size() >= i) pop();
        return n;
      }
    }
    return -1;
  }

  int popUntilNamed(std::string_view name) {
    return popUntil([&](int n) { return isHtml(n, name); });
  }

  void remove(int element) {
    const auto at = std::find(stack.begin(), stack.end(), element);
    if (at == stack.end()) return;
    stack.erase(at);
    open[static_cast<std::size_t>(element)] = 0;
  }

  bool isBoundary(int n, Scope scope) {
    const Node &e = node(n);
    if (scope == Scope::Select) return !(e.ns == Ns::Html && In(e.name, {"optgroup", "option"}));
    if (e.ns == Ns::Html) {
      if (scope == Scope::Table) return In(e.name, {"html", "table", "template"});
      if (In(e.name, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"})) return true;
      if (scope == Scope::ListItem && In(e.name, {"ol", "ul"})) return true;
      if (scope == Scope::Button && e.name == "button") return true;
      return false;
    }
    if (scope == Scope::Table) return false;
    return isSpecial(n);
  }

  template <typename Is>
  int findInScope(Is is, Scope scope) {
    for (std::size_t i = stack.size(); i > 0; --i) {
      if (!tick(1)) return -1;
      const int n = stack[i - 1];
      if (is(n)) return n;
      if (isBoundary(n, scope)) return -1;
    }
    return -1;
  }

  int inScope(std::string_view name, Scope scope = Scope::Default) {
    return findInScope([&](int n) { return isHtml(n, name); }, scope);
  }

  void generateImpliedEnds(std::string_view except = {}) {
    while (tick(1) && isHtml(stack.back()) && current().name != except &&
           In(current().name, {"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"})) {
      pop();
    }
  }

  void closeParagraph() {
    generateImpliedEnds("p");
    matched(popUntilNamed("p"));
  }

  void closeParagraphInButtonScope() {
    if (inScope("p", Scope::Button) >= 0) {
      generateImpliedEnds("p");
      popUntilNamed("p");
    }
  }

  // The list of active formatting elements. --------------------------------

  static constexpr int kMarker = -1;
  static constexpr int kBookmark = -2;  // where the adoption agency puts the element it makes

  bool sameAttributes(int a, int b) {
    const int ta = node(a).tag;
    const int tb = node(b).tag;
    if (ta == tb) return true;
    if (ta < 0 || tb < 0) return false;
    const Tag &x = t.starts[static_cast<std::size_t>(ta)];
    const Tag &y = t.starts[static_cast<std::size_t>(tb)];
    if (x.attributes.size() != y.attributes.size()) return false;
    const std::string_view page = t.page;
    for (const design::Attribute &attribute : x.attributes) {
      const design::Attribute *other = design::FindAttribute(y, attribute.name);
      if (!other || design::FindAttribute(x, attribute.name) != &attribute) return false;
      if (page.substr(attribute.valueSpan.offset, attribute.valueSpan.size) !=
          page.substr(other->valueSpan.offset, other->valueSpan.size)) {
        return false;
      }
    }
    return true;
  }

  void pushFormatting(int element) {
    int alike = 0;
    int earliest = -1;
    for (std::size_t i = formatting.size(); i > 0; --i) {
      if (!tick(1)) return;
      const int entry = formatting[i - 1];
      if (entry == kMarker) break;
      if (node(entry).name == node(element).name && sameAttributes(entry, element)) {
        ++alike;
        earliest = static_cast<int>(i - 1);
      }
    }
    if (alike >= 3) formatting.erase(formatting.begin() + earliest);
    formatting.push_back(element);
  }

  void reconstructFormatting() {
    if (formatting.empty() || formatting.back() == kMarker || open[static_cast<std::size_t>(formatting.back())]) {
      return;
    }
    std::size_t i = formatting.size() - 1;
    while (i > 0) {
      if (!tick(1)) return;
      const int entry = formatting[i - 1];
      if (entry == kMarker || open[static_cast<std::size_t>(entry)]) break;
      --i;
    }
    for (; i < formatting.size(); ++i) {
      if (!tick(1)) return;
      const Node &original = node(formatting[i]);
      formatting[i] = insertElement(original.name, original.ns, original.tag, true);
    }
  }

  void clearFormattingToMarker() {
    while (!formatting.empty()) {
      const int entry = formatting.back();
      formatting.pop_back();
      if (entry == kMarker) break;
    }
  }

  void removeFormatting(int element) {
    const auto at = std::find(formatting.begin(), formatting.end(), element);
    if (at != formatting.end()) formatting.erase(at);
  }

  int formattingNamed(std::string_view name) {
    for (std::size_t i = formatting.size(); i > 0; --i) {
      if (!tick(1)) return -1;
      const int entry = formatting[i - 1];
      if (entry == kMarker) return -1;
      if (node(entry).name == name) return entry;
    }
    return -1;
  }

  // The adoption agency: an end tag of a formatting element, misnested or
  // not. False where it gives way to the rules for any other end tag.
  bool adopt(std::string_view subject) {
    if (isHtml(stack.back(), subject) &&
        std::find(formatting.begin(), formatting.end(), stack.back()) == formatting.end()) {
      matched(stack.back());
      pop();
      return true;
    }
    for (int outer = 0; outer < 8; ++outer) {
      if (!tick(8)) return true;
      const int element = formattingNamed(subject);
      if (element < 0) return outer > 0;
      if (!open[static_cast<std::size_t>(element)]) {
        matched(element);
        removeFormatting(element);
        return true;
      }
      if (findInScope([&](int n) { return n == element; }, Scope::Default) < 0) return true;
      matched(element);
      const auto elementAt = std::find(stack.begin(), stack.end(), element);
      int furthest = -1;
      for (auto at = elementAt + 1; at != stack.end(); ++at) {
        if (isSpecial(*at)) {
          furthest = *at;
          break;
        }
      }
      if (furthest < 0) {
        while (stack.back() != element) pop();
        pop();
        removeFormatting(element);
        return true;
      }
      const int common = *(elementAt - 1);
      formatting.insert(std::find(formatting.begin(), formatting.end(), element) + 1, kBookmark);
      int last = furthest;
      std::size_t nodeAt = static_cast<std::size_t>(std::find(stack.begin(), stack.end(), furthest) - stack.begin());
      for (int inner = 1;; ++inner) {
        if (!tick(4)) return true;
        --nodeAt;
        const int n = stack[nodeAt];
        if (n == element) break;
        auto entry = std::find(formatting.begin(), formatting.end(), n);
        if (inner > 3 && entry != formatting.end()) {
          formatting.erase(entry);
          entry = formatting.end();
        }
        if (entry == formatting.end()) {
          stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(nodeAt));
          open[static_cast<std::size_t>(n)] = 0;
          continue;
        }
        const int made = newNode(Node::Kind::Element, node(n).name, node(n).ns, node(n).tag, true);
        *entry = made;
        stack[nodeAt] = made;
        open[static_cast<std::size_t>(n)] = 0;
        open[static_cast<std::size_t>(made)] = 1;
        if (last == furthest) {
          formatting.erase(std::find(formatting.begin(), formatting.end(), kBookmark));
          formatting.insert(std::find(formatting.begin(), formatting.end(), made) + 1, kBookmark);
        }
        detach(last);
        attach(made, last);
        last = made;
      }
      detach(last);
      const Place where = place(common);
      attach(where.parent, last, where.before);
      const int made = newNode(Node::Kind::Element, node(element).name, node(element).ns, node(element).tag, true);
      std::vector<int> moved;
      moved.swap(node(furthest).children);
      for (int child : moved) attach(made, child);
      attach(furthest, made);
      formatting.erase(std::find(formatting.begin(), formatting.end(), element));
      *std::find(formatting.begin(), formatting.end(), kBookmark) = made;
      remove(element);
      const auto furthestAt = std::find(stack.begin(), stack.end(), furthest);
      stack.insert(furthestAt + 1, made);
      open[static_cast<std::size_t>(made)] = 1;
    }
    return true;
  }

  // Insertion modes. -------------------------------------------------------

  void resetMode() {
    for (std::size_t i = stack.size(); i > 0; --i) {
      const int n = stack[i - 1];
      if (!isHtml(n)) continue;
      const std::string &name = node(n).name;
      if (name == "select") {
        mode = Mode::Select;
        for (std::size_t j = i - 1; j > 0; --j) {
          if (isHtml(stack[j - 1], "template")) break;
          if (isHtml(stack[j - 1], "table")) {
            mode = Mode::SelectInTable;
            break;
          }
        }
        return;
      }
      if (name == "td" || name == "th") {
        mode = Mode::Cell;
        return;
      }
      if (name == "tr") {
        mode = Mode::Row;
        return;
      }
      if (In(name, {"tbody", "thead", "tfoot"})) {
        mode = Mode::TableBody;
        return;
      }
      if (name == "caption") {
        mode = Mode::Caption;
        return;
      }
      if (name == "colgroup") {
        mode = Mode::ColumnGroup;
        return;
      }
      if (name == "table") {
        mode = Mode::Table;
        return;
      }
      if (name == "template" || name == "body") break;
    }
    mode = Mode::Body;
  }

  void clearTo(std::initializer_list<std::string_view> names) {
    while (tick(1) && !(isHtml(stack.back()) && In(current().name, names)) && stack.size() > 1) pop();
  }

  const Tag &tagOf(int index) { return t.starts[static_cast<std::size_t>(index)]; }

  void modeStart(int index) {
    switch (mode) {
      case Mode::Body:
        return bodyStart(index);
      case Mode::Table:
        return tableStart(index);
      case Mode::Caption:
        if (In(tagOf(index).name, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"})) {
          if (inScope("caption", Scope::Table) < 0) return;
          endCaption();
          return modeStart(index);
        }
        return bodyStart(index);
      case Mode::ColumnGroup:
        if (tagOf(index).name == "col") return insertVoid(index);
        if (tagOf(index).name == "template") return bodyStart(index);
        if (current().name != "colgroup") return;
        pop();
        mode = Mode::Table;
        return modeStart(index);
      case Mode::TableBody:
        return tableBodyStart(index);
      case Mode::Row:
        return rowStart(index);
      case Mode::Cell:
        if (In(tagOf(index).name, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"})) {
          if (findInScope([&](int n) { return isHtml(n, "td") || isHtml(n, "th"); }, Scope::Table) < 0) return;
          closeCell();
          return modeStart(index);
        }
        return bodyStart(index);
      case Mode::Select:
      case Mode::SelectInTable:
        return selectStart(index);
    }
  }

  void modeEnd(const std::string &name) {
    switch (mode) {
      case Mode::Body:
        return bodyEnd(name);
      case Mode::Table:
        return tableEnd(name);
      case Mode::Caption:
        if (name == "caption" || name == "table") {
          const int caption = inScope("caption", Scope::Table);
          if (caption < 0) return;
          if (name == "caption") matched(caption);
          endCaption();
          if (name == "table") modeEnd(name);
          return;
        }
        if (In(name, {"body", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"})) return;
        return bodyEnd(name);
      case Mode::ColumnGroup:
        if (name == "colgroup") {
          if (current().name != "colgroup") return;
          matched(stack.back());
          pop();
          mode = Mode::Table;
          return;
        }
        if (name == "col") return;
        if (current().name != "colgroup") return;
        pop();
        mode = Mode::Table;
        return modeEnd(name);
      case Mode::TableBody:
        return tableBodyEnd(name);
      case Mode::Row:
        return rowEnd(name);
      case Mode::Cell:
        if (name == "td" || name == "th") {
          const int cell = inScope(name, Scope::Table);
          if (cell < 0) return;
          generateImpliedEnds();
          matched(popUntilNamed(name));
          clearFormattingToMarker();
          mode = Mode::Row;
          return;
        }
        if (In(name, {"body", "caption", "col", "colgroup", "html"})) return;
        if (In(name, {"table", "tbody", "tfoot", "thead", "tr"})) {
          if (inScope(name, Scope::Table) < 0) return;
          closeCell();
          return modeEnd(name);
        }
        return bodyEnd(name);
      case Mode::Select:
      case Mode::SelectInTable:
        return selectEnd(name);
    }
  }

  void endCaption() {
    generateImpliedEnds();
    popUntilNamed("caption");
    clearFormattingToMarker();
    mode = Mode::Table;
  }

  void closeCell() {
    generateImpliedEnds();
    popUntil([&](int n) { return isHtml(n, "td") || isHtml(n, "th"); });
    clearFormattingToMarker();
    mode = Mode::Row;
  }

  // The elements whose content is read by the rules for the head.
  bool headStart(int index) {
    const std::string &name = tagOf(index).name;
    if (In(name, {"base", "basefont", "bgsound", "link", "meta"})) {
      insertVoid(index);
      return true;
    }
    if (In(name, {"noframes", "script", "style", "title", "template"})) {
      insertFor(index);
      if (name == "template") {
        formatting.push_back(kMarker);
      }
      return true;
    }
    return false;
  }

  void bodyStart(int index) {
    const Tag &tag = tagOf(index);
    const std::string &name = tag.name;
    if (name == "html" || name == "body") {
      if (tag.span.offset < t.blockSize) t.pageStarts.push_back(index);
      return;
    }
    if (headStart(index)) return;
    if (In(name, {"frameset", "head", "caption", "col", "colgroup", "frame", "tbody", "td", "tfoot", "th", "thead",
                  "tr"})) {
      return;
    }
    if (In(name, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
                  "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main", "menu", "nav", "ol", "p",
                  "search", "section", "summary", "ul", "pre", "listing", "plaintext", "xmp"})) {
      closeParagraphInButtonScope();
      if (name == "xmp") reconstructFormatting();
      insertFor(index);
      return;
    }
    if (IsHeading(name)) {
      closeParagraphInButtonScope();
      if (isHtml(stack.back()) && IsHeading(current().name)) pop();
      insertFor(index);
      return;
    }
    if (name == "form") {
      if (formPointer >= 0 && !templateOpen()) return;
      closeParagraphInButtonScope();
      formPointer = insertFor(index);
      return;
    }
    if (name == "li" || name == "dd" || name == "dt") {
      for (std::size_t i = stack.size(); i > 0; --i) {
        if (!tick(1)) return;
        const int n = stack[i - 1];
        const std::string &openName = node(n).name;
        const bool alike = isHtml(n) && (name == "li" ? openName == "li" : (openName == "dd" || openName == "dt"));
        if (alike) {
          generateImpliedEnds(openName);
          popUntil([&](int e) { return e == n; });
          break;
        }
        if (isSpecial(n) && !(isHtml(n) && In(openName, {"address", "div", "p"}))) break;
      }
      closeParagraphInButtonScope();
      insertFor(index);
      return;
    }
    if (name == "button") {
      if (inScope("button") >= 0) {
        generateImpliedEnds();
        popUntilNamed("button");
      }
      reconstructFormatting();
      insertFor(index);
      return;
    }
    if (name == "a") {
      if (const int a = formattingNamed("a"); a >= 0) {
        adopt("a");
        removeFormatting(a);
        remove(a);
      }
      reconstructFormatting();
      pushFormatting(insertFor(index));
      return;
    }
    if (IsFormattingName(name)) {
      reconstructFormatting();
      if (name == "nobr" && inScope("nobr") >= 0) {
        adopt("nobr");
        reconstructFormatting();
      }
      pushFormatting(insertFor(index));
      return;
    }
    if (In(name, {"applet", "marquee", "object"})) {
      reconstructFormatting();
      insertFor(index);
      formatting.push_back(kMarker);
      return;
    }
    if (name == "table") {
      closeParagraphInButtonScope();
      insertFor(index);
      mode = Mode::Table;
      return;
    }
    if (In(name, {"area", "br", "embed", "img", "image", "keygen", "wbr", "input"})) {
      reconstructFormatting();
      insertVoid(index);
      if (name == "image") node(static_cast<int>(t.tree.size()) - 1).name = "img";
      return;
    }
    if (In(name, {"param", "source", "track"})) return insertVoid(index);
    if (name == "hr") {
      closeParagraphInButtonScope();
      insertVoid(index);
      return;
    }
    if (In(name, {"textarea", "iframe", "noembed", "noscript"})) {
      if (name != "textarea") reconstructFormatting();
      insertFor(index);
      return;
    }
    if (name == "select") {
      reconstructFormatting();
      insertFor(index);
      mode = InModes(mode, {Mode::Table, Mode::Caption, Mode::TableBody, Mode::Row, Mode::Cell}) ? Mode::SelectInTable
                                                                                              : Mode::Select;
      return;
    }
    if (name == "optgroup" || name == "option") {
      if (isHtml(stack.back(), "option")) pop();
      reconstructFormatting();
      insertFor(index);
      return;
    }
    if (name == "rb" || name == "rtc" || name == "rp" || name == "rt") {
      if (inScope("ruby") >= 0) generateImpliedEnds(name == "rp" || name == "rt" ? "rtc" : "");
      insertFor(index);
      return;
    }
    if (name == "math" || name == "svg") {
      reconstructFormatting();
      insertFor(index, name == "svg" ? Ns::Svg : Ns::Math);
      if (tag.selfClosing) pop();
      return;
    }
    reconstructFormatting();
    insertFor(index);
  }

  static bool InModes(Mode mode, std::initializer_list<Mode> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
  }

  bool templateOpen() {
    return std::any_of(stack.begin(), stack.end(), [&](int n) { return isHtml(n, "template"); });
  }

  void bodyEnd(const std::string &name) {
    if (In(name, {"body", "html", "head"})) return;
    if (name == "template") {
      if (!templateOpen()) return;
      generateImpliedEnds();
      matched(popUntilNamed("template"));
      clearFormattingToMarker();
      resetMode();
      return;
    }
    if (In(name, {"address", "article", "aside", "blockquote", "button", "center", "details", "dialog", "dir", "div",
                  "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "listing", "main", "menu",
                  "nav", "ol", "pre", "search", "section", "summary", "ul"})) {
      if (inScope(name) < 0) return;
      generateImpliedEnds();
      matched(popUntilNamed(name));
      return;
    }
    if (name == "form") {
      const int form = formPointer;
      formPointer = -1;
      if (form < 0) return;
      if (findInScope([&](int n) { return n == form; }, Scope::Default) < 0) {
        // A form a table row holds is closed as soon as it is made; its end
        // tag still ends it, in that the controls after it join no form, as
        // its author meant.
        if (ending) matched(form);
        return;
      }
      generateImpliedEnds();
      matched(form);
      remove(form);
      return;
    }
    if (name == "p") {
      if (inScope("p", Scope::Button) < 0) {
        insertElement("p", Ns::Html, -1, false);
      }
      closeParagraph();
      return;
    }
    if (name == "li" || name == "dd" || name == "dt") {
      if (inScope(name, name == "li" ? Scope::ListItem : Scope::Default) < 0) return;
      generateImpliedEnds(name);
      matched(popUntilNamed(name));
      return;
    }
    if (IsHeading(name)) {
      if (findInScope([&](int n) { return isHtml(n) && IsHeading(node(n).name); }, Scope::Default) < 0) return;
      generateImpliedEnds();
      matched(popUntil([&](int n) { return isHtml(n) && IsHeading(node(n).name); }));
      return;
    }
    if (IsFormattingName(name)) {
      if (adopt(name)) return;
    }
    if (In(name, {"applet", "marquee", "object"})) {
      if (inScope(name) < 0) return;
      generateImpliedEnds();
      matched(popUntilNamed(name));
      clearFormattingToMarker();
      return;
    }
    if (name == "br") {
      reconstructFormatting();
      insertElement("br", Ns::Html, -1, false);
      pop();
      return;
    }
    anyOtherEnd(name);
  }

  void anyOtherEnd(const std::string &name) {
    for (std::size_t i = stack.size(); i > 1; --i) {
      if (!tick(1)) return;
      const int n = stack[i - 1];
      if (isHtml(n, name)) {
        generateImpliedEnds(name);
        matched(n);
        while (stack.size() >= i) pop();
        return;
      }
      if (isSpecial(n)) return;
    }
  }

  void tableStart(int index) {
    const Tag &tag = tagOf(index);
    const std::string &name = tag.name;
    const auto clearToTable = [&] { clearTo({"table", "template", "html"}); };
    if (name == "caption") {
      clearToTable();
      formatting.push_back(kMarker);
      insertFor(index);
      mode = Mode::Caption;
      return;
    }
    if (name == "colgroup") {
      clearToTable();
      insertFor(index);
      mode = Mode::ColumnGroup;
      return;
    }
    if (name == "col") {
      clearToTable();
      insertElement("colgroup", Ns::Html, -1, false);
      mode = Mode::ColumnGroup;
      return modeStart(index);
    }
    if (In(name, {"tbody", "tfoot", "thead"})) {
      clearToTable();
      insertFor(index);
      mode = Mode::TableBody;
      return;
    }
    if (In(name, {"td", "th", "tr"})) {
      clearToTable();
      insertElement("tbody", Ns::Html, -1, false);
      mode = Mode::TableBody;
      return modeStart(index);
    }
    if (name == "table") {
      if (inScope("table", Scope::Table) < 0) return;
      popUntilNamed("table");
      resetMode();
      return modeStart(index);
    }
    if (In(name, {"style", "script", "template"})) {
      headStart(index);
      return;
    }
    if (name == "input") {
      const design::Attribute *type = design::FindAttribute(tag, "type");
      if (type && design::SameName(design::DecodeAttributeValue(std::string_view(t.page).substr(
                                       type->valueSpan.offset, type->valueSpan.size)),
                                   "hidden")) {
        insertVoid(index);
        return;
      }
    }
    if (name == "form") {
      if (templateOpen() || formPointer >= 0) return;
      formPointer = insertFor(index);
      pop();
      return;
    }
    fosterParenting = true;
    bodyStart(index);
    fosterParenting = false;
  }

  void tableEnd(const std::string &name) {
    if (name == "table") {
      const int table = inScope("table", Scope::Table);
      if (table < 0) return;
      matched(popUntilNamed("table"));
      resetMode();
      return;
    }
    if (In(name, {"body", "caption", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"})) return;
    if (name == "template") return bodyEnd(name);
    fosterParenting = true;
    bodyEnd(name);
    fosterParenting = false;
  }

  void tableBodyStart(int index) {
    const std::string &name = tagOf(index).name;
    const auto clearToBody = [&] { clearTo({"tbody", "tfoot", "thead", "template", "html"}); };
    if (name == "tr") {
      clearToBody();
      insertFor(index);
      mode = Mode::Row;
      return;
    }
    if (name == "th" || name == "td") {
      clearToBody();
      insertElement("tr", Ns::Html, -1, false);
      mode = Mode::Row;
      return modeStart(index);
    }
    if (In(name, {"caption", "col", "colgroup", "tbody", "tfoot", "thead"})) {
      if (findInScope([&](int n) { return isHtml(n) && In(node(n).name, {"tbody", "thead", "tfoot"}); },
                      Scope::Table) < 0) {
        return;
      }
      clearToBody();
      pop();
      mode = Mode::Table;
      return modeStart(index);
    }
    tableStart(index);
  }

  void tableBodyEnd(const std::string &name) {
    const auto clearToBody = [&] { clearTo({"tbody", "tfoot", "thead", "template", "html"}); };
    if (In(name, {"tbody", "tfoot", "thead"})) {
      const int section = inScope(name, Scope::Table);
      if (section < 0) return;
      clearToBody();
      matched(stack.back());
      pop();
      mode = Mode::Table;
      return;
    }
    if (name == "table") {
      if (findInScope([&](int n) { return isHtml(n) && In(node(n).name, {"tbody", "thead", "tfoot"}); },
                      Scope::Table) < 0) {
        return;
      }
      clearToBody();
      pop();
      mode = Mode::Table;
      return modeEnd(name);
    }
    if (In(name, {"body", "caption", "col", "colgroup", "html", "td", "th", "tr"})) return;
    tableEnd(name);
  }

  void rowStart(int index) {
    const std::string &name = tagOf(index).name;
    if (name == "th" || name == "td") {
      clearTo({"tr", "template", "html"});
      insertFor(index);
      mode = Mode::Cell;
      formatting.push_back(kMarker);
      return;
    }
    if (In(name, {"caption", "col", "colgroup", "tbody", "tfoot", "thead", "tr"})) {
      if (inScope("tr", Scope::Table) < 0) return;
      clearTo({"tr", "template", "html"});
      pop();
      mode = Mode::TableBody;
      return modeStart(index);
    }
    tableStart(index);
  }

  void rowEnd(const std::string &name) {
    const auto closeRow = [&] {
      clearTo({"tr", "template", "html"});
      const int row = stack.back();
      pop();
      mode = Mode::TableBody;
      return row;
    };
    if (name == "tr") {
      if (inScope("tr", Scope::Table) < 0) return;
      matched(closeRow());
      return;
    }
    if (name == "table") {
      if (inScope("tr", Scope::Table) < 0) return;
      closeRow();
      return modeEnd(name);
    }
    if (In(name, {"tbody", "tfoot", "thead"})) {
      if (inScope(name, Scope::Table) < 0 || inScope("tr", Scope::Table) < 0) return;
      closeRow();
      return modeEnd(name);
    }
    if (In(name, {"body", "caption", "col", "colgroup", "html", "td", "th"})) return;
    tableEnd(name);
  }

  void selectStart(int index) {
    const std::string &name = tagOf(index).name;
    if (mode == Mode::SelectInTable && In(name, {"caption", "table", "tbody", "tfoot", "thead", "tr", "td", "th"})) {
      popUntilNamed("select");
      resetMode();
      return modeStart(index);
    }
    if (name == "option") {
      if (isHtml(stack.back(), "option")) pop();
      insertFor(index);
      return;
    }
    if (name == "optgroup") {
      if (isHtml(stack.back(), "option")) pop();
      if (isHtml(stack.back(), "optgroup")) pop();
      insertFor(index);
      return;
    }
    if (name == "hr") {
      if (isHtml(stack.back(), "option")) pop();
      if (isHtml(stack.back(), "optgroup")) pop();
      insertVoid(index);
      return;
    }
    if (In(name, {"select", "input", "keygen", "textarea"})) {
      if (inScope("select", Scope::Select) < 0) return;
      popUntilNamed("select");
      resetMode();
      if (name != "select") modeStart(index);
      return;
    }
    if (name == "script" || name == "template") headStart(index);
  }

  void selectEnd(const std::string &name) {
    if (mode == Mode::SelectInTable && In(name, {"caption", "table", "tbody", "tfoot", "thead", "tr", "td", "th"})) {
      if (inScope(name, Scope::Table) < 0) return;
      popUntilNamed("select");
      resetMode();
      return modeEnd(name);
    }
    if (name == "optgroup") {
      if (isHtml(stack.back(), "option") && stack.size() > 1 && isHtml(stack[stack.size() - 2], "optgroup")) pop();
      if (isHtml(stack.back(), "optgroup")) {
        matched(stack.back());
        pop();
      }
      return;
    }
    if (name == "option") {
      if (isHtml(stack.back(), "option")) {
        matched(stack.back());
        pop();
      }
      return;
    }
    if (name == "select") {
      if (inScope("select", Scope::Select) < 0) return;
      matched(popUntilNamed("select"));
      resetMode();
      return;
    }
    if (name == "template") bodyEnd(name);
  }

  void foreignStart(int index) {
    const Tag &tag = tagOf(index);
    if (BreaksOutOfForeign(tag)) {
      while (tick(1) && stack.size() > 1 && !isHtml(stack.back()) && !isMathTextPoint(stack.back()) &&
             !isHtmlPoint(stack.back())) {
        pop();
      }
      modeStart(index);
      return;
    }
    insertFor(index, current().ns);
    if (tag.selfClosing) pop();
  }

  void foreignEnd(const Tag &tag) {
    const std::string &name = tag.name;
    if (name == "br" || name == "p") {
      while (tick(1) && stack.size() > 1 && !isHtml(stack.back()) && !isMathTextPoint(stack.back()) &&
             !isHtmlPoint(stack.back())) {
        pop();
      }
      modeEnd(name);
      return;
    }
    for (std::size_t i = stack.size(); i > 1; --i) {
      if (!tick(1)) return;
      const int n = stack[i - 1];
      if (node(n).name == name) {
        matched(n);
        while (stack.size() >= i) pop();
        return;
      }
      if (i - 2 < stack.size() && isHtml(stack[i - 2])) {
        modeEnd(name);
        return;
      }
    }
  }

  BlockTree &t;
  std::size_t budget;
  std::vector<int> stack;
  std::vector<char> open;  // by node: on the stack of open elements
  std::vector<int> formatting;
  Mode mode = Mode::Body;
  int formPointer = -1;
  int rawNode = -1;
  bool fosterParenting = false;
  std::size_t nextTextAt = 0;  // where the next module's text is
  bool inEndTag = false;
  Closed *ending = nullptr;  // where a block's end tag being read says what it closed
  bool matchedOnce = false;
  std::optional<BlockTree::Swallowing> crossing;  // what of the block ran on past its end
  bool landed = false;  // the next module's text was read
  std::vector<int> frameTakers;  // elements of the block that took an end tag of the frame
};

BlockTree::BlockTree(std::string_view block) : blockSize(block.size()) {
  page.reserve(block.size() + kFrameEnd.size() + kNextModule.size());
  page.append(block).append(kFrameEnd).append(kNextModule);
  tree.reserve(block.size() / 16 + 16);
  TreeBuilder(*this).run();
}

std::string BlockTree::Framed(std::string_view block) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + std::string(kFrameStart) +
         std::string(block) + std::string(kFrameEnd) + std::string(kNextModule);
}

design::Span BlockTree::rawSpan(int tag) const {
  const Span span = raw[static_cast<std::size_t>(tag)];
  const std::size_t end = std::min(span.end(), blockSize);
  return span.offset < end ? Span{span.offset, end - span.offset} : Span{span.offset, 0};
}

std::string BlockTree::outline() const {
  std::string out;
  std::vector<std::pair<int, int>> pending{{kBody, -1}};
  while (!pending.empty()) {
    const auto [index, depth] = pending.back();
    pending.pop_back();
    const Node &node = tree[static_cast<std::size_t>(index)];
    if (depth >= 0) {
      if (node.kind == Node::Kind::Element) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "<" + node.name + ">\n";
      } else if (node.kind == Node::Kind::Text) {
        std::string text(std::string_view(page).substr(node.text.offset, node.text.size));
        for (const Span run : node.runs) text.append(page, run.offset, run.size);
        const Node &parent = tree[static_cast<std::size_t>(node.parent)];
        if (!In(parent.name, {"script", "style", "xmp", "iframe", "noembed", "noframes", "noscript", "plaintext"})) {
          text = design::DecodeAttributeValue(text);
        }
        std::string collapsed;
        for (char c : text) {
          if (design::IsHtmlSpace(c)) {
            if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
          } else {
            collapsed += c;
          }
        }
        if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
        if (!collapsed.empty()) out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "\"" + collapsed + "\"\n";
      }
    }
    if (node.kind != Node::Kind::Element || node.name == "template") continue;
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
      pending.push_back({*child, depth + 1});
    }
  }
  return out;
}

}  // namespace check
