#pragma once
// The SMS-code button on the phone row of the account forms and its resend
// countdown: the visible button ("发验证码", "%ds重发", "重新获取") and the
// transparent tap area over it, whose enabled state decides whether a code
// can be asked for, and the request that asks the service for a code.
//
// A countdown ticks at once and then every second: the seconds left show
// from 60 down to 0, and the tick after 0 ends it with "重新获取" (61 ticks).
// The seconds left are the screen's own counter, one for the whole process,
// passed in by reference. The row's phone text decides whether the button
// is offered: only when it is complete (13 characters) and no countdown
// runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/KQPhoneGrouping.h"
#include "platform/ui/Color.h"

class KQHttpHelper;

namespace platform {
class Button;
class TextField;
class Timer;
class View;
}  // namespace platform

class KQCodeCountdown {
public:
    static constexpr int kSeconds = 60;

    // The button and its tap area at the right end of `phoneRow`, idle (grey,
    // disabled); `tap` runs on a tap of the area, `countDown` each second of
    // a countdown (the screen's own step, which ticks). `phoneField` is the
    // row's field.
    static std::unique_ptr<KQCodeCountdown> onPhoneRow(platform::View& phoneRow, int& second,
                                                       const std::shared_ptr<platform::TextField>& phoneField,
                                                       std::function<void()> tap, std::function<void()> countDown);

    KQCodeCountdown(int& second, std::shared_ptr<platform::Button> codeButton,
                    std::shared_ptr<platform::Button> tapArea, std::function<bool()> phoneComplete,
                    std::function<void()> countDown);
    ~KQCodeCountdown();
    KQCodeCountdown(const KQCodeCountdown&) = delete;
    KQCodeCountdown& operator=(const KQCodeCountdown&) = delete;

    const std::shared_ptr<platform::Button>& codeButton() const { return codeButton_; }
    const std::shared_ptr<platform::Button>& tapArea() const { return tapArea_; }

    // The form's text-field question for an edit of `edited` (the phone field
    // or another field of the form) with `replacement`: false when it types
    // into a full phone field; otherwise the phone text is grouped
    // (KQAccountForm::groupPhone), the button takes the look of the phone
    // text the edit leaves, and true.
    bool edit(const platform::TextField* edited, const std::string& replacement);

    // The number of a phone text (its digits) when a code can be sent to it
    // (`isValid` of the digits: by default 11 digits beginning with "1");
    // otherwise the toast "手机号码不正确" on `view` for `toastSeconds`, and
    // nothing. A screen with a check of its own passes it.
    static std::optional<std::string> numberToAsk(
        const std::string& phoneText, const std::shared_ptr<platform::View>& view, unsigned toastSeconds,
        bool (*isValid)(const std::string&) = KQPhoneGrouping::isValidateMobile);
    // What a refusal of a code request does.
    enum class Refusal {
        // Ends the countdown at once (cancel) and shows the service's
        // message in an alert.
        Alerts,
        // Nothing: the answer is not looked at and the countdown runs on.
        Ignored,
    };
    // Asks the "Auth" service through `helper` to send an SMS code to
    // `number` for `scenario` ("register", "resetPassword"); the screen
    // starts the countdown right after (start). A refusal does what
    // `refusal` says; a request that gets no answer shows nothing and the
    // countdown runs on.
    void ask(KQHttpHelper& helper, const std::string& number, const std::string& scenario, Refusal refusal);

    // Starts the countdown: both buttons disabled, the grey look, then the
    // screen's step at once and every second after.
    void start();
    // A running countdown ends at once (a code request the service refused):
    // "发验证码", the counter back to 60, and the look of the phone text.
    void cancel();
    // Leaving or coming back to the screen: no countdown, "发验证码", the
    // counter back to 60, the grey look and the tap area disabled.
    void reset();
    bool running() const { return timer_ != nullptr; }

    // The look of a phone text: ready (enabled, white on green) only when
    // `complete` and no countdown runs.
    void showPhoneState(bool complete);

    // One second of the countdown: the seconds left on the button and one
    // less of them, or, after 0, the end ("重新获取", the counter back to 60
    // and the look of the phone text).
    void tick();
    // The title's colour while the seconds count down.
    platform::Color countingTitleColor = platform::Color::rgb(153, 153, 153);
    // Both buttons enabled with a white title on green, or disabled with a
    // grey title on black at alpha 0.5.
    static void setLook(platform::Button& codeButton, platform::Button& tapArea, bool ready);

private:
    void stopTimer();

    int& second_;
    std::shared_ptr<platform::Button> codeButton_;
    std::shared_ptr<platform::Button> tapArea_;
    std::function<bool()> phoneComplete_;
    std::function<void()> countDown_;
    std::weak_ptr<platform::TextField> phoneField_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
