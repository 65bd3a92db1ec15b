#pragma once
// What the game detail screen and the pages it hosts from other subsystems
// (events, statistics, clips, discussion, the page of a game of sport type
// "other") say to each other, and the live event poller the screen drives.
// The pages come from KQShellScreens slots; a page that implements
// KQGameDetailPage hears from the screen, and tells the screen through the
// listener it is given. Every operation is optional.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {
class ScrollView;
class ViewController;
}  // namespace platform
class KQCommentModel;
class KQGameEventDescripsModel;

// The game detail screen as a page's listener.
class KQGameDetailPageListener {
public:
    virtual ~KQGameDetailPageListener() = default;
    // Each page's list scrolled, a notice of its own: the events page, the
    // basketball and the football statistics, the clip list, the discussion
    // and the page of a game of sport type "other".
    virtual void competitionEventDidScrollWithContentOffSet(platform::Point offset) {}
    virtual void statisticsScrollWithContentOffSet(platform::Point offset) {}
    virtual void footcompetitionDidScrollWithContentOffSet(platform::Point offset) {}
    virtual void videoScrollViewScrollWithContentOffSet(platform::Point offset) {}
    virtual void hotLineScrollViewScrollWithContentOfSet(platform::Point offset) {}
    virtual void competitionTableViewScrollWithContentOffSet(platform::Point offset) {}
    // The clip list is about to present a clip.
    virtual void shouldCloseMoviePlayer() {}
    // The discussion page: its collapse button, the keyboard moving the
    // screen on small screens, its newest comments.
    virtual void slideToOtherCompetion() {}
    virtual void changeViewFrame(platform::Rect frame) {}
    virtual void sendHotLineToHome(const std::vector<std::shared_ptr<KQCommentModel>>& comments) {}
    // The sport-other page asks for the discussion page (keyboard open or not).
    virtual void slideToHotLineShowKeyBoard(bool showKeyboard) {}
};

// A hosted page as the game detail screen sees it.
class KQGameDetailPage {
public:
    virtual ~KQGameDetailPage() = default;
    virtual void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) {}
    // The page's vertical list (its content starts below the tab menu).
    virtual std::shared_ptr<platform::ScrollView> pageScrollView() { return nullptr; }
    // Statistics: reload with the newest live event.
    virtual void reloadWithLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) {}
    // Statistics, made while the game is live: the newest event the picture
    // has reached, given before the page loads, so that its first request
    // asks for the game at that event (the score the page shows) rather
    // than for all of it so far.
    virtual void startAtLiveEvent(const std::shared_ptr<KQGameEventDescripsModel>& event) {}
    // Events: rebuild the rows from every displayable event.
    virtual void reloadTableViewWithDataSource(const std::vector<std::shared_ptr<KQGameEventDescripsModel>>& events) {}
    // Clips: ask for the list again; the title of the first clip listed.
    virtual void getVideos() {}
    virtual std::string firstClipTitle() const { return {}; }
    // Discussion: its refresh, its keyboard notices and its input field.
    virtual void startHotLineTimer() {}
    virtual void pauseHotLineTimer() {}
    virtual void stopHotLineTimer() {}
    virtual void registerForKeyboardNotifications() {}
    virtual bool hasInputField() const { return false; }
    virtual void resignInputField() {}
    virtual void focusInputField() {}
    // The sport-other page: the newest comments of the discussion page.
    virtual void reloadTableViewWithArray(const std::vector<std::shared_ptr<KQCommentModel>>& comments) {}
};

// The live event poller of one game (KQGetAppGameEventDescripsEngine).
class KQLiveEventPoller {
public:
    using Events = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;
    // After each poll answer: (all displayable events, the answer's state code).
    using NodeHandler = std::function<void(const Events& all, const std::string& gameMixStatus)>;
    virtual ~KQLiveEventPoller() = default;
    virtual void setNodeDurationHandler(NodeHandler handler) = 0;
    virtual void startAppEventDescripsRefresh() = 0;
    virtual void endAppEventDescripsRefresh() = 0;
    virtual Events totalAviableEventArray() const = 0;
    // The live player whose displayed picture decides which events are due
    // (kept until replaced); none: every event is due.
    virtual void setMovieView(std::shared_ptr<platform::ViewController> movieView) {}
};
