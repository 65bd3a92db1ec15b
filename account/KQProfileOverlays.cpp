/*
 * Builds and runs three sliding panels over one shared base. A factory first puts the overlay
 * under a shared pointer and only then builds its panel, because the building step uses
 * shared_from_this. That step stores the panel in panel_, wires the controls and ends in open().
 * The factory leaves the delegate unset, so it is looked up when a control fires, and one that has
 * gone is skipped. The closing flag keeps a second tap during the slide from handing over another
 * choice.
 */
#include "account/KQProfileOverlays.h"

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "shell/KQShellUI.h"

using platform::Color;
using platform::Rect;

namespace {

constexpr double kSlideSeconds = 0.5;
const Color kBlue = Color::rgb(0, 123, 255);

double overlayScreenWidth() { return platform::Device::screenSize().width; }
double overlayScreenHeight() { return platform::Device::screenSize().height; }

// Places the button at the panel's top right: 5 points down, over the last fifth of the width, so
// from 300 to 375 on a screen 375 wide.
std::shared_ptr<platform::Button> doneButton(const std::string& title, double height) {
    double W = overlayScreenWidth();
    auto button = platform::Button::withType(platform::ButtonType::Custom);
    button->setFrame(Rect(0.8 * W, 5, 0.2 * W, height));
    button->setTitle(title, platform::ControlStateNormal);
    button->setTitleColor(kBlue, platform::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(16));
    return button;
}

// A day "yyyy-MM-dd" as the wheel's moment: noon of that day on the
// device's clock, so no time zone moves it to another day.
std::optional<double> dayMoment(const std::string& day) {
    auto moment = KQUtility::convertDateFromString(day + " 12:00:00", "yyyy-MM-dd HH:mm:ss");
    if (!moment) return std::nullopt;
    return static_cast<double>(*moment);
}

}  // namespace

// ------------------------------------------------------------------ common

void KQChoiceOverlay::open(const Rect& shown) {
    // The dimming fades in from this clear colour. panel_ must already be set, since the animation
    // block moves it without a test.
    setBackgroundColor(Color::clear());
    auto self = std::static_pointer_cast<KQChoiceOverlay>(shared_from_this());
    std::weak_ptr<KQChoiceOverlay> weak = self;
    platform::View::animate(kSlideSeconds, [weak, shown] {
        auto overlay = weak.lock();
        if (!overlay) return;
        overlay->panel_->setFrame(shown);
        overlay->setBackgroundColor(Color::black().withAlpha(0.4));
    });
}

void KQChoiceOverlay::close() {
    // The flag is never lowered again, so further touches during the half second start no second
    // animation.
    if (closing_) return;
    closing_ = true;
    auto self = std::static_pointer_cast<KQChoiceOverlay>(shared_from_this());
    Rect hidden = panel_->frame();
    // Only y changes: on a screen 800 high the panel goes to 1320, well past the bottom edge.
    hidden = Rect(hidden.x(), 1.65 * overlayScreenHeight(), hidden.width(), hidden.height());
    // Unlike open(), these blocks hold the overlay itself, so it stays alive until the completion
    // has taken it out of its superview.
    platform::View::animate(
        kSlideSeconds,
        [self, hidden] {
            self->panel_->setFrame(hidden);
            self->setAlpha(0);
        },
        [self](bool) { self->removeFromSuperview(); });
}

void KQChoiceOverlay::touchesBegan(const platform::TouchSet&, const platform::Event*) { close(); }

// ------------------------------------------------------------------- photo

std::shared_ptr<KQPhotoSelectView> KQPhotoSelectView::initWithFrame(const Rect& frame) {
    auto overlay = std::make_shared<KQPhotoSelectView>(frame);
    overlay->createButtonView();
    return overlay;
}

void KQPhotoSelectView::createButtonView() {
    double W = overlayScreenWidth(), H = overlayScreenHeight();
    bgView_ = std::make_shared<platform::View>(Rect(0, H, W, 150));
    bgView_->setBackgroundColor(Color::white());
    addSubview(bgView_);
    panel_ = bgView_;

    const char* titles[3] = {"拍照", "从手机相册选择", "取消"};
    // Held weakly because the overlay owns the buttons through bgView_; a strong pointer in their
    // handlers would close an ownership cycle.
    std::weak_ptr<KQPhotoSelectView> weak = std::static_pointer_cast<KQPhotoSelectView>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        auto button = platform::Button::withType(platform::ButtonType::Custom);
        // The three rows start at 0, 50 and 100 and so fill the panel's 150 points.
        button->setFrame(Rect(0, 50 * i, W, 50));
        button->setBackgroundColor(Color::white());
        button->setTitle(titles[i], platform::ControlStateNormal);
        button->setTitleColor(Color::rgb(0, 140, 255), platform::ControlStateNormal);
        button->titleLabel()->setFont(platform::Font::systemFont(18));
        auto line = std::make_shared<platform::View>(Rect(0, 49.5, W, 0.5));
        line->setBackgroundColor(Color::rgb(240, 240, 240));
        // Lets a tap on the separator reach the button under it.
        line->setUserInteractionEnabled(false);
        button->addSubview(line);
        kqshell::onEvent(*button, platform::ControlEventTouchUpInside, [weak, i] {
            if (auto self = weak.lock()) self->buttonClick(i);
        });
        bgView_->addSubview(button);
    }
    open(Rect(0, H - 150, W, 0.4 * H));
}

