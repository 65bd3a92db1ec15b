/*
 * Shows a list of videos in one of three modes chosen by videoType_. Types 0 and 2 are paged
 * service lists: viewDidLoad builds a title bar and table, askPage sends the request, records land
 * in myVideos_ or teamVideos_, and pageShown or pageFailed updates the screen. Type 1 is a cache
 * list filled from the catalogue, where cacheStatus 1 keeps finished entries and 2 the unfinished
 * ones, and download notifications change the rows. In editing, ticked ids gather in
 * deleteVideoArray_ and the delegate hears the count. cacheStatus, teamId and delegate must be set
 * before the view loads, because loading already uses them.
 */
#include "cache/KQMyVideoViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQMyVideoModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/Model.h"
#include "downloads/KQFileCacheEngine.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

const Color kBackground = Color(0.94, 0.94, 0.94);
const Color kRow = Color::rgb(235, 235, 235);
constexpr const char* kLoadFailedTip = "我的视频加载失败了请点击重试";

double videoScreenW() { return platform::Device::screenSize().width; }
double videoScreenH() { return platform::Device::screenSize().height; }

}  // namespace

KQMyVideoViewController::KQMyVideoViewController() = default;
KQMyVideoViewController::~KQMyVideoViewController() = default;

// Sets only the type, the superview and the starting flags. The caller still has to give
// cacheStatus and delegate for a cache list, or teamId for a team list, before the view loads.
KQMyVideoViewController::Ptr KQMyVideoViewController::initWithVideoType(
    unsigned long videoType, const std::shared_ptr<platform::View>& superView) {
    auto screen = std::make_shared<KQMyVideoViewController>();
    screen->isEditing_ = false;
    screen->videoType_ = videoType;
    screen->superView_ = superView;
    screen->canShowNoNetAlert = true;
    return screen;
}

// Works only once a shared pointer owns the screen, so it can't be called from the constructor.
// The weak captures below are all made from it.
KQMyVideoViewController::Ptr KQMyVideoViewController::self() {
    return std::static_pointer_cast<KQMyVideoViewController>(shared_from_this());
}

// Each type has its own array, and this picks the one that counts. An unknown type gives 0 rows
// instead of reading an array that was never filled.
size_t KQMyVideoViewController::rowCount() const {
    switch (videoType_) {
        case 0: return myVideos_.size();
        case 1: return videoDataArray_.size();
        case 2: return teamVideos_.size();
        default: return 0;
    }
}

// ---- Lifecycle ----------------------------------------------------------------

void KQMyVideoViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kBackground);
    // The observer's closure holds the screen weakly, so the registration doesn't keep the screen
    // alive; a notification that arrives after it is gone does nothing.
    std::weak_ptr<KQMyVideoViewController> weak = self();
    // Registered for every type, but changeDataSourceAfterDownloadFinished returns at once unless
    // the type is 1, so service lists ignore it.
    finishedObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "KQ_CacheVideoFinishedKey", nullptr, [weak](const platform::Notification& n) {
            if (auto me = weak.lock()) me->cacheVideoFinished(n);
        }));
    if (videoType_ == 1) {
        // Progress notifications matter only to a cache list, and of those cacheVideoFailed keeps
        // just the ones whose record has failed.
        failedObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
            "KQ_CacheVideoProgressKey", nullptr, [weak](const platform::Notification& n) {
                if (auto me = weak.lock()) me->cacheVideoFailed(n);
            }));
        // The unfinished list sits one screen to the right of the finished one, in the pager's
        // second page: on a 375 point wide screen its x is 375, while the other starts at 0.
        const double x = cacheStatus == 2 ? videoScreenW() : 0;
        view()->setFrame(Rect(x, 0, videoScreenW(), videoScreenH() - 129));
        videoTableView_ = std::make_shared<platform::TableView>(
            Rect(0, 0, view()->frame().width(), view()->frame().height()));
        videoTableView_->setBackgroundColor(kBackground);
        videoTableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        videoTableView_->setTableFooterView(std::make_shared<platform::View>(Rect(0, 0, videoScreenW(), 0)));
        auto me = self();
        videoTableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
        videoTableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
        view()->addSubview(videoTableView_);
        // Loading comes after the table is in place, because reloadTableView skips a missing
        // table. It also tells the delegate whether to hide the edit button, so a delegate set
        // later misses that first call.
        if (cacheStatus == 1) loadLocalCachedVideoArray();
        else loadLocalCachingVideoArray();
        return;
    }
    constructTitleInterface();
    createTableView();
}

void KQMyVideoViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(" team_video");
}

void KQMyVideoViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    if (videoType_ == 0) KQUtility::pageStatisticsBeginLogPageView("my_video");
    else if (videoType_ == 1) KQUtility::pageStatisticsBeginLogPageView("cache_video");
}

void KQMyVideoViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    if (videoType_ == 0) KQUtility::pageStatisticsEndLogPageView("my_video");
    else if (videoType_ == 1) KQUtility::pageStatisticsEndLogPageView("cache_video");
    KQUtility::pageStatisticsEndLogPageView(" team_video");
}

// ---- Service modes ------------------------------------------------------------

void KQMyVideoViewController::constructTitleInterface() {
    titleBgView_ = std::make_shared<platform::View>(Rect(0, 0, videoScreenW(), 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView_);
    titleLabel_ = std::make_shared<platform::Label>(Rect(0, 20, view()->frame().width(), 44));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setText(videoType_ == 2 ? "球队视频" : "我的视频");
    titleBgView_->addSubview(titleLabel_);
    leftItem_ = std::make_shared<platform::Button>(Rect(5, 10, 44, 64));
    leftItem_->setImage(platform::Image::named("icon_back.png"));
    // The screen owns the button and the button keeps its handler. A strong capture would close
    // that circle and the screen would never be freed.
    std::weak_ptr<KQMyVideoViewController> weak = self();
    leftItem_->addTarget(
        this,
        [weak](platform::Control*, unsigned) {
            if (auto me = weak.lock()) me->leftButtonPressed();
        },
        platform::ControlEventTouchUpInside);
    titleBgView_->addSubview(leftItem_);
}

void KQMyVideoViewController::createTableView() {
    videoTableView_ = std::make_shared<platform::TableView>(Rect(0, 64, videoScreenW(), videoScreenH() - 64));
    videoTableView_->setBackgroundColor(kBackground);
    videoTableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    videoTableView_->setTableFooterView(std::make_shared<platform::View>(Rect(0, 0, videoScreenW(), 0)));
    auto me = self();
    videoTableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    videoTableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    view()->addSubview(videoTableView_);
    // The table and the shape are handed to the paging code before loadFirstPage, so the first
    // request already runs with the right table, page size and footer texts.
    setListTable(videoTableView_);
    ListShape shape;
    // Must stay equal to the pageSize that requestParameters sends, 10 for a team and 20 for the
    // user's own videos; change both together.
    shape.pageSize = videoType_ == 2 ? 10 : 20;
    shape.pullText = "上拉可以加载更多视频";
    // The footer keeps its words while a refresh loads: those of the last
    // page it showed.
    shape.loadingText.clear();
    shape.endText = "没有更多视频了";
    // A short page is not the last: only an empty one is.
    shape.shortPageEnds = false;
    setShape(shape);
    addULMRefreshView();
    addFooter();
    loadFirstPage();
    addActivityOnSuperView(view(), view()->bounds());
}

void KQMyVideoViewController::addULMRefreshView() { addPullDownHeader(); }

void KQMyVideoViewController::askPage(const PageReply& reply) {
    // Type 1 sends nothing here, since its rows come from the catalogue through loadCacheList.
    if (videoType_ == 0) getMyVidio(reply);
    else if (videoType_ == 2) getVideoClipsByTeamId(reply);
}

void KQMyVideoViewController::firstPageAsked() {
    // Three separate overlays can be up: the activity view, the error view and the empty notice
    // tagged kFailViewTag. Each has its own removal, and leaving one out would let it cover the
    // new rows.
    removeActivityView();
    removeErrorView();
    removeMyFailView();
}

void KQMyVideoViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    addActivityOnSuperView(view(), view()->bounds());
    refreshData();
}

