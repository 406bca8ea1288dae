// Builds arbitrary bytes (made valid as the memo shows them) into the
// block's tree and holds the tree to what a tree is: every node but the
// root in its parent's children exactly once, every chain of parents
// reaching the root, each element made from a start tag naming it; and the
// verdicts to the block: every end tag and every swallowing place inside it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/block_tree.h"
#include "check/memo_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const check::MemoText memo(std::string(reinterpret_cast<const char *>(data), size));
  const std::string &block = memo.text();
  const check::BlockTree tree(block);
  const std::vector<check::BlockTree::Node> &nodes = tree.nodes();

  for (std::size_t i = 1; i < nodes.size(); ++i) {
    // The adoption agency moves nodes; none is left out of the tree.
    const int parent = nodes[i].parent;
    FUZZ_CHECK(parent >= 0);
    std::size_t listed = 0;
    for (int child : nodes[static_cast<std::size_t>(parent)].children) listed += child == static_cast<int>(i);
    FUZZ_CHECK(listed == 1);
    std::size_t steps = 0;
    for (int up = parent; up > 0; up = nodes[static_cast<std::size_t>(up)].parent) {
      FUZZ_CHECK(++steps <= nodes.size());
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (int child : nodes[i].children) FUZZ_CHECK(nodes[static_cast<std::size_t>(child)].parent == static_cast<int>(i));
  }
  for (std::size_t tag = 0; tag < tree.tags().size(); ++tag) {
    const int element = tree.elementOf(static_cast<int>(tag));
    if (element < 0) continue;
    const check::BlockTree::Node &node = nodes[static_cast<std::size_t>(element)];
    FUZZ_CHECK(node.tag == static_cast<int>(tag) && !node.clone && node.parent >= 0);
  }
  for (const check::BlockTree::EndTag &end : tree.endTags()) FUZZ_CHECK(end.tag.span.offset < block.size());
  for (const check::BlockTree::Swallowing &swallowing : tree.swallowing()) {
    FUZZ_CHECK(swallowing.span.offset < block.size());
  }

  return 0;
}
