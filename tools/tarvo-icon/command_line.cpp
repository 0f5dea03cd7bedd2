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

namespace tarvo {
namespace {

constexpr std::string_view kProgram = "tarvo-icon";
constexpr int kMaxScale = 16;

void PrintHelp(std::ostream& out) {
  // clang-format off
  out << "Usage: tarvo-icon VERB IN OUT\n"
         "Converts the toolkit's 32 x 32 icon files (518 bytes, ICONS\\<NAME>.BIN).\n"
         "\n"
         "  to-png [--scale N] IN.BIN OUT.png   icon -> PNG in the 16 EGA colours,\n"
         "                                      each pixel N x N (1.." << kMaxScale << ", default 1)\n"
         "  from-png IN.png OUT.BIN             32 x 32 PNG of EGA colours -> icon\n"
         "  from-text IN.txt OUT.BIN            text form -> icon\n"
         "  to-text IN.BIN OUT.txt              icon -> text form\n"
         "  -h, --help                          this help\n"
         "\n"
         "Text form: lines starting with '#' are comments; the other lines are\n"
         "32 rows of 32 characters, one per pixel, palette numbers 0..15 being\n"
         "  " << kIconLegend << "\n"
         "(@ black, . light grey, + dark grey, W white; b g c r m y are blue,\n"
         "green, cyan, red, magenta and brown, and their capitals the bright ones).\n"
         "\n"
         "OUT is written to a temporary file beside it and renamed over it only\n"
         "when the conversion succeeds, so it is never left half written. A\n"
         "symbolic link is written through: the file it names is replaced and\n"
         "the link kept. An OUT that is read-only, or no regular file (a device,\n"
         "a FIFO, a directory), is refused. A replaced OUT keeps its permissions.\n"
         "Hard links: the new OUT is a new file under the same name; other links\n"
         "to the old file keep the old content.\n"
         "Exit codes: 0 done, 1 bad input, 2 bad usage.\n";
  // clang-format on
}

using std::filesystem::path;

struct Verb {
  std::string_view name;
  bool (*convert)(const path& in, const path& out, int scale, std::string& error);
};

const std::array<Verb, 4> kVerbs{{
    {"to-png",
     [](const path& in, const path& out, int scale, std::string& error) { return IconToPng(in, out, scale, error); }},
    {"from-png", [](const path& in, const path& out, int, std::string& error) { return PngToIcon(in, out, error); }},
    {"from-text", [](const path& in, const path& out, int, std::string& error) { return TextToIcon(in, out, error); }},
    {"to-text", [](const path& in, const path& out, int, std::string& error) { return IconToText(in, out, error); }},
}};

const Verb* FindVerb(std::string_view name) {
  for (const Verb& verb : kVerbs) {
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

struct Request {
  std::optional<std::string_view> verbName;
  const Verb* verb = nullptr;
  std::vector<std::string_view> files;
  std::optional<int> scale;
  bool help = false;
};

std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxScale) {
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
    } else if (argument == "--scale") {
      if (i + 1 == arguments.size() || !(request.scale = ParseScale(arguments[i + 1]))) {
        error = "--scale needs a whole number from 1 to " + std::to_string(kMaxScale);
        return false;
      }
      ++i;
    } else if (argument.starts_with('-') && argument.size() > 1) {
      error = "unknown option '" + std::string(argument) + "'";
      return false;
    } else if (!request.verbName) {
      request.verbName = argument;
    } else {
      request.files.push_back(argument);
    }
  }
  if (request.help) return true;
  if (!request.verbName) {
    error = "no verb given";
    return false;
  }
  request.verb = FindVerb(*request.verbName);
  if (!request.verb) {
    error = "unknown verb '" + std::string(*request.verbName) + "'";
    return false;
  }
  if (request.scale && request.verb->name != "to-png") {
    error = "--scale applies only to to-png";
    return false;
  }
  if (request.files.size() != 2) {
    error = std::string(request.verb->name) + " takes 2 files (IN OUT), not " + std::to_string(request.files.size());
    return false;
  }
  return true;
}

int UsageError(std::ostream& err, const std::string& error) {
  err << kProgram << ": " << error << "\nTry '" << kProgram << " --help'.\n";
  return kIconToolBadUsage;
}

}  // namespace

int RunIconTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  Request request;
  std::string error;
  if (!ParseArguments(arguments, request, error)) return UsageError(err, error);
  if (request.help) {
    PrintHelp(out);
    return kIconToolDone;
  }
  bool converted = false;
  try {
    converted = request.verb->convert(request.files[0], request.files[1], request.scale.value_or(1), error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (!converted) {
    err << kProgram << ": " << error << "\n";
    return kIconToolBadInput;
  }
  return kIconToolDone;
}

}  // namespace tarvo
