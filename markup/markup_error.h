#ifndef MARKUP_MARKUP_ERROR_H_
#define MARKUP_MARKUP_ERROR_H_

#include <stdexcept>

namespace markup {

// MarkupError
//
// The one failure of markup generation: a setting that had to be read as a
// number was not one. what() is the complete message shown to the user.
class MarkupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace markup

#endif  // MARKUP_MARKUP_ERROR_H_