// Index 2 matches neither test and only closes. For the other two the delegate is called before
// the slide down begins.
void KQPhotoSelectView::buttonClick(int index) {
    if (isClosing()) return;
    if (auto listener = delegate.lock()) {
        if (index == 0) listener->takePhoto();
        if (index == 1) listener->chooseFromAlbum();
    }
    close();
}

// --------------------------------------------------------------------- sex

std::shared_ptr<KQSexSelectView> KQSexSelectView::initWithFrame(const Rect& frame, const std::string& initialSex) {
    auto overlay = std::make_shared<KQSexSelectView>(frame);
    overlay->createSexView();
    bool female = initialSex == "女";
    // Set together with the wheel's row, so confirming without turning the wheel hands over the
    // sex shown. The wheel exists only once createSexView() has run.
    overlay->sexStr_ = female ? "2" : "1";
    overlay->pickerView_->selectRow(female ? 1 : 0, 0, false);
    return overlay;
}

void KQSexSelectView::createSexView() {
    double W = overlayScreenWidth(), H = overlayScreenHeight();
    view_ = std::make_shared<platform::View>(Rect(0, 1.65 * H, W, 0.35 * H));
    view_->setBackgroundColor(Color::white());
    addSubview(view_);
    panel_ = view_;

    auto done = doneButton("确定", 44);
    std::weak_ptr<KQSexSelectView> weak = std::static_pointer_cast<KQSexSelectView>(shared_from_this());
    kqshell::onEvent(*done, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->chooseSex();
    });
    view_->addSubview(done);

    // The wheel takes what the top 44 points leave: on a screen 800 high the panel is 280 and the
    // wheel 236.
    pickerView_ = std::make_shared<platform::PickerView>(Rect(0, 44, W, 0.35 * H - 44));
    pickerView_->setBackgroundColor(Color::white());
    auto self = std::static_pointer_cast<KQSexSelectView>(shared_from_this());
    pickerView_->setDataSource(std::static_pointer_cast<platform::PickerViewDataSource>(self));
    pickerView_->setDelegate(std::static_pointer_cast<platform::PickerViewDelegate>(self));
    view_->addSubview(pickerView_);
    open(Rect(0, 0.65 * H, W, 0.35 * H));
}

std::optional<std::string> KQSexSelectView::titleForRow(platform::PickerView*, int row, int) {
    if (row == 0) return std::string("男");
    if (row == 1) return std::string("女");
    return std::nullopt;
}

void KQSexSelectView::didSelectRow(platform::PickerView*, int row, int) { sexStr_ = row == 1 ? "2" : "1"; }

void KQSexSelectView::chooseSex() {
    if (isClosing()) return;
    // closing_ is already raised when the delegate runs, so a repeated call made from there
    // returns at the test above.
    close();
    if (sexStr_.empty()) return;
    if (auto listener = delegate.lock()) listener->selectSex(sexStr_);
}

// ---------------------------------------------------------------- birthday

std::shared_ptr<KQBirthSelectView> KQBirthSelectView::initWithFrame(const Rect& frame, const std::string& birth) {
    auto overlay = std::make_shared<KQBirthSelectView>(frame);
    // Must come before createDatepicker(), which reads it for the starting day. It is also what
    // finished() hands over if the wheel is never turned.
    overlay->birthStr_ = birth.empty() ? "1990-01-01" : birth;
    overlay->createDatepicker();
    return overlay;
}

void KQBirthSelectView::createDatepicker() {
    double W = overlayScreenWidth(), H = overlayScreenHeight();
    bgView_ = std::make_shared<platform::View>(Rect(0, 1.6 * H, W, 0.4 * H));
    bgView_->setBackgroundColor(Color::white());
    addSubview(bgView_);
    panel_ = bgView_;

    datePick_ = std::make_shared<platform::DatePicker>(Rect(0, 44, W, 0.3 * H));
    datePick_->setBackgroundColor(Color::white());
    datePick_->setDatePickerMode(platform::DatePickerMode::Date);
    datePick_->setMinimumDate(dayMoment("1900-01-01"));
    // Read once, when the overlay is built; together with the minimum it keeps the wheel from 1900
    // up to that moment.
    datePick_->setMaximumDate(platform::wallNow());
    // A text that is no date leaves the wheel on today, and the text as the choice.
    if (auto start = dayMoment(birthStr_)) datePick_->setDate(*start);
    std::weak_ptr<KQBirthSelectView> weak = std::static_pointer_cast<KQBirthSelectView>(shared_from_this());
    kqshell::onEvent(*datePick_, platform::ControlEventValueChanged, [weak] {
        if (auto self = weak.lock()) self->dataValueChanged();
    });
    bgView_->addSubview(datePick_);

    auto done = doneButton("完成", 50);
    kqshell::onEvent(*done, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->finished();
    });
    // Added after the wheel so that it lies on top: the button reaches from 5 to 55, while the
    // wheel begins at 44.
    bgView_->addSubview(done);
    open(Rect(0, 0.6 * H, W, 0.4 * H));
}

void KQBirthSelectView::dataValueChanged() {
    // A date that cannot be turned into text leaves the earlier choice in place.
    if (auto day = KQUtility::stringFromDate(static_cast<KQDate>(datePick_->date()), "yyyy-MM-dd")) birthStr_ = *day;
}

void KQBirthSelectView::finished() {
    if (isClosing()) return;
    // Told before closing_ is raised, the other way round from chooseSex().
    if (auto listener = delegate.lock()) listener->setBirth(birthStr_);
    close();
}
