#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/input_file.h"
#include "design/design_file.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "markup/settings.h"

#include "check/check.h"
#include "check/fixes.h"
#include "cli/check_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "portable/utf16.h"
#endif

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitGenerationFailed = 1;
constexpr int kExitBadInput = 2;

constexpr std::string_view kUsageLine =
    "usage: searchbox-gen [--settings FILE] [--held FILE] [--format FORMAT] [--fix CODES] COMMAND\n";

constexpr std::string_view kHelpIntroduction = R"(usage: searchbox-gen [--settings FILE] [--held FILE] [--format FORMAT] [--fix CODES] COMMAND

Writes the HTML of a shop search box design to standard output, byte for byte
as the designer window makes it, or checks the design's code.

Commands:
  search-box  the search box code, as the preview button stores it for the
              extract-search-box button ("https" in the shop address becomes
              "http" unless the design keeps https)
  preview     the preview page, as the preview button writes it to files.html
  combined    the custom block with the held search box code in its
              positioned box, as the extract-code button copies it (the shop
              address is not read)
  defaults    a design file with every field at its default, to start from
  check       what will go wrong once the copied code is on the shop page:
              one line per problem, "LINE:COL: error|warning|note: message
              [code]", in the order of the custom block; lines and columns
              (in characters) are those of the custom block, or for a
              problem in another field, of its first use in the code the
              extract-code button copies after a preview; with --fix, the
              design with those problems mended instead

Options:
  --settings FILE  the design: a UTF-8 JSON object whose keys are field names
                   (as listed by the defaults command) and whose values are
                   strings; fields left out keep their defaults; "-" reads
                   standard input. Not for defaults.
  --held FILE      combined only: the search box code of the last preview,
                   taken as raw bytes; without it the box is empty, as before
                   any preview; "-" reads standard input.
  --format FORMAT  check only: "text", the default, or "json", an array of
                   objects with "line", "column", "severity", "code" and
                   "message", in the same order
  --fix CODES      check only: mend every problem of CODES (a comma-separated
                   list of map-missing, insecure-image, missing-scheme,
                   insecure-form and bad-number) as the window's fixes do,
                   checking again after each, and write the mended design
                   file; the exit status is that of checking the mended
                   design
  -h, --help       show this text and exit

Design file keys, in the window's order:
)";

constexpr std::string_view kHelpConclusion = R"(  Nbaoliuhttps     true keeps "https" in the shop address, as the window's
                   设计 › 保留 https 地址 does (a boolean; left out, false)
  Nyunxingjiaoben  true lets the window's browser pane run the custom block's
                   scripts, as 设计 › 预览时运行脚本 does (a boolean; left
                   out, false); no output depends on it

Nothing is written to standard output unless the command succeeds.

Exit status:
  0  the output was written; for check, no error was found
  1  the design cannot be built: a number field that is not an integer (its
     message alone on standard error, as the window shows it; the preview
     command also reads edtgaodu as a number), or standard output cannot be
     written; for check, one or more errors were found
  2  a usage error, or an input file that is missing, unreadable, not UTF-8,
     not JSON, not an object, or has an unknown or repeated field, a value
     that is not a string, or an Nbaoliuhttps or Nyunxingjiaoben that is not a
     boolean

Example:
  searchbox-gen defaults > shop.json
  searchbox-gen --settings shop.json preview > files.html
  searchbox-gen --settings shop.json search-box > box.html
  searchbox-gen --settings shop.json --held box.html combined
  searchbox-gen --settings shop.json check
  searchbox-gen --settings shop.json check --fix insecure-image,bad-number > mended.json
)";

