/*
 * Lists the video clips of a game or a league and plays the one tapped, with videoType_ choosing
 * the layout, the request and the player. Modes 0, 1 and 4 ask by game id and mode 3 by league id;
 * mode 2 sends no request and plays the record of its competition. Answers are brought to one clip
 * type and gathered in dataArray, which the rows and taps read. A tap passes the network gate,
 * then playCurrentClip builds the player and present shows it. Favourite changes come back from
 * the player to favoriteChanged, while scrolling and taps are reported to the host through
 * v_delegate.
 */
#include "replay/KQCommonVideoViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQCompetitionVideoModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "replay/KQRecoderViewController.h"
#include "rows/replay/KQWonderfullVideoCell.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

// The part of a text before its first blank, and after its last.
std::string beforeFirstBlank(const std::string& text) { return text.substr(0, text.find(' ')); }
// "2016-03-05 19:30" gives "19:30". A text without a blank comes back whole, and one that ends in
// a blank gives an empty text.
std::string afterLastBlank(const std::string& text) {
    const auto blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// A game video of an answer as the listed clip.
std::shared_ptr<KQGameClipsModel> clipOfGameVideo(KQCompetitionVideoModel& video) {
    // The shortened texts are written into the answer's own video before it is converted, so the
    // clip is made from the time and the day alone. Doing it twice changes nothing more.
    video.setStartTime(afterLastBlank(video.startTime()));
    video.setDate(beforeFirstBlank(video.date()));
    return KQUtility::getGameClipsModelWithCompetitionVideoModel(video);
}

// The game detail (a KQGameDetailPageListener) as the list's v_delegate.
class PageListenerBridge : public videoScrollViewDelegate {
public:
    // Holds the game detail weakly: once it is gone, both calls below do nothing.
    explicit PageListenerBridge(std::weak_ptr<KQGameDetailPageListener> listener) : listener_(std::move(listener)) {}
    void videoScrollViewScrollWithContentOffSet(platform::Point offset) override {
        if (auto l = listener_.lock()) l->videoScrollViewScrollWithContentOffSet(offset);
    }
    void shouldCloseMoviePlayer() override {
        if (auto l = listener_.lock()) l->shouldCloseMoviePlayer();
    }

private:
    std::weak_ptr<KQGameDetailPageListener> listener_;
};

}  // namespace

KQCommonVideoViewController::KQCommonVideoViewController() = default;
KQCommonVideoViewController::~KQCommonVideoViewController() = default;

// The id is a game's in modes 0, 1 and 4 and a league's in mode 3; requestParameters sends it
// under the matching name.
KQCommonVideoViewController::Ptr KQCommonVideoViewController::initWithVideoType(unsigned long videoType,
                                                                                const std::string& idString) {
    auto list = std::make_shared<KQCommonVideoViewController>();
    list->videoType_ = videoType;
    list->idString_ = idString;
    return list;
}

KQCommonVideoViewController::Ptr KQCommonVideoViewController::initWithVideoType(
    unsigned long videoType, const std::shared_ptr<KQCompetitionModel>& competitionModel) {
    auto list = std::make_shared<KQCommonVideoViewController>();
    list->videoType_ = videoType;
    list->competitionModel_ = competitionModel;
    // A null model is accepted and leaves the id empty. The model itself is kept for mode 2, which
    // plays its record.
    if (competitionModel) list->idString_ = competitionModel->gameId();
    return list;
}

// Works once a shared pointer owns the list, so not from the constructor.
KQCommonVideoViewController::Ptr KQCommonVideoViewController::self() {
    return std::static_pointer_cast<KQCommonVideoViewController>(shared_from_this());
}

void KQCommonVideoViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // The page size stands here as kPageSize and in requestParameters as the text "20"; change
    // them together.
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多视频", "没有更多视频了");
    // A game in progress asks for the clips newer than its top row.
    shape.newestFirst = videoType_ == 1;
    setShape(shape);
    const double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    const double r = KQUtility::bgTopWHRatio();
    // A 360 point wide screen gives 160 + 44 = 204, the height kept free above a league's list.
    const double league = W * 4 / 9 + 44;
    switch (videoType_) {
        case 0:
        case 1:
            view()->setBackgroundColor(Color::rgb(240, 240, 240));
            // bgTopWHRatio() is used as a height in points here, not as a ratio.
            tipViewFrame = Rect(0, r + 44, W, H - (r + 44));
            break;
        case 4:
            view()->setBackgroundColor(Color::rgb(240, 240, 240));
            tipViewFrame = Rect(0, 64, W, H - 64);
            break;
        default:
            view()->setBackgroundColor(videoType_ == 3 ? Color::rgb(238, 238, 238) : Color::rgb(240, 240, 240));
            // The tip area ends where the shortened view does: at 360 by 640 it starts at 204 and
            // is 640 - 204 - 64 = 372 high, which reaches 576, the height of the view set below.
            tipViewFrame = Rect(0, league, W, H - league - 64);
            view()->setFrame(Rect(0, 0, W, H - 64));
            break;
    }
    dataArray.clear();
    // Comes after the switch because the table copies the view's frame and background colour, and
    // before the load so that there is a table to show the answer.
    createTableView();
    loadFirstPage();
}

void KQCommonVideoViewController::createTableView() {
    if (videoTableView_) videoTableView_->removeFromSuperview();
    videoTableView_ = std::make_shared<platform::TableView>(view()->frame());
    videoTableView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    videoTableView_->setBackgroundColor(view()->backgroundColor());
    videoTableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto me = self();
    videoTableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    videoTableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    const double W = platform::Device::screenSize().width;
    // These heights repeat the tops of tipViewFrame in viewDidLoad; if one changes alone, tips and
    // rows no longer start at the same place.
    double top = 0;
    switch (videoType_) {
        case 0:
        case 1: top = KQUtility::bgTopWHRatio() + 44; break;
        case 4: top = 64; break;
        default: top = W * 4 / 9 + 44; break;
    }
    videoTableView_->setContentInset(platform::EdgeInsets(top, 0, 0, 0));
    videoTableView_->setScrollIndicatorInsets(platform::EdgeInsets(top, 0, 0, 0));
    // Starts the list scrolled by its inset, so the first row sits below the free area: in mode 4
    // the offset is -64.
    videoTableView_->setContentOffset(platform::Point(0, -top));
    view()->addSubview(videoTableView_);
    setListTable(videoTableView_);
    // Finished games and leagues load more at the bottom, and mode 4 can also be pulled down to
    // refresh. Modes 1 and 2 get neither.
    if (videoType_ == 0 || videoType_ == 3) {
        addLoadMoreView();
    } else if (videoType_ == 4) {
        addRefreshView();
        addLoadMoreView();
    }
}

void KQCommonVideoViewController::addLoadMoreView() {
    auto footer = std::make_shared<platform::View>(Rect(0, 0, platform::Device::screenSize().width, 0));
    footer->setBackgroundColor(Color::clear());
    videoTableView_->setTableFooterView(footer);
    // Reaching for more at the bottom runs loadMoreVideoData; the table footer above has no height
    // and adds no space under the last row.
    addFooter(&KQCommonVideoViewController::loadMoreVideoData);
}

// The header rests under the table's top inset (64 in mode 4).
void KQCommonVideoViewController::addRefreshView() { addPullDownHeader(); }

// ---- Requests ---------------------------------------------------------------

const KQOperation* KQCommonVideoViewController::requestOperation() const {
    // askPage uses this to see whether the mode has a request at all, then names the operation
    // again when sending, as the answers differ in type. A new mode needs an entry here, in
    // requestParameters and in the choice at the end of askPage.
    switch (videoType_) {
        case 0:
        case 4: return &kqop::getGameOverVideoClips;
        case 1: return &kqop::getGameInVideoClips;
        case 3: return &kqop::getVideoesByLeagueId;
        default: return nullptr;
    }
}

Json KQCommonVideoViewController::requestParameters(long long pageNumber) const {
    const std::string page = std::to_string(pageNumber);
    switch (videoType_) {
        case 0:
        case 4: return {{"gameId", idString_}, {"pageIndex", page}, {"pageSize", "20"}};
        // Sends no page number but the id of the top row, as the newest clip is kept first. With
        // clip 812 on top it sends "812"; with an empty list, or a null first entry, it sends "0".
        case 1: {
            std::string newest = "0";
            if (!dataArray.empty() && dataArray.front()) newest = platform::jsonText(dataArray.front()->videoId());
            return {{"gameId", idString_}, {"videoId", newest}};
        }
        case 3: return {{"leagueId", idString_}, {"pageIndex", page}, {"pageSize", "20"}};
        default: return Json::object();
    }
}

