/*
 * Lists the venues of a city, narrowed by sport, county and live-broadcast choice, and opens a
 * venue's page on the host's navigation controller. List requests are built in askPage from state
 * the page keeps: cityId, countyId_, isLive_ and the coordinates. startRequest and filterStadium
 * update that state first and then ask for page one. Answers fill stadiumDataArray, which the
 * table reads, and pageShown or pageFailed picks the message for an empty list. The county names
 * and ids for the filter sheet are loaded by a request of their own.
 */
#include "venues/KQStadiumViewController.h"

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCountyModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQVenueFilterModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTabListInset.h"
#include "venues/KQFilterStadiumView.h"
#include "rows/venues/KQStadiumCell.h"

using namespace platform;

namespace {

const char* kStadiumCellId = "reuserIdentifier";
const char* kStadiumSelectedCityKey = "user_selectedCityId_key";
const char* kHasSelectedCityKey = "Has_user_selectedCity_key";

// A number, or a text that reads as a whole number; nothing otherwise.
std::optional<long long> wholeNumber(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_number()) return jsonInt(*value);
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (text.empty()) return std::nullopt;
        char* end = nullptr;
        long long n = std::strtoll(text.c_str(), &end, 10);
        // An unmoved `end` means no digits were read: "12ab" gives 12, "ab" gives nothing.
        if (end == text.c_str()) return std::nullopt;
        return n;
    }
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    return std::nullopt;
}

}  // namespace

KQStadiumViewController::KQStadiumViewController() = default;

// The delegate is cleared before the service is stopped, so that no location update is delivered
// to a page being destroyed.
KQStadiumViewController::~KQStadiumViewController() {
    if (locService_) {
        locService_->setDelegate({});
        locService_->stopUserLocationService();
    }
    if (locationTimer_) locationTimer_->invalidate();
}

std::shared_ptr<KQStadiumViewController> KQStadiumViewController::self() {
    return std::static_pointer_cast<KQStadiumViewController>(shared_from_this());
}

// The venues given here can fill the list before any request. The host is held weakly, so its
// owner must keep it alive; the filter sheet and the pushed venue pages depend on it and are not
// shown once it is gone.
std::shared_ptr<KQStadiumViewController> KQStadiumViewController::initWithStadiumDataArray(
    const std::vector<std::shared_ptr<Model>>& venues, const std::shared_ptr<ViewController>& host) {
    auto page = std::make_shared<KQStadiumViewController>();
    page->sportType_ = KQUtility::getCurrentSportType();
    page->stadiumDataArray = venues;
    page->superViewController_ = host;
    return page;
}

void KQStadiumViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    std::weak_ptr<KQStadiumViewController> weak = self();
    filterObserver_ = ObserverToken(
        NotificationCenter::defaultCenter().addObserver("REMOVEFILTERVIEW", nullptr, [weak](const Notification& n) {
            if (auto page = weak.lock()) page->filterStadium(n);
        }));
    view()->setBackgroundColor(Color::clear());
    const Size2 screen = Device::screenSize();
    // In the first case the view takes the whole screen and messages keep clear of 108 at the top
    // and 50 at the bottom; in the second the view itself is cut to size. On a 375 by 667 screen
    // both leave a message area 509 high, 667 - 158.
    const bool eight = KQUtility::isSystemBiggerThenEight();
    if (eight) {
        view()->setFrame(Rect(0, 0, screen.width, screen.height));
        tipOrErrorViewFrame_ = Rect(0, 108, screen.width, screen.height - 158);
    } else {
        view()->setFrame(Rect(0, 0, screen.width, screen.height - 20 - 44 - 44 - 50));
        tipOrErrorViewFrame_ = view()->frame();
    }
    hasAskUserToSwithCity_ = false;
    isLocatedCity = true;
    isLocatedCity = canLocation();
    auto& defaults = UserDefaults::standard();
    if (!defaults.has(kHasSelectedCityKey)) defaults.setBool(kHasSelectedCityKey, false);
    buildTable();
    getCityCountriesArray();
}

