#ifndef CHECK_BLOCK_ELEMENTS_H_
#define CHECK_BLOCK_ELEMENTS_H_

// Internal to the check: the elements the rules look at.

#include <tidy/tidy.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/memo_text.h"
#include "design/tag_scanner.h"

namespace check {

// BlockElements
//
// The elements of tidy's tree for the custom block that stand in the
// block's text, not those tidy inferred (html, body, an element it opened
// again), in the text's order (tidy moves some, such as a style element
// into the head), each with its start tag as written, read by the design
// library's tag reader. Attribute values are read as the browser reads
// them, character references decoded; their places are the bytes written.
//
// Example: for "<p><img SRC=\"a&amp;b.jpg\"></p>" the elements p and img,
// attribute(img, "src") is the attribute whose valueSpan holds a&amp;b.jpg,
// and its value() is "a&b.jpg".
class BlockElements {
 public:
  struct Element {
    TidyNode node;
    design::Tag tag;  // its name and its attributes' names in lower case
  };

  BlockElements(const MemoText &memo, TidyNode root);

  const std::vector<Element> &all() const { return elements; }
  // The first attribute called `lowerName`, the one browsers keep, or nullptr.
  const design::Attribute *attribute(const Element &element, std::string_view lowerName) const;
  // An attribute's value as written, and as the browser reads it.
  std::string_view written(const design::Attribute &attribute) const;
  std::string value(const design::Attribute &attribute) const;
  // The index in all() of the map element `element` lies in, if any.
  std::optional<std::size_t> enclosingMap(const Element &element) const;

 private:
  std::string_view text;
  std::vector<Element> elements;
  std::unordered_map<TidyNode, std::size_t> index;  // of each element's node in elements
};

}  // namespace check

#endif  // CHECK_BLOCK_ELEMENTS_H_
