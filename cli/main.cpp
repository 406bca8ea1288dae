#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/design_file.h"
#include "markup/line_list.h"
#include "markup/markup_error.h"
#include "markup/placement.h"
#include "markup/preview_page.h"
#include "markup/search_box.h"
#include "markup/settings.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitGenerationFailed = 1;
constexpr int ExitBadInput = 2;

constexpr std::string_view UsageLine = "usage: searchbox-gen [--settings FILE] [--held FILE] COMMAND\n";

constexpr std::string_view HelpText = R"(usage: searchbox-gen [--settings FILE] [--held FILE] COMMAND

Writes the HTML of a shop search box design to standard output, byte for byte
as the designer window makes it.

Commands:
  search-box  the search box code, as the preview button stores it for the
              extract-search-box button ("https" in the shop address becomes
              "http")
  preview     the preview page, as the preview button writes it to files.html
  combined    the custom block with the held search box code in its
              positioned box, as the extract-code button copies it (the shop
              address is not read)
  defaults    a design file with every field at its default, to start from

Options:
  --settings FILE  the design: a UTF-8 JSON object whose keys are field names
                   (as listed by the defaults command) and whose values are
                   strings; fields left out keep their defaults; "-" reads
                   standard input. Not for defaults.
  --held FILE      combined only: the search box code of the last preview,
                   taken as raw bytes; without it the box is empty, as before
                   any preview; "-" reads standard input.
  -h, --help       show this text and exit

Nothing is written to standard output unless the command succeeds.

Exit status:
  0  the output was written
  1  the design cannot be built: a number field that is not an integer (its
     message alone on standard error, as the window shows it; the preview
     command also reads edtgaodu as a number), or standard output cannot be
     written
  2  a usage error, or an input file that is missing, unreadable, not UTF-8,
     not JSON, not an object, or has an unknown or repeated field or a value
     that is not a string

Example:
  searchbox-gen defaults > shop.json
  searchbox-gen --settings shop.json preview > files.html
  searchbox-gen --settings shop.json search-box > box.html
  searchbox-gen --settings shop.json --held box.html combined
)";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TCommand { SearchBox, Preview, Combined, Defaults };

struct TArguments {
  bool help = false;
  TCommand command = TCommand::Defaults;
  std::optional<std::string> settingsFile;
  std::optional<std::string> heldFile;
};

std::optional<TCommand> FindCommand(std::string_view name) {
  if (name == "search-box") return TCommand::SearchBox;
  if (name == "preview") return TCommand::Preview;
  if (name == "combined") return TCommand::Combined;
  if (name == "defaults") return TCommand::Defaults;
  return std::nullopt;
}

TArguments ParseArguments(int argc, char **argv) {
  TArguments arguments;
  std::optional<std::string> commandName;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      arguments.help = true;
      return arguments;
    }
    if (argument == "--settings" || argument == "--held") {
      std::optional<std::string> &file =
          argument == "--settings" ? arguments.settingsFile : arguments.heldFile;
      if (i + 1 == argc) throw UsageError("option " + argument + " needs a file name");
      if (file) throw UsageError("option " + argument + " given twice");
      file = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("unknown option \"" + argument + "\"");
    } else if (commandName) {
      throw UsageError("two commands given: \"" + *commandName + "\" and \"" + argument + "\"");
    } else {
      commandName = argument;
    }
  }
  if (!commandName) throw UsageError("no command given");
  const std::optional<TCommand> command = FindCommand(*commandName);
  if (!command) throw UsageError("unknown command \"" + *commandName + "\"");
  arguments.command = *command;

  if (arguments.command == TCommand::Defaults && arguments.settingsFile) {
    throw UsageError("the defaults command takes no --settings");
  }
  if (arguments.command != TCommand::Combined && arguments.heldFile) {
    throw UsageError("--held is used only by the combined command");
  }
  if (arguments.settingsFile == cli::StandardInputName && arguments.heldFile == cli::StandardInputName) {
    throw UsageError("--settings and --held cannot both read standard input");
  }
  return arguments;
}

std::string DisplayName(const std::string &path) {
  return path == cli::StandardInputName ? "standard input" : path;
}

// Follows the window's commands step by step, so that the same settings fail
// at the same field and give the same bytes.
std::string Generate(const TArguments &arguments) {
  if (arguments.command == TCommand::Defaults) return cli::DefaultDesign();

  markup::TSearchBoxSettings settings;
  if (arguments.settingsFile) {
    settings = cli::ParseDesign(cli::ReadInputFile(*arguments.settingsFile),
                                DisplayName(*arguments.settingsFile));
  }
  std::string held;
  if (arguments.heldFile) held = cli::ReadInputFile(*arguments.heldFile);

  const markup::TPlacement placement = markup::ComputePlacement(settings);
  if (arguments.command == TCommand::Combined) {
    return markup::BuildCombinedCode(settings, placement, held);
  }
  settings.edtdizhi = markup::NormalizeShopAddress(settings.edtdizhi).address;
  std::string searchBoxCode = markup::BuildSearchBoxCode(settings);
  if (arguments.command == TCommand::SearchBox) return searchBoxCode;
  return markup::LineListText(markup::BuildPreviewPage(settings, placement));
}

bool WriteOutput(std::string_view bytes) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    const int error = errno;
    std::fprintf(stderr, "searchbox-gen: cannot write to standard output: %s\n", std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  TArguments arguments;
  try {
    arguments = ParseArguments(argc, argv);
  } catch (const UsageError &error) {
    std::fprintf(stderr, "searchbox-gen: %s\n%.*sTry 'searchbox-gen --help' for more information.\n",
                 error.what(), static_cast<int>(UsageLine.size()), UsageLine.data());
    return ExitBadInput;
  }
  if (arguments.help) return WriteOutput(HelpText) ? ExitSuccess : ExitGenerationFailed;

  std::string output;
  try {
    output = Generate(arguments);
  } catch (const cli::InputError &error) {
    std::fprintf(stderr, "searchbox-gen: %s\n", error.what());
    return ExitBadInput;
  } catch (const markup::MarkupError &error) {
    // The message alone, exactly as the window's error box carries it.
    const std::string &message = error.message();
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    return ExitGenerationFailed;
  }
  return WriteOutput(output) ? ExitSuccess : ExitGenerationFailed;
}
