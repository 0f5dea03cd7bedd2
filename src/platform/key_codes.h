#pragma once
/// @file
/// Keys as the program reads them. A KeyString is one key press: empty (no
/// key), one character (13 Enter, 27 Esc, 9 Tab, 8 Backspace), or character
/// 0 followed by the PC keyboard's scan code for extended keys and Alt
/// combinations.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

using KeyString = std::string;

inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kEscKey = "\x1B";
inline constexpr std::string_view kTabKey = "\t";

/// The KeyString of an extended key or Alt combination.
inline KeyString ExtendedKey(unsigned char scanCode) { return KeyString{'\0', static_cast<char>(scanCode)}; }

/// Scan codes the toolkit names: with character 0 before them, Alt and each
/// letter (a caption's hotkey letter L goes with Alt+L) and the extended keys.
enum ScanCode : std::uint8_t {
  kScanShiftTab = 15,
  kScanAltQ = 16,
  kScanAltW = 17,
  kScanAltE = 18,
  kScanAltR = 19,
  kScanAltT = 20,
  kScanAltY = 21,
  kScanAltU = 22,
  kScanAltI = 23,
  kScanAltO = 24,
  kScanAltP = 25,
  kScanAltA = 30,
  kScanAltS = 31,
  kScanAltD = 32,
  kScanAltF = 33,
  kScanAltG = 34,
  kScanAltH = 35,
  kScanAltJ = 36,
  kScanAltK = 37,
  kScanAltL = 38,
  kScanAltZ = 44,
  kScanAltX = 45,
  kScanAltC = 46,
  kScanAltV = 47,
  kScanAltB = 48,
  kScanAltN = 49,
  kScanAltM = 50,
  kScanF1 = 59,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
};

}  // namespace tarvo
