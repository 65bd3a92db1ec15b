#pragma once
// Parses the service's answers into JSON values, quickly: the text is read
// with simdjson (which checks the whole text, UTF-8 included, before anything
// is built) and the value is then built in one pass, every text copied once
// and every list sized before it is filled.
//
// The value is the one the platform's JSON reader gives for the same text:
// texts, lists and objects alike; a later duplicate key replaces the earlier
// one; integers without a sign are unsigned and negative ones signed, numbers
// with a fraction or an exponent are reals. Whatever simdjson does not take
// (a byte-order mark, an integer beyond 64 bits, nesting deeper than
// platform::kJsonMaxDepth, an input that is not JSON at all) goes to the
// platform's reader, which then decides; so an answer is JSON here exactly when it is JSON there.
//
// One difference stays: the integer "-0" reads as unsigned 0 here and as
// signed 0 there (the same number, the same text "0").
//
// An answer is bounded by what it holds as well as by its bytes: one of more
// than maxValues() values (lists, objects and everything in them) is refused
// whole, before anything is built, as text that is not JSON is. Inside the
// 16 MB bound of an answer's bytes, 16 MB of "{},{},..." would otherwise
// become five million objects, some 450 MB of memory.

#include <optional>
#include <string_view>

#include "platform/core/Json.h"

class KQAnswerParser {
public:
    // The value of `text`; nothing when it is not JSON. Each thread keeps its
    // own reader and buffers, sized for the largest answer it has read up to
    // kRetainedCapacity, so the next answer finds them ready (fresh buffers
    // cost page faults on every answer); a larger answer is read with
    // buffers that go with it.
    static std::optional<platform::Json> parse(std::string_view text);

    // The most values one answer may hold ("net.maxAnswerValues"). A page of
    // 20 games holds about 3,000.
    static size_t maxValues();

    // Answers up to this size keep the reader's buffers for the next one.
    // The reader reserves about 15 bytes of address space per byte of text
    // (of which only what an answer fills is touched): some 60 MB at most.
    // Pages of 20 games are about 60 KB.
    static constexpr size_t kRetainedCapacity = 4u << 20;
};
