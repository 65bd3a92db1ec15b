/*
 * Fills a table's groups by passing the objects of "eventTypes" to the reader of
 * KQEventTypesModel; a missing key leaves the list empty.
 */
#include "api/models/KQEventTypeTableModel.h"

using namespace kqmodel;

std::shared_ptr<KQEventTypeTableModel> KQEventTypeTableModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQEventTypeTableModel>();
    static const FieldTable<KQEventTypeTableModel> table = {
        {"eventTypes",
         [](KQEventTypeTableModel& r, const Json& v) { r.eventTypes_ = recordsFrom<KQEventTypesModel>(v); }},
    };
    table.fill(*r, dict);
    return r;
}
