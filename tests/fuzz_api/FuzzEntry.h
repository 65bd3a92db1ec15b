#pragma once
// Builds every record of the API client from one arbitrary input: the input
// read as JSON (or, when it is not JSON, as a text value) is handed to every
// initializer, as a whole and as each of its members, and the records are
// read back. Nothing may crash, hang or leak.
//
// The input is read as the request helper reads answers (KQAnswerParser),
// and that reading must agree with the platform's JSON reader: the same
// inputs are JSON, and they give the same values (a disagreement traps).

#include <cstddef>
#include <cstdint>

int kqFuzzApiOneInput(const uint8_t* data, size_t size);

// Whether the answer reader and the platform's reader agree on the input.
bool kqFuzzApiParsersAgree(const uint8_t* data, size_t size);
