/*
 * Builds and runs one team form in three modes: creating, editing and viewing a team. The factory
 * stores the mode, viewDidLoad copies the profile into the form's fields, and the rows are then
 * built from those fields, so this order matters. A row tap opens a sheet, an input screen or an
 * area picker, whose answer updates a field and its label. Submitting turns the same fields into a
 * request, and isRequest_ blocks row taps while it runs. Success closes the form through
 * leftButtonClicked, which also reports a newly created team's id.
 */
#include "team_management/KQCreatTeamViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamLogoModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQProvinceModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Base64.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/kits/ImagePicker.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
const Color kBackground(238 / 255.0, 238 / 255.0, 238 / 255.0, 1);
const Color kRowColor(235 / 255.0, 235 / 255.0, 235 / 255.0, 1);
const Color kTitleGrey(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
const Color kDarkGrey(85 / 255.0, 85 / 255.0, 85 / 255.0, 1);
const Color kLightGrey(187 / 255.0, 187 / 255.0, 187 / 255.0, 1);
const Color kRed(255 / 255.0, 60 / 255.0, 60 / 255.0, 1);
const char* kNameHint = "请输入不超过20字";
const char* kShortNameHint = "请输入不超过6字";

// The begin and end calls of the page statistics both take their name from here, so the two always
// agree for one form. A type that is neither create nor edit counts as view.
const char* pageName(int type) {
    return type == KQCreatTeamViewController::CreateMode ? "team_add"
           : type == KQCreatTeamViewController::EditMode ? "team_edit"
                                                         : "team_view";
}

// Only http and https addresses are loaded as logos.
bool loadableUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// "队a" has four bytes, two of them continuation bytes, and counts as 2.
size_t characterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts at the start of a character so that no UTF-8 sequence is split. For "队名a" and a count of 2
// the loop stops at byte 6, where "a" begins, and returns "队名". A text with fewer characters comes
// back whole.
std::string firstCharacters(const std::string& text, size_t count) {
    size_t n = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (n == count) break;
            ++n;
        }
    }
    return text.substr(0, i);
}

}  // namespace

std::shared_ptr<KQCreatTeamViewController> KQCreatTeamViewController::initWithOperateType(
    int type, const KQTeamProfileModel& teamInfoDic, Handler handler) {
    auto form = std::make_shared<KQCreatTeamViewController>();
    form->type_ = type;
    // A new team must not inherit values, so a profile passed in create mode is replaced by an
    // empty one.
    form->teamInfoDic_ = type != CreateMode ? teamInfoDic : KQTeamProfileModel();
    form->createTeamHandler_ = std::move(handler);
    return form;
}

KQCreatTeamViewController::~KQCreatTeamViewController() {
    // The form can be closed before a position arrives, so a service still running is stopped with
    // it.
    if (locService_) locService_->stopUserLocationService();
}

// Callbacks capture this weak pointer. The form owns its buttons and helper, so a strong capture
// would make a cycle and the form would never be freed. It needs a shared_ptr owner, so it cannot
// be used in the constructor.
std::weak_ptr<KQCreatTeamViewController> KQCreatTeamViewController::weakSelf() {
    return std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this());
}

void KQCreatTeamViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kBackground);
    createNavigationBar();
    isRequest_ = false;
    createdTeamId_.clear();
    if (type_ != CreateMode) {
        teamNameString = teamInfoDic_.sentName();
        // The short name and the logo are copied just when the profile has them. Otherwise they
        // stay unset, which teamParameters treats differently from an empty value.
        if (teamInfoDic_.namesBrief()) shortNameString = teamInfoDic_.teamNameBrief();
        teamBrief_ = teamInfoDic_.teamBrief();
        if (teamInfoDic_.namesLogo()) logoUrl_ = teamInfoDic_.logoUrl();
        teamId_ = teamInfoDic_.teamId();
        auto area = std::make_shared<KQLocationModel>();
        area->setProvinceName(teamInfoDic_.proName());
        area->setProvinceId(teamInfoDic_.proId());
        area->setCityName(teamInfoDic_.cityName());
        // The city id arrives as text but the model keeps a number. Text without leading digits
        // becomes 0.
        area->setCityId(std::strtoll(teamInfoDic_.cityId().c_str(), nullptr, 10));
        area->setCountyName(teamInfoDic_.countyName());
        area->setCountyId(teamInfoDic_.countyId());
        locationModel = area;
        // The team's present logo is known by its address, so it is handled like a built-in one.
        // Saving without a new photo then sends the address back and no image data.
        isUseDefaultTeamIcon_ = true;
    }
    // View mode skips both branches: its rows cannot be tapped, so it needs neither the logo list
    // nor the provinces.
    if (type_ == EditMode) {
        getTeamDefaultLogoList();
        prosArray_ = KQUtility::storedProvinces();
        if (prosArray_.empty()) KQUtility::requestAllProCityCountys();
    } else if (type_ == CreateMode) {
        getTeamDefaultLogoList();
        if (canLocation()) startLocation();
        else defaultCityAndCounty();
        prosArray_ = KQUtility::storedProvinces();
        if (prosArray_.empty()) KQUtility::requestAllProCityCountys();
    }
    // The scroll view and bgView_ must exist first, because the next call adds every row to
    // bgView_.
    createScrollView();
    createSubViewsForScrollView();
}

void KQCreatTeamViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // The observers live only while the form is visible; viewWillDisappear drops them. Each
    // appearance registers them again, for example after returning from the input screen.
    registerForKeyboardNotifications();
    KQUtility::pageStatisticsBeginLogPageView(pageName(type_));
}

void KQCreatTeamViewController::registerForKeyboardNotifications() {
    auto weak = weakSelf();
    keyboardShow_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        KeyboardWillShowNotification, nullptr, [weak](const Notification& notice) {
            auto self = weak.lock();
            if (!self || !self->mainScrollView_ || !self->bgView_) return;
            // Only the brief field's keyboard moves the form: the one-line
            // input pushed over it raises its own as it loads.
            if (!self->briefTextView_ || !self->briefTextView_->isFirstResponder()) return;
            // The pointer form of any_cast gives null when the notice carries something else. The
            // keyboard's current frame and a duration of 0.25 seconds are used then.
            const auto* info = std::any_cast<KeyboardInfo>(&notice.object);
            const Rect end = info ? info->frameEnd : Keyboard::frame();
            const double k = end.origin.y;
            const double H = Device::screenSize().height;
            const double content = self->bgView_->frame().size.height;
            // k is the keyboard's top edge and 64 the height of the title bar, so k - 64 is the
            // height still visible. A form that fits into it is not moved.
            if (k - 64 >= content) return;
            View::animate(info ? info->duration : 0.25, [weak, k, H, content] {
                auto me = weak.lock();
                if (!me) return;
                // Brings the form's lower end to the keyboard's top edge. With a screen height of
                // 667, a keyboard top of 409 and a form of 562.5, the inset is 258 and the offset
                // 562.5 - 345 = 217.5. That is exactly the furthest a 603 high scroll view can go
                // with this inset, so the form does not spring back.
                me->mainScrollView_->setContentInset(EdgeInsets(0, 0, H - k, 0));
                me->mainScrollView_->setScrollIndicatorInsets(EdgeInsets(0, 0, H - k, 0));
                me->mainScrollView_->setContentOffset(Point(0, content - (k - 64)));
            });
        }));
    keyboardHide_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        KeyboardWillHideNotification, nullptr, [weak](const Notification& notice) {
            auto self = weak.lock();
            // Nothing to undo when the form did not move for the keyboard.
            if (!self || !self->mainScrollView_ || self->mainScrollView_->contentInset().bottom == 0) return;
            const auto* info = std::any_cast<KeyboardInfo>(&notice.object);
            View::animate(info ? info->duration : 0.25, [weak] {
                auto me = weak.lock();
                if (!me) return;
                // Returns to the top of the form and does not restore an earlier scroll position.
                // The zero inset also marks the form as unmoved for the test above.
                me->mainScrollView_->setContentInset(EdgeInsets(0, 0, 0, 0));
                me->mainScrollView_->setScrollIndicatorInsets(EdgeInsets(0, 0, 0, 0));
                me->mainScrollView_->setContentOffset(Point(0, 0));
            });
        }));
}

void KQCreatTeamViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // From here on, the keyboard of a screen pushed over the form cannot move it.
    keyboardShow_.reset();
    keyboardHide_.reset();
    KQUtility::pageStatisticsEndLogPageView(pageName(type_));
}

// ------------------------------------------------------------------ building

void KQCreatTeamViewController::createNavigationBar() {
    const double W = Device::screenSize().width;
    auto bar = std::make_shared<platform::View>(Rect(0, 0, W, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    auto title = std::make_shared<Label>(Rect(0, 20, W, 44));
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setText(type_ == CreateMode ? "创建球队" : "球队资料");
    bar->addSubview(title);
    auto weak = weakSelf();
    auto back = std::make_shared<Button>(Rect(0, 20, 44, 44));
    back->setImage(Image::named("icon_back.png"));
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonClicked();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    // Create mode has no right button, since it submits with the large button below the rows.
    // rightButton_ stays null there.
    if (type_ != CreateMode) {
        rightButton_ = std::make_shared<Button>(Rect(W - 75, 20, 60, 44));
        rightButton_->setTitle(type_ == EditMode ? "保存" : "退出球队");
        rightButton_->setTitleColor(kTitleGrey);
        rightButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        // "保存" is half as wide as "退出球队". At 15 points its two characters need about 30 of the
        // button's 60 points, so a left inset of 30 moves them to the right edge, where the longer
        // title also ends.
        if (type_ == EditMode) rightButton_->setTitleEdgeInsets(EdgeInsets(0, 30, 0, 0));
        rightButton_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto self = weak.lock()) self->rightButtonClicked();
            },
            ControlEventTouchUpInside);
        bar->addSubview(rightButton_);
    }
    view()->addSubview(bar);
}

void KQCreatTeamViewController::createScrollView() {
    const auto screen = Device::screenSize();
    mainScrollView_ = std::make_shared<ScrollView>(Rect(0, 64, screen.width, screen.height - 64));
    mainScrollView_->showsVerticalScrollIndicator = false;
    mainScrollView_->showsHorizontalScrollIndicator = false;
    view()->addSubview(mainScrollView_);
    // This height is provisional; createSubViewsForScrollView sets the real one after stacking the
    // rows.
    bgView_ = std::make_shared<platform::View>(Rect(0, 0, screen.width, screen.height - 64));
    bgView_->setBackgroundColor(kBackground);
    bgView_->setClipsToBounds(true);
    auto weak = weakSelf();
    // A tap on free space in the form ends editing of the brief.
    auto tap = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapBgView();
    });
    bgView_->addGestureRecognizer(tap);
    mainScrollView_->addSubview(bgView_);
}

