#pragma once
// Where the tests find the project's own files: the sources of the data
// beside the program, the golden pictures, and what the build made.
#include <filesystem>
#include <string_view>

namespace tarvo::test {

// src: the sources, for tests that read the code's own structure.
std::filesystem::path SourceDir();
// data/icons: the icons' text form, one NAME.txt each.
std::filesystem::path IconSourceDir();
// web/themes: the sample themes the pages ship.
std::filesystem::path SampleThemeDir();
// tests/golden/<name>.png
std::filesystem::path GoldenFile(std::string_view name);
// Where the build puts the programs and their ICONS directory.
std::filesystem::path RuntimeDir();

}  // namespace tarvo::test
