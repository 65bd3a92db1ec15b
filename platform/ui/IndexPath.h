/*
 * Orders positions by section first, then row: {0, 9} precedes {1, 0}.
 */
#pragma once
// A row (or item) in a section.

#include <compare>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;
    constexpr IndexPath() = default;
    constexpr IndexPath(int s, int r) : section(s), row(r) {}
    // Takes the row first, unlike the constructor: forRow(3, 1) is section 1, row 3.
    static constexpr IndexPath forRow(int row, int section) { return {section, row}; }
    static constexpr IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace platform
