/*
 * Picks the framing of an H.264 block from its first bytes, then walks its units in order until
 * one has type 5. Both walks keep a running byte sum that includes each unit's start code or
 * length prefix. The caller's offset is zeroed first and changes only on success.
 */
#include "engine/KeyFrame.h"

namespace engine {

namespace {

// Position of the next start code at or after `from` (its first byte),
// with its length (3 or 4) in *scLen; `size` when none.
size_t nextStartCode(const uint8_t* d, size_t size, size_t from, size_t* scLen) {
    // Adding to i, not subtracting from size, keeps blocks under three bytes from wrapping.
    for (size_t i = from; i + 3 <= size; ++i) {
        if (d[i] == 0 && d[i + 1] == 0) {
            if (d[i + 2] == 1) {
                // A zero before it belongs to a four-byte start code.
                if (i > from && d[i - 1] == 0) {
                    *scLen = 4;
                    return i - 1;
                }
                *scLen = 3;
                return i;
            }
        }
    }
    *scLen = 0;
    return size;
}

bool searchAnnexB(const uint8_t* d, size_t size, int* offset) {
    size_t scLen = 0;
    size_t pos = nextStartCode(d, size, 0, &scLen);
    int64_t counted = 0;
    while (pos < size) {
        size_t nal = pos + scLen;
        if (nal >= size) return false;
        size_t nextLen = 0;
        // Starting past the current start code avoids finding it again; the last unit runs to
        // size.
        size_t next = nextStartCode(d, size, nal, &nextLen);
        int type = d[nal] & 0x1f;
        if (type == 5) {
            *offset = int(counted);
            return true;
        }
        // With 00 00 00 01 09 F0 before 00 00 01 65, next is 6, so the offset is 6.
        if (type != 7 && type != 8) counted += int64_t(next - pos);
        pos = next;
        scLen = nextLen;
    }
    return false;
}

bool searchLengthPrefixed(const uint8_t* d, size_t size, int* offset) {
    size_t pos = 0;
    int64_t counted = 0;
    // pos never passes size, because len is checked against left before pos advances.
    while (size - pos > 4) {
        uint32_t len = (uint32_t(d[pos]) << 24) | (uint32_t(d[pos + 1]) << 16) | (uint32_t(d[pos + 2]) << 8) |
                       uint32_t(d[pos + 3]);
        size_t left = size - pos - 4;  // no overflow: size - pos > 4
        // An empty unit has no type byte; a truncated one ends the search, even if its type is 5.
        if (len == 0 || len > left) return false;
        int type = d[pos + 4] & 0x1f;
        if (type == 5) {
            *offset = int(counted);
            return true;
        }
        if (type != 7 && type != 8) counted += int64_t(len) + 4;
        pos += size_t(len) + 4;
    }
    return false;
}

}  // namespace

bool FindIdrSlice(const uint8_t* data, size_t size, int* offset) {
    int dummy = 0;
    if (!offset) offset = &dummy;
    *offset = 0;
    if (!data || size < 5) return false;
    bool annexB = (data[0] == 0 && data[1] == 0 && data[2] == 1) ||
                  (data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1);
    return annexB ? searchAnnexB(data, size, offset) : searchLengthPrefixed(data, size, offset);
}

}  // namespace engine
