#include "check/block_elements.h"

#include <algorithm>

namespace check {

BlockElements::BlockElements(const MemoText &memo, TidyNode root) : text(memo.text()) {
  std::vector<TidyNode> pending{root};
  while (!pending.empty()) {
    TidyNode node = pending.back();
    pending.pop_back();
    for (TidyNode child = tidyGetChild(node); child; child = tidyGetNext(child)) pending.push_back(child);
    const TidyNodeType type = tidyNodeGetType(node);
    const char *name = tidyNodeGetName(node);
    if ((type != TidyNode_Start && type != TidyNode_StartEnd) || name == nullptr) continue;
    const Position position{static_cast<int>(tidyNodeLine(node)), static_cast<int>(tidyNodeColumn(node))};
    const std::optional<Tag> tag = TagAt(text, memo.offsetOf(position));
    if (!tag || tag->end || !SameName(tag->name, name)) continue;
    elements.push_back({node, *tag, LowerName(name), AttributesOf(text, *tag)});
  }
  std::stable_sort(elements.begin(), elements.end(),
                   [](const Element &a, const Element &b) { return a.tag.whole.from < b.tag.whole.from; });
  for (std::size_t i = 0; i < elements.size(); ++i) index.emplace(elements[i].node, i);
}

std::optional<Attribute> BlockElements::attribute(const Element &element, std::string_view name) const {
  for (const NamedAttribute &attribute : element.attributes) {
    if (SameName(attribute.name, name)) return attribute.attribute;
  }
  return std::nullopt;
}

std::string_view BlockElements::value(const Attribute &attribute) const {
  return text.substr(attribute.value.from, attribute.value.to - attribute.value.from);
}

std::optional<std::size_t> BlockElements::enclosingMap(const Element &element) const {
  for (TidyNode node = tidyGetParent(element.node); node; node = tidyGetParent(node)) {
    const auto found = index.find(node);
    if (found != index.end() && elements[found->second].name == "map") return found->second;
  }
  return std::nullopt;
}

}  // namespace check
