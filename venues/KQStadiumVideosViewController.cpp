/*
 * Shows a venue's videos as a paged list and hands a tapped one to the replay player. viewDidLoad
 * builds the table and its paging shape before it asks for the first page; askPage then sends the
 * request, and the reply object passed to it supplies the callbacks for the records, which go to
 * dataArray, and for a failure. pageShown and pageFailed decide whether a message covers an empty
 * list. The table reads its rows straight from dataArray. A tap turns the listed video into a
 * Model, which is played from the network check's callback.
 */
#include "venues/KQStadiumVideosViewController.h"

#include <cstdlib>

#include "api/KQHttpHelper.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {
constexpr const char* kLoadFailed = "场馆视频加载失败了\n请点击重试";
}  // namespace

std::shared_ptr<KQStadiumVideosViewController> KQStadiumVideosViewController::initWithStadiumId(
    const std::string& stadiumId, double headerHeight) {
    auto tab = std::make_shared<KQStadiumVideosViewController>();
    tab->stadiumId_ = stadiumId;
    tab->headerHeight_ = headerHeight;
    return tab;
}

std::shared_ptr<KQStadiumVideosViewController> KQStadiumVideosViewController::self() {
    // Works only while a shared_ptr owns the controller, which initWithStadiumId provides; in a
    // constructor shared_from_this would throw.
    return std::static_pointer_cast<KQStadiumVideosViewController>(shared_from_this());
}

Rect KQStadiumVideosViewController::tipFrame() const {
    // The area below the header: with a header of 200 on a 375 by 667 screen it is (0, 200, 375,
    // 467).
    return Rect(0, headerHeight_, platform::Device::screenSize().width,
                platform::Device::screenSize().height - headerHeight_);
}

std::shared_ptr<Model> KQStadiumVideosViewController::playerModelFor(const KQVideosModel& video,
                                                                     const std::string& stadiumId) {
    auto record = std::make_shared<Model>();
    record->setPath(video.path());
    record->setTitle(video.title());
    record->setDate(video.date());
    // The id read as a whole number; 0 when it is not one.
    const std::string& id = video.ID();
    char* end = nullptr;
    long long number = id.empty() ? 0 : std::strtoll(id.c_str(), &end, 10);
    // strtoll stops at the first character that does not belong to the number, so "12ab" gives 12,
    // while "ab" leaves `end` at the start and gives 0.
    if (id.empty() || end == id.c_str()) number = 0;
    record->setVideoID(Json(number));
    record->setSnapshot(video.snapshot());
    record->setTimeLength(video.timeLength());
    record->setVideoPaths(video.videoPaths());
    record->setStadiumId(stadiumId);
    return record;
}

void KQStadiumVideosViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color(238 / 255.0, 238 / 255.0, 238 / 255.0, 1));
    createTableView();
    addActivityOnSuperView(view(), tipFrame());
    loadFirstPage();
}

// The list: the whole screen, plain, white, under the venue's header, with
// the load-more footer.
void KQStadiumVideosViewController::createTableView() {
    myTableView = std::make_shared<TableView>(
        Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height), TableViewStyle::Plain);
    myTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    myTableView->setBackgroundColor(Color::white());
    myTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    myTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    myTableView->registerCell(
        kCellId, [] { return std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, kCellId); });
    // The table fills the whole screen, the part behind the header included. The inset makes room
    // for the header above the first row, and the offset of -headerHeight_ below starts the list
    // at that position.
    myTableView->setContentInset(EdgeInsets(headerHeight_, 0, 0, 0));
    myTableView->setScrollIndicatorInsets(EdgeInsets(headerHeight_, 0, 0, 0));
    myTableView->setContentOffset(Point(0, -headerHeight_));
    view()->addSubview(myTableView);
    setListTable(myTableView);
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多视频", "没有更多视频了");
    shape.emptyPageEnds = false;
    shape.onVenuePage = true;
    setShape(shape);
    addFooter();
}

