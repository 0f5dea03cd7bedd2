/*
 * Folds errno values into a handful of DOS codes, several causes sharing one code; the
 * std::error_code form checks the category first and then uses the same table.
 */
#include "tarvo/platform/dos/host_errors.h"

#include <cerrno>

#include "tarvo/platform/dos/dos_codes.h"

namespace tarvo {

int DosErrorFromErrno(int error) {
  switch (error) {
    case 0: return kDosOk;
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kDosAccessDenied;
    case EBADF: return kDosInvalidHandle;
    case EROFS: return kDosWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDosDiskWriteError;
    default:
      // EIO and whatever else the host reports: DOS's general failure.
      return kDosHardwareFailure;
  }
}

int DosErrorFromErrno(const std::error_code& error) {
  if (!error) return kDosOk;
  // Only in these two categories is the value read as an errno. In another category the same
  // number could mean something unrelated, so it becomes the general failure.
  if (error.category() != std::generic_category() && error.category() != std::system_category()) {
    return kDosHardwareFailure;
  }
  return DosErrorFromErrno(error.value());
}

}  // namespace tarvo
