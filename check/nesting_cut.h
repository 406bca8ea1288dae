#ifndef CHECK_NESTING_CUT_H_
#define CHECK_NESTING_CUT_H_

// Internal to the check: how far into the custom block the parser may read
// before it nests too deep, found with a quick look at the tags before it
// runs.

#include <cstddef>
#include <string_view>

namespace check {

// NestingCut()
//
// The offset of the first start tag in `text` that would leave more than
// `maxDepth` elements open, or the text's size. Counts as a browser would
// roughly: void and self-closed elements open nothing, an end tag closes the
// nearest open element of its name, a paragraph, list item or table cell
// closes the one before it, comments are skipped. Tags in the text of
// script, style, textarea and the like count too: the parser reads most of
// those as markup, and script and style as text or not depending on what
// they hold. Meant as a bound never below the parser's depth, not an exact
// depth; so it is not a browser's reading of the tags either, which would
// leave out tags the parser nests.
//
// Example: NestingCut("<b><b><b>", 2) == 6.
std::size_t NestingCut(std::string_view text, std::size_t maxDepth);

}  // namespace check

#endif  // CHECK_NESTING_CUT_H_
