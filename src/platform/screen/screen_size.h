#pragma once
/// @file
/// The size of the graphics screen in pixels.

namespace tarvo {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;

}  // namespace tarvo
