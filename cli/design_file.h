#ifndef CLI_DESIGN_FILE_H_
#define CLI_DESIGN_FILE_H_

#include <stdexcept>
#include <string>
#include <string_view>

#include "markup/settings.h"

namespace cli {

// InputError
//
// An input that the generator cannot use: a file that cannot be read or a
// design that is not a proper design file. what() is the complete message and
// names the file.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// StandardInputName
//
// The file name that stands for standard input.
inline constexpr std::string_view StandardInputName = "-";

// ReadInputFile()
//
// The raw bytes of the file at `path`, or of standard input for "-". Throws
// InputError for a missing, unreadable or directory path.
std::string ReadInputFile(const std::string &path);

// ParseDesign()
//
// The settings that a design file describes: a UTF-8 JSON object whose keys
// are field names of TSearchBoxSettings and whose values are strings. Fields
// the object leaves out keep their defaults; a UTF-8 byte-order mark is
// skipped. Throws InputError, naming `fileName` and, where there is one, the
// key, for invalid UTF-8, invalid JSON, a top level that is not an object, an
// unknown or repeated key and a value that is not a string.
//
// Example: ParseDesign(R"({"edtgaodu": "40"})", "a.json").edtgaodu == "40".
markup::TSearchBoxSettings ParseDesign(std::string_view text, std::string_view fileName);

// DefaultDesign()
//
// A design file holding every field at its default, in the window's order,
// indented by two spaces, non-ASCII characters unescaped, ending with a line
// break.
std::string DefaultDesign();

}  // namespace cli

#endif  // CLI_DESIGN_FILE_H_
