#pragma once
// KQPasterView: the overlay laid over the live picture when a game event is
// shown. One class with several kinds, each made by its own initialiser:
//   - the half-screen team card (both teams, league, score and period),
//     which takes itself off 6.0 s after creation unless made without it;
//   - the bottom event caption, a black strip with the event's text across
//     the bottom of the picture, gone after 6.0 s;
//   - the head-to-head player board and the statistics board, closed by
//     their close button, whose list shows its top and bottom in turn every
//     6.0 s;
//   - the corner score strip and the live badge, kept until their owner
//     takes them off.
// It is an image view used as a plain container (only the basketball strip
// shows a picture of its own) and, like every image view, lets touches
// through, except the kinds with buttons.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/ImageView.h"

namespace platform {
class Label;
class ScrollView;
class Timer;
}  // namespace platform
class KQGameEventDescripsModel;
class KQTeamEventsBoardModel;
class KQTwoSidesModel;
class KQPasterViewDelegate;
class Model;

class KQPasterView : public platform::ImageView {
public:
    // Seconds an event card or caption stays; the boards' list flips as often.
    static constexpr double kShowSeconds = 6.0;

    // ---- Kinds -----------------------------------------------------------------
    // The half-screen team card; removed after 6.0 s.
    static std::shared_ptr<KQPasterView> initWithHalfscreenTeamEvent(
        const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model);
    // The same; the removal is requested only when `shouldAutoHidden` is true.
    static std::shared_ptr<KQPasterView> initWithHalfscreenTeamEvent(
        const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model,
        bool shouldAutoHidden);
    // The bottom caption in the host's `frame`: "fullScreen" or any other
    // state (the half-screen layout); removed after 6.0 s. `model` is not read.
    static std::shared_ptr<KQPasterView> initWithBottomEventModel(
        const std::shared_ptr<KQGameEventDescripsModel>& event, const platform::Rect& frame,
        const std::shared_ptr<Model>& model, const std::string& state);
    // The head-to-head player board: each team's logo, name and players.
    static std::shared_ptr<KQPasterView> initWithTwoSides(const KQTwoSidesModel& dict, const platform::Rect& frame,
                                                          const std::shared_ptr<Model>& gameType);
    // The statistics board of the current sport type: basketball shows the
    // players' statistics, any other sport the events team by team.
    static std::shared_ptr<KQPasterView> initWithTeamEventModel(
        const KQTeamEventsBoardModel& dict, const platform::Rect& frame, const std::shared_ptr<Model>& model,
        const std::shared_ptr<KQGameEventDescripsModel>& eventModel);
    // The corner score strip of the current sport type.
    static std::shared_ptr<KQPasterView> initWithScreen(const std::string& state, const std::shared_ptr<Model>& model,
                                                        const platform::Rect& frame);
    // The live badge ("fullScreen" adds the statistics button).
    static std::shared_ptr<KQPasterView> initWithLiveIcon(const std::string& state, const platform::Rect& frame);

    // ---- Operations common to the kinds -----------------------------------------
    std::shared_ptr<KQPasterViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KQPasterViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::Timer>& pasterTimer() const { return pasterTimer_; }

    // Lays the card out over the half-screen video and adds its views.
    void addPasterHalfScreenEvent(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                  const std::shared_ptr<Model>& model);
    // Stops the list timer, takes the overlay off its parent and tells the
    // delegate removePasterView.
    void removePaster();
    // Tells the delegate getTeamsPlayers.
    void showPlayers();
    // Takes the overlay off and tells the delegate backHalfScreen.
    void backHalfScreen();
    // Shows the list's top when it is scrolled more than 10 points down,
    // otherwise its bottom.
    void screenMove();
    // The score strips' scores and period from an event.
    void reloadPasterView(const std::shared_ptr<KQGameEventDescripsModel>& event);
    // The score strips' period clock.
    void refreshNodeDuration(const std::string& text);

    // Null for an empty (or non-object) dictionary; otherwise the same keys
    // with every present, non-null value as its text and the others "".
    static platform::Json filterDic(const platform::Json& dict);
    // The value when present and not null, else "0".
    static platform::Json fiterObj(const platform::Json& value);
    // The same for a record's text field, where an empty text is a missing value.
    static std::string fiterObj(const std::string& value);

    // What the score strips' updates write (none on a kind without it): the
    // two scores, the period clock and the period; and the boards' list.
    std::shared_ptr<const platform::Label> teamAScoreLabel() const { return teamAScore_; }
    std::shared_ptr<const platform::Label> teamBScoreLabel() const { return teamBScore_; }
    std::shared_ptr<const platform::Label> nodeDurationLabel() const { return nodeDuration_; }
    std::shared_ptr<const platform::Label> nodeLabel() const { return node_; }
    const std::shared_ptr<platform::ScrollView>& list() const { return list_; }

private:
    void scheduleRemoval();
    void createBottomEvent(const std::shared_ptr<KQGameEventDescripsModel>& event, const platform::Rect& frame,
                           const std::string& state);
    void createTwoSidesUI(const KQTwoSidesModel& dict, const platform::Rect& frame,
                          const std::shared_ptr<Model>& gameType);
    void createbasketballEventUI(const KQTeamEventsBoardModel& dict, const platform::Rect& frame,
                                 const std::shared_ptr<Model>& model,
                                 const std::shared_ptr<KQGameEventDescripsModel>& eventModel);
    void createFootballEventUI(const KQTeamEventsBoardModel& dict, const platform::Rect& frame,
                               const std::shared_ptr<Model>& model,
                               const std::shared_ptr<KQGameEventDescripsModel>& eventModel);
    void createScreenBasketballUI(const std::string& state, const std::shared_ptr<Model>& model,
                                  const platform::Rect& frame);
    void createScreenFootballUI(const std::string& state, const std::shared_ptr<Model>& model,
                                const platform::Rect& frame);
    void createLiveIcon(const std::string& state, const platform::Rect& frame);

    // The parts every board shares; the returned panel holds the header and the list.
    struct Board;
    Board createBoard(const platform::Rect& frame, const std::shared_ptr<Model>& model);
    void finishBoard(const platform::Rect& frame);

    std::weak_ptr<KQPasterViewDelegate> delegate_;
    std::shared_ptr<platform::Timer> pasterTimer_;
    std::shared_ptr<platform::Label> teamAScore_, teamBScore_, nodeDuration_, node_;
    std::shared_ptr<platform::ScrollView> list_;
};