// Builds one row and leaves adding it to the caller. A row reacts to taps and shows an arrow only
// with a tag other than 0 and outside view mode. A null valueLabel gives a row without a value
// text; otherwise the new label is handed back through it.
std::shared_ptr<platform::View> KQCreatTeamViewController::makeRow(double y, double height, const std::string& title,
                                                                   bool fullLine, int tag,
                                                                   std::shared_ptr<Label>* valueLabel) {
    const double W = Device::screenSize().width;
    auto row = std::make_shared<platform::View>(Rect(0, y, W, height));
    row->setBackgroundColor(kRowColor);
    row->setClipsToBounds(true);
    // A row of height 0 stands for a missing value. It is still built, so its label exists and the
    // caller needs no special case.
    row->setHidden(height <= 0);
    const bool editable = type_ != ViewMode;
    if (editable && tag) {
        // The button fills the row and is added first, so everything else lies on top of it. The
        // labels and the arrow therefore have interaction switched off, which lets taps reach the
        // button.
        auto button = std::make_shared<Button>(Rect(0, 0, W, height));
        button->setBackgroundImage(KQUtility::createImageWithColor(Color(240 / 255.0, 240 / 255.0, 240 / 255.0, 1)),
                                   ControlStateHighlighted);
        button->setTag(tag);
        auto weak = weakSelf();
        button->addTarget(
            this,
            [weak, tag](Control*, unsigned) {
                if (auto self = weak.lock()) self->buttonClicked(tag);
            },
            ControlEventTouchUpInside);
        row->addSubview(button);
    }
    // The divider across the full width opens a group of rows; the one starting at 15 separates
    // rows within a group.
    row->addSubview(KQUtility::getLineWithFrame(fullLine ? Rect(0, 0, W, 0.5) : Rect(15, 0, W - 15, 0.5)));
    auto titleLabel = std::make_shared<Label>(Rect(15, 0, 85, height));
    titleLabel->setText(title);
    titleLabel->setTextColor(kTitleGrey);
    titleLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    titleLabel->setUserInteractionEnabled(false);
    row->addSubview(titleLabel);
    if (valueLabel) {
        // The value runs from 100 to 38 points before the right edge. The arrow takes the space
        // from W - 28 to W - 15, so a long value cannot run under it.
        auto value = std::make_shared<Label>(Rect(100, 0, W - 38 - 100, height));
        value->setTextColor(kDarkGrey);
        value->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        value->setUserInteractionEnabled(false);
        row->addSubview(value);
        *valueLabel = value;
    }
    if (editable && tag) {
        // Centred vertically: a row of 50 puts the 13 point arrow at 18.5.
        auto arrow = std::make_shared<ImageView>(Rect(W - 28, (height - 13) / 2, 13, 13));
        arrow->setImage(Image::named("icon_arrow.png"));
        arrow->setUserInteractionEnabled(false);
        row->addSubview(arrow);
    }
    return row;
}

// Stacks the rows from top to bottom, with y holding the top of the next one. Each step must
// advance y by exactly the height it used, or the later rows would overlap or leave gaps.
void KQCreatTeamViewController::createSubViewsForScrollView() {
    const double W = Device::screenSize().width;
    const bool editable = type_ != ViewMode;
    // 1. Logo band.
    auto band = std::make_shared<platform::View>(Rect(0, 0, W, 90));
    band->setBackgroundColor(kBackground);
    // The row of 70 sits inside the band of 90, leaving 10 points of background above and below
    // it.
    auto logoRow = makeRow(10, 70, "队徽", true, LogoRow, nullptr);
    logoRow->addSubview(KQUtility::getLineWithFrame(Rect(0, 69.5, W, 0.5)));
    // With an arrow the logo ends at W - 38, in line with the values of the other rows. In view
    // mode there is no arrow, so it moves right and ends at W - 16.
    teamIconImageView_ = std::make_shared<ImageView>(Rect(editable ? W - 78 : W - 56, 15, 40, 40));
    // Half of the 40 point side, which makes the masked picture a circle.
    teamIconImageView_->layer()->setCornerRadius(20);
    teamIconImageView_->layer()->setMasksToBounds(true);
    teamIconImageView_->layer()->setBorderWidth(0.5);
    teamIconImageView_->layer()->setBorderColor(Color(0, 0, 0, 0.1));
    teamIconImageView_->setUserInteractionEnabled(false);
    logoRow->addSubview(teamIconImageView_);
    band->addSubview(logoRow);
    bgView_->addSubview(band);
    // Must follow the creation of the image view, as showLogo returns without one. In create mode
    // a default picture appears until the logo list has arrived.
    showLogo();
    double y = 90;
    // 2. Name.
    bgView_->addSubview(makeRow(y, 50, "队名", true, NameRow, &teamNameLabel_));
    setNameText();
    y += 50;
    // 3. Short name (no row in view mode when there is none).
    const bool shortEmpty = !shortNameString || shortNameString->empty();
    // Edit and create mode keep the row even without a short name, because tapping it is the way
    // to enter one.
    const double shortHeight = type_ == ViewMode && shortEmpty ? 0 : 50;
    bgView_->addSubview(makeRow(y, shortHeight, "球队简称", false, ShortNameRow, &shortNameLabel_));
    setShortNameText();
    y += shortHeight;
    // 4. Area.
    bgView_->addSubview(makeRow(y, 50, "所属区域", false, AreaRow, &areaLabel_));
    // The initial text follows the name rule, so a county shows up only when province and city
    // have the same name. In create mode, before any area is known, this is the locating text.
    areaLabel_->setText(areaText(true));
    y += 50;
    // 5. Sport type.
    std::shared_ptr<Label> sportLabel;
    // Tag 0 makes this row plain in every mode: the sport comes from the app's current setting and
    // cannot be changed here.
    bgView_->addSubview(makeRow(y, 50, "球队类型", false, 0, &sportLabel));
    const std::string sport = KQUtility::getCurrentSportType();
    sportLabel->setText(sport == "basketball" ? "篮球" : sport == "football" ? "足球" : "未知");
    y += 50;
    // 6. Brief.
    y += editable ? createrGetTeamBriefViewWithY(y) : playerGetTeamBriefViewWithY(y);
    bgView_->addSubview(KQUtility::getLineWithFrame(Rect(0, y, W, 0.5)));
    y += 0.5;
    // 7. Button band.
    const double bandHeight = type_ == CreateMode ? 105 : 0;
    auto buttonBand = std::make_shared<platform::View>(Rect(0, y, W, bandHeight));
    buttonBand->setBackgroundColor(kBackground);
    buttonBand->setClipsToBounds(true);
    if (type_ == CreateMode) {
        createButton_ = std::make_shared<Button>(Rect(15, 30, W - 30, 45));
        createButton_->setTitle("立即创建");
        createButton_->setTitleColor(Color::white());
        createButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
        createButton_->setBackgroundColor(Color(110 / 255.0, 174 / 255.0, 45 / 255.0, 1));
        createButton_->layer()->setCornerRadius(4);
        auto weak = weakSelf();
        createButton_->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto self = weak.lock()) self->submitTeamContent();
            },
            ControlEventTouchUpInside);
        buttonBand->addSubview(createButton_);
    }
    bgView_->addSubview(buttonBand);
    y += bandHeight;
    // The frame and the scrollable size must both get the final height, since the keyboard handler
    // measures the form by this frame. Create mode gives 90 + 4 × 50 + 167 + 0.5 + 105 = 562.5.
    bgView_->setFrame(Rect(0, 0, W, y));
    mainScrollView_->setContentSize(Size(W, y));
}