// The help text, with the design file keys from the one table of fields,
// each meaning wrapped to fit 79 columns.
std::string HelpText() {
  constexpr std::size_t kIndent = 19;
  constexpr std::size_t kWidth = 79;
  std::string text(kHelpIntroduction);
  for (const markup::SettingsField &field : markup::SettingsFields) {
    std::string line = "  " + std::string(field.name);
    line.resize(kIndent, ' ');
    std::string_view rest = field.meaning;
    while (!rest.empty()) {
      std::size_t take = rest.size();
      if (line.size() + take > kWidth) take = rest.rfind(' ', kWidth - line.size());
      text += line;
      text += rest.substr(0, take);
      text += '\n';
      rest.remove_prefix(std::min(rest.size(), take + 1));
      line.assign(kIndent, ' ');
    }
  }
  text += kHelpConclusion;
  return text;
}

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Command { SearchBox, Preview, Combined, Defaults, Check };

struct Arguments {
  bool help = false;
  Command command = Command::Defaults;
  std::optional<std::string> settingsFile;
  std::optional<std::string> heldFile;
  bool json = false;  // check's output
  std::vector<std::string> fixes;  // the codes check --fix mends
};

std::optional<Command> FindCommand(std::string_view name) {
  if (name == "search-box") return Command::SearchBox;
  if (name == "preview") return Command::Preview;
  if (name == "combined") return Command::Combined;
  if (name == "defaults") return Command::Defaults;
  if (name == "check") return Command::Check;
  return std::nullopt;
}

// The codes of --fix, each one whose problems the generator can mend.
std::vector<std::string> FixCodes(std::string_view list) {
  std::vector<std::string> codes;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string code(list.substr(0, comma));
    if (code == "local-file") {
      throw UsageError("local-file cannot be fixed here: it needs the addresses the images were uploaded to, "
                       "which the window's 换成网上地址… asks for");
    }
    const std::vector<std::string_view> &fixable = check::FixableCodes;
    if (std::find(fixable.begin(), fixable.end(), code) == fixable.end()) {
      std::string names;
      for (std::string_view name : fixable) names += (names.empty() ? "" : ", ") + std::string(name);
      throw UsageError("\"" + code + "\" is no code --fix mends: the codes are " + names);
    }
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return codes;
}

// `args` without the program's name.
Arguments ParseArguments(const std::vector<std::string> &args) {
  Arguments arguments;
  std::optional<std::string> commandName;
  std::optional<std::string> format;
  std::optional<std::string> fix;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &argument = args[i];
    if (argument == "-h" || argument == "--help") {
      arguments.help = true;
      return arguments;
    }
    if (argument == "--settings" || argument == "--held" || argument == "--format" || argument == "--fix") {
      std::optional<std::string> &value = argument == "--settings" ? arguments.settingsFile
                                          : argument == "--held"   ? arguments.heldFile
                                          : argument == "--format" ? format
                                                                   : fix;
      if (i + 1 == args.size()) {
        throw UsageError("option " + argument + (argument == "--format" ? " needs a format"
                                                 : argument == "--fix"  ? " needs a list of codes"
                                                                        : " needs a file name"));
      }
      if (value) throw UsageError("option " + argument + " given twice");
      value = args[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("unknown option \"" + argument + "\"");
    } else if (commandName) {
      throw UsageError("two commands given: \"" + *commandName + "\" and \"" + argument + "\"");
    } else {
      commandName = argument;
    }
  }
  if (!commandName) throw UsageError("no command given");
  const std::optional<Command> command = FindCommand(*commandName);
  if (!command) throw UsageError("unknown command \"" + *commandName + "\"");
  arguments.command = *command;

  if (arguments.command == Command::Defaults && arguments.settingsFile) {
    throw UsageError("the defaults command takes no --settings");
  }
  if (arguments.command != Command::Combined && arguments.heldFile) {
    throw UsageError("--held is used only by the combined command");
  }
  if (format) {
    if (arguments.command != Command::Check) throw UsageError("--format is used only by the check command");
    if (*format != "text" && *format != "json") {
      throw UsageError("unknown format \"" + *format + "\": the formats are text and json");
    }
    arguments.json = *format == "json";
  }
  if (fix) {
    if (arguments.command != Command::Check) throw UsageError("--fix is used only by the check command");
    if (format) throw UsageError("--fix writes a design file: it takes no --format");
    arguments.fixes = FixCodes(*fix);
  }
  if (arguments.settingsFile == cli::StandardInputName && arguments.heldFile == cli::StandardInputName) {
    throw UsageError("--settings and --held cannot both read standard input");
  }
  return arguments;
}

