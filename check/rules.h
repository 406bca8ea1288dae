#ifndef CHECK_RULES_H_
#define CHECK_RULES_H_

// Internal to the check: the rules, each adding the problems it finds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/block_elements.h"
#include "check/check.h"
#include "check/memo_text.h"
#include "check/tidy_document.h"
#include "design/tag_scanner.h"
#include "markup/settings.h"

namespace check {

// The reports of tidy's that the structure rules read.
extern const std::initializer_list<unsigned> StructureReports;

// CheckStructure()
//
// Elements left open and end tags without their start, from tidy's reports
// on the parsed custom block, judged as a browser builds the page: an
// inline element tidy closes before a block element stays open in a
// browser, so its later end tag is no stray; void elements' end tags change
// nothing.
void CheckStructure(const MemoText &memo, const TidyDocument &tidy, std::vector<Problem> &problems);

// CheckElements()
//
// The rules over each element of the custom block: a tag the block ends
// in, addresses, content the custom module may remove.
void CheckElements(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems);

// CheckImageMaps()
//
// The rules over image maps: names that images use and maps give, and each
// area's shape, coordinates, link and reach over its images.
void CheckImageMaps(const MemoText &memo, const BlockElements &elements, std::vector<Problem> &problems);

// CheckFields()
//
// The rules over the other fields: number fields, the search box's place
// and its form's address, its two background images.
void CheckFields(const markup::TSearchBoxSettings &settings, std::vector<Problem> &problems);

// ProblemAt()
//
// A problem about `span` of the memo's text, with the severity of `code`.
Problem ProblemAt(const MemoText &memo, design::Span span, std::string_view code, std::string message);

// SeverityOf()
//
// The severity that Codes gives `code`.
Severity SeverityOf(std::string_view code);

// ShownText()
//
// `text` to be quoted in a message: valid UTF-8 (an invalid byte shown as
// U+FFFD), control characters and line breaks shown as spaces, cut after
// `maxCharacters` characters with "…".
//
// Example: ShownText("a\r\nb", 40) == "a  b".
std::string ShownText(std::string_view text, std::size_t maxCharacters = 40);

}  // namespace check

#endif  // CHECK_RULES_H_
