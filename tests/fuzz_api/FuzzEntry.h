#pragma once
// Builds every record of the API client from one arbitrary input: the input
// read as JSON (or, when it is not JSON, as a text value) is handed to every
// initializer, as a whole and as each of its members, and the records are
// read back. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>

int kqFuzzApiOneInput(const uint8_t* data, size_t size);
