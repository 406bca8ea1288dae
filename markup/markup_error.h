#ifndef MARKUP_MARKUP_ERROR_H_
#define MARKUP_MARKUP_ERROR_H_

#include <stdexcept>
#include <string>
#include <utility>

namespace markup {

// MarkupError
//
// The one failure of markup generation: a setting that had to be read as a
// number was not one. message() is the complete message shown to the user;
// what() gives the same text but, being a C string, stops at a NUL byte that
// a quoted setting may hold. field() names the setting that failed (as in
// SettingsFields), or is empty when the text came from elsewhere.
class MarkupError : public std::runtime_error {
 public:
  explicit MarkupError(std::string message, std::string field = {})
      : std::runtime_error(message), fullMessage(std::move(message)), failedField(std::move(field)) {}

  const std::string &message() const { return fullMessage; }
  const std::string &field() const { return failedField; }

 private:
  std::string fullMessage;
  std::string failedField;
};

}  // namespace markup

#endif  // MARKUP_MARKUP_ERROR_H_
