/*
 * Starts one X server for the whole process on the first request and lends out a pointer to it.
 */
#include "bench_x_server.h"

#include <exception>
#include <memory>

namespace tarvo::bench {

const test::XvfbSession* XServer(std::string& reason) {
  static std::unique_ptr<test::XvfbSession> server;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed start is not retried and later calls give the same
    // reason.
    tried = true;
    const std::string missing = test::XvfbSession::MissingTools();
    if (!missing.empty()) {
      failure = "skipped: not installed: " + missing;
    } else {
      try {
        server = std::make_unique<test::XvfbSession>();
      } catch (const std::exception& error) {
        failure = std::string("skipped: ") + error.what();
      }
    }
  }
  reason = failure;
  return server.get();
}

}  // namespace tarvo::bench
