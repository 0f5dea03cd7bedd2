#include "fuzz_session.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include "tarvo/platform/files/host_faults.h"
#include "tarvo/platform/key_codes.h"

namespace tarvo::fuzz {

namespace {

// Every Alt key the editor and its dialogs have, and the keys that move.
constexpr std::array<std::uint8_t, 29> kExtendedKeys = {
    kScanAltN,     kScanAltO,   kScanAltS,   kScanAltV,   kScanAltA, kScanAltX,  kScanAltB, kScanAltC,
    kScanAltM,     kScanAltU,   kScanAltI,   kScanAltW,   kScanAltP, kScanAltR,  kScanAltF, kScanAltD,
    kScanShiftTab, kScanHome,   kScanUp,     kScanPageUp, kScanLeft, kScanRight, kScanEnd,  kScanDown,
    kScanPageDown, kScanInsert, kScanDelete, 59,          68};  // F1 and F10, which nothing answers
constexpr std::array<const char*, 5> kPlainKeys = {"\r", "\x1B", "\t", "\b", " "};
// What a name, a pattern or a path is typed with.
constexpr std::string_view kTyped = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcz0129.*?\\:~-_ ";
constexpr std::array<int, 3> kFaultErrors = {ENOSPC, EIO, EROFS};

}  // namespace

void AddSessionStep(FuzzInput& input, Script& script) {
  const std::uint8_t step = input.Byte();
  switch (step % 8) {
    case 0:
    case 1: script.Extended(kExtendedKeys[input.Byte() % kExtendedKeys.size()]); break;
    case 2: script.Key(kPlainKeys[input.Byte() % kPlainKeys.size()]); break;
    case 3: script.Key(std::string(1, kTyped[input.Byte() % kTyped.size()])); break;
    case 4: {
      // Anywhere on the screen, a little past its edges too.
      const int x = input.Byte() * 660 / 256 - 10;
      const int y = input.Byte() * 370 / 256 - 10;
      script.Click(x, y);
      break;
    }
    case 5: {
      const std::uint8_t which = input.Byte();
      const auto where = static_cast<HostFault>(which % 3);
      const int error = kFaultErrors[which / 3 % kFaultErrors.size()];
      script.Check([where, error] { InjectHostFault(where, error); }, "a host fault");
      break;
    }
    case 6: script.CloseRequest(); break;
    default: script.Advance(input.Byte() * 10u); break;
  }
}

}  // namespace tarvo::fuzz