// Builds the body for one page. A team list is selected by teamId alone, so page 2 gives teamId,
// pageSize 10 and pageIndex 2; the user's own list goes by user id and the sport type current at
// the time of the request.
Json KQMyVideoViewController::requestParameters(long long pageIndex) const {
    if (videoType_ == 2) return {{"teamId", teamId}, {"pageSize", 10}, {"pageIndex", pageIndex}};
    return {{"userId", KQUtility::userId()},
            {"pageSize", 20},
            {"pageIndex", pageIndex},
            {"sportType", KQUtility::getCurrentSportType()}};
}

void KQMyVideoViewController::getMyVidio(const PageReply& reply) {
    helper_ = KQHttpHelper::create();
    // The records go into myVideos_, and the small function gives the id of each one. A record
    // without a video yields an empty id instead of reading through a null pointer.
    helper_->send(
        kqop::getMyVideoClips, requestParameters(reply.page()),
        reply.records(&KQMyVideoViewController::myVideos_,
                      [](const KQMyVideoModel& video) { return video.video() ? video.video()->ID() : std::string(); }),
        reply.failure());
}

void KQMyVideoViewController::getVideoClipsByTeamId(const PageReply& reply) {
    helper_ = KQHttpHelper::create();
    // Works like getMyVidio but fills teamVideos_. The id passes through jsonText to become a
    // string, the same form the favourite callback compares with.
    helper_->send(kqop::getVideoClipsByTeamId, requestParameters(reply.page()),
                  reply.records(&KQMyVideoViewController::teamVideos_,
                                [](const KQVideoWrapperModel& wrapper) {
                                    return wrapper.video() ? platform::jsonText(wrapper.video()->videoId())
                                                           : std::string();
                                }),
                  reply.failure());
}

void KQMyVideoViewController::pageShown(const PageIn&) {
    reloadTableView();
    // rowCount covers all pages held, not just the one that came. With 20 rows listed, an empty
    // second page leaves 20 and shows no notice; only a list with nothing at all gets it.
    if (rowCount() == 0) addFailView(kNoVideosText);
}

// An answered error puts the retry view lower down and adds the empty notice if there are no rows.
// An unanswered one goes to addFailureView, which also gets the short text for a poor network.
void KQMyVideoViewController::pageFailed(const KQApiError& error, bool) {
    if (error.answered()) {
        // The service answered without videos.
        addErrorViewWithType(ErrorType::LoadFailed, view(), Rect(0, 112, videoScreenW(), videoScreenH() - 112),
                             videoScreenH() / 4, false, kLoadFailedTip);
        if (rowCount() == 0) addFailView(kNoVideosText);
        return;
    }
    // Starts at 64, just under the title bar, so the back button stays visible and can still be
    // pressed.
    const Rect frame(0, 64, videoScreenW(), videoScreenH() - 64);
    addFailureView(error, view(), frame, videoScreenH() / 4, false, kLoadFailedTip, kPoorNetworkShortText);
}

void KQMyVideoViewController::reloadTableView() {
    // For a cache list the empty notice must go as soon as there are entries, or it would lie over
    // the rows.
    if (videoType_ == 1 && !videoDataArray_.empty()) removeFailView();
    // The table exists only after viewDidLoad, while the public reloadData can be called earlier;
    // the rows are then read when the table is made.
    if (videoTableView_) videoTableView_->reloadData();
}

void KQMyVideoViewController::addFailView(const std::string& text) {
    showEmpty(Rect(0, 64, videoScreenW(), videoScreenH() - 64), text, kFailViewTag);
}

void KQMyVideoViewController::removeMyFailView() { removeEmpty(kFailViewTag); }

// ---- Rows -----------------------------------------------------------------------

int KQMyVideoViewController::numberOfRowsInSection(platform::TableView*, int) { return static_cast<int>(rowCount()); }

std::optional<double> KQMyVideoViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath&) {
    // The height keeps its proportion to the screen width: 114 at 375 points wide, about 125.9 at
    // 414 (414 / 375 x 114).
    return videoScreenW() / 375 * 114;
}

