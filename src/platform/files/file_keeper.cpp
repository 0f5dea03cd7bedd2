/*
 * Holds the process's one keeper for written files; while it is empty, HandOverFile reports
 * success without doing anything.
 */
#include "tarvo/platform/files/file_keeper.h"

#include <utility>

namespace tarvo {

namespace {

FileKeeper keeper;

}  // namespace

void SetFileKeeper(FileKeeper newKeeper) { keeper = std::move(newKeeper); }

bool HasFileKeeper() { return static_cast<bool>(keeper); }

int HandOverFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  return keeper ? keeper(target, bytes) : 0;
}

}  // namespace tarvo
