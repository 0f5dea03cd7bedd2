#pragma once
// The host speaks UTF-8 (text input, window titles); the toolkit speaks
// code page 437 bytes.
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The code points of a UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

// Code page 437 bytes as UTF-8, with the graphic forms of 1..31 and 127.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace tarvo
