#pragma once
// The seven texts of a game's share panel, written for the game and its
// state (0 and 1 not started, 2 and 3 live, 4 and 5 finished; any other
// shares as 0), and the addresses they carry: the game's page on the mobile
// web site and the download page.

#include <memory>
#include <string>

class KQCompetitionModel;

struct KQGameShareTexts {
    std::string wechatTitle, wechatTimeLineContext, wechatSessionContext, qqTitle, qqContext, qqZoneContext,
        sinaContext;

    // The texts for `game` (all empty without one); `clipTitle` names the
    // first clip of a finished game with videos.
    static KQGameShareTexts forGame(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status,
                                    const std::string& shortUrl, const std::string& clipTitle);
    // The game's page on the mobile web site ("/game/<id>?h_source=2").
    static std::string gameUrl(const std::string& gameId);
    static std::string downloadPageUrl();
    // The date of a share text: "M月d日" this year, "yyyy年M月d日" otherwise.
    static std::string dateText(const std::string& startTime);
};
