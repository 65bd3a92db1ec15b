#pragma once
// The game detail's header picture and the views on it: the sport's strip,
// both teams' logos and names, and by the game's state (0 and 1 not started,
// 2 live with video, 3 live without, 4 and 5 finished) the start time and
// date, the scores between their dots, the state box, the live stream's start
// button or the full replay's entry. The header makes the picture; the
// screen's build steps (KQCompetitionDetailViewController's
// createHeaderTeamLogoAndTeamNameWith, creatOtherHeaderViewWith and their
// builders) make the views on it and leave them here, with the frames and
// sizes of the full header; the header lays them out as it collapses from
// the page list's offset, shows the scores and clears what a rebuild
// replaces.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // The picture (full width, KQUtility::bgTopWHRatio() high) at the top of
    // `parent`, with the strip of `sportType`; an older picture goes.
    void buildPicture(const std::shared_ptr<platform::View>& parent, const std::string& sportType);
    // The not-started views (the time labels and their mark) go: the game is
    // under way or over.
    void clearNotStarted();

    // The scores ("0" for an empty one) into their labels.
    void showScores(const std::string& home, const std::string& guest);
    // The texts of the home and guest scores while both stand in the
    // screen's view (nothing otherwise).
    std::optional<std::pair<std::string, std::string>> shownScores() const;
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

    // What the collapse is given of the screen's state.
    struct CollapseState {
        unsigned long state = 0;
        // The live video (state 2) is paused: the header moves over its area.
        bool videoPaused = false;
        std::string sportType;
        // The height of the menu under the picture (0 without one).
        double menuHeight = 0;
    };
    // Where a collapse left the picture.
    struct Collapsed {
        platform::Rect picture;
        // Collapsed by any amount.
        bool small = false;
        // Within 32 points (scaled) of the small size: the live area's small
        // start button shows in the top bar instead of the header's.
        bool nearSmall = false;
    };
    // The header at the page list's offset `y`: the picture slides up until
    // its bottom 64 points remain, the teams fade out during the first 20
    // points and the time, scores and dots shrink into one line; then each
    // follower hears where the picture went. None without a picture.
    std::optional<Collapsed> collapse(double y, const CollapseState& screen);
    // What moves with the header (the live area, the tab menu) follows each
    // collapse; given once, when the follower is attached.
    using Follower = std::function<void(const Collapsed&, const CollapseState&)>;
    void addFollower(Follower follower) { followers_.push_back(std::move(follower)); }

    // The picture comes to the front of the screen's view, or hides for the
    // full-screen player and shows again.
    void bringPictureToFront();
    void setPictureHidden(bool hidden);
    // The bottom edge of the picture (0 without one).
    double pictureBottom() const;

    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    std::shared_ptr<const platform::ImageView> typeBgImageView() const { return typeBgImageView_; }
    std::shared_ptr<const platform::View> stateView() const { return stateView_; }
    std::shared_ptr<const platform::Label> stateLabel() const { return stateLabel_; }
    std::shared_ptr<const platform::Button> startButton() const { return startButton_; }
    std::shared_ptr<const KQDetailTeamIconView> leftIcon() const { return leftIcon_; }
    std::shared_ptr<const KQDetailTeamIconView> rightIcon() const { return rightIcon_; }
    std::shared_ptr<const platform::Label> leftName() const { return leftName_; }
    std::shared_ptr<const platform::Label> rightName() const { return rightName_; }
    std::shared_ptr<const platform::Label> leftScore() const { return leftScore_; }
    std::shared_ptr<const platform::Label> rightScore() const { return rightScore_; }
    std::shared_ptr<const platform::View> pointView() const { return pointView_; }
    std::shared_ptr<const platform::View> pointView_up() const { return pointView_up_; }
    std::shared_ptr<const platform::View> pointView_down() const { return pointView_down_; }
    std::shared_ptr<const platform::ImageView> livingImageView_dark() const { return livingImageView_dark_; }
    std::shared_ptr<const platform::Label> timeLabel_unToday() const { return timeLabel_unToday_; }
    std::shared_ptr<const platform::View> playBackView() const { return playBackView_; }
    bool isToday() const { return isToday_; }
    // The header is collapsed (the pages' lists scrolled up).
    bool isHeaderSmall() const { return isHeaderSmall_; }
    platform::Size timeSize() const { return timeSize_; }
    platform::Size dateSize() const { return dateSize_; }

private:
    // The screen's build steps make the views below and leave them here.
    friend class KQCompetitionDetailViewController;

    std::optional<Collapsed> collapseViews(double y, const CollapseState& screen);

    std::vector<Follower> followers_;
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::ImageView> typeBgImageView_;
    std::shared_ptr<platform::View> stateView_;
    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<platform::Label> stateLabel_living_;
    std::shared_ptr<platform::Button> startButton_;
    std::shared_ptr<KQDetailTeamIconView> leftIcon_;
    std::shared_ptr<KQDetailTeamIconView> rightIcon_;
    std::shared_ptr<platform::Label> leftName_;
    std::shared_ptr<platform::Label> rightName_;
    std::shared_ptr<platform::Label> leftScore_;
    std::shared_ptr<platform::Label> rightScore_;
    std::shared_ptr<platform::View> pointView_;
    std::shared_ptr<platform::View> pointView_up_;
    std::shared_ptr<platform::View> pointView_down_;
    std::shared_ptr<platform::View> pointView_football_;
    std::shared_ptr<platform::ImageView> livingImageView_dark_;
    std::shared_ptr<platform::Label> timeLabel_today_;
    std::shared_ptr<platform::Label> timeLabel_unToday_;
    std::shared_ptr<platform::View> playBackView_;
    // The screen's view the picture stands in.
    std::weak_ptr<platform::View> parent_;
    bool isToday_ = false;
    bool isHeaderSmall_ = false;
    platform::Size timeSize_;
    platform::Size dateSize_;
    platform::Rect bigLeftIconRect_, bigLeftTeamNameRect_, bigLeftScoreRect_;
    platform::Rect bigRightIconRect_, bigRightTeamNameRect_, bigRightScoreRect_;
    platform::Rect bigStatusRect_;
};
