/*
 * Shows the venue filter sheet: a live-broadcast switch, a city row and a grid of county buttons
 * above a save button. Each control changes only the sheet's members, and saveButtonPressed()
 * turns them into the shared filter, a notification and the stored city. County names and ids sit
 * in two parallel lists that supportArea() lays out; they come from the opener or, without a
 * network or after a change of city, from a request. A new city comes through the picker's
 * handler, while the label follows once the picker has closed.
 */
#include "venues/KQFilterStadiumView.h"

#include "api/models/KQVenueFilterModel.h"

#include <algorithm>
#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQCountyModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewController.h"
#include "venues/KQCityViewController.h"
#include "venues/KQFilterViewDelegete.h"
#include "widgets/WidgetSupport.h"

using namespace platform;
using widgets::makeLabel;

namespace {

// Takes a level from 0 to 255 and scales it to the 0 to 1 range: 238 becomes about 0.933.
Color filterGrey(double level) { return Color::white(level / 255.0); }
constexpr Color kRed = Color::rgb(255, 60, 60);

}  // namespace

KQFilterStadiumView::KQFilterStadiumView(const Rect& frame) : View(frame) {}

// Needs a shared_ptr that already owns the sheet, which is why the set-up is done in
// initWithFrame() and not in the constructor.
std::shared_ptr<KQFilterStadiumView> KQFilterStadiumView::self() {
    return std::static_pointer_cast<KQFilterStadiumView>(shared_from_this());
}

std::shared_ptr<KQFilterStadiumView> KQFilterStadiumView::initWithFrame(const Rect& frame, const std::string& cityName,
                                                                        const std::vector<std::string>& countries,
                                                                        bool reachable, const Json& countriesNum) {
    auto sheet = std::make_shared<KQFilterStadiumView>(frame);
    const double W = platform::Device::screenSize().width;
    sheet->setBackgroundColor(Color::clear());
    // The content and scroll views start with no height. supportArea() gives them their size, so
    // the sheet stays folded until there is a county grid to show.
    sheet->contentView_ = std::make_shared<View>(Rect(0, 44, W, 0));
    sheet->contentView_->setBackgroundColor(Color::clear());
    sheet->addSubview(sheet->contentView_);
    sheet->bgScrollView_ = std::make_shared<ScrollView>(Rect(0, 0, W, 0));
    sheet->bgScrollView_->setBackgroundColor(filterGrey(238));
    sheet->bgScrollView_->showsVerticalScrollIndicator = false;
    sheet->contentView_->addSubview(sheet->bgScrollView_);

    sheet->cityName_ = cityName;
    sheet->cityId_ = jsonInt(UserDefaults::standard().object("user_selectedCityId_key"));
    // Anything but an array becomes an empty one, so the size checks and indexing further on hold.
    // The grid then has just the button for all counties.
    sheet->countriesNumberArray_ = countriesNum.is_array() ? countriesNum : Json::array();
    sheet->loadAreasArray_ = countries;
    sheet->isReachable_ = reachable;
    // The saved filter must be read before the views are built: isSupportLive() sets the switch
    // from isLive_, and supportArea() marks the button of countyId_. A missing value counts as 0,
    // meaning live off and all counties.
    const auto filter = KQUtility::venueFilter();
    sheet->isLive_ = filter->isLive().value_or(0);
    sheet->countyId_ = filter->countyId().value_or(0);

    sheet->createTitleView();
    sheet->createSearchView();
    // With a network the opener's lists are shown at once. Otherwise they are dropped and
    // requested, and the grid appears when the answer comes.
    if (reachable) {
        sheet->supportArea();
    } else {
        sheet->loadAreasArray_.clear();
        sheet->countriesNumberArray_ = Json::array();
        sheet->getCityCountriesArray();
    }
    return sheet;
}

void KQFilterStadiumView::createTitleView() {
    const double W = platform::Device::screenSize().width;
    auto title = std::make_shared<View>(Rect(0, 0, W, 44));
    title->setBackgroundColor(Color::clear());
    title->addSubview(makeLabel(Rect(80, 0, W - 160, 44), "筛选", KQUtility::fontWithName("PingFangSC-Light", 16),
                                Color::white(), TextAlignment::Center));
    addSubview(title);
}

