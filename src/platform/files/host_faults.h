#pragma once
/// @file
/// A test's way to make the host fail where a full disk or a bad sector
/// would: the next operation of that kind fails as if the host had reported
/// the given errno (ENOSPC, EIO, ...). Each fault fires once. The faults
/// reach every file the project writes, the drive's and the tools' alike.
namespace tarvo {

enum class HostFault {
  kWrite,   ///< a write to any open file
  kClose,   ///< the flush and close of a file
  kRename,  ///< putting a replacing file in place of its target
};
void InjectHostFault(HostFault where, int errnoValue);
void ClearHostFaults();

/// For the host-file layer: takes the fault switched on for where, if any;
/// errno then tells the failure.
bool HostFaultFires(HostFault where);

}  // namespace tarvo
