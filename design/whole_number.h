#ifndef DESIGN_WHOLE_NUMBER_H_
#define DESIGN_WHOLE_NUMBER_H_

#include <optional>

namespace design {

// WholeInt()
//
// `value` as an int when it is a whole number within an int's range: what
// the preview page's scripts send once they have rounded it. Anything else
// (a fraction, NaN, an infinity, a number beyond the range) did not come
// from them, and gives nothing.
//
// Example: WholeInt(-3.0) == -3; WholeInt(0.5) and WholeInt(3e9) are empty.
std::optional<int> WholeInt(double value);

}  // namespace design

#endif  // DESIGN_WHOLE_NUMBER_H_
