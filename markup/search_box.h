#ifndef MARKUP_SEARCH_BOX_H_
#define MARKUP_SEARCH_BOX_H_

#include <string>
#include <string_view>
#include <vector>

#include "markup/settings.h"

namespace markup {

// SplitHotWords()
//
// The hot words of the hot-word field. Blanks (codes 1 to 32) and "|"
// separate words; blanks around a "|" make no empty word, "||" makes one
// empty word, and a "|" that is the very last character makes one empty word
// at the end. A word that starts with a double quote runs to the next single
// double quote, a doubled one standing for one; elsewhere a double quote is
// an ordinary character. Multi-byte characters are never split.
//
// Example: SplitHotWords("a b|c") == {"a", "b", "c"},
// SplitHotWords("|") == {"", ""}, SplitHotWords("\"a b\"|c") == {"a b", "c"}.
std::vector<std::string> SplitHotWords(std::string_view text);

// BuildHotWordRow()
//
// The row of hot-word links below the search form: one link per hot word,
// each on its own line, inside a div labelled "热搜：" in the hot-word colour;
// an empty hot-word field gives a fixed empty div instead. Every line of the
// row ends with CR LF.
std::string BuildHotWordRow(const TSearchBoxSettings &settings);

// BuildSearchBoxCode()
//
// The search box code that a seller pastes into the shop: a form posting
// "keyword" to the shop's search page, then the hot-word row. Expects the
// address already normalised. Reads the keyword input's width and its
// background image's width as numbers and throws MarkupError when either is
// not one; every other setting goes in as text, unchanged.
std::string BuildSearchBoxCode(const TSearchBoxSettings &settings);

}  // namespace markup

#endif  // MARKUP_SEARCH_BOX_H_
