/*
 * Puts short-lived notices on a host view and takes them off again. The toast overloads end in the
 * longest showInfo, which tags its overlay so that removeHUD and bringHUDToFront can find it by
 * tag. Removal by timer, by tap or by removeHUD ends in removeToast, which also detaches the tap
 * recogniser that belongs to the overlay. Activity and loading overlays come from KQProgressHUD's
 * showHUDAddedTo and get no toast tag here. The join notice is a plain label, found again by its
 * identifier.
 */
#include "widgets/ToastInfo.h"

#include <algorithm>
#include <map>

#include "foundation/KQFoundationHooks.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/WidgetSupport.h"

using namespace platform;

namespace {

// The only mark by which removeLabel tells a join label from the host's other subviews.
constexpr const char* kJoinLabelIdentifier = "ToastInfo.joinLabel";

// Delayed steps hold the host view, as a delayed message to it would.
void afterDelay(double seconds, std::function<void()> task) { RunLoop::main().postAfter(seconds, std::move(task)); }

}  // namespace

// The overlay is added to the host before it is shown, and the mode is CustomView with or without
// an image. With autoHidden false no timer is started, and the toast stays until something else
// removes it.
std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, ImagePtr image,
                                                   bool autoHidden, unsigned interval, int yOffset,
                                                   std::optional<Font> font) {
    if (!view) return nullptr;
    auto hud = KQProgressHUD::initWithView(view);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setTag(kToastTag);
    view->addSubview(hud);
    if (image) {
        auto imageView = std::make_shared<ImageView>(image);
        hud->setCustomView(imageView);
    }
    hud->setMode(KQProgressHUD::Mode::CustomView);
    // Without a font of its own the details text takes the overlay's main label font.
    hud->setDetailsLabelFont(font ? *font : hud->labelFont());
    hud->setDetailsLabelText(text);
    if (yOffset != 0) hud->setYOffset(yOffset);
    hud->show(true);
    if (autoHidden) {
        // Zero does not mean at once: an interval of 0 gives 1.5 s, while 2 gives 2.0 s.
        double life = interval == 0 ? kZeroIntervalLife : static_cast<double>(interval);
        // Weak, so that the timer does not keep a removed overlay alive. The host is held strongly
        // and lives at least until the timer has fired.
        std::weak_ptr<View> weakHud = hud;
        ViewPtr host = view;
        // Each toast's timer removes its own overlay, whatever other toasts
        // the view shows or has lost in between.
        afterDelay(life, [host, weakHud] {
            auto toast = weakHud.lock();
            // A toast already taken off by a tap or a hide has no superview, and the timer then
            // does nothing.
            if (toast && toast->superview()) removeToast(host, toast);
        });
    }
    return hud;
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, ImagePtr image,
                                                   bool autoHidden, unsigned interval, int yOffset) {
    return showInfo(view, text, std::move(image), autoHidden, interval, yOffset, std::nullopt);
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, ImagePtr image,
                                                   bool autoHidden, unsigned interval) {
    return showInfo(view, text, std::move(image), autoHidden, interval, 0, std::nullopt);
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, ImagePtr image,
                                                   bool autoHidden) {
    return showInfo(view, text, std::move(image), autoHidden, static_cast<unsigned>(kDefaultInterval), 0, std::nullopt);
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, ImagePtr image,
                                                   bool autoHidden, const Font& font) {
    // Passing a font also changes the time: this toast stays 1 s, against 3 s for the overload
    // without one.
    return showInfo(view, text, std::move(image), autoHidden, static_cast<unsigned>(kShortLife), 0, font);
}

// Adds a tap recogniser to the host on top of the ordinary toast. The inner call returns null only
// for a null host, so the host is known to exist after the check.
std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, bool autoHidden) {
    auto hud = showInfo(view, text, nullptr, autoHidden, static_cast<unsigned>(kDefaultInterval));
    if (!hud) return hud;
    // A host with interaction switched off would not receive the tap.
    view->setUserInteractionEnabled(true);
    ViewPtr host = view;
    std::weak_ptr<View> weakHost = view;
    // The host owns the recogniser, so the handler holds the host weakly; a strong capture would
    // make a cycle and keep both alive.
    auto tap = std::make_shared<TapGestureRecognizer>([weakHost](GestureRecognizer&) {
        auto h = weakHost.lock();
        if (!h) return;
        // Every toast of the view has a tap recogniser and all of them see
        // the same tap; as with the phone's recognisers only one of them
        // acts on it, so a tap removes one toast.
        static std::map<const View*, double> lastTap;
        double now = monotonicNow();
        auto it = lastTap.find(h.get());
        if (it != lastTap.end() && it->second == now) return;
        lastTap[h.get()] = now;
        // Takes the toast that the tag lookup finds first, which with several toasts up need not
        // be the one this recogniser was made for.
        removeHUD(h);
    });
    view->addGestureRecognizer(tap);
    // Links the overlay to its recogniser, so that removing this toast detaches this recogniser
    // and leaves those of other toasts on the host.
    hud->ownedTap = tap;
    return hud;
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text, bool autoHidden,
                                                   unsigned interval) {
    return showInfo(view, text, nullptr, autoHidden, interval, 0, std::nullopt);
}