std::string KQCommonVideoViewController::loadFailedTip() const {
    return videoType_ == 3 ? "联赛视频加载失败了请点击重试" : "比赛内容加载失败了\n请点击重试";
}

void KQCommonVideoViewController::getVideos() {
    // Before the view is loaded this does nothing, since viewDidLoad asks for the first page
    // itself.
    if (isViewLoaded()) askAgain();
}

void KQCommonVideoViewController::askPage(const PageReply& reply) {
    // Mode 2 asks for nothing: its list stays empty.
    const KQOperation* operation = requestOperation();
    if (!operation || !isViewLoaded()) return;
    const Json params = requestParameters(reply.page());
    if (getGameClipsHttp) getGameClipsHttp->cancelHttp(kqop::getGameOverVideoClips);
    else getGameClipsHttp = KQHttpHelper::create();
    // With clips already listed, a refresh or a further page runs without covering them.
    if (dataArray.empty()) addActivityOnSuperView(view(), tipViewFrame);
    // A game's video without an id comes as the clip of id 0, which names
    // none: the list tells it by its content.
    auto clipsIn = reply.records(&KQCommonVideoViewController::dataArray,
                                 [](const KQGameClipsModel& clip) { return platform::jsonText(clip.videoId()); });
    // Game requests answer with competition videos and the league request with clips. This turns
    // the former into clips and passes them to the same clipsIn, so paging and the telling apart
    // of clips work alike for both.
    auto gameVideos = [clipsIn](std::vector<std::shared_ptr<KQCompetitionVideoModel>>& videos) {
        Clips clips;
        for (const auto& video : videos) clips.push_back(clipOfGameVideo(*video));
        clipsIn(clips);
    };
    if (videoType_ == 1) getGameClipsHttp->send(kqop::getGameInVideoClips, params, gameVideos, reply.failure());
    else if (videoType_ == 3) getGameClipsHttp->send(kqop::getVideoesByLeagueId, params, clipsIn, reply.failure());
    else getGameClipsHttp->send(kqop::getGameOverVideoClips, params, gameVideos, reply.failure());
}

void KQCommonVideoViewController::pageShown(const PageIn&) {
    // Tests the whole list, so an answer without new clips for a game in progress leaves the
    // listed ones in view.
    if (dataArray.empty()) showError(ErrorType::NoData, "我们正在加紧视频处理，请耐心等待");
}

void KQCommonVideoViewController::pageFailed(const KQApiError& error, bool) {
    // The service answered without clips.
    if (error.answered()) {
        // With clips in view a refused request stays silent and the rows remain.
        if (dataArray.empty()) showError(ErrorType::LoadFailed, loadFailedTip());
        return;
    }
    // A request that a newer one took the place of shows no error view.
    if (!dataArray.empty() || error.cancelled()) return;
    addFailureView(error, view(), tipViewFrame, 55, false, loadFailedTip());
}

void KQCommonVideoViewController::showError(ErrorType type, const std::string& tip) {
    addErrorViewWithType(type, view(), tipViewFrame, 55, false, tip);
}

void KQCommonVideoViewController::headerPulled() {
    // Clears a message left by an earlier empty or failed load before the new request starts.
    removeErrorView();
    refreshData();
}

void KQCommonVideoViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    refreshData();
}

void KQCommonVideoViewController::favoriteChanged(const std::string& id, bool isFavorite) {
    // An empty id names no clip, so nothing is changed.
    if (id.empty()) return;
    // Goes through the whole list without stopping at the first match, so each entry with that id
    // gets the same mark. Ids are compared as text, the form the player reports them in.
    for (auto& clip : dataArray)
        if (clip && platform::jsonText(clip->videoId()) == id) clip->setIsFavourite(isFavorite);
}

// ---- Table ------------------------------------------------------------------

int KQCommonVideoViewController::numberOfRowsInSection(platform::TableView*, int) {
    return static_cast<int>(dataArray.size());
}

std::shared_ptr<platform::TableViewCell> KQCommonVideoViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQWonderfullVideoCell>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQWonderfullVideoCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    const auto row = static_cast<size_t>(indexPath.row);
    // A row past the end gets a null clip instead of reading outside the array.
    cell->creatContentView(row < dataArray.size() ? dataArray[row] : nullptr, 3);
    cell->setBackgroundColor(Color::rgb(235, 235, 235));
    return cell;
}

