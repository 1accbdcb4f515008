// libFuzzer's entry point for the target linked with it.
#include "fuzz/Target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return keno_fuzz::Run(data, size); }