// Builds the brief as an editable box with a counter, adds it to the form and returns the height
// used. The returned 167 must equal the height of the frame below.
double KQCreatTeamViewController::createrGetTeamBriefViewWithY(double y) {
    const double W = Device::screenSize().width;
    teamBriefCellView_ = std::make_shared<platform::View>(Rect(0, y, W, 167));
    teamBriefCellView_->setBackgroundColor(kRowColor);
    teamBriefCellView_->addSubview(KQUtility::getLineWithFrame(Rect(15, 0, W - 15, 0.5)));
    auto title = std::make_shared<Label>(Rect(15, 17, 85, 21));
    title->setText("球队简介");
    title->setTextColor(kTitleGrey);
    title->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    teamBriefCellView_->addSubview(title);
    auto box = std::make_shared<platform::View>(Rect(15, 49.5, W - 30, 80));
    box->setBackgroundColor(Color(239 / 255.0, 239 / 255.0, 239 / 255.0, 1));
    box->layer()->setBorderWidth(0.5);
    box->layer()->setBorderColor(Color(211 / 255.0, 211 / 255.0, 211 / 255.0, 1));
    box->layer()->setCornerRadius(4);
    teamBriefCellView_->addSubview(box);
    briefTextView_ = RyPlaceHolderTextView::initWithFrame(Rect(4, 3, W - 30 - 8, 80 - 3));
    briefTextView_->setBackgroundColor(Color::clear());
    briefTextView_->setTextColor(kDarkGrey);
    briefTextView_->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    briefTextView_->returnKeyType = ReturnKeyType::Done;  // its return key ends editing
    if (!teamBrief_.empty()) briefTextView_->setText(teamBrief_);
    // Connects the box to textViewDidChange and shouldChangeTextInRange. It is set after the
    // initial text.
    briefTextView_->setDelegate(std::static_pointer_cast<TextViewDelegate>(
        std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this())));
    box->addSubview(briefTextView_);
    placeholderLabel_ = std::make_shared<Label>(Rect(10, 10, 200, 20));
    placeholderLabel_->setText("请填写球队简介");
    placeholderLabel_->setTextColor(kLightGrey);
    placeholderLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    placeholderLabel_->setUserInteractionEnabled(false);
    // In edit mode the box may already hold a brief, so the hint starts hidden then.
    placeholderLabel_->setHidden(!briefTextView_->text().empty());
    briefTextView_->addSubview(placeholderLabel_);
    // The box shows and hides this hint as its text comes and goes.
    briefTextView_->setPlaceholderLabel(placeholderLabel_);
    textNumLabel_ = std::make_shared<Label>(Rect(15, 49.5 + 80 + 7.5, W - 30, 16));
    textNumLabel_->setTextColor(kTitleGrey);
    textNumLabel_->setTextAlignment(TextAlignment::Right);
    textNumLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    teamBriefCellView_->addSubview(textNumLabel_);
    // Needs both the box and the counter label, so it comes after both are made; without either it
    // would return and leave the counter blank.
    updateCounter();
    bgView_->addSubview(teamBriefCellView_);
    return 167;
}