std::string DisplayName(const std::string &path) {
  return path == cli::StandardInputName ? "standard input" : path;
}

// What a command writes to standard output, and the status it ends with
// when that is written.
struct Output {
  std::string bytes;
  int status = kExitSuccess;
};

Output Check(const markup::TSearchBoxSettings &settings, const Arguments &arguments) {
  const markup::TSearchBoxSettings checked =
      arguments.fixes.empty() ? settings : check::FixAll(settings, arguments.fixes);
  const std::vector<check::Problem> problems = check::CheckDesign(checked);
  const bool error = std::any_of(problems.begin(), problems.end(),
                                 [](const check::Problem &p) { return p.severity == check::Severity::Error; });
  const int status = error ? kExitGenerationFailed : kExitSuccess;
  if (!arguments.fixes.empty()) return {design::DesignText(checked), status};
  return {arguments.json ? cli::ProblemsJson(problems) : cli::ProblemsText(problems), status};
}

Output Generate(const Arguments &arguments) {
  if (arguments.command == Command::Defaults) return {design::DesignText(markup::TSearchBoxSettings())};

  markup::TSearchBoxSettings settings;
  if (arguments.settingsFile) {
    settings = design::ParseDesign(cli::ReadInputFile(*arguments.settingsFile),
                                DisplayName(*arguments.settingsFile));
  }
  if (arguments.command == Command::Check) return Check(settings, arguments);
  std::string held;
  if (arguments.heldFile) held = cli::ReadInputFile(*arguments.heldFile);

  if (arguments.command == Command::Combined) return {markup::ExtractCode(settings, held)};
  markup::PreviewStart preview = markup::StartPreview(std::move(settings));
  if (arguments.command == Command::SearchBox) return {std::move(preview.searchBoxCode)};
  return {markup::FinishPreview(preview)};
}

bool WriteOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    const int error = errno;
    std::fprintf(stderr, "searchbox-gen: cannot write to standard output: %s\n", std::strerror(error));
    return false;
  }
  return true;
}

int Main(const std::vector<std::string> &args) {
  Arguments arguments;
  try {
    arguments = ParseArguments(args);
  } catch (const UsageError &error) {
    std::fprintf(stderr, "searchbox-gen: %s\n%.*sTry 'searchbox-gen --help' for more information.\n",
                 error.what(), static_cast<int>(kUsageLine.size()), kUsageLine.data());
    return kExitBadInput;
  }
  if (arguments.help) return WriteOutput(HelpText()) ? kExitSuccess : kExitGenerationFailed;

  Output output;
  try {
    output = Generate(arguments);
  } catch (const markup::MarkupError &error) {
    // The message alone, exactly as the window's error box carries it.
    const std::string &message = error.message();
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    return kExitGenerationFailed;
  } catch (const std::runtime_error &error) {
    // An input file that cannot be read (cli::InputError) or is no design
    // (design::DesignError).
    std::fprintf(stderr, "searchbox-gen: %s\n", error.what());
    return kExitBadInput;
  }
  return WriteOutput(output.bytes) ? output.status : kExitGenerationFailed;
}

}  // namespace

#ifdef _WIN32
// A narrow main would get its arguments in the legacy code page, which
// cannot hold every file name; the UTF-16 ones are whole.
int wmain(int argc, wchar_t **argv) {
  // Output and messages are the same bytes on every system: in text mode
  // every line feed would become CR LF, one inside a quoted field value too.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(portable::Utf16ToUtf8(argv[i]));
  return Main(args);
}
#else
int main(int argc, char **argv) { return Main(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