std::shared_ptr<platform::TableViewCell> KQMyVideoViewController::cellForRowAtIndexPath(
    platform::TableView* table, const platform::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (videoType_ == 1) {
        auto cell = std::dynamic_pointer_cast<KQCacheVideoTableViewCell>(table->dequeueReusableCell(kCellIdentifier));
        if (!cell) {
            cell = KQCacheVideoTableViewCell::initWithStyle(platform::TableViewCellStyle::Default, kCellIdentifier,
                                                            false);
            cell->setBackgroundColor(kRow);
            cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        }
        // The table can ask for a row that has just left the array; it then gets the bare cell
        // instead of an access past the end.
        if (row >= videoDataArray_.size()) return cell;
        const auto& entry = videoDataArray_[row];
        cell->delegate = std::static_pointer_cast<KQCacheVideoTableViewCellDelegate>(self());
        // A reused cell may still carry another row's tick, so editing state and selection are
        // passed in afresh, the latter looked up in deleteVideoArray_ by id.
        cell->showEntry(
            entry, isEditing_,
            std::find(deleteVideoArray_.begin(), deleteVideoArray_.end(), entry->videoId()) != deleteVideoArray_.end());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQWonderfullVideoCell>(table->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQWonderfullVideoCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    if (videoType_ == 0 && row < myVideos_.size() && myVideos_[row]) cell->creatContentView(myVideos_[row]->video(), 3);
    else if (videoType_ == 2 && row < teamVideos_.size()) cell->creatContentView(teamVideos_[row], 3);
    cell->setBackgroundColor(kRow);
    return cell;
}

void KQMyVideoViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                      const platform::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (videoType_ != 1) {
        table->deselectRowAtIndexPath(indexPath, true);
        playServiceVideo(row);
        return;
    }
    if (row >= videoDataArray_.size()) return;
    // A copy of the pointer, not a reference into the array, so the entry stays valid even if a
    // call below changes the list.
    const auto entry = videoDataArray_[row];
    if (isEditing_) {
        auto cell = std::dynamic_pointer_cast<KQCacheVideoTableViewCell>(table->cellForRowAtIndexPath(indexPath));
        // The visible cell's own tick decides; if the table has no cell for the row,
        // deleteVideoArray_ does. The array is then changed to match, so ticking a second row
        // reports 2 to the host and unticking it reports 1.
        bool selected = cell ? cell->hasSelected()
                             : std::find(deleteVideoArray_.begin(), deleteVideoArray_.end(), entry->videoId()) !=
                                   deleteVideoArray_.end();
        if (selected) {
            auto it = std::find(deleteVideoArray_.begin(), deleteVideoArray_.end(), entry->videoId());
            if (it != deleteVideoArray_.end()) deleteVideoArray_.erase(it);
        } else {
            deleteVideoArray_.push_back(entry->videoId());
        }
        if (cell) cell->deleteCell(!selected);
        if (auto host = delegate.lock()) host->deleteCount(*this, static_cast<long>(deleteVideoArray_.size()));
    } else if (entry->downStatus() == 5) {
        playCachedVideo(entry);
    }
    table->deselectRowAtIndexPath(indexPath, true);
}

// The service lists pass themselves as host. A cache list passes superViewController, because it
// is only a page inside that screen.
void KQMyVideoViewController::present(const std::shared_ptr<platform::ViewController>& player,
                                      const std::shared_ptr<platform::ViewController>& host) {
    KQShellScreens::presentReplayPlayer(host, player);
}

void KQMyVideoViewController::playServiceVideo(size_t index) {
    std::weak_ptr<KQMyVideoViewController> weak = self();
    // The check is kept in a member so it outlives this call. Its action may run after the list
    // has been reloaded, hence the index is tested again inside against the array as it is then.
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak, index] {
        auto me = weak.lock();
        if (!me) return;
        std::weak_ptr<KQMyVideoViewController> weakMe = me;
        if (me->videoType_ == 0 && index < me->myVideos_.size() && me->myVideos_[index]) {
            // Called by the player when the favourite mark changes. It looks through the list as
            // it stands at that moment and sets every clip with the id, and does nothing if the
            // list screen is gone.
            auto favourite = [weakMe](const std::string& videoId, bool isFavourite) {
                auto list = weakMe.lock();
                if (!list) return;
                for (const auto& video : list->myVideos_) {
                    const auto clip = video ? video->clip() : nullptr;
                    if (clip && platform::jsonText(clip->videoId()) == videoId) clip->setIsFavourite(isFavourite);
                }
            };
            // The player screen comes from a replaceable maker function; when none is set,
            // missingScreen is presented in its place.
            auto& maker = KQShellScreens::videoPlayer();
            me->present(maker ? maker(me->myVideos_[index]->video(), KQShellScreens::VideoPlayerMode::Listed, favourite)
                              : KQShellScreens::missingScreen(),
                        me);
        } else if (me->videoType_ == 2 && index < me->teamVideos_.size()) {
            const auto& wrapper = me->teamVideos_[index];
            if (!wrapper || !wrapper->video()) return;
            auto favourite = [weakMe](const std::string& videoId, bool isFavourite) {
                auto list = weakMe.lock();
                if (!list) return;
                for (const auto& w : list->teamVideos_) {
                    if (w && w->video() && platform::jsonText(w->video()->videoId()) == videoId)
                        w->video()->setIsFavourite(isFavourite);
                }
            };
            auto& maker = KQShellScreens::teamVideoPlayer();
            me->present(maker ? maker(wrapper->video(), wrapper->gameId(), me->teamId, favourite)
                              : KQShellScreens::missingScreen(),
                        me);
        }
    });
}

