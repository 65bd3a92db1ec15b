#pragma once
// KQHotLineViewController: a game's discussion page (the hot line), one of
// the game detail's tabs (for a game of sport type "other", its second page).
//
// Live mode (the game's "gameMixStatus" is not "21", "22" or "23"): the page
// asks for the comments after the last one it holds at once and then every
// 5 s, appends them, keeps the list at its end while the user looks at the
// end, hands its newest one or two comments to the game detail, and posts a
// comment from the bar at the bottom. Finished mode: the comments load once
// and more come by pulling up at the end of the list; no bar, no poll.
//
// The game detail drives it through KQGameDetailPage (start, pause and stop
// the poll, the keyboard notices, the input field) and hears from it through
// KQGameDetailPageListener.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQListViewController.h"

namespace platform {
class Timer;
class View;
}  // namespace platform
class KQCommentModel;
class KQCompetitionModel;
class KQHttpHelper;

class KQHotLineViewController : public KQListViewController,
                                public KQGameDetailPage,
                                public platform::TextFieldDelegate {
public:
    static std::shared_ptr<KQHotLineViewController> initWithCompetitionModel(std::shared_ptr<KQCompetitionModel> model);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    // The listener told of scrolling, the keyboard on small screens, the
    // title bar's tap and the newest comments (the game detail).
    void setH_delegate(std::weak_ptr<KQGameDetailPageListener> listener) { h_delegate_ = std::move(listener); }
    std::shared_ptr<KQGameDetailPageListener> h_delegate() const { return h_delegate_.lock(); }

    // KQGameDetailPage
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override {
        setH_delegate(std::move(listener));
    }
    std::shared_ptr<platform::ScrollView> pageScrollView() override;
    // Starts the poll: a paused or running timer fires at once; after a stop
    // a new timer fires first 5 s later. Nothing in finished mode.
    void startHotLineTimer() override;
    void pauseHotLineTimer() override;
    void stopHotLineTimer() override;
    void registerForKeyboardNotifications() override;
    bool hasInputField() const override { return inputTextField_ != nullptr; }
    void resignInputField() override;
    void focusInputField() override;

    // The poll and the post: each asks for the comments after the last one
    // the list holds (the first page: after none).
    void userTimerGetCommentData() { askAgain(); }
    // The footer's pull-up (a finished game's): the page after the last
    // comment held.
    void loadMoreDate() { loadMoreData(); }
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void getCommentsWithCommentId(const std::string& commentId, const PageReply& reply);
    void sendMessageRequestWithMessage(const std::string& message);
    void reloadTableView();
    void sendHotLinesToHomeView();

    // The input bar.
    void startInput();
    void showTextField(bool show);
    void keyboardWillShownn(const platform::Notification& notification);
    void keyboardWillHiddenn(const platform::Notification& notification);
    void tapToHiddenCoverView();
    void closeCommensList();

    // Table
    int numberOfRowsInSection(platform::TableView*, int) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    // Text field: the return key sends.
    bool textFieldShouldReturn(platform::TextField* field) override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    const std::shared_ptr<KQCompetitionModel>& model() const { return model_; }
    // The game is over: no input bar and no poll.
    bool isCompetitionFinished() const { return isCompetitionFinished_; }
    const std::vector<std::shared_ptr<KQCommentModel>>& dataArray() const { return dataArray_; }
    const std::shared_ptr<platform::Timer>& hotLineTimer() const { return hotLineTimer_; }
    // The poll's timer; the one it replaces stops. A timer set here is a
    // running one: the next start fires it at once.
    void setHotLineTimer(std::shared_ptr<platform::Timer> timer);
    // The list follows the newest comment (it was at its bottom).
    bool isNeedScrollToBottom() const { return isNeedScrollToBottom_; }
    const std::shared_ptr<platform::TableView>& commentTableView() const { return commentTableView_; }
    std::shared_ptr<const platform::View> textFieldBgView() const { return textFieldBgView_; }
    std::shared_ptr<const platform::View> normalContentView() const { return normalContentView_; }
    const std::shared_ptr<platform::TextField>& inputTextField() const { return inputTextField_; }

private:
    // A new 5 s repeating timer of the poll.
    std::shared_ptr<platform::Timer> pollTimer();
    std::shared_ptr<KQCompetitionModel> model_;
    bool isCompetitionFinished_ = false;
    std::vector<std::shared_ptr<KQCommentModel>> dataArray_;
    std::shared_ptr<platform::Timer> hotLineTimer_;
    std::string clientId_;
    bool isNeedScrollToBottom_ = false;
    std::shared_ptr<platform::TableView> commentTableView_;
    std::shared_ptr<platform::View> textFieldBgView_;
    std::shared_ptr<platform::View> normalContentView_;
    std::shared_ptr<platform::TextField> inputTextField_;
    platform::Rect normalTipRect_;

    void createCommentUI();
    void createHeaderTipView();
    double headerHeight() const;
    std::string lastCommentId() const;
    using Comments = std::vector<std::shared_ptr<KQCommentModel>>;
    void showTip(ErrorType type, const std::string& tip);
    // The notice and the text field over the tip just shown.
    void raiseOverTip();
    enum class PostOutcome { Sent, RefusedWord, Failed };
    void postAnswered(PostOutcome outcome, const std::string& cursor);
    std::shared_ptr<KQHotLineViewController> self();

    bool timerPaused_ = false;
    // The cursor of a post's request: the last comment when it was sent.
    std::optional<std::string> postCursor_;
    platform::ObserverToken keyboardShow_, keyboardHide_;
    static constexpr double kPollInterval = 5.0;
    static constexpr double kInputBarHeight = 50;
    static constexpr const char* kCellIdentifier = "commentCell";
    std::weak_ptr<KQGameDetailPageListener> h_delegate_;
    std::shared_ptr<KQHttpHelper> getCommentsHelper;
    std::shared_ptr<KQHttpHelper> addCommentsHelper;
    std::shared_ptr<platform::View> inputContentView;
    std::shared_ptr<platform::View> coverView;
    std::shared_ptr<platform::View> headerTipView;
    platform::Rect tipViewFrame;
    platform::Rect normalInputRect;
    platform::Rect actionInputRect;
};
