#ifndef MARKUP_LINE_LIST_H_
#define MARKUP_LINE_LIST_H_

#include <string>
#include <string_view>
#include <vector>

namespace markup {

// SplitLines()
//
// The lines of a text: it is split at CR LF, at a lone CR and at a lone LF;
// a break at the very end gives no empty last line.
//
// Example: SplitLines("a\r\nb\rc\n") == {"a", "b", "c"}, SplitLines("") == {},
// SplitLines("\n") == {""}.
std::vector<std::string> SplitLines(std::string_view text);

// JoinLines()
//
// Every line followed by CR LF; an empty list gives an empty text.
//
// Example: JoinLines({"a", "b"}) == "a\r\nb\r\n".
std::string JoinLines(const std::vector<std::string> &lines);

// LineListText()
//
// A text passed through a line list: JoinLines(SplitLines(text)), computed in
// one pass. Every line break becomes CR LF and a non-empty text that does not
// end with a break gains one.
//
// Example: LineListText("a\nb") == "a\r\nb\r\n", LineListText("") == "".
std::string LineListText(std::string_view text);

}  // namespace markup

#endif  // MARKUP_LINE_LIST_H_