// ---- Cache mode -------------------------------------------------------------------

void KQMyVideoViewController::loadCacheList(bool finished) {
    if (videoType_ != 1) return;
    videoDataArray_.clear();
    for (const auto& [id, entry] : KQCacheCatalogue::shared().entries()) {
        if (!entry) continue;
        // Keeps an entry when being finished (status 5) agrees with what was asked. Status 3 gives
        // false, so it is taken by the unfinished list and skipped by the finished one; no entry
        // fits both.
        if ((entry->downStatus() == 5) == finished) videoDataArray_.push_back(entry);
    }
    dealHeaderButtonAndTipView(true);
}

void KQMyVideoViewController::loadLocalCachedVideoArray() { loadCacheList(true); }
void KQMyVideoViewController::loadLocalCachingVideoArray() { loadCacheList(false); }

// Brings notice, table and edit button in line with videoDataArray_. Without force, only the list
// whose cacheStatus equals currentCacheStatus_ may touch the button: with 1 against 2 the table
// reloads but the shared header is left alone.
void KQMyVideoViewController::dealHeaderButtonAndTipView(bool force) {
    if (videoDataArray_.empty()) createFailViewForCache();
    else removeFailView();
    reloadTableView();
    if (force || cacheStatus == currentCacheStatus_) hiddenRightEditbutton();
}

void KQMyVideoViewController::hiddenRightEditbutton() {
    if (auto host = delegate.lock()) host->hiddenEditButton(videoDataArray_.empty());
}

void KQMyVideoViewController::createFailViewForCache() {
    addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 0, videoScreenW(), videoScreenH() - 128), 55, false,
                         "您还没有缓存任何视频");
}

// Undoes createFailViewForCache, which uses the error view. The tagged notice of the service lists
// is a different view and goes through removeMyFailView.
void KQMyVideoViewController::removeFailView() { removeErrorView(); }

void KQMyVideoViewController::updateMemoryTip() {
    if (auto host = delegate.lock()) host->updateMemoryLabelTip();
}

// Entering and leaving editing both empty the selection, so ticks never carry over from one
// editing session to the next.
void KQMyVideoViewController::reloadData(bool editing) {
    isEditing_ = editing;
    deleteVideoArray_.clear();
    reloadTableView();
}

void KQMyVideoViewController::deleteCacheArrayCommand() {
    // The member itself is passed by reference, and reloadData clears it during the call. The ids
    // must therefore be used up before that point.
    deleteCacheArrayWithIndexArray(deleteVideoArray_);
    deleteVideoArray_.clear();
}

