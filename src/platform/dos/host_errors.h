#pragma once
/// @file
/// The DOS error code that stands for a failed host call.
#include <system_error>

namespace tarvo {

/// ENOENT is "file not found"; a caller that knows a directory was missing
/// reports "path not found" itself.
int DosErrorFromErrno(int error);
int DosErrorFromErrno(const std::error_code& error);

}  // namespace tarvo