void KQStadiumViewController::buildTable() {
    tableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setTableFooterView(std::make_shared<View>(Rect(0, 0, 0, 0)));
    tableView->rowHeight = 114;
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    tableView->registerCell(kStadiumCellId, [] {
        auto cell = std::make_shared<KQStadiumCell>(TableViewCellStyle::Default, kStadiumCellId);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    });
    if (KQUtility::isSystemBiggerThenEight()) {
        // The page runs under the discovery tab's bars and the tab bar: at
        // the list's end the last row and the load-more footer (with its
        // "没有更多场馆了") rest above the tab bar, not behind it.
        tableView->setContentInset(EdgeInsets(108, 0, kqshell::kTabListBottomInset, 0));
        tableView->setScrollIndicatorInsets(EdgeInsets(108, 0, kqshell::kTabBarHeight, 0));
        // With a top inset of 108 the list's top lies at offset -108. upToTopPressed scrolls to
        // the same number, so the two must change together.
        tableView->setContentOffset(Point(0, -108));
    }
    view()->addSubview(tableView);
    setListTable(tableView);
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多场馆", "没有更多场馆了");
    // The footer hides while a first page loads into an empty list.
    shape.footerHiddenUntilRows = true;
    shape.endKeptUntilFirstPage = true;
    shape.loadingWordsFromFirstPage = true;
    setShape(shape);
    addFooter();
    createUpToTop();
}

void KQStadiumViewController::createUpToTop() {
    const double W = Device::screenSize().width;
    const double height = view()->frame().height();
    // In a view 667 high the button's top is at 667 - 20 - 47 - 50 = 550. The extra 50 is taken
    // only where the view runs down behind the tab bar.
    const double y = KQUtility::isSystemBiggerThenEight() ? height - 20 - 47 - 50 : height - 20 - 47;
    upToTopView_ = std::make_shared<View>(Rect(W - 20 - 47, y, 47, 47));
    upToTopView_->setBackgroundColor(Color::clear());
    upToTopView_->layer()->setCornerRadius(23);
    upToTopView_->setHidden(true);
    view()->addSubview(upToTopView_);
    upToTopButton_ = std::make_shared<Button>(Rect(0, 0, 47, 47));
    upToTopButton_->setImage(Image::named("top.png"));
    upToTopButton_->setTitle("");
    std::weak_ptr<KQStadiumViewController> weak = self();
    upToTopButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto page = weak.lock()) page->upToTopPressed();
        },
        ControlEventTouchUpInside);
    upToTopView_->addSubview(upToTopButton_);
}

void KQStadiumViewController::upToTopPressed() {
    tableView->setContentOffset(Point(0, KQUtility::isSystemBiggerThenEight() ? -108 : 0), false);
}

void KQStadiumViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("stadium_list");
}

void KQStadiumViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("stadium_list");
    // Only the list request is cancelled; a county request sent through the same helper is not.
    // pageFailed shows no message for a cancelled request.
    if (helper_) helper_->cancelHttp(kqop::getCityStadiumList);
    closePhase();
    if (locService_) {
        locService_->setDelegate({});
        locService_->stopUserLocationService();
    }
}

void KQStadiumViewController::reloadStadiumData() {
    // The rows must be gone before the table reloads, because it counts them in this array. The
    // table is checked since it does not exist until the view has loaded.
    stadiumDataArray.clear();
    forgetRows();
    if (tableView) tableView->reloadData();
    backToTop();
    loadDataWithReloadLocation();
}

// ---- The list request ----------------------------------------------------------

void KQStadiumViewController::startRequestStadiumListWithSport(const std::string& sportType) {
    // Called for its effect: it loads the view, and viewDidLoad builds the table and sets the
    // paging shape before the first page is asked for.
    if (!isViewLoaded()) view();
    // Used for the first page only; later pages ask for the sport type that is current at that
    // moment.
    firstPageSport_ = sportType;
    loadFirstPage();
}