// Builds the brief as plain text for viewers, adds it to the form and returns its height. Without
// a brief nothing is added and 0 comes back, so the closing line follows directly after the sport
// row.
double KQCreatTeamViewController::playerGetTeamBriefViewWithY(double y) {
    const double W = Device::screenSize().width;
    if (teamBrief_.empty()) return 0;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 15);
    // Measured with the same font and width as the label below. If they differed, the text could
    // be cut off or leave a gap.
    const double h = KQUtility::getStringSizeWithTextFont(font, W - 30, teamBrief_).height;
    // 53.8 above the text and 15 below it make the 68.8 added to its height. A text 42 high gives
    // a cell of 110.8.
    teamBriefCellView_ = std::make_shared<platform::View>(Rect(0, y, W, h + 68.8));
    teamBriefCellView_->setBackgroundColor(kRowColor);
    auto gap = std::make_shared<platform::View>(Rect(0, 0, W, 10.3));
    gap->setBackgroundColor(kBackground);
    gap->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, W, 0.5)));
    gap->addSubview(KQUtility::getLineWithFrame(Rect(0, 9.8, W, 0.5)));
    teamBriefCellView_->addSubview(gap);
    auto title = std::make_shared<Label>(Rect(15, 25.3, 85, 21));
    title->setText("球队简介");
    title->setTextColor(kTitleGrey);
    title->setFont(font);
    teamBriefCellView_->addSubview(title);
    auto brief = std::make_shared<Label>(Rect(15, 53.8, W - 30, h));
    brief->setText(teamBrief_);
    brief->setTextColor(kDarkGrey);
    brief->setFont(font);
    brief->setNumberOfLines(0);
    teamBriefCellView_->addSubview(brief);
    bgView_->addSubview(teamBriefCellView_);
    return h + 68.8;
}

// Chooses in a fixed order: the picked photo, then an address that can be loaded, then the default
// picture. The flag is tested together with the bytes, so an empty photo falls through to the
// other two.
void KQCreatTeamViewController::showLogo() {
    if (!teamIconImageView_) return;
    if (!isUseDefaultTeamIcon_ && !teamLogoData_.empty()) {
        teamIconImageView_->setImage(Image::withData(teamLogoData_));
        return;
    }
    if (logoUrl_ && loadableUrl(*logoUrl_))
        KQUtility::setImageForImageView(teamIconImageView_, *logoUrl_, "default_80.png", "default_80.png");
    else teamIconImageView_->setImage(Image::named("default_80.png"));
}

void KQCreatTeamViewController::setNameText() {
    if (!teamNameLabel_) return;
    if (teamNameString.empty()) {
        teamNameLabel_->setText(kNameHint);
        teamNameLabel_->setTextColor(kLightGrey);
    } else {
        teamNameLabel_->setText(teamNameString);
        // The colour is set on every call because a refused submit turns the hint red. Entering a
        // name brings back the normal colour.
        teamNameLabel_->setTextColor(kDarkGrey);
    }
}

