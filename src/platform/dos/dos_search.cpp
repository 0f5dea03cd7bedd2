// Directory search: FindFirst collects every match at once, in the
// (sorted) listing order, and FindNext hands them out one by one.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "tarvo/platform/dos/dos_drive_impl.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/dos/dos_path.h"
#include "tarvo/platform/dos/dos_wildcard.h"
#include "tarvo/platform/dos/host_errors.h"

namespace tarvo {

namespace {

FoundEntry Found(const DosEntry& entry) {
  FoundEntry found;
  found.name = entry.dosName;
  found.attr = entry.isDirectory ? kAttrDirectory : kAttrArchive;
  if (entry.readOnly) found.attr |= kAttrReadOnly;
  found.size =
      static_cast<std::uint32_t>(std::min<std::uintmax_t>(entry.size, std::numeric_limits<std::uint32_t>::max()));
  return found;
}

// The one DOS name a pattern without wild cards matches, when it is a
// file name DOS can list.
std::optional<std::string> PlainName(std::string_view leaf) {
  if (leaf.find_first_of("*?") != std::string_view::npos || leaf == "." || leaf == "..") return std::nullopt;
  return NormalizeComponent(leaf);
}

}  // namespace

int DosDrive::Impl::Search(std::string_view pattern, std::uint8_t attr, std::vector<FoundEntry>& found) {
  const DirAndLeaf split = SplitLeaf(pattern);
  if (split.leaf.empty()) return kDosPathNotFound;
  // A bare name searches the current directory.
  const ResolvedPath path = split.dir.empty() ? ResolvedPath{kDosOk, currentDir, false} : Resolve(split.dir);
  if (path.error != kDosOk) return path.error;
  const HostDirectory dir = tree.Locate(path.names);
  if (dir.error != kDosOk) return dir.error;
  std::error_code listError;
  const auto listing = tree.List(dir.path, listError);
  if (listError) return DosErrorFromErrno(listError);

  const DosWildcard wildcard(split.leaf);
  const bool withDirectories = (attr & kAttrDirectory) != 0;
  if (withDirectories && !path.names.empty()) {
    for (const char* own : {".", ".."}) {
      if (wildcard.Matches(own)) found.push_back({own, kAttrDirectory, 0});
    }
  }
  const auto keep = [&](const DosEntry& entry) {
    if ((entry.isDirectory && !withDirectories) || !wildcard.Matches(entry.dosName)) return;
    // Only what matches is looked at; what is gone since is not found.
    if (const DosEntry* described = listing->Described(entry)) found.push_back(Found(*described));
  };
  if (const std::optional<std::string> name = PlainName(split.leaf)) {
    // Without wild cards only the entry of that name can match.
    if (const DosEntry* entry = listing->FindDosName(*name)) keep(*entry);
  } else {
    for (const DosEntry& entry : listing->listing.entries) keep(entry);
  }
  return found.empty() ? kDosNoMoreFiles : kDosOk;
}

void DosDrive::FindFirst(std::string_view pattern, std::uint8_t attr, DirectorySearch& rec) {
  rec.pending.clear();
  if (const int error = impl_->Search(pattern, attr, rec.pending)) {
    searchError_ = error;
    return;
  }
  // FindNext takes them from the back.
  std::reverse(rec.pending.begin(), rec.pending.end());
  FindNext(rec);
}

void DosDrive::FindNext(DirectorySearch& rec) {
  if (rec.pending.empty()) {
    searchError_ = kDosNoMoreFiles;
    return;
  }
  static_cast<FoundEntry&>(rec) = std::move(rec.pending.back());
  rec.pending.pop_back();
  searchError_ = kDosOk;
}

}  // namespace tarvo
