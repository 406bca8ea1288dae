#ifndef CHECK_BLOCK_ELEMENTS_H_
#define CHECK_BLOCK_ELEMENTS_H_

// Internal to the check: the elements the rules look at.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/block_tree.h"
#include "check/memo_text.h"
#include "design/tag_scanner.h"

namespace check {

// BlockElements
//
// The elements of the block's tree that stand in the block's text, not
// those the parser made itself (a tbody, an element it opened again), in the
// text's order, each with its start tag as written, read by the design
// library's tag reader; a start tag the parser ignored (a td outside a
// table) makes none. Attribute values are read as the browser reads them,
// character references decoded; their places are the bytes written.
//
// Example: for "<p><img SRC=\"a&amp;b.jpg\"></p>" the elements p and img,
// attribute(img, "src") is the attribute whose valueSpan holds a&amp;b.jpg,
// and its value() is "a&b.jpg".
class BlockElements {
 public:
  struct Element {
    int node;         // in the tree's nodes()
    int tagIndex;     // in the tree's tags()
    design::Tag tag;  // its start tag: its name and its attributes' names in lower case
  };

  BlockElements(const MemoText &memo, const BlockTree &tree);

  const std::vector<Element> &all() const { return elements; }
  const BlockTree &tree() const { return blockTree; }
  // The first attribute called `lowerName`, the one browsers keep, or nullptr.
  const design::Attribute *attribute(const Element &element, std::string_view lowerName) const;
  // An attribute's value as written, and as the browser reads it.
  std::string_view written(const design::Attribute &attribute) const;
  std::string value(const design::Attribute &attribute) const;
  // The index in all() of the element `element`'s parent in the tree, as
  // far up as the block goes; nullopt at the block's top.
  std::optional<std::size_t> parent(const Element &element) const;
  // The index in all() of the map element `element` lies in, if any.
  std::optional<std::size_t> enclosingMap(const Element &element) const;

 private:
  std::string_view text;
  const BlockTree &blockTree;
  std::vector<Element> elements;
  std::vector<int> byTag;  // the index in elements of each tag's element, or -1
};

}  // namespace check

#endif  // CHECK_BLOCK_ELEMENTS_H_
