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
#include "check/tag_scan.h"

namespace check {

// BlockElements
//
// The elements of tidy's tree for the custom block that stand in the
// block's text, not those tidy inferred (html, body, an element it opened
// again), in the text's order (tidy moves some, such as a style element
// into the head), each with its start tag and attributes as written.
//
// Example: for "<p><img src=a.jpg></p>" the elements p and img, and
// attribute(img, "SRC") is the span of a.jpg.
class BlockElements {
 public:
  struct Element {
    TidyNode node;
    Tag tag;
    std::string name;                        // lower case
    std::vector<NamedAttribute> attributes;  // in the order written
  };

  BlockElements(const MemoText &memo, TidyNode root);

  const std::vector<Element> &all() const { return elements; }
  // The first attribute called `name`, in any case.
  std::optional<Attribute> attribute(const Element &element, std::string_view name) const;
  std::string_view value(const Attribute &attribute) const;
  // The index in all() of the map element `element` lies in, if any.
  std::optional<std::size_t> enclosingMap(const Element &element) const;

 private:
  std::string_view text;
  std::vector<Element> elements;
  std::unordered_map<TidyNode, std::size_t> index;  // of each element's node in elements
};

}  // namespace check

#endif  // CHECK_BLOCK_ELEMENTS_H_
