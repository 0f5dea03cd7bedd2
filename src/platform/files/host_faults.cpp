#include "tarvo/platform/files/host_faults.h"

#include <array>
#include <cerrno>
#include <cstddef>

namespace tarvo {

namespace {

// errno values of the faults a test switched on, 0 for none.
std::array<int, 3> pendingFaults{};

}  // namespace

void InjectHostFault(HostFault where, int errnoValue) { pendingFaults[static_cast<std::size_t>(where)] = errnoValue; }

void ClearHostFaults() { pendingFaults.fill(0); }

bool HostFaultFires(HostFault where) {
  int& fault = pendingFaults[static_cast<std::size_t>(where)];
  if (fault == 0) return false;
  errno = fault;
  fault = 0;
  return true;
}

}  // namespace tarvo