void KQFilterStadiumView::createSearchView() {
    isSupportLive();
    selectedCity();
}

// Fills the first 60 points of the scroll view. The switch shows the saved value and reports
// changes to switchAction(), which only updates isLive_.
void KQFilterStadiumView::isSupportLive() {
    const double W = platform::Device::screenSize().width;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 15);
    bgScrollView_->addSubview(
        makeLabel(Rect(15, 0, 90, 60), "支持赛事直播", font, filterGrey(136), TextAlignment::Center));
    liveSwitch_ = std::make_shared<Switch>(Rect(W - 67, 15, 52, 31));
    liveSwitch_->onTintColor = kRed;
    liveSwitch_->setOn(isLive_ == 1);
    std::weak_ptr<KQFilterStadiumView> weak = self();
    liveSwitch_->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            auto sheet = weak.lock();
            if (sheet) sheet->switchAction(static_cast<Switch*>(sender)->isOn());
        },
        ControlEventValueChanged);
    bgScrollView_->addSubview(liveSwitch_);
    auto line = std::make_shared<View>(Rect(15, 59, W - 15, 1));
    line->setBackgroundColor(filterGrey(204));
    bgScrollView_->addSubview(line);
}

// Fills points 60 to 120 of the scroll view, so the county area of supportArea() starts at 120.
// The label is kept in a member because chooseCityFinished() rewrites it.
void KQFilterStadiumView::selectedCity() {
    const double W = platform::Device::screenSize().width;
    auto row = std::make_shared<View>(Rect(0, 60, W, 60));
    row->setBackgroundColor(Color::clear());
    auto button = std::make_shared<Button>(Rect(15, 0, W - 15, 60));
    std::weak_ptr<KQFilterStadiumView> weak = self();
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto sheet = weak.lock()) sheet->cityButtonPressed();
        },
        ControlEventTouchUpInside);
    row->addSubview(button);
    cityLabel_ = makeLabel(Rect(15, 0, 100, 60), cityName_, KQUtility::fontWithName("PingFangSC-Light", 15),
                           filterGrey(136), TextAlignment::Left);
    row->addSubview(cityLabel_);
    auto arrow = std::make_shared<ImageView>(Rect(W - 28, 23, 13, 13));
    arrow->setImage(Image::named("icon_arrow.png"));
    row->addSubview(arrow);
    auto line = std::make_shared<View>(Rect(15, 59, W - 15, 1));
    line->setBackgroundColor(filterGrey(204));
    row->addSubview(line);
    bgScrollView_->addSubview(row);
}

// Makes an unchosen button and also records it in areaButtons_, through which chooseArea()
// recolours the whole group. The caller still has to add it to a view. The action holds the sheet
// weakly, since the sheet owns the button and a strong pointer would form a cycle.
std::shared_ptr<Button> KQFilterStadiumView::areaButton(const Rect& frame, const std::string& title, int tag,
                                                        const Font& font) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(font);
    button->setTag(tag);
    button->layer()->setBorderWidth(0.5);
    button->layer()->setCornerRadius(5);
    std::weak_ptr<KQFilterStadiumView> weak = self();
    button->addTarget(
        this,
        [weak, tag](Control*, unsigned) {
            if (auto sheet = weak.lock()) sheet->chooseArea(tag);
        },
        ControlEventTouchUpInside);
    setChosen(button, false);
    areaButtons_.push_back(button);
    return button;
}

// Only the colours show the choice; the value that is saved is countyId_.
void KQFilterStadiumView::setChosen(const std::shared_ptr<Button>& button, bool chosen) {
    button->layer()->setBorderColor(chosen ? kRed : filterGrey(151));
    button->setTitleColor(chosen ? kRed : filterGrey(85));
}

