#pragma once
// What the live player lays over its picture: the score strips (the
// portrait strip, and the landscape one of basketball in full screen), the
// live icon, an event's caption at the bottom and its team card in half
// screen, and the head-to-head boards under their dimming mask in full
// screen, under one dimming layer at a time (a board's, or the first-use
// tip's). The overlays lie on the player's view (`host`); what they show
// comes from the player, the game's record and the event given; whether the
// controls' top bar shows they ask the controls (`barShown`).

#include <functional>
#include <memory>
#include <string>

class KQGameEventDescripsModel;
class KQHeadToHeadPanel;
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

    KQLiveOverlays(std::weak_ptr<platform::View> host, std::function<bool()> barShown);

    // ---- Score strips and the live icon
    // The strips of the mode made as needed and filled with the event.
    void showScore(const Event& event, const Game& game, bool fullScreen);
    // The strips placed for the mode, filled with the last shown event.
    void layoutStrips(const Event& last, const Game& game, bool fullScreen);
    void bringStripsToFront();
    void hideStrips();
    void hideBasketballStrip();
    // The football strip in full screen, hidden while the controls show (or
    // while a board is open).
    void hideFootballStrip(bool hidden, const Game& game, bool fullScreen);
    // As the controls' top bar stands (the controls, or the first-use tip
    // with its bar): while it shows the live icon and the football strip of
    // full screen give way to it. Whenever the overlays show the football
    // strip later (a new event, a board closed) they keep it off the bar
    // while it shows.
    void followControls(const Game& game, bool fullScreen);
    // The period and clock of every strip; a strip made later shows the
    // last ones written from its first frame.
    void setClock(const Event& event, const std::string& clock);
    void placeLiveIcon(bool fullScreen);
    void setLiveIconHidden(bool hidden);

    // ---- Pasters
    // The event's caption along the bottom, for the events of the sport's
    // first overlay group.
    void showCaption(const Event& event, const Game& game, bool fullScreen);
    // The event's team card in half screen, in place of the former one.
    void showTeamCard(const Event& event, const Game& game, std::weak_ptr<KQPasterViewDelegate> delegate);
    void removePasters();

    // ---- Head-to-head boards
    // A fresh board of the sport for the screen's size, centred over the
    // picture with its header; `closed` hears its close button.
    void openFootballBoard(const Event& event, const Game& game, std::function<void()> closed);
    void openBasketballBoard(const Event& event, const Game& game, std::function<void()> closed);
    // The open board of the screen's size (none when it was dropped).
    std::shared_ptr<KQPlayersFootballDataNormalView> footballBoard() const;
    std::shared_ptr<KQPlayersBasketballPanel> basketballBoard() const;
    // The board taken off and forgotten (the normal size first).
    void dropFootballBoard();
    void dropBasketballBoard();
    // Every board off the picture (kept).
    void removeBoards();
    // The one dimming layer over the whole screen: `layer` (the first-use
    // tip's), or with none the boards' (black at 0.4); the layer that stood
    // goes first.
    void showMask(std::shared_ptr<platform::View> layer = nullptr);
    // The dimming layer, whichever stands, off the picture.
    void removeMask();

    // ---- What the player's stream and controls ask of the strips
    // The strip of the mode to the front: in full screen basketball's
    // landscape strip, or the portrait strip for a sport other than
    // football; in half screen the portrait strip.
    void bringModeStripToFront(const Game& game, bool fullScreen);
    // The controls hid: basketball's landscape strip in full screen, else
    // the portrait strip, to the front.
    void bringStripOverControls(const Game& game, bool fullScreen);
    // Every strip shown comes to the front, filled with `first` first when
    // there is one. True when a shown strip took `first`.
    bool refreshShownStrips(const Event& first, const Game& game);
    // A board closed in full screen: the strip it covered shows again
    // (football's portrait strip, else basketball's landscape strip), the
    // football strip not while the controls' bar shows.
    void showStripAfterBoard(const Game& game);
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

    void showBoard(const std::shared_ptr<KQHeadToHeadPanel>& board, const Event& event, const Game& game,
                   std::function<void()> closed);

    std::weak_ptr<platform::View> host_;
    // The last period and clock written (by setClock).
    Event clockEvent_;
    std::string clockText_;
};
