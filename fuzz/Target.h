#pragma once
// One fuzz target's body: libFuzzer calls it through LibFuzzerMain.cpp, and the regression test
// replays the saved inputs through it in the normal build. It aborts on a broken invariant.
#include <cstddef>
#include <cstdint>

namespace keno_fuzz {
int Run(const uint8_t* data, size_t size);
}

#include <cstdio>
#include <cstdlib>

// Aborts naming the broken invariant, so a finding says what went wrong.
#define KENO_FUZZ_CHECK(cond)                                                       \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
