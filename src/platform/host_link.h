#pragma once
/// @file
/// What a program and its host tell each other beyond the PC it runs on: a
/// host that can be closed under the program (a page) asks first whether it
/// holds unsaved changes; a host with an on-screen keyboard shows it while
/// the program reads typed text; a host may ask the program to show a file
/// it brought onto the drive (a theme a shared link held), and may know
/// better where the library's README is for its users (a page: beside it).
/// Each is the program's to answer: a program that says nothing has no
/// unsaved changes, reads no text and shows nothing.
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tarvo {

class HostLink {
 public:
  // The program's side.

  /// Asked whenever the host may need to know; empty: never any.
  void SetUnsavedChangesCheck(std::function<bool()> check) { unsavedChanges_ = std::move(check); }
  /// While set, the program reads typed text and the function gives what
  /// the text being edited holds (code page 437); empty when that ends.
  void SetTextEntry(std::function<std::string()> text) { textEntry_ = std::move(text); }
  /// The DOS path of the file the host asks to see, once; nothing when it
  /// asks for none.
  std::optional<std::string> TakeFileToShow();

  // The host's side.

  bool HasUnsavedChanges() const { return unsavedChanges_ && unsavedChanges_(); }
  std::optional<std::string> TextEntry() const;
  /// A later request replaces one not taken yet.
  void AskToShow(std::string dosPath) { fileToShow_ = std::move(dosPath); }
  /// Empty: the installed library's own.
  void SetReadmeAddress(std::string address) { readmeAddress_ = std::move(address); }
  const std::string& ReadmeAddress() const { return readmeAddress_; }

 private:
  std::function<bool()> unsavedChanges_;
  std::function<std::string()> textEntry_;
  std::optional<std::string> fileToShow_;
  std::string readmeAddress_;
};

}  // namespace tarvo
