/*
 * Runs the code button through its states: idle, ready, counting and offered again. Edits of the
 * form set the ready look, start creates a repeating timer, and each second goes out to the
 * screen's callback, which calls tick back. The existence of the timer is what counts as running,
 * so the paths that end a countdown drop it before they choose the button's look. They also put
 * the shared counter back to its full value, because start leaves it alone.
 */
#include "account/KQCodeCountdown.h"

#include <string>

#include "account/KQAccountForm.h"
#include "account/KQPhoneGrouping.h"
#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;

namespace {
constexpr const char* kAskTitle = "发验证码";
constexpr const char* kAgainTitle = "重新获取";
const Color kReadyBackground = Color::rgb(110, 174, 45);
const Color kIdleBackground = Color::black().withAlpha(0.5);
const Color kIdleTitle = Color::rgb(136, 136, 136);
}  // namespace

// The counter is kept by reference, so it must outlive this object. An object made directly here
// has no phone field, and edit then accepts each change without looking at it; onPhoneRow sets the
// field.
KQCodeCountdown::KQCodeCountdown(int& second, std::shared_ptr<platform::Button> codeButton,
                                 std::shared_ptr<platform::Button> tapArea, std::function<bool()> phoneComplete,
                                 std::function<void()> countDown)
    : second_(second),
      codeButton_(std::move(codeButton)),
      tapArea_(std::move(tapArea)),
      phoneComplete_(std::move(phoneComplete)),
      countDown_(std::move(countDown)) {}

std::unique_ptr<KQCodeCountdown> KQCodeCountdown::onPhoneRow(platform::View& phoneRow, int& second,
                                                             const std::shared_ptr<platform::TextField>& phoneField,
                                                             std::function<void()> tap,
                                                             std::function<void()> countDown) {
    auto button = platform::Button::withType(platform::ButtonType::Custom);
    button->setFrame(platform::Rect(188, 12, 50, 20));
    button->setTitle(kAskTitle, platform::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(10));
    button->layer()->setCornerRadius(10);
    // The visible button is only 20 high and takes no touches. The area added over it, 44 high,
    // receives the tap.
    button->setUserInteractionEnabled(false);
    phoneRow.addSubview(button);
    auto tapArea = platform::Button::withType(platform::ButtonType::Custom);
    tapArea->setFrame(platform::Rect(189, 0, 50, 44));
    tapArea->setBackgroundColor(Color::clear());
    kqshell::onEvent(*tapArea, platform::ControlEventTouchUpInside, std::move(tap));
    phoneRow.addSubview(tapArea);

    // Held weakly, so the countdown does not keep the field alive. Once the field is gone the
    // number counts as incomplete and the button is not offered.
    std::weak_ptr<platform::TextField> field = phoneField;
    auto countdown = std::make_unique<KQCodeCountdown>(
        second, button, tapArea,
        [field] {
            auto shown = field.lock();
            return shown && KQPhoneGrouping::isComplete(shown->text());
        },
        std::move(countDown));
    countdown->phoneField_ = field;
    setLook(*button, *tapArea, false);
    return countdown;
}

// The timer and the request callbacks hold weak pointers to alive_, which expire with this object.
// They test them before touching it, so a late answer does nothing.
KQCodeCountdown::~KQCodeCountdown() {
    *alive_ = false;
    stopTimer();
}

void KQCodeCountdown::setLook(platform::Button& codeButton, platform::Button& tapArea, bool ready) {
    codeButton.setEnabled(ready);
    tapArea.setEnabled(ready);
    codeButton.setTitleColor(ready ? Color::white() : kIdleTitle, platform::ControlStateNormal);
    // Colours are set for both the normal and the disabled state, since the button is disabled in
    // the idle look and during a countdown.
    codeButton.setTitleColor(ready ? Color::white() : kIdleTitle, platform::ControlStateDisabled);
    codeButton.setBackgroundColor(ready ? kReadyBackground : kIdleBackground);
    if (!KQUtility::isSystemBiggerThenEight())
        codeButton.titleLabel()->setTextColor(ready ? Color::white() : kIdleTitle);
}

void KQCodeCountdown::showPhoneState(bool complete) { setLook(*codeButton_, *tapArea_, complete && !running()); }

