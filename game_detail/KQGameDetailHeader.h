#pragma once
// The game detail's header picture and the views on it: the sport's strip,
// both teams' logos and names, and by the game's state (0 and 1 not started,
// 2 live with video, 3 live without, 4 and 5 finished) the start time and
// date, the scores between their dots, the state box, the live stream's start
// button or the full replay's entry. The screen's build steps
// (KQCompetitionDetailViewController's createHeaderTeamLogoAndTeamNameWith,
// creatOtherHeaderViewWith and their builders) decide what the state shows
// and hand it here: the header makes, places and keeps its views at the
// frames of the full header, lays them out as it collapses from the page
// list's offset, shows the scores and clears what a rebuild replaces.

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
class KQDetailTeamIconView;

class KQGameDetailHeader {
public:
    // The header's colours: the home team's and the guest team's (logo
    // rings, names), the grey of the not-started box, "已结束", the dots and
    // "全场回放", and the red of a live game's "进行中".
    static constexpr platform::Color kHomeColour = platform::Color::rgb(29, 143, 242);
    static constexpr platform::Color kGuestColour = platform::Color::rgb(248, 45, 45);
    static constexpr platform::Color kGrey = platform::Color::rgb(136, 136, 136);
    static constexpr platform::Color kRed = platform::Color::rgb(255, 60, 60);

    // The picture (full width, KQUtility::bgTopWHRatio() high) at the top of
    // `parent`, with the strip of `sportType`; an older picture goes.
    void buildPicture(const std::shared_ptr<platform::View>& parent, const std::string& sportType);

    // ---- The views of the full header, as the screen's build steps hand them ----
    // Both teams' logos, ringed in the home's and the guest's colours, on
    // `on`.
    void showLogos(const std::shared_ptr<platform::View>& on, const std::string& homeLogoUrl,
                   const std::string& guestLogoUrl);
    // Where the screen's builders make the views they hand over: the names
    // under the logos, the scores beside them (the places of logos at full
    // size while there are none), the picture "ico_willlive.png" above the
    // large start time and inside the state box at its left.
    struct FullFrames {
        platform::Rect leftName, rightName;
        platform::Rect leftScore, rightScore;
        platform::Rect markAboveTime, markInStateBox;
    };
    FullFrames fullFrames() const;
    // Both teams' names, coloured as their logos' rings, on `on`.
    void showNames(const std::shared_ptr<platform::View>& on, std::shared_ptr<platform::Label> home,
                   std::shared_ptr<platform::Label> guest);
    // A game starting today: its start time (or "即将开始") large, on `on`.
    void showStartsToday(const std::shared_ptr<platform::View>& on, const std::string& text);
    // A game starting another day: the day's text on `on`, measured for the
    // collapse beside the time.
    void showStartDay(const std::shared_ptr<platform::View>& on, const std::string& day);
    // A new picture "ico_willlive.png" at `frame` on `on` (an earlier one is
    // forgotten where it stands).
    void showWillLiveMark(const std::shared_ptr<platform::View>& on, const platform::Rect& frame);
    // The state box: `title` in `titleColor` within a rounded border of
    // `borderColor`, narrowed to the right of the picture "ico_willlive.png"
    // when `withMark` (the picture itself is handed before); the box and its
    // label are made once and framed again each time.
    struct StateBox {
        std::string title;
        platform::Color titleColor;
        platform::Color borderColor;
        bool withMark = false;
    };
    void showStateBox(const std::shared_ptr<platform::View>& on, const StateBox& box);
    // The scores' labels with the view between them (the colon's two dots or
    // the dash), on `on`; the score font is loaded at the collapse's sizes.
    void showScoreViews(const std::shared_ptr<platform::View>& on, std::shared_ptr<platform::Label> left,
                        std::shared_ptr<platform::View> between, std::shared_ptr<platform::Label> right);
    // The live stream's start button, whose tap calls `start` (given when the
    // button is made), and the red "进行中" under it, on `on`.
    void showLiveStart(const std::shared_ptr<platform::View>& on, std::function<void()> start);
    // The full replay's entry (its button calls `play`, and "全场回放"), on `on`.
    void showReplayEntry(const std::shared_ptr<platform::View>& on, std::function<void()> play);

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
    // The colon's upper and lower dots (none beside a dash).
    std::shared_ptr<const platform::View> pointView_up() const { return colonDot(0); }
    std::shared_ptr<const platform::View> pointView_down() const { return colonDot(1); }
    // The dash (none beside a colon).
    std::shared_ptr<const platform::View> pointView_football() const;
    std::shared_ptr<const platform::ImageView> livingImageView_dark() const { return livingImageView_dark_; }
    std::shared_ptr<const platform::Label> timeLabel_unToday() const { return timeLabel_unToday_; }
    std::shared_ptr<const platform::View> playBackView() const { return playBackView_; }
    bool isToday() const { return isToday_; }
    // The header is collapsed (the pages' lists scrolled up).
    bool isHeaderSmall() const { return isHeaderSmall_; }
    platform::Size timeSize() const { return timeSize_; }
    platform::Size dateSize() const { return dateSize_; }

private:
    std::optional<Collapsed> collapseViews(double y, const CollapseState& screen);
    std::shared_ptr<platform::View> colonDot(size_t i) const;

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
    // Between the scores: two dots (basketball, other) or a dash (football).
    std::shared_ptr<platform::View> pointView_;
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
    // The full-size frames of the logos, names, scores and state box, kept
    // as each is handed over (empty until then).
    platform::Rect bigLeftIconRect_, bigLeftTeamNameRect_, bigLeftScoreRect_;
    platform::Rect bigRightIconRect_, bigRightTeamNameRect_, bigRightScoreRect_;
    platform::Rect bigStatusRect_;
};
