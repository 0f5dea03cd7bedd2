/*
 * Parses the arguments of tarvo-theme, runs one command and turns its outcome into an exit code.
 * ParseArguments fills a Request and picks an entry of kCommands, checking the options and the
 * file count against it, so the command functions can index request.files without testing its
 * size. RunCommand then guards the output path and catches exceptions around the command's
 * function. Normal output goes to out and messages to err, and RunThemeTool flushes out last
 * because a failed flush changes the exit code.
 */
#include "tarvo-theme/command_line.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "tarvo-theme/readability.h"
#include "tarvo-theme/theme_drive.h"
#include "tarvo-theme/theme_io.h"
#include "tarvo-theme/theme_render.h"
#include "tarvo-theme/theme_show.h"
#include "tarvo-theme/theme_text.h"
#include "tarvo/core/host_options.h"
#include "tarvo/core/program_drive.h"
#include "tarvo/platform/files/output_checks.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {
namespace {

using std::filesystem::path;

constexpr std::string_view kProgram = "tarvo-theme";

// The two contrast limits are printed from the constants that ReadPairs uses, so the help follows
// when they change. The options, commands and exit codes are plain text and must be kept in step
// with kCommands and ParseArguments by hand.
void PrintHelp(std::ostream& out) {
  // clang-format off
  out << "Usage: tarvo-theme COMMAND ...\n"
         "Looks at, converts, checks, paints and switches the Tarvo UI Library's\n"
         "68-byte theme files (THEMES\\<NAME>.BIN).\n"
         "\n"
         "  show [--plain|--colour] FILE.BIN  name, author and the 13 elements' colours,\n"
         "                                    with swatches on a colour terminal\n"
         "  to-text FILE.BIN [OUT.txt]        the theme as text (to standard output\n"
         "                                    without OUT or for -)\n"
         "  from-text IN.txt OUT.BIN          text -> theme file\n"
         "  check FILE.BIN...                 the contrast of every pair of colours the\n"
         "                                    toolkit paints one on the other\n"
         "  render [--scene preview|gallery] FILE.BIN OUT.png\n"
         "                                    a 640 x 350 picture of the editor's preview\n"
         "                                    (the default) or the control gallery\n"
         "  list [DIR]                        the themes of DIR, or of drive C:'s THEMES\n"
         "                                    (the active one marked '*')\n"
         "  activate [--force] NAME           the programs start with THEMES\\NAME.BIN\n"
         "                                    from now on (CONFIG\\SYSTEM.BIN; the sound\n"
         "                                    switch is kept)\n"
         "  --drive DIR                       drive C: for render, list and activate\n"
         "  -h, --help                        this help\n"
         "  --version                         the version\n"
         "\n"
      << DriveHelp()
      << "\n"
         "The text form has one line 'name: \"...\"', one 'author: \"...\"' and one per\n"
         "element, 'Window text: black', by the editor's names; colours by name or\n"
         "number 0..65535; lines starting with '#' are comments.\n"
         "\n"
         "Names and authors are UTF-8 in the text form and stored as the screen's\n"
         "code page 437; a character it lacks is refused.\n"
         "\n"
         "check: below " << kReadableRatio << ":1 a pair is weak (a warning), below " << kLegibleRatio
      << ":1 or of one\n"
         "colour it fails, and the exit code is 1. activate refuses a theme that\n"
         "fails, unless --force, and a short alias (NAME~1) that the drive gives a\n"
         "long file name: rename the file to an 8.3 name. list changes nothing on\n"
         "the drive and activate only CONFIG\\SYSTEM.BIN; render gives it the icons\n"
         "it lacks, as the programs do.\n"
         "\n"
         "Every output is written to a temporary file beside it and renamed over it\n"
         "only when complete; read-only outputs, ones that are no regular file and\n"
         "ones that are the input file are refused. Exit codes: 0 done, 1 bad input\n"
         "(a failed write, to standard output too), 2 bad usage.\n";
  // clang-format on
}

// What the arguments asked for, before any default is applied. The optionals keep "not given"
// apart from a given value, which lets ParseArguments refuse an option that does not belong to the
// command. The views in files point into the caller's arguments, which must outlive the request.
struct Request {
  std::vector<std::string_view> files;
  // Unset leaves the choice to TerminalTakesColour; true and false are --colour and --plain.
  std::optional<bool> swatches;
  std::optional<RenderScene> scene;
  std::optional<path> drive;
  bool force = false;
};

// "-" for a text output is standard output.
constexpr std::string_view kStandardOutput = "-";

// One row of the command table. The file limits are inclusive, and arguments is the wording used
// when the count is wrong.
struct Command {
  std::string_view name;
  std::size_t minFiles;
  std::size_t maxFiles;  // SIZE_MAX: any number
  std::string_view arguments;
  int (*run)(const Request& request, std::ostream& out, std::ostream& err);
  // Makes RunCommand refuse an output that is also the input before the command runs.
  bool lastIsOutput = false;  // of two files or more
};

// A message of one line or of several, each under the program's name.
int Failed(std::ostream& err, const std::string& error) {
  ReportEachLine(err, kProgram, error + "\n");
  // Returning the code lets a command report and leave in one statement; Check stores it instead
  // and goes on to the next file.
  return kThemeToolBadInput;
}

// Looks at the process's standard output, whatever stream the command writes to. Swatches need a
// terminal there, a TERM other than "dumb" and no NO_COLOR; a NO_COLOR that is set but empty also
// turns them off.
bool TerminalTakesColour() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr && term != nullptr &&
         std::string_view(term) != "dumb";
}