void KQCreatTeamViewController::setShortNameText() {
    if (!shortNameLabel_) return;
    // Unset and empty look the same on screen, although teamParameters sends them differently.
    if (!shortNameString || shortNameString->empty()) {
        shortNameLabel_->setText(kShortNameHint);
        shortNameLabel_->setTextColor(kLightGrey);
    } else {
        shortNameLabel_->setText(*shortNameString);
        shortNameLabel_->setTextColor(kDarkGrey);
    }
}

void KQCreatTeamViewController::updateCounter() {
    if (!textNumLabel_ || !briefTextView_) return;
    // The difference is signed, so a brief that is already over the limit gives a negative number,
    // which is shown as 0. Characters are counted, so a Chinese one uses up one place and not
    // three.
    const long left = kBriefLimit - static_cast<long>(characterCount(briefTextView_->text()));
    textNumLabel_->setText("还可输入" + std::to_string(std::max(0L, left)) + "字");
}

// ------------------------------------------------------------------- input

void KQCreatTeamViewController::touchesBegan(const TouchSet& touches, const Event* event) {
    if (briefTextView_) briefTextView_->resignFirstResponder();
    KQRootViewController::touchesBegan(touches, event);
}

// All tappable rows arrive here with their tag. Nothing opens while a request runs, as its
// parameters have already been read and a later change would not be sent.
void KQCreatTeamViewController::buttonClicked(int tag) {
    if (isRequest_) return;
    if (briefTextView_) briefTextView_->resignFirstResponder();
    auto weak = weakSelf();
    switch (tag) {
        case LogoRow: {
            // The member keeps the sheet alive while it is open. The answer comes to
            // actionSheetClickedButtonAtIndex, which compares these titles.
            logoSheet_ = std::make_shared<ActionSheet>(
                "",
                std::static_pointer_cast<ActionSheetDelegate>(
                    std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this())),
                "取消", "", std::vector<std::string>{"内置队徽", "拍照", "从手机相册选择"});
            logoSheet_->showInView(view());
            break;
        }
        case NameRow:
        case ShortNameRow: {
            // One input screen serves both names, with 1 for the name and 2 for the short name.
            // The answer brings its type back, and one that does not match the opened row is
            // ignored.
            const int inputType = tag == NameRow ? 1 : 2;
            const std::string current = tag == NameRow ? teamNameString : shortNameString.value_or("");
            auto saved = [weak, inputType](int savedType, const std::string& text) {
                auto self = weak.lock();
                if (!self || savedType != inputType) return;
                if (inputType == 1) {
                    self->teamNameString = text;
                    self->setNameText();
                } else {
                    // Assigning makes the optional hold a value even when the text is empty, so a
                    // short name that was cleared is still sent.
                    self->shortNameString = text;
                    self->setShortNameText();
                }
            };
            // The maker is a replaceable function. When none is set, a substitute screen is pushed
            // so that the tap still leads somewhere.
            auto& maker = KQShellScreens::aliasInput();
            auto input = maker ? maker(current, inputType, saved) : KQShellScreens::missingScreen();
            if (auto* stack = navigationController()) stack->pushViewController(input, true);
            break;
        }
        case AreaRow: {
            const auto screen = Device::screenSize();
            // The picker covers the whole screen, title bar included, and starts from the current
            // provinces and area. Its choice comes back through didSelectLocation.
            locationPicker_ = KQLocationPickerView::initWithFrame(Rect(0, 0, screen.width, screen.height), prosArray_,
                                                                  locationModel);
            locationPicker_->delegate = std::static_pointer_cast<locationPickerViewDelegate>(
                std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this()));
            view()->addSubview(locationPicker_);
            break;
        }
        default: break;
    }
}

void KQCreatTeamViewController::textViewDidChange(TextView* tv) {
    // Other text views may share this delegate; only the brief box is handled.
    if (!briefTextView_ || tv != briefTextView_.get()) return;
    // Done before the composition test, because text still being composed is already visible and
    // would overlap the hint.
    if (placeholderLabel_) placeholderLabel_->setHidden(!briefTextView_->text().empty());
    // A Chinese composition runs on until it is committed.
    if (tv->textInputModePrimaryLanguage() == "zh-Hans" && tv->hasMarkedText()) return;
    // The limit is applied after the change, which also covers pasted text. Shortening during a
    // composition would break off the input, so it waits until the text is committed.
    if (characterCount(briefTextView_->text()) > static_cast<size_t>(kBriefLimit))
        briefTextView_->setText(firstCharacters(briefTextView_->text(), kBriefLimit));
    updateCounter();
}

