#pragma once
/// @file
/// The file open dialog: a pattern box, a one-letter drive box, the files of
/// the current directory that match the pattern, its subdirectories, an icon
/// preview, Select and Cancel. It browses by really changing the current
/// drive and directory, and puts the previous current directory back when
/// it closes.
///
/// Failures it cannot report, and how it ends them:
/// - When a drive's root cannot be entered, the dialog changes back to the
///   directory it showed; if that fails too, the failure is dropped and the
///   lists keep showing that directory.
/// - A refused drive letter resets the drive box to the previous drive's
///   letter, which enters that drive again. When that fails as well (or no
///   previous drive is known yet) the box is reset once more, so at most
///   twice in all; after that the dialog stays in the directory it shows,
///   with the previous letter in the box.
/// - List items are held in ordinary containers; a directory too large for
///   memory ends the program as any other exhausted allocation does.
#include "tarvo/core/short_string.h"

namespace tarvo {

/// Runs the dialog from directory (relative to the current directory or
/// absolute; empty: the current directory) with pattern for the file list
/// ("*.BIN"). Returns the chosen file's full path, such as
/// `"C:\THEMES\DEFAULT.BIN"`, or the empty text when the user cancelled.
ShortString ShowFileOpenDialog(std::string_view pattern, std::string_view directory);

}  // namespace tarvo
