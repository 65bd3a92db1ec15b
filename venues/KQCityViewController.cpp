/*
 * Shows the city list as table sections and reports the row that is tapped. buildSections() fills
 * sortArray with the section titles and cityDic_ with the rows under each title, and the table
 * callbacks read both through rowsOf(). Section 0 is the located city, and it can be chosen only
 * while supportedCity_ is true. When the opener gave no city, a position fix leads to a reverse
 * geocode, whose result replaces that one row through setLocatedText(). A choice runs the handler
 * first, then stores the id, then dismisses the picker and tells the delegate.
 */
#include "venues/KQCityViewController.h"

#include <algorithm>

#include "api/models/KQCityModel.h"
#include "foundation/KQChineseToPinyin.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "venues/KQCityTableViewCell.h"

using namespace platform;

namespace {

// The filter sheet reads and writes the same key, so the two must keep the same spelling.
const char* kSelectedCityKey = "user_selectedCityId_key";
const char* kCellId = "cell";
// rowsOf() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::string> kNoRows;

// A missing list counts as an empty one, so callers can loop without a check. The vector is a copy
// but its entries are shared and may be null, which is why each loop tests them.
std::vector<std::shared_ptr<KQCityModel>> cities() {
    auto list = KQUtility::cityList();
    return list ? *list : std::vector<std::shared_ptr<KQCityModel>>{};
}

}  // namespace

// Works only once a shared_ptr owns the picker, so it must not be called from a constructor.
// initWithCitySelectedHandler() creates the picker that way.
std::shared_ptr<KQCityViewController> KQCityViewController::self() {
    return std::static_pointer_cast<KQCityViewController>(shared_from_this());
}

std::shared_ptr<KQCityViewController> KQCityViewController::initWithCitySelectedHandler(
    CitySelectedHandler handler, const std::optional<std::string>& locatedCityName) {
    auto picker = std::make_shared<KQCityViewController>();
    picker->citySelectedHandler_ = std::move(handler);
    // Without a name locatedCityName_ stays unset, and that is what makes viewDidLoad() locate the
    // user. An unsupported name is still shown, with a suffix, but supportedCity_ stays false and
    // its row cannot be chosen.
    if (locatedCityName) {
        picker->supportedCity_ = KQUtility::supportedCity(*locatedCityName);
        picker->locatedCityName_ = picker->supportedCity_ ? *locatedCityName : *locatedCityName + "(暂不支持)";
    }
    return picker;
}

unsigned KQCityViewController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

// Takes the first byte of the pinyin and accepts only a capital A to Z. A pinyin of "HANGZHOU"
// gives "H"; a lower-case letter, a digit, an empty text or a failed conversion gives "#".
std::string KQCityViewController::sectionTitleOf(const std::string& cityName) {
    auto pinyin = KQChineseToPinyin::pinyinFromChiniseString(cityName);
    if (!pinyin || pinyin->empty()) return "#";
    const char initial = (*pinyin)[0];
    if (initial >= 'A' && initial <= 'Z') return std::string(1, initial);
    return "#";
}

