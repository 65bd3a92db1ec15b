#pragma once
// The base screen most screens derive from: the no-network alert when the
// view loads, an error or empty-state view of five kinds (a tap on "load
// failed" and "poor network" calls ReStartRequest), a loading view that
// animates by sport, portrait only, and two small helpers.
//
// Pattern: show the loading view when a request starts, remove it when the
// answer arrives, show the fitting error view when the list stays empty,
// and override ReStartRequest (calling the base first) to ask again.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ActivityIndicatorView;
class ModalTransitionAnimator;
class View;
}  // namespace platform
struct KQApiError;

class KQRootViewController : public platform::ViewController {
public:
    // The kinds of the error view (its picture; "load failed" and "poor
    // network" retry on a tap).
    enum class ErrorType { NoData, LoadFailed, PoorNetwork, Loading, NoSearchResult };

    KQRootViewController();
    ~KQRootViewController() override;

    void viewDidLoad() override;

    // True when the local Wi-Fi check finds no Wi-Fi: a phone on mobile
    // data alone counts as without network.
    bool isNoNet();

    void addErrorViewWithType(ErrorType type, const std::shared_ptr<platform::View>& superView,
                              const platform::Rect& frame, double imageTop, bool isDeepBackground,
                              const std::string& tip);
    // The error view of a failed request: "poor network" with
    // `poorNetworkTip` when the device has no network, "load failed" with
    // `failedTip` for any other error.
    static constexpr const char* kPoorNetworkRetryText = "您的手机网络不太顺畅\n请检查网络设置或点击重试";
    static constexpr const char* kPoorNetworkShortText = "您的手机网络不太顺畅\n请检查网络设置";
    void addFailureView(const KQApiError& error, const std::shared_ptr<platform::View>& superView,
                        const platform::Rect& frame, double imageTop, bool isDeepBackground,
                        const std::string& failedTip, const std::string& poorNetworkTip = kPoorNetworkRetryText);
    void removeErrorView();
    void addActivityOnSuperView(const std::shared_ptr<platform::View>& superView, const platform::Rect& frame);
    void removeActivityView();

    // The restart hook of the error view's tap; empty here.
    virtual void ReStartRequest();

    // Pretty-printed JSON text; nothing for a null or unwritable dictionary.
    static std::optional<std::string> dataWithDict(const platform::Json& dictionary);
    // Presents the screen modally, sliding in from the right edge without a
    // bounce; its animator is kept in `animator` while it is presented.
    void doAnimationPresent(const std::shared_ptr<platform::ViewController>& viewController);

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    // The picture name of an error kind on a light or dark background ("" for
    // a value outside the kinds).
    static std::string errorImageName(ErrorType type, bool isDeepBackground);

    bool canShowNoNetAlert = false;
    // Declared for the screens; nothing sets or reads it.
    std::shared_ptr<platform::ActivityIndicatorView> activityView;
    std::shared_ptr<platform::View> activity;
    std::shared_ptr<platform::View> errorView;
    // The animator of the screen last presented by doAnimationPresent.
    std::shared_ptr<platform::ModalTransitionAnimator> animator;
};