// Rebuilds the county grid and fits the sheet around it, so it can run again after each new list.
// It expects loadAreasArray_, countriesNumberArray_ and countyId_ to be set beforehand. The save
// button is created on the first run and is only moved on later ones.
void KQFilterStadiumView::supportArea() {
    const double W = platform::Device::screenSize().width;
    const double H = Device::screenSize().height;
    // The old buttons go first; otherwise chooseArea() would go on recolouring buttons that are no
    // longer shown.
    areaButtons_.clear();
    // The shorter list sets the count, so every button has both a name and an id.
    const size_t count = std::min(loadAreasArray_.size(), countriesNumberArray_.size());
    // Dividing by 3.0 keeps the fraction, so a part-filled row counts as a full one. Seven
    // counties give ceil(7 / 3.0) = 3 rows and a height of 106 + 50 * 3 = 256.
    const double rows = std::ceil(count / 3.0);
    const double G = 106 + 50 * rows;
    if (areaBgView_) areaBgView_->removeFromSuperview();
    areaBgView_ = std::make_shared<View>(Rect(0, 120, W, G));
    areaBgView_->setBackgroundColor(Color::clear());
    bgScrollView_->addSubview(areaBgView_);
    areaBgView_->addSubview(makeLabel(Rect(20, 20, 70, 21), "区/县", KQUtility::fontWithName("PingFangSC-Light", 15),
                                      filterGrey(136), TextAlignment::Left));

    // Starts as the chosen button and loses its mark below if a county matches.
    auto all = areaButton(Rect(20, 56, 90, 35), "全部", kAllTag, KQUtility::fontWithName("PingFangSC-Regular", 13));
    setChosen(all, true);
    areaBgView_->addSubview(all);
    // The 310 points are three 90-point buttons and two 20-point margins; the rest is split into
    // two gaps. On a 375-point screen the gap is 32.5, the columns start at 20, 142.5 and 265, and
    // the last one ends at 355.
    const double gap = (W - 310) / 2;
    bool matched = false;
    for (size_t i = 0; i < count; ++i) {
        // Index 4 gives column 1 and row 1, so that button sits at y = 106 + 50 = 156, below the
        // button for all counties.
        const double column = static_cast<double>(i % 3), row = static_cast<double>(i / 3);
        auto button = areaButton(Rect(20 + column * (90 + gap), 106 + row * 50, 90, 35), loadAreasArray_[i],
                                 kFirstCountyTag + static_cast<int>(i), Font::systemFont(13));
        // The ids are compared as text, so a number and a string with the same digits match. A
        // countyId_ of 0 stands for all counties and is never looked up.
        if (countyId_ != 0 && std::to_string(countyId_) == jsonText(countriesNumberArray_[i])) {
            setChosen(button, true);
            setChosen(all, false);
            matched = true;
        }
        areaBgView_->addSubview(button);
    }
    // A county that is not among this city's counties: all counties, as shown.
    if (!matched) countyId_ = 0;

    const double contentHeight = G + 120;
    bgScrollView_->setContentSize(Size(W, contentHeight));
    // Caps the scroll area. With the 44-point title and the 60-point save strip the sheet then
    // ends at least 70 points above the bottom: on a 667-point screen the cap is 493, and 44 + 493
    // + 60 = 597. Longer grids scroll.
    const double visible = std::min(contentHeight, H - 174);
    // Counties have arrived, so the failure picture makes way for them.
    if (failView_) {
        failView_->removeFromSuperview();
        failView_.reset();
    }
    // A missing save button marks the first layout, which unfolds with an animation. Later layouts
    // set the same frames at once.
    if (!saveButton_) {
        saveButton_ = std::make_shared<Button>(Rect(15, 170, W - 30, 45));
        saveButton_->setTitle("完成");
        saveButton_->setTitleColor(Color::white());
        saveButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        saveButton_->setBackgroundColor(Color::rgb(110, 174, 45));
        saveButton_->layer()->setCornerRadius(4);
        std::weak_ptr<KQFilterStadiumView> weak = self();
        saveButton_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto sheet = weak.lock()) sheet->saveButtonPressed();
            },
            ControlEventTouchUpInside);
        contentView_->addSubview(saveButton_);
        // The animation block copies these shared pointers, so it holds the three views itself and
        // does not depend on the sheet.
        auto scroll = bgScrollView_;
        auto content = contentView_;
        auto save = saveButton_;
        View::animate(0.25, [=] {
            scroll->setFrame(Rect(0, 0, W, visible));
            content->setFrame(Rect(0, 44, W, visible + 60));
            content->setBackgroundColor(filterGrey(238));
            save->setFrame(Rect(15, visible, W - 30, 45));
        });
    } else {
        bgScrollView_->setFrame(Rect(0, 0, W, visible));
        contentView_->setFrame(Rect(0, 44, W, visible + 60));
        contentView_->setBackgroundColor(filterGrey(238));
        saveButton_->setFrame(Rect(15, visible, W - 30, 45));
    }
}

