#ifndef DESIGNER_EDITING_PROBLEM_PLACE_H_
#define DESIGNER_EDITING_PROBLEM_PLACE_H_

#include <optional>

#include "check/check.h"

class QTextDocument;

// ProblemPlace, PlaceOf()
//
// Where a problem of the custom block (one with no field) lies in the
// memo's document: its characters, counted as the check counts them (each
// character one, a surrogate pair too, a line break one), or its whole
// line where the check knows no narrower part; nothing for a line the
// document does not have.
//
// Example: for the document "a\n中bc" and a problem at 2:2 of length 2,
// {3, 2}: "bc".
struct ProblemPlace {
  int position = 0;
  int length = 0;
};
std::optional<ProblemPlace> PlaceOf(const QTextDocument *document, const check::Problem &problem);

#endif  // DESIGNER_EDITING_PROBLEM_PLACE_H_
