#include "check/block_elements.h"

#include <algorithm>

#include "design/attribute_values.h"

namespace check {

BlockElements::BlockElements(const MemoText &memo, TidyNode root) : text(memo.text()) {
  std::vector<TidyNode> pending{root};
  // Read into one tag and copied, each element's attributes take one
  // allocation instead of one for each time its list would grow.
  design::Tag tag;
  while (!pending.empty()) {
    TidyNode node = pending.back();
    pending.pop_back();
    for (TidyNode child = tidyGetChild(node); child; child = tidyGetNext(child)) pending.push_back(child);
    const TidyNodeType type = tidyNodeGetType(node);
    const char *name = tidyNodeGetName(node);
    if ((type != TidyNode_Start && type != TidyNode_StartEnd) || name == nullptr) continue;
    const Position position{static_cast<int>(tidyNodeLine(node)), static_cast<int>(tidyNodeColumn(node))};
    if (!design::TagAt(text, memo.offsetOf(position), tag) || tag.end || !design::SameName(tag.name, name)) continue;
    elements.push_back({node, tag});
  }
  std::stable_sort(elements.begin(), elements.end(),
                   [](const Element &a, const Element &b) { return a.tag.span.offset < b.tag.span.offset; });
  for (std::size_t i = 0; i < elements.size(); ++i) index.emplace(elements[i].node, i);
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

std::optional<std::size_t> BlockElements::enclosingMap(const Element &element) const {
  for (TidyNode node = tidyGetParent(element.node); node; node = tidyGetParent(node)) {
    const auto found = index.find(node);
    if (found != index.end() && elements[found->second].tag.name == "map") return found->second;
  }
  return std::nullopt;
}

}  // namespace check
