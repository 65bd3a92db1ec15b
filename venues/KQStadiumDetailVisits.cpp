// The venue screen's visit record: one record a view loading, kept with the
// other screens' records in the one pending list, uploaded on Wi-Fi in the
// venue screen's own body form.

#include "api/KQLogUpload.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/UserDefaults.h"
#include "venues/KQStadiumDetailViewController.h"

using platform::Json;

std::optional<Json> KQStadiumDetailViewController::visitRecordFor(const std::string& stadiumId) {
    Json record = {{"recordtype", "stadium"},
                   {"visittime", KQUtility::stringFromDate(platform::wallNow(), "yyyy-MM-dd HH:mm:ss").value_or("")},
                   {"appid", "1000000"},
                   {"clientid", KQUtility::clientId()},
                   {"dataid", stadiumId}};
    if (KQUtility::isLogined()) record["userid"] = KQUtility::userId();
    for (const auto& [key, value] : record.items())
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
    return record;
}

void KQStadiumDetailViewController::statisticsBlowseCount() {
    auto record = visitRecordFor(stadiumId_);
    if (!record) return;
    auto& defaults = platform::UserDefaults::standard();
    Json list = defaults.object(KQLogUpload::kVisitStatisticsKey);
    if (!list.is_array()) list = Json::array();
    list.push_back(*record);
    defaults.set(KQLogUpload::kVisitStatisticsKey, list);
    defaults.synchronize();
    if (KQUtility::isWifi()) uploadStadiumVisitStatisticsData(list);
}

void KQStadiumDetailViewController::uploadStadiumVisitStatisticsData(const Json& records) {
    // {"visitRecords": the records given, as stored}; a successful answer
    // removes exactly the records sent.
    KQLogUpload::uploadVenueVisitRecords(records);
}