int Show(const Request& request, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<ThemeFile> theme = ReadThemeFile(request.files[0], error);
  if (!theme) return Failed(err, error);
  // An explicit --plain or --colour overrides the terminal's answer, so swatches can be kept when
  // the output goes to a pipe.
  ShowTheme(*theme, request.swatches.value_or(TerminalTakesColour()), out);
  return kThemeToolDone;
}

// Reads the raw bytes and converts them in full before anything is written, so a theme that cannot
// be converted gives no partial text. The conversion sees only bytes, so the file name is put
// before its error here.
int ToText(const Request& request, std::ostream& out, std::ostream& err) {
  ThemeBytes bytes{};
  std::string error;
  std::string text;
  if (!ReadThemeBytes(request.files[0], bytes, error)) return Failed(err, error);
  if (!ThemeToText(bytes, text, error)) return Failed(err, std::string(request.files[0]) + ": " + error);
  if (request.files.size() == 1 || request.files[1] == kStandardOutput) {
    out << text;
    return kThemeToolDone;
  }
  if (!WriteTextFile(request.files[1], text, error)) return Failed(err, error);
  return kThemeToolDone;
}

// The theme file is written only after the whole text has been accepted; a mistake in the text
// leaves an existing output alone.
int FromText(const Request& request, std::ostream&, std::ostream& err) {
  std::string text;
  std::string error;
  ThemeBytes bytes{};
  if (!ReadTextFile(request.files[0], text, error)) return Failed(err, error);
  if (!TextToTheme(text, bytes, error)) return Failed(err, std::string(request.files[0]) + ": " + error);
  if (!WriteWholeFile(request.files[1], bytes, error)) return Failed(err, error);
  return kThemeToolDone;
}

int Check(const Request& request, std::ostream& out, std::ostream& err) {
  // Only ever goes from done to bad input. With three files of which the second fails, the third
  // is still checked and the exit code stays 1.
  int code = kThemeToolDone;
  for (const std::string_view file : request.files) {
    std::string error;
    const std::optional<ThemeFile> theme = ReadThemeFile(file, error);
    if (!theme) {
      code = Failed(err, error);
      continue;
    }
    out << file << ": " << QuotedText(theme->name) << " by " << QuotedText(theme->author) << "\n";
    int failing = 0;
    int weak = 0;
    for (const PairReading& reading : ReadPairs(theme->colours)) {
      // The three words are padded to the same seven characters to keep the ratios in one column.
      const char* verdict = reading.verdict == Readability::kFailing ? "FAIL   "
                            : reading.verdict == Readability::kWeak  ? "warning"
                                                                     : "ok     ";
      out << "  " << verdict << " " << std::setw(8) << RatioText(reading.ratio) << "  " << PairText(reading);
      // Compares the colours as shown on the screen, so two different theme values that end up as
      // one colour are marked too.
      if (reading.fore == reading.back) out << " (one colour)";
      out << "\n";
      // Each comparison adds 0 or 1.
      failing += reading.verdict == Readability::kFailing;
      weak += reading.verdict == Readability::kWeak;
    }
    out << "  " << failing << " failing, " << weak << " weak\n";
    // Weak pairs are only counted; they leave the exit code at 0.
    if (failing > 0) code = kThemeToolBadInput;
  }
  return code;
}

