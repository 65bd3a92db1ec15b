#pragma once
// The clips of one game or one league, as a page of its host: the game
// detail's video tab (mode 0 a finished game, 1 a game in progress), the
// league page (mode 3) and the video page of a game of sport "other"
// (mode 4). It asks the service "ClipInfo" for the clips, in pages of 20
// where the mode pages (a game in progress gets only the clips newer than
// its top row, listed above the rows it has), shows them in clip rows, and
// on a tap asks the host to pause its own player, tells the game detail not
// to turn ("DONOTROTATE"), passes the network gate and presents the replay
// player over the host. Mode 2 (a game record, no request) is made by no
// screen. Every scroll is told to the host.
//
// A request superseded by a newer one (-999) shows no error view.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQListViewController.h"

class KQCheckNetForMediaPlay;
struct KQOperation;
class KQCompetitionModel;
class KQGameClipsModel;
class KQHttpHelper;

// The host's listener; both operations are optional.
class videoScrollViewDelegate {
public:
    virtual ~videoScrollViewDelegate() = default;
    // The table's content offset after every scroll movement.
    virtual void videoScrollViewScrollWithContentOffSet(platform::Point offset) {}
    // Sent before a tapped clip opens.
    virtual void shouldCloseMoviePlayer() {}
};

class KQCommonVideoViewController : public KQListViewController, public KQGameDetailPage {
public:
    using Ptr = std::shared_ptr<KQCommonVideoViewController>;
    using Clips = std::vector<std::shared_ptr<KQGameClipsModel>>;

    static Ptr initWithVideoType(unsigned long videoType, const std::string& idString);
    static Ptr initWithVideoType(unsigned long videoType, const std::shared_ptr<KQCompetitionModel>& competitionModel);

    KQCommonVideoViewController();
    ~KQCommonVideoViewController() override;

    void viewDidLoad() override;
    // One request of the mode; hosts call it again to ask for new clips.
    void getVideos() override;
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void createTableView();
    void addLoadMoreView();
    void addRefreshView();
    // The footer's pull-up: the next page of clips.
    void loadMoreVideoData() { loadMoreData(); }
    void ReStartRequest() override;
    void headerPulled() override;
    // Marks every listed clip of that id.
    void favoriteChanged(const std::string& videoId, bool isFavorite);

    // The request of the current mode: the operation and the parameters of
    // page `page` (no operation for mode 2).
    const KQOperation* requestOperation() const;
    platform::Json requestParameters(long long page) const;
    // The load-failed text of the mode.
    std::string loadFailedTip() const;

    // Table
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // As a page of the game detail.
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override;
    std::shared_ptr<platform::ScrollView> pageScrollView() override;
    std::string firstClipTitle() const override;

    // The listener of the list's scrolling and of a tapped clip; the page that
    // shows the list sets it (not owned).
    void setV_delegate(std::weak_ptr<videoScrollViewDelegate> listener) { v_delegate_ = std::move(listener); }
    std::shared_ptr<videoScrollViewDelegate> v_delegate() const { return v_delegate_.lock(); }

    // The clips shown (a test puts one in by hand).
    Clips dataArray;

    // What the list shows (read by its tests).
    unsigned long videoType() const { return videoType_; }
    const std::string& idString() const { return idString_; }
    const std::shared_ptr<platform::TableView>& videoTableView() const { return videoTableView_; }
    const std::shared_ptr<KQGameClipsModel>& currentGameClipsModel() const { return currentGameClipsModel_; }
    const std::shared_ptr<KQCheckNetForMediaPlay>& checkNetForMediaPlayer() const { return checkNetForMediaPlayer_; }

private:
    unsigned long videoType_ = 0;
    std::weak_ptr<videoScrollViewDelegate> v_delegate_;
    std::string idString_;
    std::shared_ptr<KQCompetitionModel> competitionModel_;
    std::shared_ptr<platform::TableView> videoTableView_;
    std::shared_ptr<KQGameClipsModel> currentGameClipsModel_;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
    Ptr self();
    void showError(ErrorType type, const std::string& tip);
    void playCurrentClip();
    void present(const std::shared_ptr<platform::ViewController>& player);

    // The game detail as the v_delegate (kept here; v_delegate is weak).
    std::shared_ptr<videoScrollViewDelegate> pageListenerBridge_;
    static constexpr const char* kCellIdentifier = "videoCell";
    static constexpr size_t kPageSize = 20;
    platform::Rect tipViewFrame;
    std::shared_ptr<KQHttpHelper> getGameClipsHttp;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForLivePlayer;
};
