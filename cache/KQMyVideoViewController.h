#pragma once
// The video list in three modes chosen at creation: 0 the user's own videos
// and 2 a team's videos (pages from the service, with pull-down refresh,
// pull-up paging, error and no-videos views; a tap passes the network gate
// and plays), and 1 a cache list embedded by the local videos screen: the
// finished downloads (cache status 1) or the others (2), read from the
// offline catalogue, with pausing, resuming, selecting and deleting.

#include <memory>
#include <string>
#include <vector>

#include "cache/KQCacheVideoTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class KQCachedFileModel;
class KQCheckNetForMediaPlay;
class KQGameClipsModel;
class KQHttpHelper;
class KQMyVideoModel;
class KQVideoWrapperModel;
class Model;
class KQMyVideoViewController;

// What a cache list reports to its host.
class KQMyVideoViewControllerDelegate {
public:
    virtual ~KQMyVideoViewControllerDelegate() = default;
    virtual void deleteCount(KQMyVideoViewController& list, long count) = 0;
    virtual void hiddenEditButton(bool hide) = 0;
    virtual void changeEditState(bool editing) = 0;
    virtual void updateMemoryLabelTip() = 0;
};

class KQMyVideoViewController : public KQListViewController, public KQCacheVideoTableViewCellDelegate {
public:
    using Ptr = std::shared_ptr<KQMyVideoViewController>;
    static constexpr const char* kCellIdentifier = "reuserIdentifier";
    static constexpr int kFailViewTag = 300;
    static constexpr const char* kNoVideosText =
        "你还没有参加过青岚运动馆的比赛,如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系";

    static Ptr initWithVideoType(unsigned long videoType, const std::shared_ptr<platform::View>& superView);
    KQMyVideoViewController();
    ~KQMyVideoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Service modes.
    void constructTitleInterface();
    void createTableView();
    void addULMRefreshView();
    // The list screen's pages (refreshData, loadMoreData): page 1 starts over
    // without the views of the last load (firstPageAsked); a page with videos moves the page
    // on, a short one too, and an empty one is the last. Records are keyed
    // by their video's id.
    void firstPageAsked() override;
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void getMyVidio(const PageReply& reply);
    void getVideoClipsByTeamId(const PageReply& reply);
    void reloadTableView();
    void ReStartRequest() override;
    void addFailView(const std::string& text);
    void removeMyFailView();
    // The parameters of the mode's request for page `pageIndex`.
    platform::Json requestParameters(long long pageIndex) const;

    // Cache mode.
    void setCurrentCacheStatus(unsigned long status) { currentCacheStatus_ = status; }
    unsigned long currentCacheStatus() const { return currentCacheStatus_; }
    void reloadData(bool editing);
    void deleteCacheArrayCommand();
    void loadLocalCachedVideoArray();
    void loadLocalCachingVideoArray();
    void dealHeaderButtonAndTipView(bool force);
    void hiddenRightEditbutton();
    void createFailViewForCache();
    void removeFailView();
    void updateMemoryTip();
    void deleteCacheArrayWithIndexArray(const std::vector<std::string>& videoIds);
    void cacheVideoFinished(const platform::Notification& notification);
    void changeDataSourceAfterDownloadFinished(const std::string& videoId);
    void deleteCachingVideoWithFileId(const std::string& videoId);
    // A download reported failed (a progress record in state 4): the
    // unfinished list shows its entries failed at once, so that their
    // button resumes rather than pauses.
    void cacheVideoFailed(const platform::Notification& notification);
    void changeDataSourceAfterDownloadFailed(const std::string& videoId);
    void doDownloadInfo(const std::shared_ptr<KQCachedFileModel>& entry);

    // Rows.
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Row reports.
    void downloadPresss(KQCacheVideoTableViewCell& cell, const std::shared_ptr<KQCachedFileModel>& report,
                        double progress) override;
    void startPauseDownload(KQCacheVideoTableViewCell& cell, const std::string& fileId, bool pause) override;

    // The team of a team's videos, set by the opener.
    std::string teamId;
    // Set by the local videos screen that holds a cache list: which list it
    // is (1 the finished downloads, 2 the others), its listener and host.
    unsigned long cacheStatus = 0;
    std::weak_ptr<KQMyVideoViewControllerDelegate> delegate;
    std::weak_ptr<platform::ViewController> superViewController;

    const std::vector<std::shared_ptr<KQCachedFileModel>>& videoDataArray() const { return videoDataArray_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<const platform::Button> leftItem() const { return leftItem_; }
    const std::shared_ptr<platform::TableView>& videoTableView() const { return videoTableView_; }
    const std::vector<std::string>& deleteVideoArray() const { return deleteVideoArray_; }
    bool isEditing() const { return isEditing_; }

private:
    Ptr self();
    size_t rowCount() const;
    void loadCacheList(bool finished);
    void playServiceVideo(size_t index);
    void playCachedVideo(const std::shared_ptr<KQCachedFileModel>& entry);
    void present(const std::shared_ptr<platform::ViewController>& player,
                 const std::shared_ptr<platform::ViewController>& host);

    unsigned long videoType_ = 0;
    std::weak_ptr<platform::View> superView_;
    // Type 0: each record holds the row's video and the clip kept beside it.
    std::vector<std::shared_ptr<KQMyVideoModel>> myVideos_;
    std::vector<std::shared_ptr<KQVideoWrapperModel>> teamVideos_;    // type 2
    std::vector<std::shared_ptr<KQCachedFileModel>> videoDataArray_;  // type 1
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::TableView> videoTableView_;
    unsigned long currentCacheStatus_ = 0;
    std::vector<std::string> deleteVideoArray_;
    bool isEditing_ = false;
    platform::ObserverToken finishedObserver_;
    platform::ObserverToken failedObserver_;
};
