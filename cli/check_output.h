#ifndef CLI_CHECK_OUTPUT_H_
#define CLI_CHECK_OUTPUT_H_

#include <string>
#include <vector>

#include "check/check.h"

namespace cli {

// ProblemsText()
//
// One line per problem in the compiler convention,
// "LINE:COL: error|warning|note: message [code]", each ending with a line
// feed; nothing for no problem.
//
// Example: "1:1: error: <div> 没有结束标签：… [unclosed-element]\n".
std::string ProblemsText(const std::vector<check::Problem> &problems);

// ProblemsJson()
//
// A JSON array of objects with "line", "column", "severity", "code" and
// "message", in the order given, indented by two spaces, UTF-8 unescaped,
// ending with a line feed.
//
// Example: "[]\n" for no problem.
std::string ProblemsJson(const std::vector<check::Problem> &problems);

}  // namespace cli

#endif  // CLI_CHECK_OUTPUT_H_