void KQCityViewController::viewDidLoad() {
    const Size2 screen = Device::screenSize();
    const double W = screen.width;
    view()->setBackgroundColor(Color(0.9412, 0.9412, 0.9412, 1));
    auto background = std::make_shared<ImageView>(Rect(0, 0, W, screen.height));
    background->setImage(Image::named("bg.png"));
    view()->addSubview(background);
    auto strip = std::make_shared<View>(Rect(0, 0, W, 64));
    strip->setBackgroundColor(Color::black());
    strip->setAlpha(0.2);
    view()->addSubview(strip);

    auto title = std::make_shared<Label>(Rect(0, 20, W, 44));
    title->setTextAlignment(TextAlignment::Center);
    title->setTextColor(Color::white());
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setText("城市选择");
    view()->addSubview(title);
    leftItem_ = std::make_shared<Button>(Rect(0, 20, 44, 44));
    leftItem_->setImage(Image::named("icon_close.png"));
    leftItem_->accessibilityLabel = "关闭";
    // The button belongs to the picker, so a strong pointer in its action would keep the picker
    // alive for good.
    std::weak_ptr<KQCityViewController> weak = self();
    leftItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto picker = weak.lock()) picker->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    view()->addSubview(leftItem_);

    // The search strip reacts to nothing; it lies behind the background.
    auto searchHolder = std::make_shared<View>(Rect(0, 0, W, 44));
    searchBar_ = std::make_shared<TextField>(Rect(0, 0, W - 40, 44));
    searchBar_->setBackgroundColor(Color::clear());
    searchBar_->setPlaceholder("输入城市名字");
    searchHolder->addSubview(searchBar_);
    view()->insertSubview(searchHolder, 0);

    // The table begins under the 64-point bar: on a 667-point screen it is 603 points high.
    cityTableView_ = std::make_shared<TableView>(Rect(0, 64, W, screen.height - 64), TableViewStyle::Plain);
    cityTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    cityTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    cityTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    cityTableView_->registerCell(
        kCellId, [] { return std::make_shared<KQCityTableViewCell>(TableViewCellStyle::Default, kCellId, true); });
    view()->addSubview(cityTableView_);

    // The placeholder is set before locating starts, so that any answer overwrites it and not the
    // other way round. buildSections() comes last because it copies whatever text is current into
    // section 0.
    if (!locatedCityName_) {
        if (canLocation()) {
            locatedCityName_ = "正在定位";
            startLocation();
        } else {
            locatedCityName_ = "定位失败";
        }
    }
    buildSections();
}

// Rebuilds the grouping from nothing. With hot cities and initials B, S and "#", sortArray becomes
// located, hot, "#", B, S. The located title must stay at index 0, since the selection and tick
// code test for section 0 rather than for the title.
void KQCityViewController::buildSections() {
    locatedCityArray_ = {locatedCityName_.value_or("")};
    cityarray_.clear();
    cityDic_.clear();
    std::vector<std::string> initials;
    for (const auto& city : cities()) {
        if (!city) continue;
        cityarray_.push_back(city->cityName());
        const std::string initial = sectionTitleOf(city->cityName());
        auto& rows = cityDic_[initial];
        // Rows are empty only at the first city of an initial, so each initial enters the list
        // once, however many cities share it.
        if (rows.empty()) initials.push_back(initial);
        rows.push_back(city->cityName());
    }
    // The sort is by byte, which puts "#" ahead of the letters. Rows inside a section are not
    // sorted and keep the order of the city list.
    std::sort(initials.begin(), initials.end());
    sortArray = {kLocatedTitle};
    sortArray.insert(sortArray.end(), initials.begin(), initials.end());
    cityDic_[kLocatedTitle] = locatedCityArray_;
    if (auto hot = KQUtility::hotCities()) {
        hotCityArray_.clear();
        for (const auto& city : *hot)
            if (city) hotCityArray_.push_back(city->cityName());
        // Position 1 puts the hot cities right after the located city. When there is no hot list
        // the section is left out altogether, and the initials start at index 1.
        sortArray.insert(sortArray.begin() + 1, kHotTitle);
        cityDic_[kHotTitle] = hotCityArray_;
    }
}

void KQCityViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("city_list");
}

// Detaches from the location objects as the picker leaves, so that a late position or address does
// not come back to it. Both pointers are null when no locating took place.
void KQCityViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (locService_) {
        locService_->setDelegate({});
        locService_->stopUserLocationService();
    }
    if (geocodesearch_) geocodesearch_->setDelegate({});
}

void KQCityViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("city_list");
}

// ---- Rows -----------------------------------------------------------------------------

const std::vector<std::string>& KQCityViewController::rowsOf(int section) const {
    // An unknown section or a title without rows gives the empty list. The lookup uses find()
    // because operator[] would add an entry and cannot be used in a const method.
    if (section < 0 || static_cast<size_t>(section) >= sortArray.size()) return kNoRows;
    auto it = cityDic_.find(sortArray[section]);
    return it == cityDic_.end() ? kNoRows : it->second;
}

