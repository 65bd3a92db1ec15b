/*
 * Shows a date wheel and keeps the last day chosen on it as text. Each change of the wheel
 * rewrites that text, and the back button posts it as a notification before the screen closes.
 * Listeners therefore get the day once, on leaving, and not while the wheel turns.
 */
#include "account/KQBirthdayViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellUI.h"

using platform::Color;
using platform::Rect;

KQBirthdayViewController::KQBirthdayViewController() = default;
KQBirthdayViewController::~KQBirthdayViewController() = default;

void KQBirthdayViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white(0.96));
    constructTitleInterface();
    dateCreate();
}

void KQBirthdayViewController::constructTitleInterface() {
    std::weak_ptr<KQBirthdayViewController> weak = std::static_pointer_cast<KQBirthdayViewController>(
        shared_from_this());
    titleBar_ = KQAccountTitleBar::make(view(), "我的生日", "icon_back.png", "", Color::black(), [weak] {
        if (auto self = weak.lock()) self->leftButtonPressed();
    });
}

void KQBirthdayViewController::dateCreate() {
    // A second call keeps the existing wheel, and with it the date chosen so far.
    if (datePick_) return;
    double W = platform::Device::screenSize().width;
    datePick_ = std::make_shared<platform::DatePicker>(Rect(0, 100, W, 300));
    datePick_->setDatePickerMode(platform::DatePickerMode::Date);
    // One time zone for the wheel and the text: the device's.
    datePick_->setMinimumDate(KQUtility::convertDateFromString("1900-01-01", "yyyy-MM-dd"));
    // Read once, when the wheel is created, so the upper limit does not move while the screen
    // stays open.
    datePick_->setMaximumDate(platform::wallNow());
    std::weak_ptr<KQBirthdayViewController> weak = std::static_pointer_cast<KQBirthdayViewController>(
        shared_from_this());
    kqshell::onEvent(*datePick_, platform::ControlEventValueChanged, [weak] {
        if (auto self = weak.lock()) self->dataValueChanged();
    });
    view()->addSubview(datePick_);
}

void KQBirthdayViewController::viewWillLayoutSubviews() {
    platform::ViewController::viewWillLayoutSubviews();
    // The bar follows the view's width on each layout pass, whereas the wheel keeps the width it
    // was created with.
    titleBar_.layout(view()->bounds().width());
}

void KQBirthdayViewController::dataValueChanged() {
    // Runs only on a change event, so birthdayStr_ stays empty until the wheel is moved, whatever
    // day it shows.
    birthdayStr_ = KQUtility::stringFromDate(datePick_->date(), "yyyy-MM-dd");
}

void KQBirthdayViewController::leftButtonPressed() {
    // Stays without a value when no day was chosen, so a listener must test for one before reading
    // a std::string from it.
    std::any object;
    if (birthdayStr_) object = *birthdayStr_;
    platform::NotificationCenter::defaultCenter().post(kBirthNotification, this, object);
    // Pops the screen when it was pushed on a navigation stack and dismisses it when it was
    // presented on its own.
    if (auto* stack = navigationController()) {
        stack->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true);
    }
}