std::shared_ptr<KQProgressHUD> ToastInfo::showInfoYOffset(const ViewPtr& view, const std::string& text, bool autoHidden,
                                                          int yOffset) {
    return showInfo(view, text, nullptr, autoHidden, static_cast<unsigned>(kShortLife), yOffset, std::nullopt);
}

// Unlike the toasts, this notice leaves through the overlay's own delayed hide, not through
// afterDelay and removeToast.
std::shared_ptr<KQProgressHUD> ToastInfo::showInfo(const ViewPtr& view, const std::string& text) {
    if (!view) return nullptr;
    auto hud = KQProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
    hud->hide(true, kActivityLife);
    return hud;
}

// No timer is started, so the caller has to end it, for example with hideLoadWithAnimated on the
// same host.
std::shared_ptr<KQProgressHUD> ToastInfo::showInfoActivity(const ViewPtr& view, const std::string& text,
                                                           bool /*activity*/) {
    if (!view) return nullptr;
    auto hud = KQProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
    return hud;
}

std::shared_ptr<KQProgressHUD> ToastInfo::showLoadWithAnimated(const ViewPtr& view, bool animated) {
    if (!view) return nullptr;
    auto hud = KQProgressHUD::showHUDAddedTo(view, animated);
    hud->setLabelText(kLoadingText);
    return hud;
}

void ToastInfo::hideLoadWithAnimated(const ViewPtr& view, bool animated) {
    if (!view) return;
    // A toast hidden here takes its tap recogniser with it.
    for (const auto& sub : view->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<KQProgressHUD>(sub)) {
            // Done before the hide below, while the overlays can still be found among the
            // subviews.
            if (auto tap = hud->ownedTap.lock()) view->removeGestureRecognizer(tap.get());
        }
    }
    KQProgressHUD::hideAllHUDsForView(view, animated);
}

std::shared_ptr<KQProgressHUD> ToastInfo::showLoadingActivity(const ViewPtr& view, bool) {
    return showLoadWithAnimated(view, true);
}

void ToastInfo::removeLabel(const ViewPtr& view) {
    if (!view) return;
    for (const auto& subview : view->subviews()) {
        if (subview->accessibilityIdentifier == kJoinLabelIdentifier) {
            subview->removeFromSuperview();
            // Returning at once limits the call to one label and leaves the loop before it steps
            // on through a list that has just changed.
            return;
        }
    }
}

std::shared_ptr<Label> ToastInfo::showJoinTeam(const ViewPtr& view, const std::string& text) {
    if (!view) return nullptr;
    auto screen = Device::screenSize();
    double x = (screen.width - 150) / 2;
    // The top edge is 42% down the screen but never above 220. A height of 667 gives 280.14; a
    // height of 480 would give 201.6 and so gets 220.
    double y = std::max(220.0, 0.42 * screen.height);
    auto label = std::make_shared<Label>(Rect(x, y, 150, 45));
    label->setBackgroundColor(Color::black());
    label->layer()->setCornerRadius(4);
    label->setClipsToBounds(true);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::rgb(187, 187, 187, 1));
    label->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    label->setText(noticeText(text));
    label->accessibilityIdentifier = kJoinLabelIdentifier;
    view->addSubview(label);
    std::weak_ptr<Label> weakLabel = label;
    std::weak_ptr<View> weakHost = view;
    // Each label leaves 1.5 s after its own call: the labels leave in the
    // order they came, so the oldest is this one while it is still shown.
    afterDelay(kJoinLabelLife, [weakHost, weakLabel] {
        auto host = weakHost.lock();
        auto own = weakLabel.lock();
        // removeLabel picks by identifier, not by this pointer. Without the superview test, the
        // timer of a label that is already gone would take a newer label off before its time.
        if (host && own && own->superview() == host) removeLabel(host);
    });
    return label;
}

// The common end of every single-toast removal. Callers hold the toast in a shared_ptr of their
// own, so it outlives its removal from the host and its recogniser can still be reached.
void ToastInfo::removeToast(const ViewPtr& host, const std::shared_ptr<View>& toast) {
    toast->removeFromSuperview();
    logDebug("remove HUD");
    if (auto hud = std::dynamic_pointer_cast<KQProgressHUD>(toast)) {
        if (auto tap = hud->ownedTap.lock()) {
            if (host) host->removeGestureRecognizer(tap.get());
        }
    }
}

// Does nothing when the host is null or has no tagged view, so it may be called without knowing
// whether a toast is up.
void ToastInfo::removeHUD(const ViewPtr& view) {
    if (!view) return;
    auto toast = view->viewWithTag(kToastTag);
    if (!toast) return;
    removeToast(view, toast);
}

void ToastInfo::bringHUDToFront(const ViewPtr& view) {
    if (!view) return;
    auto toast = view->viewWithTag(kToastTag);
    if (!toast) return;
    view->bringSubviewToFront(toast.get());
}

// Routes the foundation's notices to the overload with the toast tap, so with autoHidden they last
// 3 s. The returned overlay is dropped, and the foundation side cannot change the toast
// afterwards.
void ToastInfo::installFoundationHook() {
    KQFoundationHooks::showInfo() = [](const std::shared_ptr<View>& view, const std::string& text, bool autoHidden) {
        ToastInfo::showInfo(view, text, autoHidden);
    };
}
