#include "tarvo/platform/files/own_writes.h"

namespace tarvo {

namespace {

// One thread writes files; the count only grows.
std::uint64_t writes = 0;

}  // namespace

std::uint64_t OwnFileWrites() { return writes; }

void CountOwnFileWrite() { ++writes; }

}  // namespace tarvo
