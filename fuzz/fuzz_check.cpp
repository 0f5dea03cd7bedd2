/*
 * The report goes to stderr, which is unbuffered, so the abort cannot lose it.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace tarvo::fuzz {

void PromiseBroken(const char* promise, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, promise);
  std::abort();
}

}  // namespace tarvo::fuzz