void KQMyVideoViewController::deleteCacheArrayWithIndexArray(const std::vector<std::string>& videoIds) {
    // Entries are erased from a copy because the loop walks videoDataArray_ itself; erasing there
    // would break its iterators. With A, B, C listed and B chosen, the copy ends as A, C.
    auto remaining = videoDataArray_;
    std::vector<std::string> deleted;
    for (const auto& id : videoIds) {
        for (const auto& entry : videoDataArray_) {
            if (entry->videoId() != id) continue;
            remaining.erase(std::remove(remaining.begin(), remaining.end(), entry), remaining.end());
            // A running download of the entry stops and what it downloaded
            // goes; its folder goes (an id the cache refuses names no folder
            // and removes nothing).
            if (auto app = AppDelegate::shared()) app->cancelCacheWithFileId(id);
            KQUtility::removeCacheVideoDirectory(id);
            // Kept apart from videoIds, which may be deleteVideoArray_ and already empty when the
            // catalogue is updated at the end. An id that isn't listed is not recorded and deletes
            // nothing.
            deleted.push_back(id);
        }
    }
    // The shortened list has to be in place before reloadData, since the table counts its rows
    // from this array.
    videoDataArray_ = remaining;
    reloadData(false);
    if (auto host = delegate.lock()) host->changeEditState(false);
    if (videoDataArray_.empty()) {
        createFailViewForCache();
        if (auto host = delegate.lock()) host->hiddenEditButton(true);
    }
    // Either list: an unfinished entry's size counts in the space taken too,
    // and its partial download frees space.
    std::weak_ptr<KQMyVideoViewController> weak = self();
    // The storage figures are refreshed half a second later, after this method has returned and
    // the catalogue has dropped the entries too.
    platform::dispatchMainAfter(0.5, [weak] {
        if (auto me = weak.lock()) me->updateMemoryTip();
    });
    if (!deleted.empty()) KQCacheCatalogue::shared().removeEntries(deleted);
}

void KQMyVideoViewController::cacheVideoFinished(const platform::Notification& notification) {
    // The pointer form of any_cast gives null for another type instead of throwing. The next line
    // also covers a null pointer of the right type.
    auto record = std::any_cast<std::shared_ptr<KQFileCacheModel>>(&notification.object);
    if (!record || !*record) return;
    changeDataSourceAfterDownloadFinished((*record)->fileId());
}

// Both cache lists hear the same notification and each does its half: the finished list adds the
// entry, the unfinished one removes it, and so the row moves between the tabs.
void KQMyVideoViewController::changeDataSourceAfterDownloadFinished(const std::string& videoId) {
    if (videoType_ != 1) return;
    if (cacheStatus == 1) {
        // The entry is looked up by id, because the notification carries a download record and not
        // the model the list holds.
        auto entry = KQUtility::cacheFileModelWithFileId(videoId);
        // Only a finished entry that is not listed yet joins the list.
        if (!entry || entry->downStatus() != 5) return;
        // A repeated notification, or an entry already loaded from the catalogue, would otherwise
        // give the video two rows.
        for (const auto& listed : videoDataArray_) {
            if (listed->videoId() == videoId) return;
        }
        videoDataArray_.push_back(entry);
        dealHeaderButtonAndTipView(false);
        std::weak_ptr<KQMyVideoViewController> weak = self();
        platform::dispatchMainAfter(0.5, [weak] {
            if (auto me = weak.lock()) me->updateMemoryTip();
        });
    } else if (cacheStatus == 2) {
        deleteCachingVideoWithFileId(videoId);
    }
}

void KQMyVideoViewController::deleteCachingVideoWithFileId(const std::string& videoId) {
    videoDataArray_.erase(std::remove_if(videoDataArray_.begin(), videoDataArray_.end(),
                                         [&](const auto& e) { return e->videoId() == videoId; }),
                          videoDataArray_.end());
    // A ticked download may finish before the user deletes it. Its id must leave the selection, or
    // the count would stay too high: with two ticked and one finished, the host is told 1.
    auto it = std::find(deleteVideoArray_.begin(), deleteVideoArray_.end(), videoId);
    if (it != deleteVideoArray_.end()) {
        deleteVideoArray_.erase(it);
        if (cacheStatus == currentCacheStatus_) {
            if (auto host = delegate.lock()) host->deleteCount(*this, static_cast<long>(deleteVideoArray_.size()));
        }
    }
    reloadTableView();
    if (videoDataArray_.empty()) {
        createFailViewForCache();
        // The edit button is shared by both tabs, so a list that runs empty in the background must
        // not hide it from the other one.
        if (cacheStatus == currentCacheStatus_) {
            if (auto host = delegate.lock()) host->hiddenEditButton(true);
        }
    }
}

