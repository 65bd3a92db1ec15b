#pragma once
// A small live player screen for the game detail's tests: it keeps what the
// detail tells it (marks, layout, events) and lets the test play its own
// back action and errors.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "shell/KQLivePlayer.h"

class TestLivePlayer : public platform::ViewController, public KQLivePlayer {
public:
    void loadView() override;

    void setDismissHandler(DismissHandler handler) override { dismissHandler = std::move(handler); }
    void setFavoriteHandler(FavoriteHandler handler) override { favoriteHandler = std::move(handler); }
    void setPraiseHander(PraiseHandler handler) override { praiseHandler = std::move(handler); }
    void setShowScorePanelHandler(ShowScorePanelHandler handler) override {
        showScorePanelHandler = std::move(handler);
    }
    void setIsFavorited(bool favorited) override { isFavorited = favorited; }
    void setIsPraised(bool praised) override { isPraised = praised; }
    void setPraiseCount(const std::string& count) override { praiseCount = count; }
    void setShouldAutoReleaseResource(bool release) override { autoRelease = release; }
    void setIsFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    void setIsPlaying(bool playing) override { playing_ = playing; }
    void setModel(std::shared_ptr<Model> record) override { models.push_back(std::move(record)); }
    void presentFinished(bool isFullScreen) override { presentedFullScreen.push_back(isFullScreen); }
    void resizeFrame(const platform::Rect& frame, bool isFullScreen) override;
    void stop() override { ++stops; }
    void releaseResource() override;
    void doBackWithDismissHandler(DismissHandler handler) override;
    void appEventDescripsAvaiableIncreaseArray(const Events& increase, const Events&, const Events& total) override {
        lastIncrease = increase;
        lastTotal = total;
    }
    void refreshNodeDuration(const Events& total) override { lastTotal = total; }
    void showLiveScorePanel(const Event& event) override { panelEvent = event; }
    void hiddenLiveScorePanel() override { panelEvent.reset(); }
    void ShowTipsView() override { ++tips; }
    void updateSocreWithTeamAScore(const std::string& a, const std::string& b) override { scores = a + ":" + b; }
    void liveStreamingEventDescripsEnd() override { ended = true; }
    bool isPlaying() const override { return playing_; }
    bool isFullScreen() const override { return fullScreen_; }
    std::string gameStatus() const override { return status; }

    // The player's own back action from full screen: dismisses the
    // container, then reports (event, status, no error).
    void backToHalfScreen(const Event& event, const std::string& status);
    // A stream failure (in full screen the container goes first).
    void failPlayback();

    // The screen that presented the full-screen container.
    platform::ViewController* host = nullptr;
    DismissHandler dismissHandler;
    FavoriteHandler favoriteHandler;
    PraiseHandler praiseHandler;
    ShowScorePanelHandler showScorePanelHandler;
    bool isFavorited = false, isPraised = false, autoRelease = true, released = false, ended = false;
    std::string praiseCount, status, scores;
    std::vector<bool> presentedFullScreen;
    platform::Rect lastFrame;
    int stops = 0, tips = 0;
    Events lastIncrease, lastTotal;
    std::vector<std::shared_ptr<Model>> models;  // the records set after the first
    Event panelEvent;

private:
    bool fullScreen_ = false, playing_ = true;
};
