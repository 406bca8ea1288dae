#include "cli/check_output.h"

#include <nlohmann/json.hpp>

namespace cli {

std::string ProblemsText(const std::vector<check::Problem> &problems) {
  std::string text;
  for (const check::Problem &problem : problems) {
    text += std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": ";
    text += check::SeverityName(problem.severity);
    text += ": " + problem.message + " [" + problem.code + "]\n";
  }
  return text;
}

std::string ProblemsJson(const std::vector<check::Problem> &problems) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const check::Problem &problem : problems) {
    list.push_back({{"line", problem.line},
                    {"column", problem.column},
                    {"severity", std::string(check::SeverityName(problem.severity))},
                    {"code", problem.code},
                    {"message", problem.message}});
  }
  return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace cli