// Reads the theme first, so a bad theme file ends the command before the drive is prepared, a step
// that may add icons to it.
int Render(const Request& request, std::ostream&, std::ostream& err) {
  std::string error;
  const std::optional<ThemeFile> theme = ReadThemeFile(request.files[0], error);
  if (!theme) return Failed(err, error);
  // The drive the programs would run on, prepared as they prepare it: the
  // views show its icons.
  const std::optional<DriveLayout> layout = PrepareDrive(request.drive, kProgram, err);
  if (!layout) return kThemeToolBadInput;
  if (!RenderTheme(*theme, request.scene.value_or(RenderScene::kPreview), *layout, request.files[1], error)) {
    return Failed(err, error);
  }
  return kThemeToolDone;
}

// Lists a directory given as an argument directly, without looking at any drive; --drive has no
// effect then. Otherwise the drive's THEMES directory is listed together with the active theme's
// name.
int List(const Request& request, std::ostream& out, std::ostream& err) {
  std::string problems;
  bool listed = false;
  if (!request.files.empty()) {
    listed = ListThemes(request.files[0], "", "", out, problems);
  } else {
    const std::optional<DriveLayout> layout = LookAtDrive(request.drive, kProgram, err);
    if (!layout) return kThemeToolBadInput;
    listed = ListThemes(layout->root, "THEMES", ActiveThemeName(layout->root), out, problems);
  }
  // Problems are reported even when the listing succeeded, so the exit code comes from listed
  // alone and not from whether there was a message.
  ReportEachLine(err, kProgram, problems);
  return listed ? kThemeToolDone : kThemeToolBadInput;
}

// Uses LookAtDrive where Render uses PrepareDrive, because this command is to change nothing on
// the drive but the configuration. ActivateTheme gets the force flag and decides whether the theme
// is refused.
int Activate(const Request& request, std::ostream&, std::ostream& err) {
  const std::optional<DriveLayout> layout = LookAtDrive(request.drive, kProgram, err);
  if (!layout) return kThemeToolBadInput;
  std::string error;
  if (!ActivateTheme(layout->root, request.files[0], request.force, error)) return Failed(err, error);
  return kThemeToolDone;
}

// The conversion of -1 gives the largest size_t, so the test against maxFiles can never be
// exceeded.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

// The columns are name, fewest files, most files, argument wording, function and lastIsOutput. A
// new command also needs a larger array size, its text in PrintHelp and, if it takes options, a
// place in the checks by name in ParseArguments.
const std::array<Command, 7> kCommands{{
    {"show", 1, 1, "FILE.BIN", Show},
    {"to-text", 1, 2, "FILE.BIN [OUT.txt]", ToText, true},
    {"from-text", 2, 2, "IN.txt OUT.BIN", FromText, true},
    {"check", 1, kAny, "FILE.BIN...", Check},
    {"render", 2, 2, "FILE.BIN OUT.png", Render, true},
    {"list", 0, 1, "[DIR]", List},
    {"activate", 1, 1, "NAME", Activate},
}};

// The match is exact and case-sensitive. The pointer goes into kCommands and so stays valid for
// the whole run.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// An option's value: the next argument; false at the end.
bool TakeValue(std::span<const std::string_view> arguments, std::size_t& i, std::string_view& value) {
  if (i + 1 == arguments.size()) return false;
  // Advances the caller's index, so its loop skips the value. The value is taken whatever it looks
  // like: in "--drive --force" the directory is "--force".
  value = arguments[++i];
  return true;
}

