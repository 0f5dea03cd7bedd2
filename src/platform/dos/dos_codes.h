#pragma once
/// @file
/// The numbers the DOS services speak in: error codes and directory-entry
/// attributes.
#include <cstdint>

namespace tarvo {

enum DosError : int {
  kDosOk = 0,
  kDosInvalidFunction = 1,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInvalidDrive = 15,
  kDosNoMoreFiles = 18,
  kDosDiskWriteError = 101,
  kDosWriteProtected = 150,
  kDosDriveNotReady = 152,
  kDosHardwareFailure = 162,
};

enum FileAttribute : std::uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeId = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrEveryKind = 0x3F,
};

}  // namespace tarvo
