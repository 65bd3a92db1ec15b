#include "account/KQCodeCountdown.h"

#include <string>

#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::Color;

namespace {
constexpr const char* kAskTitle = "发验证码";
constexpr const char* kAgainTitle = "重新获取";
const Color kReadyBackground = Color::rgb(110, 174, 45);
const Color kIdleBackground = Color::black().withAlpha(0.5);
const Color kIdleTitle = Color::rgb(136, 136, 136);
const Color kCountingTitle = Color::rgb(153, 153, 153);
}  // namespace

KQCodeCountdown::KQCodeCountdown(int& second, std::shared_ptr<platform::Button> codeButton,
                                 std::shared_ptr<platform::Button> tapArea, std::function<bool()> phoneComplete)
    : second_(second),
      codeButton_(std::move(codeButton)),
      tapArea_(std::move(tapArea)),
      phoneComplete_(std::move(phoneComplete)) {}

KQCodeCountdown::~KQCodeCountdown() {
    *alive_ = false;
    stopTimer();
}

void KQCodeCountdown::setLook(platform::Button& codeButton, platform::Button& tapArea, bool ready) {
    codeButton.setEnabled(ready);
    tapArea.setEnabled(ready);
    codeButton.setTitleColor(ready ? Color::white() : kIdleTitle, platform::ControlStateNormal);
    codeButton.setTitleColor(ready ? Color::white() : kIdleTitle, platform::ControlStateDisabled);
    codeButton.setBackgroundColor(ready ? kReadyBackground : kIdleBackground);
    if (!KQUtility::isSystemBiggerThenEight())
        codeButton.titleLabel()->setTextColor(ready ? Color::white() : kIdleTitle);
}

void KQCodeCountdown::showPhoneState(bool complete) { setLook(*codeButton_, *tapArea_, complete && !running()); }

void KQCodeCountdown::start() {
    stopTimer();
    setLook(*codeButton_, *tapArea_, false);
    std::weak_ptr<bool> alive = alive_;
    timer_ = platform::Timer::scheduled(1.0, true, [this, alive](platform::Timer&) {
        if (alive.lock()) tick();
    });
    tick();
}

void KQCodeCountdown::tick() {
    auto setTitle = [this](const std::string& title, double oldSystemFontSize) {
        codeButton_->setTitle(title, platform::ControlStateNormal);
        codeButton_->setTitle(title, platform::ControlStateDisabled);
        if (!KQUtility::isSystemBiggerThenEight()) {
            // Older systems draw the label's own text.
            codeButton_->titleLabel()->setText(title);
            codeButton_->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
            if (oldSystemFontSize > 0)
                codeButton_->titleLabel()->setFont(platform::Font::systemFont(oldSystemFontSize));
        }
    };
    if (second_ >= 0) {
        setTitle(std::to_string(second_) + "s重发", 0);
        codeButton_->setTitleColor(kCountingTitle, platform::ControlStateNormal);
        codeButton_->setTitleColor(kCountingTitle, platform::ControlStateDisabled);
        --second_;
        return;
    }
    stopTimer();
    setTitle(kAgainTitle, 8);
    second_ = kSeconds;
    showPhoneState(phoneComplete_ && phoneComplete_());
}

void KQCodeCountdown::cancel() {
    stopTimer();
    codeButton_->setTitle(kAskTitle, platform::ControlStateNormal);
    codeButton_->setTitle(kAskTitle, platform::ControlStateDisabled);
    second_ = kSeconds;
    showPhoneState(phoneComplete_ && phoneComplete_());
}

void KQCodeCountdown::reset() {
    stopTimer();
    codeButton_->setTitle(kAskTitle, platform::ControlStateNormal);
    codeButton_->setTitle(kAskTitle, platform::ControlStateDisabled);
    second_ = kSeconds;
    setLook(*codeButton_, *tapArea_, false);
}

void KQCodeCountdown::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
