#pragma once
// The game detail's header picture and the views on it: the sport's strip,
// both teams' logos and names, and by the game's state (0 and 1 not started,
// 2 live with video, 3 live without, 4 and 5 finished) the start time and
// date, the scores between their dots, the state box, the live stream's start
// button or the full replay's entry. The screen builds it, says what the two
// buttons do, and shrinks its views as the pages scroll (the frames and sizes
// of the full header are kept here for that).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform
class KQCompetitionModel;
class KQDetailTeamIconView;

class KQGameDetailHeader {
public:
    // What the live stream's start button and the replay entry do.
    std::function<void()> startTapped;
    std::function<void()> replayTapped;

    // The picture (full width, KQUtility::bgTopWHRatio() high) at the top of
    // `parent`, with the strip of `sportType`; an older picture goes.
    void buildPicture(const std::shared_ptr<platform::View>& parent, const std::string& sportType);
    // Both teams' logos and names on `bgView`.
    void buildTeams(const std::shared_ptr<platform::View>& bgView, const std::shared_ptr<KQCompetitionModel>& game);
    // The views of `state` on `bgView` (none for another state: the two
    // teams only).
    void buildState(const std::shared_ptr<platform::View>& bgView, const std::shared_ptr<KQCompetitionModel>& game,
                    unsigned long state);

    static std::shared_ptr<platform::Label> teamNameLabel(const platform::Font& font, const std::string& name,
                                                          const platform::Rect& frame);
    static std::shared_ptr<platform::Label> scoreLabel(const platform::Rect& frame, const std::string& score,
                                                       const platform::Font& font, platform::TextAlignment alignment);
    // The state box with `title`; with `isLiving` the not-started mark
    // stands in it at the left.
    void buildStateBox(const std::string& title, platform::Color titleColor,
                       const std::shared_ptr<platform::View>& superView, bool isLiving, platform::Color borderColor);
    void buildNotStartedMark(const platform::Rect& frame, const std::shared_ptr<platform::View>& superView);
    // The dots between the scores: two for basketball and "other", one
    // bar for football.
    std::shared_ptr<platform::View> makePointView(const std::string& sportType);
    void buildReplayEntry(const std::shared_ptr<platform::View>& superView);

    // The scores ("0" for an empty one) into their labels.
    void showScores(const std::string& home, const std::string& guest);
    // Removes the scores, their dots and the state box.
    void clearScoresAndState();
    // Removes and forgets the start button and its "进行中".
    void clearLiveStart();

    // The score font at size `size` of the collapse (full size 40 * s, `s`
    // the screen's scale): bold within a point of the full size.
    static platform::Font scoreFontOfSize(double size, double s);
    // Loads the score font at every size the collapse gives it, one size a
    // turn of the run loop while the page is idle: a font's first layout at a
    // new size costs a few milliseconds (the face chosen and loaded for it).
    static void warmScoreFonts();

    std::shared_ptr<platform::ImageView> bgImageView;
    std::shared_ptr<platform::ImageView> typeBgImageView;
    std::shared_ptr<platform::View> stateView;
    std::shared_ptr<platform::Label> stateLabel;
    std::shared_ptr<platform::Label> stateLabel_living;
    std::shared_ptr<platform::Button> startButton;
    std::shared_ptr<KQDetailTeamIconView> leftIcon;
    std::shared_ptr<KQDetailTeamIconView> rightIcon;
    std::shared_ptr<platform::Label> leftName;
    std::shared_ptr<platform::Label> rightName;
    std::shared_ptr<platform::Label> leftScore;
    std::shared_ptr<platform::Label> rightScore;
    std::shared_ptr<platform::View> pointView;
    std::shared_ptr<platform::View> pointView_up;
    std::shared_ptr<platform::View> pointView_down;
    std::shared_ptr<platform::View> pointView_football;
    std::shared_ptr<platform::ImageView> livingImageView_dark;
    std::shared_ptr<platform::Label> timeLabel_today;
    std::shared_ptr<platform::Label> timeLabel_unToday;
    bool isToday = false;
    // The header is collapsed (the pages' lists scrolled up).
    bool isHeaderSmall = false;
    std::shared_ptr<platform::View> playBackView;
    platform::Size timeSize;
    platform::Size dateSize;
    platform::Rect bigLeftIconRect, bigLeftTeamNameRect, bigLeftScoreRect;
    platform::Rect bigRightIconRect, bigRightTeamNameRect, bigRightScoreRect;
    platform::Rect bigStatusRect;
};
