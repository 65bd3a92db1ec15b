// libFuzzer target: every record of the API client from arbitrary input.
#include "tests/fuzz_api/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return kqFuzzApiOneInput(data, size); }
