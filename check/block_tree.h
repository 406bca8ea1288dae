#ifndef CHECK_BLOCK_TREE_H_
#define CHECK_BLOCK_TREE_H_

// Internal to the check: the custom block built into a tree as a browser
// builds it inside the shop's page.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design/tag_scanner.h"

namespace check {

// BlockTree
//
// `block` (valid UTF-8, MemoText::text()) parsed by the tree-building rules
// of the HTML parser, where the shop page keeps it: inside the custom
// module's frame (div.J_TModule › div.skin-box › div.skin-box-bd › span),
// followed by the frame's end tags and the next module. Tags, comments and
// raw text are read by the design library's scanner; the tree follows the
// parser's insertion modes for the body (tables, their sections, rows and
// cells, captions, column groups, select), implied end tags, scopes, the
// list of active formatting elements with its reconstruction and the
// adoption agency, foster parenting, the form element pointer, foreign
// content (svg, math) and its integration points; the page is taken to be
// in no-quirks mode. What the block does to the page follows from it:
//
//   - swallowing(): the block's elements in which the next module lands
//     (still open, or opened again as a formatting element is), or that
//     take an end tag of the frame for their own, so that the shop page's
//     later content falls inside them; a tag, raw text or comment that runs
//     past the block's end, which takes the page's later code with it;
//   - endTags(): for each end tag in the block, what it closed: an element
//     the block opened, the shop's frame, or nothing (ignored, or closing
//     an element the parser made for it, as "</p>" alone does).
//
// Work grows with the block's size times the depth the scopes look into;
// past a budget many times the block's size the build stops, and cut()
// tells that the verdicts stop there.
//
// Example: for "<div><b>a</div>" swallowing() holds the b (opened again
// after the div, it takes the next module) and endTags()[0] closes an
// element of the block.
class BlockTree {
 public:
  enum class Namespace { Html, Svg, Math };

  struct Node {
    enum class Kind { Element, Text, Comment } kind = Kind::Element;
    std::string name;                 // an element's name, lower case
    Namespace ns = Namespace::Html;
    int parent = -1;
    std::vector<int> children;
    int tag = -1;                     // index in tags() of the start tag that made it, or of its original's
    bool clone = false;               // made again by the parser from that start tag
    design::Span text;                // a text's or comment's bytes (texts may be several runs)
    std::vector<design::Span> runs;   // a text's runs after the first, joined to it
  };

  enum class Closed { Block, Frame, Nothing };
  struct EndTag {
    design::Tag tag;
    Closed closed = Closed::Nothing;
  };

  enum class Swallow { Element, Formatting, Tag, RawText, Comment };
  struct Swallowing {
    Swallow how;
    design::Span span;  // the start tag, the tag, or the comment's "<!--"
    int tag = -1;       // for an element, its start tag in tags()
  };

  explicit BlockTree(std::string_view block);

  // The page as the tree takes it: the frame's start tags, `block`, the
  // frame's end and the next module (a form in a J_TModule div), for a
  // browser to build the same page.
  static std::string Framed(std::string_view block);

  const std::vector<Node> &nodes() const { return tree; }
  // Every start tag the parser read in the block, in the text's order,
  // whether or not it made an element, names and attribute names in lower
  // case; elementOf() the element each made.
  const std::vector<design::Tag> &tags() const { return starts; }
  int elementOf(int tag) const { return made[static_cast<std::size_t>(tag)]; }
  const std::vector<EndTag> &endTags() const { return ends; }
  const std::vector<Swallowing> &swallowing() const { return swallowed; }
  // Start tags of html and body in the block, whose attributes the parser
  // puts on the shop page's own html and body.
  const std::vector<int> &pageTags() const { return pageStarts; }
  // The raw text after start tag `tag` (of a style, a script…), as a span
  // of the block, cut at the block's end; empty after other tags.
  design::Span rawSpan(int tag) const;
  bool cut() const { return stopped; }

  // The page's body as an indented outline, an element a line ("<name>"),
  // a text in quotes with its spaces collapsed (blank texts left out), for
  // holding the tree against a browser's.
  std::string outline() const;

 private:
  friend class TreeBuilder;
  std::string page;  // the block, then the frame's end and the next module
  std::size_t blockSize = 0;
  std::vector<Node> tree;
  std::vector<design::Tag> starts;
  std::vector<int> made;
  std::vector<design::Span> raw;  // by start tag, the raw text after it
  std::vector<EndTag> ends;
  std::vector<Swallowing> swallowed;
  std::vector<int> pageStarts;
  bool stopped = false;
};

}  // namespace check

#endif  // CHECK_BLOCK_TREE_H_
