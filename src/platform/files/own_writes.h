#pragma once
/// @file
/// A count of the changes this program makes to host files: every file put
/// in place and every write into an open file. Where nobody else can write
/// the files (the page's own memory), an unchanged count means unchanged
/// files.
#include <cstdint>

namespace tarvo {

std::uint64_t OwnFileWrites();
void CountOwnFileWrite();

}  // namespace tarvo