bool KQCreatTeamViewController::shouldChangeTextInRange(TextView* tv, size_t, size_t, const std::string& text) {
    // The return key arrives as a lone line break and is used to close the keyboard. Pasted text
    // that has line breaks among other characters is not equal to it and passes.
    if (text == "\n") {
        tv->resignFirstResponder();
        return false;
    }
    return true;
}

// Checks what a new team needs before sending: a logo first, then a name. A missing logo shows a
// message, while a missing name colours its hint red.
void KQCreatTeamViewController::submitTeamContent() {
    if (briefTextView_) briefTextView_->resignFirstResponder();
    // Neither source is filled until the logo list has arrived or the user has picked an image, so
    // a very early tap can end here.
    if (!logoUrl_ && teamLogoData_.empty()) {
        ToastInfo::showInfo(view(), "请设置球队Logo", true, 1);
        return;
    }
    if (teamNameString.empty()) {
        if (teamNameLabel_) teamNameLabel_->setTextColor(kRed);
        return;
    }
    addTeamRequest();
}

void KQCreatTeamViewController::rightButtonClicked() {
    if (type_ == EditMode) {
        if (briefTextView_) briefTextView_->resignFirstResponder();
        // Saving checks only the name. A team without a logo may be saved, and the request then
        // has no logo field.
        if (teamNameString.empty()) {
            if (teamNameLabel_) teamNameLabel_->setTextColor(kRed);
            return;
        }
        updateTeamInfoRequest();
        return;
    }
    if (type_ == ViewMode) creatAlert();
}

void KQCreatTeamViewController::creatAlert() {
    // Built once and shown again on later taps. The name in the text cannot go stale, because view
    // mode offers no way to change it.
    if (!alertView_) {
        alertView_ = AlertView::make("", "确定要退出“" + teamNameString + "”吗?",
                                     std::static_pointer_cast<AlertViewDelegate>(
                                         std::static_pointer_cast<KQCreatTeamViewController>(shared_from_this())),
                                     "取消", {"确定"});
    }
    alertView_->show();
}

void KQCreatTeamViewController::tapBgView() {
    if (briefTextView_) briefTextView_->resignFirstResponder();
}

void KQCreatTeamViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {
    // Index 0 is the cancel button and 1 the confirming one. The pointer test ignores answers from
    // other alerts.
    if (alert == alertView_.get() && buttonIndex == 1) quitTeam();
}

// Serves both the back button and the delayed closing. The handler runs before the pop, while the
// form is still on the stack. The id is empty unless a team was created, so leaving early, saving
// and quitting do not call it.
void KQCreatTeamViewController::leftButtonClicked() {
    if (createTeamHandler_ && !createdTeamId_.empty()) createTeamHandler_(createdTeamId_);
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Both controls are optional: edit mode has no create button, and view mode has neither. The calls
// must be paired with ableAllTouchControl on each way a request can end, or the form stays locked.
void KQCreatTeamViewController::unableAllTouchControl() {
    if (briefTextView_) briefTextView_->editable = false;
    if (createButton_) createButton_->setEnabled(false);
}

void KQCreatTeamViewController::ableAllTouchControl() {
    if (briefTextView_) briefTextView_->editable = true;
    if (createButton_) createButton_->setEnabled(true);
}

void KQCreatTeamViewController::closeAfterDelay() {
    auto weak = weakSelf();
    // The wait leaves the success message on screen before the form goes. If the form is gone by
    // then, the weak pointer is empty and nothing is popped.
    dispatchMainAfter(1.5, [weak] {
        if (auto self = weak.lock()) self->leftButtonClicked();
    });
}

void KQCreatTeamViewController::showAlert(const std::string& title, const std::string& message) {
    // Passes no delegate, so closing this alert never reaches alertViewClickedButtonAtIndex.
    AlertView::make(title, message, {}, "Drat!")->show();
}
