/*
 * Keeps a stack of open dialog names: construction pushes, destruction pops the last one before
 * running the reset, so guards must nest.
 */
#include "tarvo/views/open_dialog.h"

#include <utility>

namespace tarvo {

namespace {

std::vector<std::string_view> openDialogs;

}  // namespace

OpenDialog::OpenDialog(std::string_view name, std::function<void()> reset) : reset_(std::move(reset)) {
  openDialogs.push_back(name);
}

OpenDialog::~OpenDialog() {
  openDialogs.pop_back();
  if (reset_) reset_();
}

std::vector<std::string_view> OpenDialogs() { return openDialogs; }

}  // namespace tarvo
