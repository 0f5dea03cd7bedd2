#pragma once
#include <memory>

namespace tarvo {
class Application;
class Window;
}  // namespace tarvo

namespace tarvo::gallery {

// The control gallery: one full-screen window that shows every control and
// every frame style of the toolkit, working, until the user leaves with the
// Exit button, Alt+X or Esc.
void GalleryMain();

// The gallery's window, built in the colours of activeTheme, its Exit
// quitting app; for painting the gallery in a theme of one's choice.
std::unique_ptr<Window> BuildGalleryWindow(Application& app);

}  // namespace tarvo::gallery