// Folds the sheet by setting the heights to zero while keeping its data and views. The pointers
// are tested because the save button exists only after the first supportArea().
void KQFilterStadiumView::collapse() {
    const double W = platform::Device::screenSize().width;
    if (bgScrollView_) bgScrollView_->setFrame(Rect(0, 0, W, 0));
    if (contentView_) contentView_->setFrame(Rect(0, 44, W, 0));
    if (saveButton_) saveButton_->setFrame(Rect(0, 0, W, 0));
}

// Marks the button with this tag, unmarks the rest and derives countyId_ from the tag. The third
// county has the tag kFirstCountyTag + 2, which leads back to index 2 in the id list.
void KQFilterStadiumView::chooseArea(int tag) {
    areaTag_ = tag;
    for (const auto& button : areaButtons_) setChosen(button, button->tag() == tag);
    if (tag >= kFirstCountyTag) {
        const size_t index = static_cast<size_t>(tag - kFirstCountyTag);
        // An index beyond the id list falls back to 0, all counties.
        countyId_ = index < countriesNumberArray_.size() ? jsonInt(countriesNumberArray_[index]) : 0;
    } else {
        countyId_ = 0;
    }
}

void KQFilterStadiumView::switchAction(bool on) { isLive_ = on ? 1 : 0; }

// Opens the city picker over the controller that hosts the sheet, and does nothing without one.
// The current city name goes along as the located city, so the picker does not locate the user
// itself.
void KQFilterStadiumView::cityButtonPressed() {
    auto host = superViewController.lock();
    if (!host) return;
    std::weak_ptr<KQFilterStadiumView> weak = self();
    cityPicker_ = KQCityViewController::initWithCitySelectedHandler(
        [weak](const std::string& name, long long id) {
            auto sheet = weak.lock();
            if (!sheet) return;
            // Runs while the picker is still open. The old county and both lists belong to the
            // previous city, so they are cleared before the counties of the new one are requested.
            sheet->cityName_ = name;
            sheet->cityId_ = id;
            sheet->countyId_ = 0;
            sheet->loadAreasArray_.clear();
            sheet->countriesNumberArray_ = Json::array();
            sheet->getCityCountriesArray();
        },
        cityName_);
    // The delegate is set before the picker is shown, so its closing message reaches
    // chooseCityFinished().
    cityPicker_->delegate = std::static_pointer_cast<ChooseCityDelegate>(self());
    host->presentViewController(cityPicker_, true);
}

// The name was already changed by the picker's handler; here the label catches up and the sheet
// lets go of the picker.
void KQFilterStadiumView::chooseCityFinished() {
    if (cityLabel_) cityLabel_->setText(cityName_);
    cityPicker_.reset();
}

void KQFilterStadiumView::removeAreaSubViews() {
    if (areaBgView_) {
        // A copy of the list is walked, because removing a view changes its parent's list during
        // the loop.
        auto subviews = areaBgView_->subviews();
        for (const auto& sub : subviews) sub->removeFromSuperview();
        areaBgView_->removeFromSuperview();
        areaBgView_.reset();
    }
    areaButtons_.clear();
    // The save button stays, put back at its starting place until supportArea() moves it again.
    if (saveButton_) saveButton_->setFrame(Rect(15, 170, platform::Device::screenSize().width - 30, 45));
}

// Clears the grid and asks for the counties of cityId_. It serves the opening without a network, a
// change of city and the retry button. An id of 0 means that no city is known, so no request is
// sent.
void KQFilterStadiumView::getCityCountriesArray() {
    removeAreaSubViews();
    if (cityId_ == 0) return;
    Json params = {{"cityId", cityId_}, {"showAll", KQUtility::kelvoTest() ? "Y" : "N"}};
    if (!helper_) helper_ = KQHttpHelper::create();
    // Both callbacks hold the sheet until the answer.
    auto sheet = self();
    helper_->send(
        kqop::getCityCountys, params,
        [sheet](std::vector<std::shared_ptr<KQCountyModel>>& counties) { sheet->takeCounties(counties); },
        [sheet](const KQApiError& error) {
            // A refused or malformed answer shows no county.
            if (error.answered()) {
                std::vector<std::shared_ptr<KQCountyModel>> none;
                sheet->takeCounties(none);
                return;
            }
            // The failure view is for a sheet that was opened without a network, and a cancelled
            // request does not bring it up.
            if (!sheet->isReachable_ && !error.cancelled()) sheet->createFailView();
        });
}

