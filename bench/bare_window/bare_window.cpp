// The yardstick of the start-up benchmark: the least an SDL program does to
// show a frame. It opens a window of the given size, creates SDL's software
// renderer (the quickest SDL has to a first frame on X11, without a GPU
// driver to load), clears the window, presents once and ends at once.
//
//   tarvo-bare-window WIDTH HEIGHT
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tarvo-bare-window WIDTH HEIGHT\n", stderr);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "tarvo-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "tarvo-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  // Ends as the measured programs do after their first frame: standard
  // output closes, then the process goes without any teardown.
  close(STDOUT_FILENO);
  _exit(0);
}