int KQCityViewController::numberOfSectionsInTableView(TableView*) { return static_cast<int>(sortArray.size()); }

int KQCityViewController::numberOfRowsInSection(TableView*, int section) {
    return static_cast<int>(rowsOf(section).size());
}

std::shared_ptr<TableViewCell> KQCityViewController::cellForRowAtIndexPath(TableView* table,
                                                                           const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<KQCityTableViewCell>(table->dequeueReusableCell(kCellId, indexPath));
    const auto& rows = rowsOf(indexPath.section);
    // A row past the end gets an empty title instead of reading outside the vector.
    const std::string text = indexPath.row < static_cast<int>(rows.size()) ? rows[indexPath.row] : "";
    cell->setTitleString(text);
    // The located row never carries a tick. A chosen city that is both hot and listed under its
    // initial is ticked in both places.
    cell->setChosen(indexPath.section != 0 && doesCitySelected(text));
    return cell;
}

std::shared_ptr<View> KQCityViewController::viewForHeaderInSection(TableView*, int section) {
    const double W = Device::screenSize().width;
    auto header = std::make_shared<View>(Rect(0, 0, W, 30));
    header->setBackgroundColor(Color(0.902, 0.902, 0.902, 1));
    auto label = std::make_shared<Label>(Rect(15, 0, W - 15, 30));
    label->setTextAlignment(TextAlignment::Left);
    label->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    label->setTextColor(Color(0.5333, 0.5333, 0.5333, 1));
    label->setBackgroundColor(Color::clear());
    if (section >= 0 && static_cast<size_t>(section) < sortArray.size()) label->setText(sortArray[section]);
    header->addSubview(label);
    header->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, W, 0.5)));
    // Every header has a line at its bottom edge, 29.5 + 0.5 = 30; the first one also gets a line
    // on top.
    if (section == 0) header->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    return header;
}

// Compares by id and name together: the stored value is an id, while a row only knows its text.
// With nothing stored no city is chosen. The store is read on each call, so rows built after a
// choice show the new tick.
bool KQCityViewController::doesCitySelected(const std::string& city) const {
    const Json stored = UserDefaults::standard().object(kSelectedCityKey);
    if (stored.is_null()) return false;
    const long long id = jsonInt(stored);
    for (const auto& entry : cities()) {
        if (entry && entry->cityName() == city && entry->cityId() == id) return true;
    }
    return false;
}

// Refuses the located row while its text is a placeholder, a failure notice or an unsupported
// city.
std::optional<IndexPath> KQCityViewController::willSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    if (indexPath.section == 0 && !supportedCity_) return std::nullopt;
    return indexPath;
}

void KQCityViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // The same test as in willSelectRowAtIndexPath(), for a call that did not pass through it.
    if (indexPath.section == 0 && !supportedCity_) return;
    // Only visible rows need their tick removed by hand; the others get theirs from
    // cellForRowAtIndexPath() when they are next shown.
    for (const auto& cell : table->visibleCells()) {
        if (auto row = std::dynamic_pointer_cast<KQCityTableViewCell>(cell)) row->setChosen(false);
    }
    if (indexPath.section != 0) {
        if (auto row = std::dynamic_pointer_cast<KQCityTableViewCell>(table->cellForRowAtIndexPath(indexPath)))
            row->setChosen(true);
    }
    const auto& rows = rowsOf(indexPath.section);
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(rows.size())) {
        const std::string text = rows[indexPath.row];
        // The row holds just a name, so the id is looked up in the city list. The handler runs
        // before the id is stored, so a handler that reads the defaults still finds the previous
        // city.
        for (const auto& city : cities()) {
            if (!city || city->cityName() != text) continue;
            if (citySelectedHandler_) citySelectedHandler_(text, city->cityId());
            auto& defaults = UserDefaults::standard();
            defaults.setInteger(kSelectedCityKey, city->cityId());
            defaults.setBool("Has_user_selectedCity_key", true);
            defaults.synchronize();
        }
    }
    back();
}