// The button's look follows the text the edit will leave, not the one still in the field, so it
// changes with the very key that completes or breaks the number.
bool KQCodeCountdown::edit(const platform::TextField* edited, const std::string& replacement) {
    auto phone = phoneField_.lock();
    if (!phone) return true;
    if (!KQAccountForm::groupPhone(*phone, edited, replacement)) return false;
    showPhoneState(KQPhoneGrouping::isComplete(KQAccountForm::expected(*phone, edited, replacement)));
    return true;
}

std::optional<std::string> KQCodeCountdown::numberToAsk(const std::string& phoneText,
                                                        const std::shared_ptr<platform::View>& view,
                                                        unsigned toastSeconds, bool (*isValid)(const std::string&)) {
    // Reduces the grouped text to its digits before the check: a text grouped as 138, 1234 and
    // 5678 becomes "13812345678", which is 11 digits starting with 1 and passes the default check.
    std::string number = KQPhoneGrouping::digits(phoneText);
    if (isValid(number)) return number;
    ToastInfo::showInfo(view, "手机号码不正确", true, toastSeconds);
    return std::nullopt;
}

void KQCodeCountdown::ask(KQHttpHelper& helper, const std::string& number, const std::string& scenario,
                          Refusal refusal) {
    std::weak_ptr<bool> alive = alive_;
    platform::Json params = {{"client_id", KQUtility::clientId()}, {"phone", number}, {"businessScenario", scenario}};
    helper.send(
        kqop::getValidationCode, params, [](std::string&) {},
        [this, alive, refusal](const KQApiError& error) {
            // A refusal says no code was sent: its message, and the button is
            // offered again. A request that got no answer may still have sent
            // the code: the countdown runs on.
            if (refusal == Refusal::Ignored || !error.answered() || !alive.lock()) return;
            // Runs before the alert, so the button is already offered again, for a complete
            // number, while the message shows.
            cancel();
            KQAccountForm::refusalAlert(error, false);
        });
}

void KQCodeCountdown::start() {
    // Drops a timer that is still running, or two would count the same counter down at double
    // speed.
    stopTimer();
    // Must come before the first step below: tick then replaces the idle title colour with the
    // counting one.
    setLook(*codeButton_, *tapArea_, false);
    std::weak_ptr<bool> alive = alive_;
    timer_ = platform::Timer::scheduled(1.0, true, [this, alive](platform::Timer&) {
        if (alive.lock()) countDown_();
    });
    // The timer first fires after a second, so this call makes the starting number show at once.
    countDown_();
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
    // Shows the number first and lowers it afterwards. From 60, the first tick shows "60s重发" and
    // leaves 59; the 61st shows "0s重发" and leaves -1; the 62nd, 61 seconds after the start, finds
    // -1 and ends the countdown.
    if (second_ >= 0) {
        setTitle(std::to_string(second_) + "s重发", 0);
        codeButton_->setTitleColor(countingTitleColor, platform::ControlStateNormal);
        codeButton_->setTitleColor(countingTitleColor, platform::ControlStateDisabled);
        --second_;
        return;
    }
    // Must precede showPhoneState, which offers the button only when no timer exists.
    stopTimer();
    setTitle(kAgainTitle, 8);
    second_ = kSeconds;
    showPhoneState(phoneComplete_ && phoneComplete_());
}

void KQCodeCountdown::cancel() {
    stopTimer();
    codeButton_->setTitle(kAskTitle, platform::ControlStateNormal);
    // The ticks wrote their title for both states, so both are put back. Otherwise a disabled
    // button would still show the old seconds.
    codeButton_->setTitle(kAskTitle, platform::ControlStateDisabled);
    second_ = kSeconds;
    showPhoneState(phoneComplete_ && phoneComplete_());
}

void KQCodeCountdown::reset() {
    stopTimer();
    codeButton_->setTitle(kAskTitle, platform::ControlStateNormal);
    codeButton_->setTitle(kAskTitle, platform::ControlStateDisabled);
    second_ = kSeconds;
    // Takes the idle look even for a complete number, unlike cancel. The next edit of the form
    // works the look out again.
    setLook(*codeButton_, *tapArea_, false);
}

// Can be called with no timer. Clearing the pointer matters as much as stopping the timer, because
// running() looks only at the pointer.
void KQCodeCountdown::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}
