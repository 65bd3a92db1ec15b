// The logged-in user's record index of each sport, kept in memory.

#include <memory>

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"

class KQPlayerRecordIndexModel;

namespace {

struct RecordIndexes {
    std::shared_ptr<KQPlayerRecordIndexModel> basketball;
    std::shared_ptr<KQPlayerRecordIndexModel> football;
    std::shared_ptr<KQPlayerRecordIndexModel> other;
};

RecordIndexes& indexes() {
    static RecordIndexes r;
    return r;
}

}  // namespace

void kqstate::dropPersonalRecordIndexes() {
    indexes().basketball.reset();
    indexes().football.reset();
}

void kqstate::resetRecordIndexes() { indexes() = RecordIndexes{}; }
