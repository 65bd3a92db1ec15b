// libFuzzer target: the monitoring kit's reader of its stored queues.
#include "tests/fuzz_monitoring/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return kqFuzzMonitoringOneInput(data, size); }
