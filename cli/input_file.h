#ifndef CLI_INPUT_FILE_H_
#define CLI_INPUT_FILE_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

// InputError
//
// A file the generator cannot read. what() is the complete message and names
// the file.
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
// The raw bytes of the file at `path` (UTF-8, so that any name opens on any
// system), or of standard input for "-". Throws InputError for a missing,
// unreadable or directory path, naming it as given.
std::string ReadInputFile(const std::string &path);

}  // namespace cli

#endif  // CLI_INPUT_FILE_H_