// The delegate is told in the completion, after the dismissal, by which time the handler has
// already delivered the city. The weak pointer lets the picker go away in the meantime; then
// nobody is told.
void KQCityViewController::back() {
    std::weak_ptr<KQCityViewController> weak = self();
    dismissViewControllerAnimated(true, [weak] {
        auto picker = weak.lock();
        if (!picker) return;
        if (auto listener = picker->delegate.lock()) listener->chooseCityFinished();
    });
}

// Closes without a choice: neither the handler nor the delegate is called and the stored city
// stays.
void KQCityViewController::leftButtonPressed() { dismissViewControllerAnimated(true); }

// ---- Locating -------------------------------------------------------------------------

bool KQCityViewController::canLocation() {
    auto& kit = LocationKit::shared();
    // Only a restricted or denied status blocks locating, so a user who has not been asked yet
    // passes this test.
    const auto status = kit.authorizationStatus();
    return kit.locationServicesEnabled() && status != LocationAuthorization::Restricted &&
           status != LocationAuthorization::Denied &&
           Reachability::localWiFi().currentStatus() == Reachability::ReachableViaWiFi;
}

// The service is kept in a member so that viewWillDisappear() and didUpdateUserLocation() can stop
// it.
void KQCityViewController::startLocation() {
    locService_ = LocationKit::shared().makeLocationService();
    locService_->setDelegate(std::static_pointer_cast<LocationServiceListener>(self()));
    locService_->startUserLocationService();
}

// The first position is enough: updates stop and the coordinate goes to a reverse geocode, which
// answers in onGetReverseGeoCodeResult().
void KQCityViewController::didUpdateUserLocation(const LocationCoordinate& coordinate) {
    if (locService_) locService_->stopUserLocationService();
    geocodesearch_ = LocationKit::shared().makeGeoCodeSearch();
    geocodesearch_->setDelegate(std::static_pointer_cast<GeoCodeSearchListener>(self()));
    geocodesearch_->reverseGeoCode(coordinate);
}

// Leaves supportedCity_ alone; it is false unless an earlier answer set it, so the failure text
// cannot be chosen.
void KQCityViewController::didFailToLocateUserWithError(const LocationError&) { setLocatedText("定位失败"); }

void KQCityViewController::onGetReverseGeoCodeResult(const std::optional<ReverseGeoCodeResult>& result, int) {
    if (!result) {
        setLocatedText("定位失败");
        return;
    }
    const std::string city = result->addressDetail.city;
    if (platform::utf8Length(city) < 3) return;
    // Two characters are compared so that an administrative suffix does not matter: "杭州市" is cut
    // to "杭州", which matches a list entry "杭州". The first match in list order wins.
    const std::string prefix = platform::utf8Prefix(city, 2);
    for (const auto& entry : cities()) {
        // rfind() with position 0 looks only at the start of the name, so this is a prefix test.
        if (entry && entry->cityName().rfind(prefix, 0) == 0) {
            supportedCity_ = true;
            // Shows the list's own spelling, not the geocoder's, because didSelectRowAtIndexPath()
            // finds the id by an exact match on the row text. supportedCity_ is set before the
            // reload so that the row can be chosen as soon as it appears.
            setLocatedText(entry->cityName());
            return;
        }
    }
    supportedCity_ = false;
    setLocatedText(city + "(暂不支持)");
}

void KQCityViewController::setLocatedText(const std::string& text) {
    locatedCityName_ = text;
    locatedCityArray_ = {text};
    // An empty sortArray means the sections are not built yet. The text then waits in
    // locatedCityName_, from where buildSections() picks it up.
    if (!sortArray.empty()) cityDic_[kLocatedTitle] = locatedCityArray_;
    if (cityTableView_) cityTableView_->reloadData();
}
