#pragma once
// A headless run of a program body over a fresh temporary drive: the test
// writes a script, runs the body and looks at what it left behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tarvo/platform/headless/headless_backend.h"
#include "tarvo/platform/headless/script.h"
#include "tarvo/platform/platform.h"

namespace tarvo::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class HeadlessRun {
 public:
  explicit HeadlessRun(HeadlessBackend::Options options = {});

  Script& script() { return backend_.script(); }
  HeadlessBackend& backend() { return backend_; }
  // The host directory of drive C:, which also holds the program file.
  const std::filesystem::path& root() const { return root_.path(); }
  // Where the program starts (default: the drive root).
  void SetWorkingDir(std::filesystem::path dir) { workingDir_ = std::move(dir); }
  // Who may write the drive's files (default: any process).
  void SetDriveWriters(DriveWriters writers) { writers_ = writers; }

  // Runs body on a new platform; returns the exit code.
  int Run(const std::function<void()>& body);

  // Helpers for fixtures: a host file under the drive root.
  void WriteFile(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> ReadFile(const std::filesystem::path& relative) const;

 private:
  HeadlessBackend backend_;
  TempDir root_;
  std::filesystem::path workingDir_;
  DriveWriters writers_ = DriveWriters::kAnyProcess;
};

// The built icon files, copied into a run's drive so views can show them.
void InstallIcons(const HeadlessRun& run);

}  // namespace tarvo::test