// Splits the counties into the two parallel lists and lays them out. An empty answer still opens
// the sheet, with the button for all counties and the save button.
void KQFilterStadiumView::takeCounties(const std::vector<std::shared_ptr<KQCountyModel>>& counties) {
    std::vector<std::string> names;
    Json ids = Json::array();
    for (const auto& county : counties) {
        // A county lacking a name or an id is skipped whole. Adding just one of the two would
        // shift the lists, and a button would then select another county's id.
        if (!county->name() || county->countyId().is_null()) continue;
        names.push_back(*county->name());
        ids.push_back(county->countyId());
    }
    loadAreasArray_ = std::move(names);
    countriesNumberArray_ = std::move(ids);
    supportArea();
}

void KQFilterStadiumView::createFailView() {
    // A retry that fails comes back with failView_ set and leaves the one on screen; supportArea()
    // removes it when counties arrive.
    if (failView_ || subviews().size() > 3) return;
    const double W = platform::Device::screenSize().width;
    failView_ = std::make_shared<View>(bounds());
    failView_->setBackgroundColor(Color::clear());
    auto image = std::make_shared<ImageView>(Rect((W - 100) / 2, 119, 100, 100));
    image->setImage(Image::named("ico_网络不流畅_浅色底.png"));
    failView_->addSubview(image);
    const std::string text = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 14);
    // The measured height sizes both the label and the retry button. With 40 points the button
    // covers 119 to 279, from the top of the picture to the end of the text at 239 + 40.
    const double height = KQUtility::getStringSizeWithTextFont(font, W - 20, text).height;
    auto label = makeLabel(Rect(10, 239, W - 20, height), text, font, filterGrey(85), TextAlignment::Center);
    label->setNumberOfLines(0);
    failView_->addSubview(label);
    // The picture and its text ask for the counties again; the rest of the
    // view is the sheet's, whose touch closes it.
    auto retry = std::make_shared<Button>(Rect(0, 119, W, 120 + height));
    std::weak_ptr<KQFilterStadiumView> weak = self();
    retry->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto sheet = weak.lock()) sheet->getCityCountriesArray();
        },
        ControlEventTouchUpInside);
    failView_->addSubview(retry);
    addSubview(failView_);
}

// Packs the current choices under the keys of the shared filter. The names and ids go along as
// well, index for index. A countyId of 0 means all counties.
Json KQFilterStadiumView::filterDictionary() const {
    Json names = Json::array();
    for (const auto& name : loadAreasArray_) names.push_back(name);
    return Json{{"cityName", cityName_},       {"cityId", cityId_},
                {"countriesNameArray", names}, {"countriesIdArray", countriesNumberArray_},
                {"isLive", isLive_},           {"countyId", countyId_}};
}

// The shared filter is replaced before the notification goes out, so an observer that reads it
// finds the new values. The same filter travels with the notification as a model. The delegate
// comes last and is asked to remove the sheet once everything is stored.
void KQFilterStadiumView::saveButtonPressed() {
    Json filter = filterDictionary();
    KQUtility::setFilterDic(filter);
    NotificationCenter::defaultCenter().post("REMOVEFILTERVIEW", this,
                                             std::any(KQVenueFilterModel::initWithDictionary(filter)));
    auto& defaults = UserDefaults::standard();
    defaults.setInteger("user_selectedCityId_key", cityId_);
    defaults.setBool("Has_user_selectedCity_key", true);
    defaults.synchronize();
    if (auto listener = delegate.lock()) listener->removeFilterView();
}

// Closes the sheet without saving: the shared filter is not written, and the notification carries
// no model, unlike the one from saveButtonPressed().
void KQFilterStadiumView::touchesBegan(const TouchSet&, const Event*) {
    if (auto listener = delegate.lock()) listener->removeFilterView();
    NotificationCenter::defaultCenter().post("REMOVEFILTERVIEW", this);
}
