// Checks arbitrary bytes as the custom block of a design. Every problem must
// lie inside the text it is placed in, counted by a plain second version of
// the memo's lines and characters: a problem of the block inside the block
// (its line one of the block's, its column at most one past that line's
// end, its length within the block), a problem of another field inside the
// code the extract-code button copies. Codes, severities, order and
// messages must be as documented.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "fuzz_check.h"
#include "markup/commands.h"
#include "markup/settings.h"

namespace {

// Characters the memo shows on each line of `text`: a character is a
// well-formed UTF-8 sequence or one stray byte, a mark at the very start is
// dropped, lines end at CR LF, CR, LF, U+2029, U+FDD0 and U+FDD1. Each
// break counts one character towards what follows it, as lengths do.
struct Lines {
  std::vector<int> lengths;  // characters of each line, without its break
};

std::size_t WellFormedLength(std::string_view text, std::size_t at) {
  const auto b = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = b(at);
  const auto continuation = [&](std::size_t i) { return b(i) >= 0x80 && b(i) <= 0xBF; };
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned second = b(at + 1);
    const bool ok = (lead == 0xE0 ? second >= 0xA0 : lead == 0xED ? second <= 0x9F : true) && continuation(at + 1) &&
                    continuation(at + 2);
    return ok ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned second = b(at + 1);
    const bool ok = (lead == 0xF0 ? second >= 0x90 : lead == 0xF4 ? second <= 0x8F : true) && continuation(at + 1) &&
                    continuation(at + 2) && continuation(at + 3);
    return ok ? 4 : 0;
  }
  return 0;
}

Lines LinesOf(std::string_view text) {
  Lines lines;
  lines.lengths.push_back(0);
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    std::size_t length = WellFormedLength(text, at);
    bool lineBreak = false;
    if (rest.substr(0, 2) == "\r\n") {
      length = 2;
      lineBreak = true;
    } else if (rest[0] == '\r' || rest[0] == '\n') {
      lineBreak = true;
    } else if (rest.substr(0, 3) == "\xE2\x80\xA9" || rest.substr(0, 3) == "\xEF\xB7\x90" ||
               rest.substr(0, 3) == "\xEF\xB7\x91") {
      lineBreak = true;
    }
    if (length == 0) length = 1;
    if (lineBreak) {
      lines.lengths.push_back(0);
    } else {
      ++lines.lengths.back();
    }
    at += length;
  }
  return lines;
}

// Whether the problem's place and length lie inside `text`.
bool Inside(const check::Problem &problem, const Lines &lines) {
  if (problem.line < 1 || problem.line > static_cast<int>(lines.lengths.size())) return false;
  const int lineLength = lines.lengths[static_cast<std::size_t>(problem.line - 1)];
  if (problem.column < 1 || problem.column > lineLength + 1 || problem.length < 0) return false;
  // What follows the place, each break counting one.
  long long following = lineLength - (problem.column - 1);
  for (std::size_t line = static_cast<std::size_t>(problem.line); line < lines.lengths.size(); ++line) {
    following += 1 + lines.lengths[line];
  }
  return problem.length <= following;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = WellFormedLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  markup::TSearchBoxSettings settings;
  settings.mmozidingyi.assign(reinterpret_cast<const char *>(data), size);
  const std::vector<check::Problem> problems = check::CheckDesign(settings);

  const Lines block = LinesOf(settings.mmozidingyi);
  const std::string copied = markup::ExtractCode(settings, markup::StartPreview(settings).searchBoxCode);
  const Lines copiedLines = LinesOf(copied);
  bool insecureForm = false;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const check::Problem &problem = problems[i];
    FUZZ_CHECK(Inside(problem, problem.field.empty() ? block : copiedLines));
    const auto code = std::find_if(std::begin(check::Codes), std::end(check::Codes),
                                   [&](const check::Code &c) { return c.name == problem.code; });
    FUZZ_CHECK(code != std::end(check::Codes) && code->severity == problem.severity);
    FUZZ_CHECK(!problem.message.empty() && IsValidUtf8(problem.message));
    if (i > 0) {
      const check::Problem &previous = problems[i - 1];
      FUZZ_CHECK(previous.line < problem.line || (previous.line == problem.line && previous.column <= problem.column));
    }
    // The default fields give the insecure form and nothing else.
    FUZZ_CHECK(problem.field.empty() || (problem.code == "insecure-form" && problem.field == "edtdizhi"));
    insecureForm = insecureForm || problem.code == "insecure-form";
  }
  FUZZ_CHECK(insecureForm);
  return 0;
}
