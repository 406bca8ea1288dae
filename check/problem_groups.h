#ifndef CHECK_PROBLEM_GROUPS_H_
#define CHECK_PROBLEM_GROUPS_H_

// Problems that one fault makes many times, as one entry of a list.

#include <cstddef>
#include <vector>

#include "check/check.h"

namespace check {

// ProblemGroup, GroupProblems()
//
// `problems` (CheckDesign()'s) gathered into groups of one code, one field
// and one cause (Problem::cause, or the message where it has none), each
// group's members in the problems' order (their indexes), groups in the
// order of their first member.
//
// Example: forty local slices in "images/" and one in "pics/" make two
// groups of local-file, of forty and of one.
struct ProblemGroup {
  std::vector<std::size_t> members;
};
std::vector<ProblemGroup> GroupProblems(const std::vector<Problem> &problems);

}  // namespace check

#endif  // CHECK_PROBLEM_GROUPS_H_
