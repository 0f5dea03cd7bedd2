/*
 * Turns the arguments of the icon tool into one conversion and its result into an exit code.
 * Arguments are parsed completely into a Request before anything runs, so a usage error leaves the
 * output untouched. Help and version are answered directly, and otherwise the verb selects a
 * conversion that reports failure through a shared error string. Output is flushed before success
 * is reported, since a write error may surface only then.
 */
#include "tarvo-icon/command_line.h"

#include <array>
#include <charconv>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tarvo-icon/icon_convert.h"
#include "tarvo-icon/icon_text.h"
#include "tarvo/core/host_options.h"
#include "tarvo/platform/files/output_checks.h"

namespace tarvo {
namespace {

constexpr std::string_view kProgram = "tarvo-icon";
// "-" for the text output is standard output.
constexpr std::string_view kStandardOutput = "-";

void PrintHelp(std::ostream& out) {
  // clang-format off
  out << "Usage: tarvo-icon VERB IN OUT\n"
         "Converts the toolkit's 32 x 32 icon files (518 bytes, ICONS\\<NAME>.BIN).\n"
         "\n"
         "  to-png [--scale N] IN.BIN OUT.png   icon -> PNG in the 16 EGA colours,\n"
         "                                      each pixel N x N (1.." << kMaxIconScale << ", default 1)\n"
         "  from-png [--scale N] IN.png OUT.BIN\n"
         "                                      PNG of EGA colours -> icon: 32 x 32,\n"
         "                                      or 32N x 32N in blocks of N x N, as\n"
         "                                      to-png --scale N writes it\n"
         "  from-text IN.txt OUT.BIN            text form -> icon\n"
         "  to-text IN.BIN [OUT.txt]            icon -> text form (to standard output\n"
         "                                      without OUT or for -)\n"
         "  -h, --help                          this help\n"
         "  --version                           the version\n"
         "\n"
         "Text form: lines starting with '#' are comments; the other lines are\n"
         "32 rows of 32 characters, one per pixel, palette numbers 0..15 being\n"
         "  " << kIconLegend << "\n"
         "(@ black, . light grey, + dark grey, W white; b g c r m y are blue,\n"
         "green, cyan, red, magenta and brown, and their capitals the bright ones).\n"
         "\n"
         "PNGs are written with the screen's pixel shape (pHYs 48:35: the 640 x 350\n"
         "screen filled a 4:3 display), so viewers that honour it show the icon\n"
         "as the screen did.\n"
         "\n"
         "OUT is written to a temporary file beside it and renamed over it only\n"
         "when the conversion succeeds, so it is never left half written. A\n"
         "symbolic link is written through: the file it names is replaced and\n"
         "the link kept. An OUT that is read-only, or no regular file (a device,\n"
         "a FIFO, a directory), or the input file itself, is refused. A replaced\n"
         "OUT keeps its permissions. Hard links: the new OUT is a new file under\n"
         "the same name; other links to the old file keep the old content.\n"
         "Exit codes: 0 done, 1 bad input (a failed write, to standard output\n"
         "too), 2 bad usage.\n";
  // clang-format on
}

using std::filesystem::path;

struct Verb {
  std::string_view name;
  bool takesScale;
  bool outputOptional;  // the text goes to standard output without it
};

// Parsing takes its rules on scale and file count from this table, but Convert picks the
// conversion by name. A verb added here needs a branch there too, or it would end up in the last
// one, IconToText.
constexpr std::array<Verb, 4> kVerbs{{
    {"to-png", true, false},
    {"from-png", true, false},
    {"from-text", false, false},
    {"to-text", false, true},
}};

const Verb* FindVerb(std::string_view name) {
  for (const Verb& verb : kVerbs) {
    // The pointer stays valid for the whole run, as the table has static storage.
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

// The string views point into the caller's arguments, which must outlive the request. When parsing
// succeeds without help or version, verb is set and files holds a count that the verb accepts.
struct Request {
  std::optional<std::string_view> verbName;
  const Verb* verb = nullptr;
  std::vector<std::string_view> files;
  // Optional so that an explicit --scale 1 can still be refused for the text verbs; Convert turns
  // an absent one into 1.
  std::optional<int> scale;
  bool help = false;
  bool version = false;
};

std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "2x" parses as 2 and is refused
  // only because end falls short of the text's end. An empty text or an overflowing number sets
  // status.
  if (status != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxIconScale) {
    return std::nullopt;
  }
  return value;
}

// False with a message on a usage error.
bool ParseArguments(std::span<const std::string_view> arguments, Request& request, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "-h" || argument == "--help") {
      request.help = true;
    } else if (argument == "--version") {
      request.version = true;
    } else if (argument == "--scale") {
      // The first test keeps arguments[i + 1] in range when --scale comes last. The second stores
      // the parsed value in the request as it checks it.
      if (i + 1 == arguments.size() || !(request.scale = ParseScale(arguments[i + 1]))) {
        error = "--scale needs a whole number from 1 to " + std::to_string(kMaxIconScale);
        return false;
      }
      // Steps over the number, which would otherwise be taken for the verb or a file.
      ++i;
    } else if (argument.starts_with('-') && argument.size() > 1) {
      // A lone "-" does not get here and counts as an ordinary argument, so it can stand for
      // standard output. A file whose name begins with a dash has to be given with a path, such as
      // ./-a.BIN.
      error = "unknown option '" + std::string(argument) + "'";
      return false;
    } else if (!request.verbName) {
      // Options may stand before or after the verb; the first argument that is not one is the
      // verb, and later ones are files.
      request.verbName = argument;
    } else {
      request.files.push_back(argument);
    }
  }
  // Help and version need no verb or files, so those checks are skipped. A bad option still fails,
  // even next to --help, because the loop has already returned.
  if (request.help || request.version) return true;
  if (!request.verbName) {
    error = "no verb given";
    return false;
  }
  request.verb = FindVerb(*request.verbName);
  if (!request.verb) {
    error = "unknown verb '" + std::string(*request.verbName) + "'";
    return false;
  }
  if (request.scale && !request.verb->takesScale) {
    error = "--scale applies only to to-png and from-png";
    return false;
  }
  const std::size_t count = request.files.size();
  // With to-text, 1 and 2 pass and 0 or 3 fail; the other verbs accept exactly 2.
  if (count != 2 && !(request.verb->outputOptional && count == 1)) {
    error = std::string(request.verb->name) + " takes " +
            (request.verb->outputOptional ? "1 or 2 files (IN [OUT])" : "2 files (IN OUT)") + ", not " +
            std::to_string(count);
    return false;
  }
  return true;
}

int UsageError(std::ostream& err, const std::string& error) {
  err << kProgram << ": " << error << "\nTry '" << kProgram << " --help'.\n";
  return kIconToolBadUsage;
}

// Needs a request that ParseArguments accepted without help or version, since it uses verb and
// files[0] unchecked.
bool Convert(const Request& request, std::ostream& out, std::string& error) {
  const path in = request.files[0];
  const int scale = request.scale.value_or(1);
  const std::string_view verb = request.verb->name;
  // The count is tested first, so files[1] is read only when it exists. For verbs whose output is
  // not optional, "-" is a plain file name.
  if (request.verb->outputOptional && (request.files.size() == 1 || request.files[1] == kStandardOutput)) {
    std::string text;
    // The text is built in full before any of it is printed, so a bad icon leaves standard output
    // empty.
    if (!IconText(in, text, error)) return false;
    out << text;
    return true;
  }
  const path target = request.files[1];
  // Checked before any conversion starts, so the input cannot be overwritten by its own result.
  if (!CheckOutputIsNotInput(in, target, error)) return false;
  if (verb == "to-png") return IconToPng(in, target, scale, error);
  if (verb == "from-png") return PngToIcon(in, target, scale, error);
  if (verb == "from-text") return TextToIcon(in, target, error);
  // Reached only by to-text with a named output file, the one case left of the four verbs.
  return IconToText(in, target, error);
}

}  // namespace

int RunIconTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  Request request;
  std::string error;
  if (!ParseArguments(arguments, request, error)) return UsageError(err, error);
  bool done = true;
  if (request.help) {
    PrintHelp(out);
  } else if (request.version) {
    out << VersionLine(kProgram);
  } else {
    // Conversions report expected failures by returning false; exceptions, from memory or path
    // handling for instance, are turned into the same error and exit code. bad_alloc is caught
    // first because it is itself a std::exception.
    try {
      done = Convert(request, out, error);
    } catch (const std::bad_alloc&) {
      done = false;
      error = "out of memory";
    } catch (const std::exception& failure) {
      done = false;
      error = failure.what();
    }
  }
  // Applies to help and version as well. It is skipped after a failure, so the conversion's own
  // message is not replaced.
  if (done && !FlushOutput(out, error)) done = false;
  if (!done) {
    err << kProgram << ": " << error << "\n";
    return kIconToolBadInput;
  }
  return kIconToolDone;
}

}  // namespace tarvo
