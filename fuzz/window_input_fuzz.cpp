// The window's translation of host input, for any events SDL could hand
// over: a key press is nothing, one character or character 0 with a scan
// code, and it is a key of the window's own (fullscreen, screenshot) or
// of the toolkit, never both; typed text comes as single printable code
// page 437 characters, none while the text of an Alt or Ctrl press is
// swallowed; a pointer anywhere over a window of any size, with any
// output size behind it, points at a pixel of the 640 x 350 screen, and
// its buttons are only the three the driver knows.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/sdl/sdl_keymap.h"
#include "tarvo/platform/sdl/sdl_window_geometry.h"

namespace {

using namespace tarvo;

constexpr int kLargestWindow = 1 << 14;

void CheckKeyString(const KeyString& key) {
  FUZZ_CHECK(key.size() <= 2);
  if (key.size() == 2) FUZZ_CHECK(key[0] == '\0' && key[1] != '\0');
}

SDL_KeyboardEvent KeyEvent(fuzz::FuzzInput& input) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = input.Byte() & 1;
  std::uint32_t sym = 0;
  const auto bytes = input.Bytes(4);
  std::memcpy(&sym, bytes.data(), bytes.size());
  // Mostly keys SDL really has: the low ones, and scancode-made ones.
  event.keysym.sym = static_cast<SDL_Keycode>((sym & 0x100) != 0 ? (sym & 0x1FF) | SDLK_SCANCODE_MASK : sym % 0x200);
  event.keysym.scancode = static_cast<SDL_Scancode>(input.Byte() % SDL_NUM_SCANCODES);
  event.keysym.mod = static_cast<Uint16>(input.Int16());
  return event;
}

SDL_TextInputEvent TextEvent(fuzz::FuzzInput& input) {
  SDL_TextInputEvent event{};
  event.type = SDL_TEXTINPUT;
  const auto bytes = input.Bytes(input.Byte() % sizeof event.text);
  std::copy(bytes.begin(), bytes.end(), event.text);
  return event;
}

int Dimension(fuzz::FuzzInput& input) { return 1 + static_cast<std::uint16_t>(input.Int16()) % kLargestWindow; }

void CheckPointer(fuzz::FuzzInput& input) {
  const Size window{Dimension(input), Dimension(input)};
  const Size output{Dimension(input), Dimension(input)};
  const ViewGeometry geometry = GeometryFor(window, output);
  const MouseState state = ScreenPointAt(input.Int16(), input.Int16(), geometry);
  FUZZ_CHECK(state.x >= 0 && state.x < 640 && state.y >= 0 && state.y < 350);
  std::uint32_t mask = 0;
  const auto bytes = input.Bytes(4);
  std::memcpy(&mask, bytes.data(), bytes.size());
  FUZZ_CHECK(DosButtons(mask) <= 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  KeyTranslator keys;
  bool swallowing = false;
  while (!input.Empty()) {
    switch (input.Byte() % 4) {
      case 0: {
        const SDL_KeyboardEvent event = KeyEvent(input);
        const TranslatedKey key = keys.KeyDown(event);
        CheckKeyString(key.key);
        FUZZ_CHECK(key.host == HostKey::kNone || key.key.empty());
        // Ctrl, or Alt that is not AltGr (which types), types nothing.
        const Uint16 mod = event.keysym.mod;
        swallowing = (mod & KMOD_CTRL) != 0 || ((mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0);
        break;
      }
      case 1:
        keys.KeyUp();
        swallowing = false;
        break;
      case 2: {
        const std::vector<KeyString> typed = keys.Text(TextEvent(input));
        if (swallowing) FUZZ_CHECK(typed.empty());
        for (const KeyString& key : typed) {
          FUZZ_CHECK(key.size() == 1);
          const auto c = static_cast<unsigned char>(key[0]);
          FUZZ_CHECK(c >= 32 && c != 127);
        }
        break;
      }
      default: CheckPointer(input); break;
    }
  }
  return 0;
}
