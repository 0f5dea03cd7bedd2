/*
 * Turns DOS path text into a place on drive C:. The constructor works out the starting directory
 * and the program's own DOS path from host paths. After that Resolve parses a text, checks its
 * drive and makes it absolute against currentDir without looking at the host, and Find hands the
 * resulting names to the host tree to get the parent directory and the entry. The first step that
 * fails ends the work and leaves its DOS code in the result.
 */
#include "tarvo/platform/dos/dos_drive_impl.h"

#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/dos/dos_path.h"
#include "tarvo/platform/dos/host_errors.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

ResolvedPath PathError(int code) {
  ResolvedPath path;
  path.error = code;
  return path;
}

std::string ProgramPathText(HostTree& tree, const fs::path& programFile) {
  if (auto names = tree.DosNamesOf(programFile)) return DosPathText(*names);
  // A program that is no visible file of the drive still gets an 8.3 name.
  const std::string fileName = programFile.filename().string();
  // When the program's directory is not on the drive either, the list stays empty and the program
  // appears in the root.
  std::vector<std::string> names = tree.DosNamesOf(programFile.parent_path()).value_or(std::vector<std::string>{});
  // A fresh table starts counting at 1 and leaves the tree's own names alone: "longprogram.exe"
  // becomes LONGPR~1.EXE.
  names.push_back(DirectoryNames().Assign(std::span(&fileName, 1)).front());
  return DosPathText(names);
}

}  // namespace

int DriveError(char letter) {
  if (letter == 0 || letter == 'C') return kDosOk;
  // A: and B: are floppy drives without a disk; other letters are no drive.
  return letter == 'A' || letter == 'B' ? kDosDriveNotReady : kDosInvalidDrive;
}

std::string DosPathText(std::span<const std::string> names) {
  std::string path = "C:\\";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path += '\\';
    path += names[i];
  }
  return path;
}

DosDrive::Impl::Impl(const fs::path& hostRoot, const fs::path& workingDir, const fs::path& programFile)
    : tree(hostRoot) {
  currentDir = tree.DosNamesOf(workingDir).value_or(std::vector<std::string>{});
  // An empty list means the root, so a working directory that is not on the drive or cannot be
  // located starts the program at C:\.
  if (tree.Locate(currentDir).error != kDosOk) currentDir.clear();
  programPath = ProgramPathText(tree, programFile);
}

ResolvedPath DosDrive::Impl::Resolve(std::string_view text) const {
  if (text.empty()) return PathError(kDosPathNotFound);
  const ParsedDosPath parsed = ParseDosPath(text);
  if (parsed.error != kDosOk) return PathError(parsed.error);
  if (const int error = DriveError(parsed.drive)) return PathError(error);
  auto names = AbsoluteComponents(parsed, currentDir);
  if (!names) return PathError(kDosPathNotFound);
  return {kDosOk, std::move(*names), parsed.trailingSeparator};
}

PathTarget DosDrive::Impl::Find(std::string_view text) {
  ResolvedPath path = Resolve(text);
  PathTarget target;
  target.error = path.error;
  target.trailingSeparator = path.trailingSeparator;
  if (target.error != kDosOk) return target;
  // The root has no last name to split off, and back() and pop_back() below need at least one.
  if (path.names.empty()) {
    target.parent = tree.Locate(path.names);
    target.entry = DosEntry{"", "", tree.root(), true, target.parent.readOnly, 0, true};
    return target;
  }
  const std::string name = path.names.back();
  path.names.pop_back();
  std::error_code error;
  HostTree::Found found = tree.Lookup(path.names, name, error);
  target.parent = std::move(found.parent);
  target.error = target.parent.error;
  if (target.error != kDosOk) return target;
  // A missing entry is not judged here: callers look at entry and newHostName, since opening and
  // creating treat it differently.
  target.error = DosErrorFromErrno(error);
  target.entry = std::move(found.lookup.entry);
  target.newHostName = std::move(found.lookup.newHostName);
  return target;
}

}  // namespace tarvo
