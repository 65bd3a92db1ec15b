#pragma once
// State that several parts of KQUtility share (internal to the foundation).

#include <functional>
#include <string>

namespace kqstate {

// Drops the kept football and basketball record indexes (logout).
void dropPersonalRecordIndexes();

// The free bytes of the documents folder's file system (every free block,
// the super-user's reserve included), -1 when the query fails (tests
// replace it).
std::function<long long()>& freeSpaceProbe();

// Forget the in-memory values, as a new start of the program would (tests).
void resetSessionMemory();
void resetConfigMemory();
void resetRecordIndexes();
void resetCityMemory();
void resetEventTypes();
inline void resetAllMemory() {
    resetSessionMemory();
    resetConfigMemory();
    resetRecordIndexes();
    resetCityMemory();
    resetEventTypes();
}

}  // namespace kqstate