void KQStadiumVideosViewController::startRequestStadiumVideo(const PageReply& reply) {
    removeErrorView();
    Json params = {{"stadiumId", stadiumId_},
                   {"pageSize", std::to_string(kPageSize)},
                   {"pageIndex", std::to_string(reply.page())},
                   {"clientId", KQUtility::clientId()}};
    // The userId key is left out altogether for a user who is not logged in.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    if (!stadiumVideoHelper_) stadiumVideoHelper_ = KQHttpHelper::create();
    stadiumVideoHelper_->send(
        kqop::getStadiumOverview, params,
        reply.records(&KQStadiumVideosViewController::dataArray, [](const KQVideosModel& video) { return video.ID(); }),
        reply.failure());
}

void KQStadiumVideosViewController::pageShown(const PageIn&) {
    if (dataArray.empty())
        addErrorViewWithType(ErrorType::NoData, view(), tipFrame(), 55.0, false, "暂时没有场馆视频，请耐心等待");
}

// Videos already listed stay, and a failed later page puts no message over them. With an empty
// list a refusal by the service gets the load-failed view, a cancelled request shows nothing, and
// other failures go to addFailureView.
void KQStadiumVideosViewController::pageFailed(const KQApiError& error, bool) {
    // A refused page: the service answered without videos.
    if (!dataArray.empty()) return;
    if (error.answered()) addErrorViewWithType(ErrorType::LoadFailed, view(), tipFrame(), 55.0, false, kLoadFailed);
    else if (!error.cancelled()) addFailureView(error, view(), tipFrame(), 55.0, false, kLoadFailed);
}

void KQStadiumVideosViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), tipFrame());
    askAgain();
}

// ---- Table ------------------------------------------------------------------------------

int KQStadiumVideosViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray.size()); }

std::optional<double> KQStadiumVideosViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    // The row grows with the screen: 114 at a width of 375, about 125.9 at 414.
    return platform::Device::screenSize().width / 375.0 * 114.0;
}

std::shared_ptr<TableViewCell> KQStadiumVideosViewController::cellForRowAtIndexPath(TableView* table,
                                                                                    const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<KQWonderfullVideoCell>(table->dequeueReusableCell(kCellId, indexPath));
    cell->setBackgroundColor(Color::black());
    // A row outside dataArray gets a cell without new content instead of an out-of-range read.
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < dataArray.size())
        cell->creatContentView(dataArray[indexPath.row], 1);
    return cell;
}

void KQStadiumVideosViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= dataArray.size()) return;
    currentModel_ = dataArray[indexPath.row];
    // Built at the tap and captured by value, so the tapped video is the one played even if the
    // list changes before the check calls back.
    auto record = playerModelFor(*currentModel_, stadiumId_);
    // The check is kept in a member of this controller, so a strong pointer in its callback could
    // keep the controller alive through itself. With the weak one nothing plays once the
    // controller is gone.
    std::weak_ptr<KQStadiumVideosViewController> weak = self();
    checkNetForMediaPlayer_ = KQCheckNetForMediaPlay::initWith([weak, record] {
        if (auto tab = weak.lock()) tab->play(record);
    });
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQStadiumVideosViewController::play(const std::shared_ptr<Model>& record) {
    // When no player maker is registered, missingScreen is presented in its place.
    auto& maker = KQShellScreens::videoPlayer();
    auto player = maker ? maker(record, KQShellScreens::VideoPlayerMode::Listed, [](const std::string&, bool) {})
                        : KQShellScreens::missingScreen();
    auto presenter = KQUtility::getSuperViewControllerFrom(shared_from_this());
    KQShellScreens::presentReplayPlayer(presenter, player);
}

void KQStadiumVideosViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (auto listener = v_delegate.lock())
        listener->stadiumVideosScrollViewScrollWithContentOffSet(scrollView->contentOffset());
}
