/*
 * Runs arbitrary bytes through the answer parser and the record classes to see whether something
 * crashes or the parsers disagree. Each input is first read by the fast and the general JSON
 * parser, and the process traps if their results differ. The parsed value and a few of its nested
 * members then go to buildAll(), which builds the records from it, reads fields back, sends two of
 * them through the archiver and writes the value as a request body. The archive classes must be
 * registered before that. Trouble shows only as a trap or crash, since the return value is always
 * 0.
 */
#include "tests/fuzz_api/FuzzEntry.h"

#include <cstring>
#include <functional>
#include <string>

#include "api/KQAnswerParser.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQApplyListModel.h"
#include "api/models/KQBarrageModel.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQCompetitionVideoModel.h"
#include "api/models/KQCountryModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQGameStatisticModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQMessageModel.h"
#include "api/models/KQModelArchiving.h"
#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQPushMsgModel.h"
#include "api/models/KQRulesModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "platform/core/Archive.h"

using platform::Json;

namespace {

// Collects something from each result so that the reads are not dropped as unused. The sum has no
// meaning, and unsigned wrap-around does no harm.
size_t gSink = 0;

// Asking for the size makes use of the returned text without keeping it.
void touch(const std::string& s) { gSink += s.size(); }
void touch(const Json& j) { gSink += j.is_null() ? 0 : 1; }

// Gives the same value to every record class whatever its shape: an object, a list, a bare number
// or null. The records themselves are used without a null check, so initWithDictionary has to
// return an object for each of these.
void buildAll(const Json& v) {
    auto model = Model::initWithDictionary(v);
    touch(model->ID());
    touch(model->videoID());
    touch(model->livePath());
    touch(model->startTime());
    touch(model->images());

    auto game = KQCompetitionModel::initWithDictionary(v);
    touch(game->gameMixStatus());
    // Nested records depend on the input and may be missing, unlike the record itself, so each is
    // checked before use.
    if (game->homeTeam()) touch(game->homeTeam()->teamName());
    if (game->league()) touch(game->league()->logoUrl());
    if (game->stadiumInfo()) touch(game->stadiumInfo()->path());
    for (const auto& clip : game->videoList()) touch(clip->startTime());
    for (const auto& comment : game->comments()) touch(comment->content());

    touch(KQVideosModel::initWithDictionary(v)->ID());
    auto clip = KQGameClipsModel::initWithDictionary(v);
    touch(clip->snapshot());
    auto video = KQCompetitionVideoModel::initWithDictionary(v);
    // The clip is made from another record here and not from JSON, which is a second way to fill
    // the same class.
    touch(KQGameClipsModel::fromCompetitionVideoModel(*video)->videoId());
    auto wrapper = KQVideoWrapperModel::initWithDictionary(v);
    if (wrapper->video()) touch(wrapper->video()->title());

    auto event = KQGameEventDescripsModel::initWithDictionary(v);
    touch(event->eventDescription());
    // Reads from the copy, so a field lost or left dangling by copying has a chance to show.
    touch(event->copyWithZone()->ID());
    touch(KQEventTypesModel::initWithDictionary(v)->eventName());
    gSink += KQEventTypesModel::initWithDictionary(v)->eventTemplateIds().size();
    gSink += static_cast<size_t>(KQGameNodeScoresModel::initWithDictionary(v)->teamAScore());
    touch(KQRulesModel::initWithDictionary(v)->KeyCnName());
    touch(KQBasketballStatisticsModel::initWithDictionary(v)->score());
    touch(KQFootballStaticsModel::initWithDictionary(v)->eventName());
    touch(KQGameStatisticModel::initWithDictionary(v)->teamName());

    touch(KQCommentModel::initWithDictionary(v)->commentId());
    touch(KQBarrageModel::initWithDictionary(v)->Content());

    touch(KQTeamProfileModel::initWithDictionary(v)->teamName());
    touch(KQPlayerModel::initWithDictionary(v)->playerName());
    touch(KQApplyListModel::initWithDictionary(v)->applyState());
    touch(KQPlayerCareerModel::initWithDictionary(v)->Id());

    auto personal = KQPlayerRecordIndexModel::initWithDictionary(v);
    touch(personal->goOnSum());
    touch(KQPlayerRecordIndexModel::filterDic(v));
    auto team = KQTeamRecordIndexModel::initWithDictionary(v);
    gSink += team->players().size() + team->wrappers().size();

    touch(KQLeagueModel::initWithDictionary(v)->logoUrl());
    gSink += KQTeamStatisticModel::initWithDictionary(v)->teamScoreArray().size();
    touch(KQPlayerLeagueDataModel::initWithDictionary(v)->rankingValue());

    auto city = KQCityModel::initWithDictionary(v);
    auto province = KQProvinceModel::initWithDictionary(v);
    touch(KQLocationModel::initWithDictionary(v)->countyId());
    touch(KQCountryModel::initWithDictionary(v)->countryName());
    touch(KQMessageModel::initWithDictionary(v)->messageId());
    touch(KQPushMsgModel::initWithDictionary(v)->teamId());

    // Stored records read back.
    auto cityBack = std::dynamic_pointer_cast<KQCityModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*city)));
    // The cast gives null when nothing came back or when it is of another class, and such a result
    // is passed over.
    if (cityBack) gSink += cityBack->countys().size();
    auto provinceBack = std::dynamic_pointer_cast<KQProvinceModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*province)));
    // The list of cities is itself a pointer and can be missing even when the province was read
    // back.
    if (provinceBack && provinceBack->citys()) gSink += provinceBack->citys()->size();

    // The request body writer.
    auto bytes = KQHttpHelper::dataWithDict(&v);
    // The writer may return no body for a value, so the result is checked before its size is read.
    if (bytes) gSink += bytes->size();
}