// The command, or a usage error in error.
const Command* ParseArguments(std::span<const std::string_view> arguments, Request& request, bool& help, bool& version,
                              std::string& error) {
  // The first word that is not an option becomes the command and the later ones its files, so
  // options may stand before, between or after them.
  std::optional<std::string_view> commandName;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::string_view value;
    if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--force") {
      request.force = true;
    } else if (argument == "--plain" || argument == "--colour" || argument == "--color") {
      // When several of these are given, the last one wins.
      request.swatches = argument != "--plain";
    } else if (argument == "--scene") {
      if (!TakeValue(arguments, i, value) || (value != "preview" && value != "gallery")) {
        error = "--scene is preview or gallery";
        return nullptr;
      }
      // The test above let only two names through, so anything but "gallery" is "preview" here.
      request.scene = value == "gallery" ? RenderScene::kGallery : RenderScene::kPreview;
    } else if (argument == "--drive") {
      if (!TakeValue(arguments, i, value) || value.empty()) {
        error = "--drive needs a directory";
        return nullptr;
      }
      request.drive = path(value);
    } else if (argument.starts_with('-') && argument.size() > 1) {
      error = "unknown option '" + std::string(argument) + "'";
      return nullptr;
    } else if (!commandName) {
      // A lone "-" is no option and arrives here or in the next branch, which is how "to-text
      // FILE.BIN -" passes it on as a file.
      commandName = argument;
    } else {
      request.files.push_back(argument);
    }
  }
  // Null without an error: the caller looks at the two flags. It also looks at them before any
  // error, so "--help --bogus" still prints the help, while "--bogus --help" stops at the unknown
  // option and is a usage error.
  if (help || version) return nullptr;
  if (!commandName) {
    error = "no command given";
    return nullptr;
  }
  const Command* command = FindCommand(*commandName);
  if (!command) {
    error = "unknown command '" + std::string(*commandName) + "'";
    return nullptr;
  }
  // Whether an option fits can only be judged now, since it may have come before the command. The
  // lambda returns a null pointer so that each check can refuse in one return statement.
  const auto refuse = [&](std::string_view option, std::string_view commands) {
    error = std::string(option) + " applies only to " + std::string(commands);
    return nullptr;
  };
  // The first test asks whether the option was given at all, the second which one it was; testing
  // the value alone would let a misplaced --plain through.
  if (request.swatches && command->name != "show") return refuse(*request.swatches ? "--colour" : "--plain", "show");
  if (request.scene && command->name != "render") return refuse("--scene", "render");
  if (request.force && command->name != "activate") return refuse("--force", "activate");
  if (request.drive && command->name != "render" && command->name != "list" && command->name != "activate") {
    return refuse("--drive", "render, list and activate");
  }
  // For example, "render A.BIN" has 1 file where 2 are needed and gives "render takes FILE.BIN
  // OUT.png, not 1 argument".
  if (request.files.size() < command->minFiles || request.files.size() > command->maxFiles) {
    error = std::string(command->name) + " takes " + std::string(command->arguments) + ", not " +
            std::to_string(request.files.size()) + " argument" + (request.files.size() == 1 ? "" : "s");
    return nullptr;
  }
  return command;
}

int RunCommand(const Command& command, const Request& request, std::ostream& out, std::ostream& err) {
  std::string error;
  // With a single file, as in "to-text A.BIN", front and back are the same element and the check
  // would compare the input with itself; hence the size test. Standard output is no file to
  // compare.
  if (command.lastIsOutput && request.files.size() > 1 && request.files.back() != kStandardOutput &&
      !CheckOutputIsNotInput(request.files.front(), request.files.back(), error)) {
    return Failed(err, error);
  }
  // Turns exceptions into a message and exit code 1 instead of letting them end the program.
  // bad_alloc comes first because it is itself a std::exception, and its what() text differs
  // between libraries.
  try {
    return command.run(request, out, err);
  } catch (const std::bad_alloc&) {
    return Failed(err, "out of memory");
  } catch (const std::exception& failure) {
    return Failed(err, failure.what());
  }
}

}  // namespace

int RunThemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  Request request;
  bool help = false;
  bool version = false;
  std::string error;
  const Command* command = ParseArguments(arguments, request, help, version, error);
  // Ties the two usage codes together: changing one without the other stops the build.
  static_assert(kThemeToolBadUsage == kHostBadUsage);
  // A null command alone is no error, since --help and --version give one too. Past this line,
  // command is null only if one of those flags is set, which makes the dereference below valid.
  if (!command && !help && !version) return UsageError(err, kProgram, error);
  int code = kThemeToolDone;
  // With both flags given, only the help is printed.
  if (help) {
    PrintHelp(out);
  } else if (version) {
    out << VersionLine(kProgram);
  } else {
    code = RunCommand(*command, request, out, err);
  }
  // Buffered output may fail only when flushed, for instance on a full disk. This runs after the
  // help and the version as well, and turns a success into exit code 1.
  if (!FlushOutput(out, error)) code = Failed(err, error);
  return code;
}

}  // namespace tarvo
