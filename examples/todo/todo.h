#pragma once
#include <string>
#include <string_view>
#include <vector>

// The to-do list: a list box of items kept in TODO.TXT on drive C:, a text
// box to write a new one, Add and Remove, Open... and Save, and Exit, which
// asks before unsaved changes are lost.
void TodoMain();

// The file's form: one item a line, each line ended by CR LF. Reading
// accepts LF alone too, drops empty lines and cuts each item to
// kTodoItemLength characters.
inline constexpr std::size_t kTodoItemLength = 60;
std::string TodoFileText(const std::vector<std::string>& items);
std::vector<std::string> TodoItems(std::string_view fileText);