void KQStadiumViewController::askPage(const PageReply& reply) {
    if (reply.page() == 1 && stadiumDataArray.empty()) {
        addActivityOnSuperView(view(), tipOrErrorViewFrame_);
        startOver();
    }
    removeErrorView();
    if (!cityId) {
        // No city to ask for yet: the load-failed view's retry asks again
        // once one is known.
        reply.failure()(KQApiError{});
        return;
    }

    Json params = Json::object();
    params["cityId"] = *cityId;
    params["pageIndex"] = std::to_string(reply.page());
    params["sportType"] = reply.first() ? firstPageSport_ : KQUtility::getCurrentSportType();
    // A county id of 0 or below counts as no county: the key is left out and the request names
    // only the city.
    if (countyId_ && *countyId_ > 0) params["countyId"] = *countyId_;
    // 1 asks for "直播" together with IsReady, 2 for "不直播"; any other value, or none, sends an empty
    // businessType without IsReady.
    if (isLive_ && *isLive_ == 1) {
        params["businessType"] = "直播";
        params["IsReady"] = "Y";
    } else if (isLive_ && *isLive_ == 2) {
        params["businessType"] = "不直播";
    } else {
        params["businessType"] = "";
    }
    char coordinate[64];
    // "%f" writes six decimals, so 31.2304 is sent as "31.230400".
    std::snprintf(coordinate, sizeof coordinate, "%f", latitude_);
    params["lat"] = coordinate;
    std::snprintf(coordinate, sizeof coordinate, "%f", longitude_);
    params["lng"] = coordinate;
    params["order"] = "distance";
    if (KQUtility::kelvoTest()) params["showAll"] = "Y";

    // An earlier list request is cancelled first, so that an answer to older filters does not land
    // in the list of the new ones.
    if (helper_) helper_->cancelHttp(kqop::getCityStadiumList);
    else helper_ = KQHttpHelper::create();
    helper_->send(
        kqop::getCityStadiumList, params,
        reply.records(&KQStadiumViewController::stadiumDataArray, [](const Model& venue) { return venue.ID(); }),
        reply.failure());
}

void KQStadiumViewController::pageShown(const PageIn& page) {
    if (stadiumDataArray.empty()) showTipView(ErrorType::NoData);
    // A new first page is shown from its top, wherever the old list was.
    if (page.first) upToTopPressed();
}

// A failure is shown only while the list is empty; otherwise the rows stay as they are. A
// cancelled request gets no message, because viewWillDisappear and askPage cancel on purpose.
void KQStadiumViewController::pageFailed(const KQApiError& error, bool) {
    if (!stadiumDataArray.empty()) return;
    if (error.noNetwork()) showTipView(ErrorType::PoorNetwork);
    else if (!error.cancelled()) showTipView(ErrorType::LoadFailed);
}

void KQStadiumViewController::showTipView(ErrorType type) {
    std::string tip = type == ErrorType::NoData       ? "暂未发现任何场馆"
                      : type == ErrorType::LoadFailed ? "场馆内容加载失败了\n请点击重试"
                                                      : "您的手机网络不太顺畅\n请检查网络设置或点击重试";
    addErrorViewWithType(type, view(), tipOrErrorViewFrame_, 55, true, tip);
}

void KQStadiumViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    startRequest();
}

void KQStadiumViewController::startRequest() {
    removeErrorView();
    if (countriesArray_.empty()) getCityCountriesArray();
    // Without a filter object the live and county choices keep their values. The city is not taken
    // from the filter here; filterStadium does that.
    if (KQUtility::filterDic().is_object()) {
        const auto filter = KQUtility::venueFilter();
        isLive_ = filter->isLive();
        countyId_ = filter->countyId();
    }
    if (!cityId) resolveChosenCity();
    startRequestStadiumListWithSport(KQUtility::getCurrentSportType());
}

// ---- Counties ---------------------------------------------------------------------

void KQStadiumViewController::getCityCountriesArray() {
    // Works from the city id in the user defaults, not from cityId. It may be stored as a number
    // or as text; without a usable one nothing is sent and the counties stay as they are.
    const Json storedValue = UserDefaults::standard().object(kStadiumSelectedCityKey);
    auto stored = wholeNumber(&storedValue);
    if (!stored) return;
    Json params = {{"cityId", *stored}, {"showAll", KQUtility::kelvoTest() ? "Y" : "N"}};
    if (!helper_) helper_ = KQHttpHelper::create();
    std::weak_ptr<KQStadiumViewController> weak = self();
    helper_->send(
        kqop::getCityCountys, params,
        [weak](std::vector<std::shared_ptr<KQCountyModel>>& counties) {
            auto page = weak.lock();
            if (!page) return;
            std::vector<std::string> names;
            // Names and ids are filled side by side, so the name at index 3 belongs to the id at
            // index 3. A county goes into both or into neither.
            Json ids = Json::array();
            for (const auto& county : counties) {
                // A county without its name or id cannot be shown or sent.
                if (!county->name() || county->countyId().is_null()) continue;
                names.push_back(*county->name());
                ids.push_back(county->countyId());
            }
            page->countriesArray_ = std::move(names);
            page->countriesIDArray_ = std::move(ids);
        },
        [weak](const KQApiError& error) {
            // A refused or malformed answer leaves no county.
            auto page = weak.lock();
            // A failure without an answer from the service, such as a lost connection, keeps the
            // counties already loaded.
            if (!page || !error.answered()) return;
            page->countriesArray_.clear();
            page->countriesIDArray_ = Json::array();
        });
}

