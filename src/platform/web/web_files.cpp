/*
 * Checks an upload's name and size before anything is written, then saves it and words the outcome
 * for the page.
 */
#include "tarvo/platform/web/web_files.h"

#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/files/whole_file.h"

namespace tarvo {

UploadResult AcceptUpload(const std::filesystem::path& driveRoot, const FileOffer& offer, std::string_view name,
                          std::span<const std::uint8_t> bytes) {
  // The extension is matched against the capitals, so night.bin passes for .BIN and, offered for
  // THEMES, comes back as C:\THEMES\NIGHT.BIN.
  const std::string dosName = UpperAscii(name);
  const std::string shown = std::string(offer.directory) + "\\" + dosName;
  if (!IsShortName(dosName) || !dosName.ends_with(offer.extension)) {
    return {false,
            std::string(name) + " was not taken: the name must be 1 to 8 letters or digits followed by " +
                std::string(offer.extension),
            {}};
  }
  // The size must match exactly. A refusal here comes before the write, so an older file of that
  // name stays.
  if (bytes.size() != offer.bytes) {
    return {false,
            std::string(name) + " was not taken: it has " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(offer.bytes),
            {}};
  }
  std::string error;
  if (!WriteWholeFile(driveRoot / offer.directory / dosName, bytes, error)) {
    return {false, shown + " was not saved: " + error, {}};
  }
  return {true, shown + " is saved", "C:\\" + shown};
}

}  // namespace tarvo
