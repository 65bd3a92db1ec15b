#pragma once
// The keys of a player's basketball row, read alike by the two records that
// hold one: KQBasketballStatisticsModel (every value as text, as sent) and
// KQGameStatisticModel (counts as integers, rates as reals, "isFirst" as a
// flag). Each field is read by its type (kqmodel::read::typed); "freeThrow"
// and "beBlocking", whose fields differ between the two, each record reads
// itself.

#include "api/models/KQModelSupport.h"

// The rows of a FieldTable<Record>.
#define KQ_BASKETBALL_ROW_FIELDS(Record)                                                                            \
    {"assist", kqmodel::read::typed<&Record::assist_>}, {"backboard", kqmodel::read::typed<&Record::backboard_>},   \
        {"beFoul", kqmodel::read::typed<&Record::beFoul_>}, {"blocking", kqmodel::read::typed<&Record::blocking_>}, \
        {"efficiency", kqmodel::read::typed<&Record::efficiency_>},                                                 \
        {"fieldGoalPercentage", kqmodel::read::typed<&Record::fieldGoalPercentage_>},                               \
        {"foul", kqmodel::read::typed<&Record::foul_>},                                                             \
        {"freeThrowPercentage", kqmodel::read::typed<&Record::freeThrowPercentage_>},                               \
        {"isFirst", kqmodel::read::typed<&Record::isFirst_>},                                                       \
        {"onePointShot", kqmodel::read::typed<&Record::onePointShot_>},                                             \
        {"playerId", kqmodel::read::typed<&Record::playerId_>},                                                     \
        {"playerName", kqmodel::read::typed<&Record::playerName_>},                                                 \
        {"playerNumber", kqmodel::read::typed<&Record::playerNumber_>},                                             \
        {"score", kqmodel::read::typed<&Record::score_>}, {"steal", kqmodel::read::typed<&Record::steal_>},         \
        {"teamId", kqmodel::read::typed<&Record::teamId_>}, {"teamName", kqmodel::read::typed<&Record::teamName_>}, \
        {"threePointShot", kqmodel::read::typed<&Record::threePointShot_>},                                         \
        {"threePointShotPercentage", kqmodel::read::typed<&Record::threePointShotPercentage_>},                     \
        {"turnover", kqmodel::read::typed<&Record::turnover_>}, {                                                   \
        "twoPointShot", kqmodel::read::typed<&Record::twoPointShot_>                                                \
    }
