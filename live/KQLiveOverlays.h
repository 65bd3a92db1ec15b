#pragma once
// What the live player lays over its picture: the score strips (the
// portrait strip, and the landscape one of basketball in full screen), the
// live icon, an event's caption at the bottom and its team card in half
// screen, and the head-to-head boards under their dimming mask in full
// screen, under one dimming layer at a time (a board's, or the first-use
// tip's). The overlays lie on the player's view (`host`) in two layers: the
// strips, the live icon, the caption and the team card beneath the
// controls (under `floor`, the controls' lowest view), so that whatever
// brings them forward the controls' bars stay over them while they show;
// the boards and the dimming layer over everything. They take the game
// (`setGame`) and the mode (`layoutForMode`) once and show each event given
// for them; whether the controls' top bar shows they ask the controls
// (`barShown`).

#include <functional>
#include <memory>
#include <string>

class KQGameEventDescripsModel;
class KQHeadToHeadPanel;
class KQLiveTip;
class KQLandscapeForBasketballScoreView;
class KQPasterView;
class KQPasterViewDelegate;
class KQPlayerFootballDataSmallView;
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

    KQLiveOverlays(std::weak_ptr<platform::View> host, std::weak_ptr<platform::View> floor,
                   std::function<bool()> barShown);

    // The game whose overlays these are (its sport, its teams), as the player has it.
    void setGame(const Game& game) { game_ = game; }
    // Laid out for half or full screen: the pasters and the boards off the
    // picture (kept). The strips follow with `layoutStrips`.
    void layoutForMode(bool fullScreen);

    // ---- Score strips and the live icon
    // The strips of the mode made as needed and filled with the event.
    void showScore(const Event& event);
    // The strips placed for the mode, filled with the last shown event.
    void layoutStrips(const Event& last);
    void bringStripsToFront();
    void hideStrips();
    void hideBasketballStrip();
    // While the controls' top bar shows (the controls, or the first-use tip
    // with its bar): the live icon hidden, and in full screen the football
    // strip. Whenever the overlays show the football strip later (a new
    // event, a board closed) they keep it off the bar while it shows.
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
    // The event's team card in half screen, in place of the former one.
    void showTeamCard(const Event& event, std::weak_ptr<KQPasterViewDelegate> delegate);

    // ---- Head-to-head boards
    // A fresh board of the sport for the screen's size, centred over the
    // picture with its header; `closed` hears its close button.
    void openFootballBoard(const Event& event, std::function<void()> closed);
    void openBasketballBoard(const Event& event, std::function<void()> closed);
    // The open board of the screen's size (none when it was dropped).
    std::shared_ptr<KQPlayersFootballDataNormalView> footballBoard() const;
    std::shared_ptr<KQPlayersBasketballPanel> basketballBoard() const;
    // The board taken off and forgotten (the normal size first).
    void dropFootballBoard();
    void dropBasketballBoard();
    // The one dimming layer over the whole screen, the boards' (black at
    // 0.4): the layer that stood goes first, and a first-use tip standing
    // in it ends.
    void showMask();
    // The first-use tip's layer as the one dimming layer, in place of the
    // one that stood; the tip stands until it ends (its own end, or the
    // next layer or removeMask ends it).
    void showTip(std::shared_ptr<KQLiveTip> tip);
    // The dimming layer off the picture, whichever stands: the tip's ends
    // the tip.
    void removeMask();
    // The dimming layer off the picture, a tip left standing (leaving full
    // screen ends it later).
    void takeOffMask();

    // ---- What the player's stream and controls ask of the strips
    // The strip of the mode to the front: in full screen basketball's
    // landscape strip, or the portrait strip for a sport other than
    // football; in half screen the portrait strip.
    void bringModeStripToFront();
    // The controls hid: basketball's landscape strip in full screen, else
    // the portrait strip, to the front.
    void bringStripOverControls();
    // Every strip shown comes to the front, filled with `first` first when
    // there is one. True when a shown strip took `first`.
    bool refreshShownStrips(const Event& first);
    // A board closed in full screen: the strip it covered shows again
    // (football's portrait strip, else basketball's landscape strip), the
    // football strip not while the controls' bar shows.
    void showStripAfterBoard();
    // The team card to the front; off the picture; forgotten.
    void bringTeamCardToFront();
    void takeOffTeamCard();
    void forgetTeamCard();
    // A board is open (set by opening one, cleared by closeBoard).
    bool isTeamsStatisticPanelOn() const { return isTeamsStatisticPanelOn_; }
    void closeBoard() { isTeamsStatisticPanelOn_ = false; }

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
    // Whether the controls' top bar shows, as the controls' machine says.
    std::function<bool()> barShown_;
    std::shared_ptr<platform::View> bgFullScreenMask_;
    // The first-use tip whose layer stands, until it ends.
    std::shared_ptr<KQLiveTip> tip_;
    Game game_;
    bool fullScreen_ = false;

    void showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event, std::function<void()> closed);
    // The football strip in full screen hidden or shown.
    void hideFootballStrip(bool hidden);
    void setLiveIconHidden(bool hidden);
    // `view` laid over the picture beneath the controls, in front of what
    // lies there (the first time, or again).
    void layBeneathControls(const std::shared_ptr<platform::View>& view);
    // The tip that stood ends, once.
    void endTip();

    std::weak_ptr<platform::View> host_;
    std::weak_ptr<platform::View> floor_;
    // The last period and clock written (by setClock).
    Event clockEvent_;
    std::string clockText_;
};
