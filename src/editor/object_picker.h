#pragma once
// The object picker: a dialog of 13 buttons, one per object, with the
// current one shown pressed in. Up and Down move that highlight (wrapping
// round), Enter takes it, Esc keeps the object the picker opened with, and
// a click takes the clicked object at once.
#include <cstdint>

namespace tarvo::editor {

// Returns the chosen object index, or current when cancelled.
std::uint8_t PickObject(std::uint8_t current);

}  // namespace tarvo::editor