// ---- Filter sheet -----------------------------------------------------------------

void KQStadiumViewController::creatFilterView() {
    // One sheet at a time: while removeFilterView is still animating, filterView_ is set and no
    // new sheet is made.
    if (filterView_) return;
    auto host = superViewController_.lock();
    if (!host) return;
    const double statusBar = Application::shared().isStatusBarHidden() ? 0 : 20;
    const Size2 screen = Device::screenSize();
    const bool reachable = Reachability::localWiFi().currentStatus() != Reachability::NotReachable;
    filterView_ = KQFilterStadiumView::initWithFrame(
        Rect(0, statusBar, view()->frame().width(), screen.height - statusBar), cityName_, countriesArray_, reachable,
        countriesIDArray_);
    filterView_->delegate = std::static_pointer_cast<KQFilterViewDelegete>(self());
    filterView_->superViewController = host;
    host->view()->addSubview(filterView_);
}

void KQStadiumViewController::removeFilterView() {
    // This copy, captured by both callbacks, keeps the sheet alive until the animation of 0.25
    // seconds is over. The member is cleared only then, and only if it still holds the same sheet.
    auto sheet = filterView_;
    if (!sheet) return;
    std::weak_ptr<KQStadiumViewController> weak = self();
    View::animate(
        0.25, [sheet] { sheet->collapse(); },
        [sheet, weak](bool) {
            sheet->removeFromSuperview();
            if (auto page = weak.lock()) {
                if (page->filterView_ == sheet) page->filterView_.reset();
            }
        });
}

void KQStadiumViewController::filterStadium(const Notification& notification) {
    if (!notification.object.has_value()) return;
    const auto filter = KQUtility::venueFilter();
    cityId = filter->cityId();
    cityName_ = filter->cityName().value_or("");
    // If either city name is missing the flag keeps its value; otherwise the two names must be
    // equal character for character.
    if (locationCity_ && !cityName_.empty()) isLocatedCity = *locationCity_ == cityName_;
    // A filter without a city falls back on the default city. If there is none either, cityId
    // stays empty and askPage reports a failure instead of sending.
    if (!cityId) {
        if (auto city = defaultCity()) cityId = city->cityId();
    }
    countriesArray_.clear();
    for (const auto& name : filter->countriesNameArray()) countriesArray_.push_back(name);
    countriesIDArray_ = filter->countriesIdArray();
    countyId_ = filter->countyId();
    isLive_ = filter->isLive();
    // The old rows have to go before the new request, since askPage puts up the activity view and
    // starts over only when the list is empty.
    stadiumDataArray.clear();
    forgetRows();
    tableView->reloadData();
    startRequestStadiumListWithSport(KQUtility::getCurrentSportType());
}

// ---- Table ------------------------------------------------------------------------

int KQStadiumViewController::numberOfRowsInSection(TableView*, int) {
    return static_cast<int>(stadiumDataArray.size());
}

std::shared_ptr<TableViewCell> KQStadiumViewController::cellForRowAtIndexPath(TableView* table,
                                                                              const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<KQStadiumCell>(table->dequeueReusableCell(kStadiumCellId, indexPath));
    cell->removeView();
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < stadiumDataArray.size()) {
        cell->creatContentModel(stadiumDataArray[indexPath.row], !isLocatedCity, 0);
    }
    return cell;
}

void KQStadiumViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < stadiumDataArray.size()) {
        auto venue = stadiumDataArray[indexPath.row];
        auto host = superViewController_.lock();
        // Without a host in a navigation controller the tap only deselects the row. When no maker
        // is registered for the venue page, missingScreen is pushed instead.
        if (host && host->navigationController()) {
            auto& maker = KQShellScreens::stadiumDetail();
            auto detail = maker ? maker(venue, venue->ID(), venue->name()) : KQShellScreens::missingScreen();
            host->navigationController()->pushViewController(detail, true);
        }
    }
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQStadiumViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // The button appears beyond four table heights: with a table 667 high, once the offset passes
    // 2668, which is about 23 rows of 114.
    if (upToTopView_ && tableView)
        upToTopView_->setHidden(!(scrollView->contentOffset().y > 4 * tableView->frame().height()));
}