// The same value: same types (the integer zero may be signed on one side and
// unsigned on the other, as "-0" reads), same numbers bit for bit, same texts,
// same members and items in the same order.
bool sameValue(const Json& a, const Json& b) {
    // Signed and unsigned integers are different types here, and only zero may differ in that way:
    // a signed 0 equals an unsigned 0, but a signed 5 does not equal an unsigned 5.
    if (a.type() != b.type()) {
        return a.is_number_integer() && b.is_number_integer() && a.get<int64_t>() == 0 && b.get<int64_t>() == 0;
    }
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            // Both objects are walked in step, so the same members in another order count as
            // different. The size check before it keeps the second iterator within its range.
            for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
                if (i.key() != j.key() || !sameValue(i.value(), j.value())) return false;
            }
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (!sameValue(a[i], b[i])) return false;
            }
            return true;
        }
        case Json::value_t::number_float: {
            double x = a.get<double>();
            double y = b.get<double>();
            // Comparing the bytes tells 0.0 from -0.0, which == would call equal.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        // Left for this case are texts, booleans, null and integers of the same type, where plain
        // equality is exact.
        default: return a == b;
    }
}

}  // namespace

// True when both parsers refuse the text or both accept it with the same value.
bool kqFuzzApiParsersAgree(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Json> fast = KQAnswerParser::parse(text);
    std::optional<Json> general = platform::jsonParse(text);
    // One parser accepting what the other refuses is already a difference, whatever the value.
    if (fast.has_value() != general.has_value()) return false;
    return !fast || sameValue(*fast, *general);
}

int kqFuzzApiOneInput(const uint8_t* data, size_t size) {
    // Runs for each input, so it has to bear being repeated, and it must come before the first
    // buildAll(), which reads archived records back.
    KQModelArchiving::registerClasses();
    // Ends the process on the spot, so the input that caused the difference can be found.
    if (!kqFuzzApiParsersAgree(data, size)) __builtin_trap();
    std::string text(reinterpret_cast<const char*>(data), size);
    // Read as the request helper reads every answer.
    Json value = KQAnswerParser::parse(text).value_or(Json());
    // Null stands both for text that could not be parsed and for a plain JSON null, and both take
    // this way. An empty input does not; it goes on below with a null value.
    if (value.is_null() && size > 0) {
        // Not JSON: the bytes as a text under every key the records know
        // would be too many; a one-key object per common key covers the
        // text forms.
        for (const char* key : {"livePath", "startTime", "playerName", "eventName", "description", "winRate",
                                "eventTemplateIds", "images", "teamName", "id"}) {
            // An object with one member whose value is the raw input. Those bytes need not be
            // valid UTF-8, so the records and the body writer meet broken text here too.
            buildAll(Json{{key, text}});
        }
        return 0;
    }
    // The whole value, its first members, and the first items under "data"
    // (where the service puts its records); a few of each keep every run
    // quick.
    buildAll(value);
    auto some = [](const Json& container, const std::function<void(const Json&)>& each) {
        // Looping over a single number or text would yield that value itself once more and build
        // the same records twice.
        if (!container.is_object() && !container.is_array()) return;
        size_t n = 0;
        for (const auto& member : container) {
            // Compares before counting up, so the first four members are passed on and the fifth
            // ends the loop.
            if (n++ == 4) break;
            each(member);
        }
    };
    some(value, [](const Json& member) { buildAll(member); });
    if (const Json* data = platform::jsonFind(value, "data")) {
        // Lists inside the data are opened one level further. At most this makes 1 + 4 + 4 + 16 =
        // 25 rounds of buildAll() for one input.
        some(*data, [&](const Json& member) {
            buildAll(member);
            if (member.is_array()) some(member, [](const Json& item) { buildAll(item); });
        });
    }
    return 0;
}
