#pragma once
// A fuzz target's promise about the code under test. A broken one prints
// what was promised and where, then aborts, which libFuzzer reports as a
// crash and saves the input that caused it.
namespace tarvo::fuzz {

[[noreturn]] void PromiseBroken(const char* promise, const char* file, int line);

}  // namespace tarvo::fuzz

#define FUZZ_CHECK(promise) \
  ((promise) ? static_cast<void>(0) : ::tarvo::fuzz::PromiseBroken(#promise, __FILE__, __LINE__))
