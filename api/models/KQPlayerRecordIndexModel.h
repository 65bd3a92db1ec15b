#pragma once
// The signed-in user's record index for one sport: counts, sport totals (as
// the service sends them, turned into text) and videos.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/Model.h"

class KQPlayerRecordIndexModel {
public:
    KQPlayerRecordIndexModel() = default;
    // Missing or null counts give the number 0; the totals of a sport get
    // "0" (the playing time "") when its object ("basketballCareerMax",
    // "footballCareerSum") is there without them, and stay empty without the
    // object. The football object is read after the basketball one.
    static std::shared_ptr<KQPlayerRecordIndexModel> initWithDictionary(const platform::Json& dict);
    // A copy of `dict` with every null value replaced by "".
    static platform::Json filterDic(const platform::Json& dict);

    // Minutes of playing time as the record pages show them ("" counts as
    // none): "00min", "05min", "01h05min", and whole hours alone from 100
    // hours on ("100h").
    static std::string playingTimeText(const std::string& minutes);
    // The unit letters of such a text as (start, length) pairs of characters.
    static std::vector<std::pair<size_t, size_t>> playingTimeUnits(const std::string& text);

    KQ_FIELD(std::string, playingTimeSum, setPlayingTimeSum)
    KQ_FIELD(std::string, winRondaSum, setWinRondaSum)
    KQ_FIELD(std::string, loseRondaSum, setLoseRondaSum)
    KQ_FIELD(std::string, goalSum, setGoalSum)
    KQ_FIELD(std::string, shootingOnSum, setShootingOnSum)
    KQ_FIELD(std::string, shootingSum, setShootingSum)
    KQ_FIELD(std::string, passBallSum, setPassBallSum)
    KQ_FIELD(std::string, assistSum, setAssistSum)
    KQ_FIELD(std::string, shootingGoalRateSum, setShootingGoalRateSum)
    KQ_FIELD(std::string, interceptOkRate, setInterceptOkRate)
    KQ_FIELD(std::string, firstGoOnSum, setFirstGoOnSum)
    KQ_FIELD(std::string, goOnSum, setGoOnSum)
    KQ_FIELD(platform::Json, teamsCount, setTeamsCount)
    KQ_FIELD(platform::Json, gamesCountUnEnd, setGamesCountUnEnd)
    KQ_FIELD(platform::Json, gamesCountEnd, setGamesCountEnd)
    KQ_FIELD(platform::Json, videoCount, setVideoCount)
    KQ_FIELD(std::string, scoreMax, setScoreMax)
    KQ_FIELD(std::string, backboardMax, setBackboardMax)
    KQ_FIELD(std::string, assistMax, setAssistMax)
    KQ_FIELD(std::string, stealMax, setStealMax)
    KQ_FIELD(std::string, blockingMax, setBlockingMax)
    KQ_FIELD(std::string, efficiencyMax, setEfficiencyMax)
    KQ_FIELD(std::string, assistAvg, setAssistAvg)
    KQ_FIELD(std::string, backboardAvg, setBackboardAvg)
    KQ_FIELD(std::string, scoreAvg, setScoreAvg)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, videoListArray, setVideoListArray)
};
