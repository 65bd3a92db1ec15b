#pragma once
// Everything the live player lays over its picture, and the rules between
// them: the controls (KQLiveControls, whose machine says whether their bars
// show), the score strips (the portrait strip, and the landscape one of
// basketball in full screen), the live icon, an event's caption at the
// bottom and its team card in half screen, the head-to-head boards in full
// screen, the first-use tip (KQLiveTip), and one dimming layer at a time (a
// board's, or the tip's). It keeps the mode (half or full screen) and the
// order of the layers on the player's view (`host`): the strips, the live
// icon, the caption and the team card beneath the controls (under their
// touch layer), so that whatever brings them forward the controls' bars stay
// over them while they show; the boards and the dimming layer over
// everything.
//
// The player tells it what happened (the game, the mode, an event due, a
// board opened, its statistics fetched, a board closed, the controls shown
// or hidden) and it decides what shows: while the controls' top bar shows
// (the controls, or the tip with its bar) the live icon hides, and in full
// screen the football strip, which a board keeps hidden too; a board takes
// the dimming layer from the tip, and the tip ends with it, its bar gone;
// an answer that comes for a board after full screen was left is not shown.
// Whether the bars show it asks the controls' machine: it keeps no copy.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "live/KQLiveControls.h"

class KQBasketballStatisticsModel;
class KQFootballStaticsModel;
class KQGameEventDescripsModel;
class KQHeadToHeadPanel;
class KQLiveTip;
class KQLandscapeForBasketballScoreView;
class KQPasterView;
class KQPasterViewDelegate;
class KQPlayerFootballDataSmallView;
class KQPlayerModel;
class KQPlayersBasketballDataNormalView;
class KQPlayersBasketballPanel;
class KQPlayersBasketballSmallView;
class KQPlayersFootballDataNormalView;
class KQPortraitScoreView;
class Model;
namespace platform {
class ImageView;
class View;
struct Rect;
}  // namespace platform

class KQLiveOverlays {
public:
    using Event = std::shared_ptr<KQGameEventDescripsModel>;
    using Game = std::shared_ptr<Model>;
    using Players = std::vector<std::shared_ptr<KQPlayerModel>>;
    using FootballStatistics = std::vector<std::shared_ptr<KQFootballStaticsModel>>;
    using BasketballStatistics = std::vector<std::shared_ptr<KQBasketballStatisticsModel>>;

    KQLiveOverlays();
    KQLiveOverlays(const KQLiveOverlays&) = delete;
    KQLiveOverlays& operator=(const KQLiveOverlays&) = delete;
    ~KQLiveOverlays();

    // ---- The controls, the game and the mode
    // The controls built into `host` (the player's view), showing for their
    // time in full screen, else hidden; what lies over the picture goes
    // into `host` too.
    void build(const std::shared_ptr<platform::View>& host, KQLiveControls::Setup setup,
               KQLiveControls::Actions actions);
    KQLiveControls& controls() { return controls_; }
    const KQLiveControls& controls() const { return controls_; }
    // The game whose overlays these are (its sport, its teams), as the player has it.
    void setGame(const Game& game) { game_ = game; }
    // Half or full screen.
    bool isFullScreen() const { return fullScreen_; }
    // The mode as the player's host gives it, before any layout.
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    // Laid out for half or full screen: the controls for the mode
    // (KQLiveControls::layoutForMode, with the favourite mark), the pasters
    // and the boards off the picture (kept). The strips follow with
    // `layoutStrips`.
    void layoutForMode(bool fullScreen, bool favourited);

    // ---- Score strips and the live icon
    // The strips of the mode made as needed and filled with the event; a
    // football strip made in full screen under the controls' bar waits for
    // the bar to go.
    void showScore(const Event& event);
    // The strips placed for the mode, filled with the last shown event.
    void layoutStrips(const Event& last);
    void bringStripsToFront();
    void hideStrips();
    void hideBasketballStrip();
    // The controls' top bar came over the picture (the controls, or the
    // first-use tip with its bar): the live icon hides, and in full screen
    // the football strip.
    void hideLiveInfo();
    // The controls' top bar went: the live icon shows, and in full screen
    // the football strip, unless a board is open.
    void showLiveInfo();
    // The period and clock of every strip; a strip made later shows the
    // last ones written from its first frame.
    void setClock(const Event& event, const std::string& clock);
    // The live icon, made at the first call, at the top right for the mode.
    void placeLiveIcon();

    // ---- Pasters
    // The event's caption along the bottom, for the events of the sport's
    // first overlay group.
    void showCaption(const Event& event);
    // In half screen the event's team card, in place of the former one
    // (true); in full screen none (false): a board shows a team event there.
    bool showTeamCard(const Event& event, std::weak_ptr<KQPasterViewDelegate> delegate);

