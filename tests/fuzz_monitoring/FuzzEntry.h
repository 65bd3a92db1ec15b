#pragma once
// Reads one arbitrary input as the monitoring kit reads its stored queues
// (an XML property list). Nothing may crash, hang or leak, and whatever the
// reader takes must be what the kit can use: it serialises as JSON (the
// packet the kit uploads) and, written back as a property list, reads as
// the same value. A value that breaks either traps.

#include <cstddef>
#include <cstdint>

int kqFuzzMonitoringOneInput(const uint8_t* data, size_t size);
