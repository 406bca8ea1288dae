#include "check/problem_groups.h"

#include <map>
#include <string>
#include <tuple>

namespace check {

std::vector<ProblemGroup> GroupProblems(const std::vector<Problem> &problems) {
  std::vector<ProblemGroup> groups;
  std::map<std::tuple<std::string, std::string, std::string>, std::size_t> byKey;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const Problem &problem = problems[i];
    auto key = std::make_tuple(problem.code, problem.field, problem.cause.empty() ? "=" + problem.message : "#" + problem.cause);
    const auto [found, added] = byKey.emplace(std::move(key), groups.size());
    if (added) groups.emplace_back();
    groups[found->second].members.push_back(i);
  }
  return groups;
}

}  // namespace check