void KQMyVideoViewController::cacheVideoFailed(const platform::Notification& notification) {
    auto record = std::any_cast<std::shared_ptr<KQFileCacheModel>>(&notification.object);
    // The same notification also reports ordinary progress; those records stop here, and only a
    // failed one changes a row.
    if (!record || !*record || (*record)->downStatus() != KQCachedFileModel::kFailed) return;
    changeDataSourceAfterDownloadFailed((*record)->fileId());
}

void KQMyVideoViewController::changeDataSourceAfterDownloadFailed(const std::string& videoId) {
    if (videoType_ != 1 || cacheStatus != 2) return;
    bool listed = false;
    for (const auto& entry : videoDataArray_) {
        if (entry->videoId() != videoId) continue;
        entry->setDownStatus(KQCachedFileModel::kFailed);
        listed = true;
    }
    // A failure of a video this list doesn't hold causes no reload.
    if (listed) reloadTableView();
}

void KQMyVideoViewController::downloadPresss(KQCacheVideoTableViewCell&,
                                             const std::shared_ptr<KQCachedFileModel>& report, double progress) {
    if (!report) return;
    // The report can be a different object from the listed entry, so they are matched by id and
    // the figures copied over. The table isn't reloaded; the stored values serve the next time a
    // cell shows the entry.
    for (const auto& entry : videoDataArray_) {
        if (entry->videoId() != report->videoId()) continue;
        entry->setDownloadProgress(progress);
        entry->setFileTotalSize(report->fileTotalSize());
        entry->setFileWrittenSize(report->fileWrittenSize());
    }
}

// Matches by id and not by pointer, because the list may have been rebuilt with other objects
// while the network check was pending.
void KQMyVideoViewController::doDownloadInfo(const std::shared_ptr<KQCachedFileModel>& entry) {
    for (const auto& e : videoDataArray_) {
        if (e->videoId() == entry->videoId()) e->setDownStatus(2);
    }
    reloadTableView();
}

void KQMyVideoViewController::startPauseDownload(KQCacheVideoTableViewCell&, const std::string& fileId, bool pause) {
    // Only starting or resuming needs free space; a pause must work even when the storage is full.
    if (!pause && !KQUtility::enoughMemoryForDownload(view())) return;
    if (videoDataArray_.empty()) return;
    for (const auto& entry : videoDataArray_) {
        if (entry->videoId() != fileId) continue;
        if (pause) {
            // The paused status is set and saved before the download is told to stop, and the
            // table is reloaded last so the row shows it.
            entry->setDownStatus(3);
            KQFileCacheEngine::saveDicDataArray(videoDataArray_);
            if (auto app = AppDelegate::shared()) app->pauseOrResumeCacheWithFileId(fileId, true);
            reloadTableView();
            return;
        }
        std::weak_ptr<KQMyVideoViewController> weak = self();
        // Resuming changes nothing until the check lets the action run, so a refusal leaves the
        // entry in its old status. The action then sets status 2, saves the list and only
        // afterwards restarts the download.
        checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith(
            [weak, entry, fileId] {
                auto me = weak.lock();
                if (!me) return;
                me->doDownloadInfo(entry);
                KQFileCacheEngine::saveDicDataArray(me->videoDataArray_);
                if (auto app = AppDelegate::shared()) app->pauseOrResumeCacheWithFileId(fileId, false);
            },
            KQCheckNetForMediaPlay::kCacheRefusal);
    }
}

void KQMyVideoViewController::playCachedVideo(const std::shared_ptr<KQCachedFileModel>& entry) {
    // Captures nothing from the screen, so it works even after the list is gone. It finds the
    // stored model by id, and a video deleted in the meantime is simply not found and nothing is
    // written.
    auto favourite = [](const std::string& videoId, bool isFavourite) {
        if (auto stored = KQUtility::cacheFileModelWithFileId(videoId)) {
            stored->setIsFavorite(isFavourite);
            KQUtility::persistDownloadCacheFileInfo(stored);
        }
    };
    auto& maker = KQShellScreens::cachedVideoPlayer();
    present(maker ? maker(entry, favourite) : KQShellScreens::missingScreen(), superViewController.lock());
}
