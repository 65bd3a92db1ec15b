/*
 * Reads the figures of one game, with basketball and football counts side by side in a single
 * record, so the keys an answer leaves out simply keep their defaults. Figures are stored as text,
 * as they came. The four shot-hit keys are also stored as whole numbers through the helper below,
 * which gives code a count to work with beside the text to show. The hit rates are read from their
 * own keys and not calculated from those counts.
 */
#include "api/models/KQGameFiguresModel.h"

#include "platform/core/Numbers.h"

using namespace kqmodel;

namespace {
// A shot count as a whole number: the value read as a real (a text that
// begins with a number too) and cut toward zero.
int64_t wholeCount(const Json& value) { return platform::clampedInteger<int64_t>(platform::jsonDouble(value, 0)); }
}  // namespace

std::shared_ptr<KQGameFiguresModel> KQGameFiguresModel::initWithDictionary(const Json& dict) {
    using M = KQGameFiguresModel;
    auto r = std::make_shared<M>();
    // Taken from the object itself and not from the table, so it is true even when no known key is
    // filled: {"goal": null} sets it and leaves the goal text untouched, while {} does not.
    r->hasMembers_ = dict.is_object() && !dict.empty();
    // The keys this record reads, in the order of an answer's members
    // (sorted).
    static const FieldTable<M> table = {
        {"assist", read::text<&M::assist_>},
        {"backboard", read::text<&M::backboard_>},
        {"blocking", read::text<&M::blocking_>},
        {"cornerKickGoal", read::text<&M::cornerKickGoal_>},
        {"efficiency", read::text<&M::efficiency_>},
        {"fieldgoalPercentage", read::text<&M::fieldgoalPercentage_>},
        {"foul", read::text<&M::foul_>},
        {"foulRedCard", read::text<&M::foulRedCard_>},
        {"foulWarn", read::text<&M::foulWarn_>},
        {"foulYellowCard", read::text<&M::foulYellowCard_>},
        {"freeThrowShotHit",
         [](M& r, const Json& v) {
             // The same value is stored twice: a text "7/12" stays whole here, while the count
             // below becomes 7. A text that does not begin with a number still shows as sent but
             // counts as 0.
             r.freeThrowShotHit_ = asText(v);
             r.freeThrowHits_ = wholeCount(v);
         }},
        {"freeThrowShotHitRate", read::text<&M::freeThrowShotHitRate_>},
        {"gameGuestTeamName", read::text<&M::gameGuestTeamName_>},
        {"gameHomeTeamName", read::text<&M::gameHomeTeamName_>},
        {"gameId", read::text<&M::gameId_>},
        {"gameStartTime", read::text<&M::gameStartTime_>},
        {"goal", read::text<&M::goal_>},
        {"intercept", read::text<&M::intercept_>},
        {"interceptOkRate", read::text<&M::interceptOkRate_>},
        {"isFirst", read::text<&M::isFirst_>},
        {"offSite", read::text<&M::offSite_>},
        {"offensiveRebound", read::text<&M::offensiveRebound_>},
        {"onePointShotHit",
         [](M& r, const Json& v) {
             // Text and count are set together from one value, so neither can be left over from
             // another; a null or missing key skips both.
             r.onePointShotHit_ = asText(v);
             r.onePointHits_ = wholeCount(v);
         }},
        {"onePointShotHitRate", read::text<&M::onePointShotHitRate_>},
        {"ownGoal", read::text<&M::ownGoal_>},
        {"passBall", read::text<&M::passBall_>},
        {"penaltiesGoal", read::text<&M::penaltiesGoal_>},
        {"score", read::text<&M::score_>},
        {"shoot", read::text<&M::shoot_>},
        {"shooting", read::text<&M::shooting_>},
        {"shootingGoalRate", read::text<&M::shootingGoalRate_>},
        {"shootingOn", read::text<&M::shootingOn_>},
        {"steal", read::text<&M::steal_>},
        {"steals", read::text<&M::steals_>},
        {"threePointShotHit",
         [](M& r, const Json& v) {
             // The count drops any fraction that the text keeps: 2.6 counts as 2, not 3.
             r.threePointShotHit_ = asText(v);
             r.threePointHits_ = wholeCount(v);
         }},
        {"threePointShotHitRate", read::text<&M::threePointShotHitRate_>},
        {"turnover", read::text<&M::turnover_>},
        {"twoPointShotHit",
         [](M& r, const Json& v) {
             r.twoPointShotHit_ = asText(v);
             r.twoPointHits_ = wholeCount(v);
         }},
        {"twoPointShotHitRate", read::text<&M::twoPointShotHitRate_>},
    };
    // No two rows write the same field, so their order decides nothing here. Similar keys such as
    // "steal" and "steals", or "shoot" and "shooting", have separate fields and are not merged.
    table.fill(*r, dict);
    return r;
}
