#pragma once
// The SMS-code button of the account forms and its resend countdown: the
// visible button ("发验证码", "%ds重发", "重新获取") and the transparent tap
// area over it, whose enabled state decides whether a code can be asked for.
//
// A countdown ticks at once and then every second: the seconds left show
// from 60 down to 0, and the tick after 0 ends it with "重新获取" (61 ticks).
// The seconds left are the screen's own counter, one for the whole process,
// passed in by reference. The form tells whether its phone text is complete
// (13 characters), which decides the button's look when a countdown ends.

#include <functional>
#include <memory>

namespace platform {
class Button;
class Timer;
}  // namespace platform

class KQCodeCountdown {
public:
    static constexpr int kSeconds = 60;

    KQCodeCountdown(int& second, std::shared_ptr<platform::Button> codeButton,
                    std::shared_ptr<platform::Button> tapArea, std::function<bool()> phoneComplete);
    ~KQCodeCountdown();
    KQCodeCountdown(const KQCodeCountdown&) = delete;
    KQCodeCountdown& operator=(const KQCodeCountdown&) = delete;

    // Starts the countdown: both buttons disabled, the grey look, then the
    // first tick at once.
    void start();
    // A running countdown ends at once (a refused or failed code request):
    // "发验证码", the counter back to 60, and the look of the phone text.
    void cancel();
    // Leaving or coming back to the screen: no countdown, "发验证码", the
    // counter back to 60, the grey look and the tap area disabled.
    void reset();
    bool running() const { return timer_ != nullptr; }

    // The look of a phone text: ready (enabled, white on green) only when
    // `complete` and no countdown runs.
    void showPhoneState(bool complete);
    // Both buttons enabled with a white title on green, or disabled with a
    // grey title on black at alpha 0.5.
    static void setLook(platform::Button& codeButton, platform::Button& tapArea, bool ready);

private:
    void tick();
    void stopTimer();

    int& second_;
    std::shared_ptr<platform::Button> codeButton_;
    std::shared_ptr<platform::Button> tapArea_;
    std::function<bool()> phoneComplete_;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