    // ---- Head-to-head boards
    // A fresh board of the sport for the screen's size, centred over the
    // picture with its header; `closed` hears its close button. The board
    // is open until `closeBoard`.
    void openFootballBoard(const Event& event, std::function<void()> closed);
    void openBasketballBoard(const Event& event, std::function<void()> closed);
    // The statistics fetched for the open board: in full screen the open
    // board of the screen's size shows them; left for half screen, the board
    // is taken off and forgotten (the normal size first; a small screen
    // keeps it).
    void showFootballStatistics(const Players& teamA, const Players& teamB, const FootballStatistics& statistics);
    void showBasketballStatistics(const BasketballStatistics& list);
    // A board closed: in full screen the strip it covered shows again
    // (football's portrait strip, off while the controls' bar shows; else
    // basketball's landscape strip).
    void closeBoard();
    // A board is open (set by opening one, cleared by closeBoard).
    bool isTeamsStatisticPanelOn() const { return isTeamsStatisticPanelOn_; }

    // ---- The dimming layer and the first-use tip
    // The one dimming layer over the whole screen, the boards' (black at
    // 0.4): the layer that stood goes first, and a first-use tip standing
    // in it ends.
    void showMask();
    // The first-use tip: its layer as the one dimming layer, in place of the
    // one that stood, and the controls' top bar with it (the live icon and
    // the football strip give way to it); a tap on its picture is `tapped`.
    // It stands until the dimming layer goes (`removeMask`, or a board's
    // `showMask`).
    void showTip(std::function<void()> tapped);
    // The dimming layer off the picture, whichever stands: the tip's ends
    // the tip (its bar goes, the statistics button under it shows again,
    // the live icon and the football strip come back as the rest leaves
    // them).
    void removeMask();
    // The dimming layer off the picture, a tip left standing (leaving full
    // screen ends it later).
    void takeOffMask();

    // ---- What the player's stream and controls ask of the strips
    // The strip of the mode to the front: in full screen basketball's
    // landscape strip, or the portrait strip for a sport other than
    // football; in half screen the portrait strip.
    void bringModeStripToFront();
    // The controls hid at a tap: basketball's landscape strip in full
    // screen, else the portrait strip, to the front.
    void bringStripOverControls();
    // Every strip shown comes to the front, filled with `first` first when
    // there is one. True when a shown strip took `first`.
    bool refreshShownStrips(const Event& first);
    // The team card to the front; off the picture; forgotten.
    void bringTeamCardToFront();
    void takeOffTeamCard();
    void forgetTeamCard();

    std::shared_ptr<const KQPortraitScoreView> portraitScoreView() const { return portraitScoreView_; }
    std::shared_ptr<const KQLandscapeForBasketballScoreView> landscapeForBasketballScoreView() const {
        return landscapeForBasketballScoreView_;
    }
    std::shared_ptr<const platform::ImageView> iconLiveImageView() const { return iconLiveImageView_; }
    std::shared_ptr<const KQPasterView> pasterBottomEventView() const { return pasterBottomEventView_; }
    std::shared_ptr<const KQPasterView> pasterEventTeamView() const { return pasterEventTeamView_; }
    std::shared_ptr<const KQPlayersBasketballDataNormalView> basketballDataNormalView() const {
        return basketballDataNormalView_;
    }
    std::shared_ptr<const platform::View> bgFullScreenMask() const { return bgFullScreenMask_; }

private:
    KQLiveControls controls_;
    std::weak_ptr<platform::View> host_;
    Game game_;
    bool fullScreen_ = false;
    std::shared_ptr<KQPortraitScoreView> portraitScoreView_;
    std::shared_ptr<KQLandscapeForBasketballScoreView> landscapeForBasketballScoreView_;
    std::shared_ptr<platform::ImageView> iconLiveImageView_;
    std::shared_ptr<KQPasterView> pasterBottomEventView_;
    std::shared_ptr<KQPasterView> pasterEventTeamView_;
    std::shared_ptr<KQPlayersFootballDataNormalView> footballDataNormalView_;
    std::shared_ptr<KQPlayerFootballDataSmallView> footballSmallView_;
    std::shared_ptr<KQPlayersBasketballDataNormalView> basketballDataNormalView_;
    std::shared_ptr<KQPlayersBasketballSmallView> basketballSmallView_;
    bool isTeamsStatisticPanelOn_ = false;
    std::shared_ptr<platform::View> bgFullScreenMask_;
    // The first-use tip whose layer stands, until it ends.
    std::shared_ptr<KQLiveTip> tip_;
    // The last period and clock written (by setClock).
    Event clockEvent_;
    std::string clockText_;

    void showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event, std::function<void()> closed);
    // The open board of the screen's size (none when it was dropped).
    std::shared_ptr<KQPlayersFootballDataNormalView> footballBoard() const;
    std::shared_ptr<KQPlayersBasketballPanel> basketballBoard() const;
    // The board taken off and forgotten (the normal size first).
    void dropFootballBoard();
    void dropBasketballBoard();
    // Whether the controls' top bar shows (the controls, or a tip's bar).
    bool barShown() const;
    // The live icon and, in full screen, the football strip as the bar and
    // a board leave them: off while the bar shows, the strip while a board
    // is open too.
    void showLiveInfoUnder(bool barShown);
    // The football strip in full screen hidden or shown.
    void hideFootballStrip(bool hidden);
    // `view` laid over the picture beneath the controls, in front of what
    // lies there (the first time, or again).
    void layBeneathControls(const std::shared_ptr<platform::View>& view);
    // The dimming layer that stands goes; a tip in it ends. True when a tip ended.
    bool takeDownLayer();
};
