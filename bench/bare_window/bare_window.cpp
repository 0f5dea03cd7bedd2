// The yardstick of the benchmarks of real windows: the least an SDL program
// does to show a frame.
//
//   tarvo-bare-window WIDTH HEIGHT
//     opens a window of that size, creates SDL's software renderer (the
//     quickest SDL has to a first frame on X11, without a GPU driver to
//     load), clears the window, presents once and ends at once.
//
//   tarvo-bare-window WIDTH HEIGHT FRAME...
//     opens a window of that size and fills its window surface, as the
//     toolkit's window does, and at each release of the left mouse button
//     fills the rectangles of the next FRAME ("x,y,w,h;x,y,w,h...", in
//     turn, over and over) in another colour and sends just them to the
//     screen. After every frame sent, the first one included, it writes
//     "shown" and a line break to standard output. It ends when the window
//     is closed.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "tarvo-bare-window: %s: %s\n", what, SDL_GetError());
  return 1;
}

// Ends as the measured programs do after their first frame: standard
// output closes, then the process goes without any teardown.
int FirstFrameOnly(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return Fail("no window");
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  close(STDOUT_FILENO);
  _exit(0);
}

std::vector<SDL_Rect> ParseFrame(const std::string& text) {
  std::vector<SDL_Rect> rects;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    SDL_Rect r{};
    if (std::sscanf(item.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4) rects.push_back(r);
  }
  return rects;
}

void Shown() {
  const ssize_t written = write(STDOUT_FILENO, "shown\n", 6);
  static_cast<void>(written);
}

int RespondToClicks(int width, int height, const std::vector<std::vector<SDL_Rect>>& frames) {
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return Fail("no window surface");
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  Shown();
  std::size_t next = 0;
  for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      surface = SDL_GetWindowSurface(window);
      SDL_UpdateWindowSurface(window);
      Shown();
    }
    if (event.type != SDL_MOUSEBUTTONUP || event.button.button != SDL_BUTTON_LEFT || frames.empty()) continue;
    const std::vector<SDL_Rect>& rects = frames[next % frames.size()];
    const Uint32 colour =
        next % 2 == 0 ? SDL_MapRGB(surface->format, 255, 255, 85) : SDL_MapRGB(surface->format, 0, 0, 170);
    ++next;
    SDL_FillRects(surface, rects.data(), static_cast<int>(rects.size()), colour);
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    Shown();
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tarvo-bare-window WIDTH HEIGHT [FRAME...]\n", stderr);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("no video");
  if (argc == 3) return FirstFrameOnly(width, height);
  std::vector<std::vector<SDL_Rect>> frames;
  for (int i = 3; i < argc; ++i) frames.push_back(ParseFrame(argv[i]));
  return RespondToClicks(width, height, frames);
}
