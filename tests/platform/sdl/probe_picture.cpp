/*
 * Paints the probe's whole screen from the key count alone, later layers over earlier ones, so
 * that two callers with the same count get equal pixels.
 */
#include "probe_picture.h"

namespace tarvo::test {

void PaintProbePicture(Surface& screen, int keysRead) {
  constexpr int kStripe = kScreenWidth / 16;
  for (int colour = 0; colour < 16; ++colour) {
    screen.SetFillStyle(kSolidPattern, colour);
    screen.Bar(colour * kStripe, 0, colour * kStripe + kStripe - 1, kScreenHeight - 1);
  }
  for (int y = 100; y < 250; ++y) {
    for (int x = 200; x < 440; ++x) screen.PutPixel(x, y, (x + y) % 2 == 0 ? kWhite : kBlack);
  }
  screen.SetTextJustify(kTextFromLeft, kTextFromTop);
  screen.SetColor(kYellow);
  screen.OutTextXY(8, 8, "Tarvo probe");
  screen.SetFillStyle(kSolidPattern, kBlack);
  screen.Bar(0, 330, kScreenWidth - 1, kScreenHeight - 1);
  if (keysRead > 0) {
    screen.SetFillStyle(kSolidPattern, kLightGreen);
    // Eight pixels a key: after three keys the bar covers x 0 to 23.
    screen.Bar(0, 335, keysRead * 8 - 1, 344);
  }
}

}  // namespace tarvo::test
