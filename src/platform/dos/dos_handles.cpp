// The drive's table of open files, behind DosFile.
#include <algorithm>

#include "tarvo/platform/dos/dos_drive_impl.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The checks run from the path to the file, so the code names the first obstacle. A read-only file
// refuses only a writable open, a directory refuses both kinds. A result of kDosOk means that
// entry is set, and the opener in OpenHandle dereferences it on that promise.
int OpenRefusal(const PathTarget& target, bool writable) {
  if (target.error != kDosOk) return target.error;
  if (target.trailingSeparator) return kDosPathNotFound;
  if (!target.entry) return kDosFileNotFound;
  if (target.entry->isDirectory || (writable && target.entry->readOnly)) return kDosAccessDenied;
  return kDosOk;
}

// A result of kDosOk means that entry or newHostName is set, which ReplaceTarget needs because it
// dereferences one of them unchecked.
int CreateRefusal(const PathTarget& target) {
  if (target.error != kDosOk) return target.error;
  if (target.trailingSeparator) return kDosPathNotFound;
  if (!target.entry && !target.newHostName) return kDosAccessDenied;
  if (target.entry && (target.entry->isDirectory || target.entry->readOnly)) return kDosAccessDenied;
  // The new file is written beside the old one first, so the directory
  // itself must be writable.
  if (target.parent.readOnly) return kDosAccessDenied;
  return kDosOk;
}

HostFile::Opened ReplaceTarget(const fs::path& root, const PathTarget& target) {
  // An existing file keeps its host name.
  if (!target.entry) return HostFile::Replace(root, target.parent.path / *target.newHostName, true);
  return HostFile::Replace(root, target.entry->hostPath, false);
}

struct Installed {
  int handle = -1;
  int error = kDosOk;
};

// Opens a file into a free handle unless the request was refused.
template <class Opener>
Installed Install(std::span<std::unique_ptr<HostFile>> files, int refusal, Opener open) {
  // The refusal comes before the slot search, so a missing file is reported as such even when the
  // table is full. The opener runs last, so a create that finds no free slot leaves the host file
  // alone.
  if (refusal != kDosOk) return {-1, refusal};
  // A null pointer marks a free slot and the lowest one is taken: with handles 0 and 2 in use, the
  // next is 1.
  const auto slot = std::find(files.begin(), files.end(), nullptr);
  if (slot == files.end()) return {-1, kDosTooManyOpenFiles};
  HostFile::Opened opened = open();
  // The slot is filled only after this check, so a failed open uses up no handle.
  if (opened.error != kDosOk) return {-1, opened.error};
  *slot = std::move(opened.file);
  return {static_cast<int>(slot - files.begin()), kDosOk};
}

}  // namespace

int DosDrive::OpenHandle(std::string_view path, OpenMode mode) {
  const bool writable = mode == OpenMode::kReadWrite;
  const PathTarget target = impl_->Find(path);
  const auto [handle, error] = Install(impl_->files, OpenRefusal(target, writable), [&] {
    return HostFile::Open(impl_->tree.root(), target.entry->hostPath, writable);
  });
  if (error != kDosOk) SetIoError(error);
  return handle;
}

int DosDrive::CreateHandle(std::string_view path) {
  const PathTarget target = impl_->Find(path);
  const auto [handle, error] =
      Install(impl_->files, CreateRefusal(target), [&] { return ReplaceTarget(impl_->tree.root(), target); });
  if (error != kDosOk) SetIoError(error);
  return handle;
}

HostFile* DosDrive::File(int handle) {
  // The -1 of a DosFile that is not open ends up here and gives a null pointer instead of an index
  // outside the array.
  if (handle < 0 || handle >= kMaxOpenFiles) return nullptr;
  return impl_->files[handle].get();
}

bool DosDrive::CloseHandle(int handle) {
  HostFile* file = File(handle);
  if (file == nullptr) {
    SetIoError(kDosInvalidHandle);
    return false;
  }
  // The error has to be fetched before reset() destroys the file. The slot is freed whatever the
  // outcome, so a failed close cannot be tried again with this handle.
  const int error = file->Close();
  impl_->files[handle].reset();
  if (error != kDosOk) SetIoError(error);
  return error == kDosOk;
}

void DosDrive::DiscardHandle(int handle) {
  // File() also checks the range, so a stale or negative handle does nothing.
  if (File(handle) != nullptr) impl_->files[handle].reset();
}

}  // namespace tarvo
