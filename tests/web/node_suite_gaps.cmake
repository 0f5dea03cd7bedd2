# The tests of the suite that cannot pass under node, where the emscripten
# build runs it: ctest lists them as not run. Included by ctest after the
# tests were discovered, under the names discovery gave them (a
# parameterised test's ends in its case's name).
set_tests_properties(
  # Node's file system makes no FIFOs or device nodes.
  "DosDriveTest.AHiddenEntryHoldsItsNameInAnyCase"
  "Kinds/DosHiddenEntryTest.IsNeitherFoundNorReplacedNorMadeADirectory/LinkInsideToAFifo"
  "Kinds/DosHiddenEntryTest.IsNeitherFoundNorReplacedNorMadeADirectory/Fifo"
  "Kinds/DosHiddenEntryTest.IsNeitherFoundNorReplacedNorMadeADirectory/CharacterDevice"
  # There is no file size limit to make a write fail.
  "DosDriveTest.FailedWriteLeavesTheOldFileIntact"
  # Standard error is the console's, not a file descriptor to redirect.
  "RunProgram.AnUnexpectedExceptionEndsWithAMessageAndCodeOne"
  # Node's file system makes no hard links.
  "Changes/ImageViewChangeTest.NextPaintShowsTheFileAsItIsNow/WrittenThroughANameOutsideTheDrive"
  # Node reports no changes of files (no inotify): a file is never kept.
  "FileWatchTest.OnlyAPlainFileNamedWithoutALinkIsMarked"
  "FileWatchTest.WhatLeavesTheFileAsItWasKeepsTheMark"
  "FileWatchTest.ANewerMarkHoldsWhereTheOlderIsLost"
  "KeptFile.IsNotReadAgainWhileUnchangedAndIsAfterAChange"
  # This build writes no PNG files.
  "HeadlessScript.SavesTheScreenAsPng"
  PROPERTIES DISABLED TRUE)
