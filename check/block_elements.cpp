#include "check/block_elements.h"

#include "design/attribute_values.h"

namespace check {

BlockElements::BlockElements(const MemoText &memo, const BlockTree &tree)
    : text(memo.text()), blockTree(tree), byTag(tree.tags().size(), -1) {
  const std::vector<design::Tag> &tags = tree.tags();
  for (std::size_t tag = 0; tag < tags.size() && tags[tag].span.end() <= text.size(); ++tag) {
    const int node = tree.elementOf(static_cast<int>(tag));
    if (node < 0) continue;
    byTag[tag] = static_cast<int>(elements.size());
    elements.push_back({node, static_cast<int>(tag), tags[tag]});
  }
}

const design::Attribute *BlockElements::attribute(const Element &element, std::string_view lowerName) const {
  return design::FindAttribute(element.tag, lowerName);
}

std::string_view BlockElements::written(const design::Attribute &attribute) const {
  return text.substr(attribute.valueSpan.offset, attribute.valueSpan.size);
}

std::string BlockElements::value(const design::Attribute &attribute) const {
  return design::DecodeAttributeValue(written(attribute));
}

std::optional<std::size_t> BlockElements::parent(const Element &element) const {
  const std::vector<BlockTree::Node> &nodes = blockTree.nodes();
  for (int node = nodes[static_cast<std::size_t>(element.node)].parent; node >= 0;
       node = nodes[static_cast<std::size_t>(node)].parent) {
    const BlockTree::Node &n = nodes[static_cast<std::size_t>(node)];
    if (n.tag < 0 || static_cast<std::size_t>(n.tag) >= byTag.size()) continue;
    // A clone stands for its original's start tag.
    const int index = byTag[static_cast<std::size_t>(n.tag)];
    if (index >= 0) return static_cast<std::size_t>(index);
  }
  return std::nullopt;
}

std::optional<std::size_t> BlockElements::enclosingMap(const Element &element) const {
  for (std::optional<std::size_t> up = parent(element); up; up = parent(elements[*up])) {
    if (elements[*up].tag.name == "map") return up;
  }
  return std::nullopt;
}

}  // namespace check
