#pragma once
// Where a host keeps written files when its own file system does not last
// (a page's files live in its memory; the browser's storage keeps them).
// Every file the project writes is handed over whole before it takes its
// target's place, and a file changed in place before it is closed
// (KeepFile, file_replacement.h): a refusal is the write's failure, so
// nothing is reported written that the host did not keep. Without a keeper
// (the default) nothing is handed over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace tarvo {

// 0 when the file is kept, or is none of the keeper's business; else the
// errno of the failure (ENOSPC: no room left, EACCES: this host may not
// write there, EIO: anything else).
using FileKeeper = std::function<int(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)>;

// Replaces the keeper; an empty one switches keeping off.
void SetFileKeeper(FileKeeper keeper);
bool HasFileKeeper();
// The keeper's answer for the file; 0 when there is none.
int HandOverFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace tarvo
