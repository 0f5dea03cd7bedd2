#pragma once

namespace tarvo::gallery {

// The control gallery: one full-screen window that shows every control and
// every frame style of the toolkit, working, until the user leaves with the
// Exit button, Alt+X or Esc.
void GalleryMain();

}  // namespace tarvo::gallery