std::optional<double> KQCommonVideoViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath&) {
    return KQWonderfullVideoCell::rowHeight();
}

void KQCommonVideoViewController::scrollViewDidScroll(platform::ScrollView* scrollView) {
    // The base list has its own scroll handling, which this override would otherwise cut off.
    KQListViewController::scrollViewDidScroll(scrollView);
    // The host gets the raw offset, which is negative at rest: -64 in mode 4, not 0.
    if (auto host = v_delegate()) host->videoScrollViewScrollWithContentOffSet(videoTableView_->contentOffset());
}

void KQCommonVideoViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    // The host is told to close its own player before the gate is asked, so it has the message
    // before the new player can appear.
    if (auto host = v_delegate()) host->shouldCloseMoviePlayer();
    platform::NotificationCenter::defaultCenter().post("DONOTROTATE");
    // Kept as a shared pointer to the clip, not as a row number, so a refresh while the gate
    // decides can't switch the clip. A second tap in that time replaces it.
    currentGameClipsModel_ = dataArray[row];
    std::weak_ptr<KQCommonVideoViewController> weak = self();
    // The list owns the gate, so the callback holds the list weakly; a strong pointer would keep
    // both alive.
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak] {
        if (auto me = weak.lock()) me->playCurrentClip();
    });
    if (tableView) tableView->deselectRowAtIndexPath(indexPath, false);
}

void KQCommonVideoViewController::playCurrentClip() {
    std::weak_ptr<KQCommonVideoViewController> weak = self();
    // The player may call this after the list is gone; the weak pointer then makes it do nothing.
    auto favourite = [weak](const std::string& videoId, bool isFavorite) {
        if (auto me = weak.lock()) me->favoriteChanged(videoId, isFavorite);
    };
    if (videoType_ == 3) {
        present(KQRecoderViewController::initWithClipModelForLeague(currentGameClipsModel_, idString_, favourite));
    } else if (videoType_ == 2) {
        // This mode plays the competition's full record, not the tapped clip, so without a
        // competition there is nothing to play.
        if (!competitionModel_) return;
        // The record is made now and captured by the callback, which then needs the list just to
        // present it.
        auto record = KQUtility::getModelWithCompetitionModel(competitionModel_);
        checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak, record] {
            if (auto me = weak.lock())
                me->present(KQRecoderViewController::initWithModel(record, [](const std::string&, bool) {}));
        });
    } else {
        // Modes 0, 1 and 4 arrive here, where idString_ is the game's id; in the league branch
        // above it is the league's.
        present(KQRecoderViewController::initWithClipModelForCompetition(currentGameClipsModel_, idString_, favourite));
    }
}

void KQCommonVideoViewController::present(const std::shared_ptr<platform::ViewController>& player) {
    auto host = KQUtility::getSuperViewControllerFrom(self());
    // Takes a general view controller but goes on just with a replay player, whose presentFinished
    // is needed below. A null player or a missing host ends the call quietly.
    auto recoder = std::dynamic_pointer_cast<KQRecoderViewController>(player);
    if (!host || !recoder) return;
    // The status bar is hidden and the player told once the presentation has finished; the capture
    // keeps the player alive until then.
    host->presentViewController(recoder, true, [recoder] {
        platform::Application::shared().setStatusBarHidden(true);
        recoder->presentFinished();
    });
}

// ---- As a page of the game detail -------------------------------------------

void KQCommonVideoViewController::setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) {
    // The list keeps the bridge in a member for as long as it is the delegate, while the bridge
    // holds the listener weakly. A second call replaces the bridge.
    pageListenerBridge_ = std::make_shared<PageListenerBridge>(std::move(listener));
    setV_delegate(pageListenerBridge_);
}

// Null until viewDidLoad has made the table.
std::shared_ptr<platform::ScrollView> KQCommonVideoViewController::pageScrollView() { return videoTableView_; }

// The title of the top row, or an empty text when the list is empty or its first entry is null.
std::string KQCommonVideoViewController::firstClipTitle() const {
    return !dataArray.empty() && dataArray.front() ? dataArray.front()->title() : std::string();
}
