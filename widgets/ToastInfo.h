#pragma once
// ToastInfo: the short-lived notices every view can show, called with the
// host view as first argument.
//
// - the toast: an overlay tagged 1288 with a text (and optionally an image),
//   removed after its interval, or by a tap on the host for the toasts that
//   carry the toast tap;
// - the activity notice: the overlay's activity indicator with a text, 2 s;
// - the join notice: a small dark label with grey text, 1.5 s;
// - the loading overlay: the activity indicator with "加载中...".

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace platform {
class View;
class Label;
}  // namespace platform
class KQProgressHUD;

class ToastInfo {
public:
    using ViewPtr = std::shared_ptr<platform::View>;

    static constexpr int kToastTag = 1288;
    static constexpr double kDefaultInterval = 3;
    static constexpr double kZeroIntervalLife = 1.5;
    static constexpr double kShortLife = 1;
    static constexpr double kActivityLife = 2;
    static constexpr double kJoinLabelLife = 1.5;
    static constexpr const char* kLoadingText = "加载中...";

    // The toast; returns its overlay.
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text,
                                                   platform::ImagePtr image, bool autoHidden, unsigned interval,
                                                   int yOffset, std::optional<platform::Font> font);
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text,
                                                   platform::ImagePtr image, bool autoHidden, unsigned interval,
                                                   int yOffset);
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text,
                                                   platform::ImagePtr image, bool autoHidden, unsigned interval);
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text,
                                                   platform::ImagePtr image, bool autoHidden);
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text,
                                                   platform::ImagePtr image, bool autoHidden,
                                                   const platform::Font& font);
    // The toast for 3 s with the toast tap: a tap anywhere on the host view
    // removes it.
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text, bool autoHidden);
    // The toast for the interval (1.5 s for 0), without the toast tap.
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text, bool autoHidden,
                                                   unsigned interval);
    static std::shared_ptr<KQProgressHUD> showInfoYOffset(const ViewPtr& view, const std::string& text, bool autoHidden,
                                                          int yOffset);
    // The activity notice, gone after 2 s.
    static std::shared_ptr<KQProgressHUD> showInfo(const ViewPtr& view, const std::string& text);
    // An activity overlay whose main label is the text; not hidden by itself.
    static std::shared_ptr<KQProgressHUD> showInfoActivity(const ViewPtr& view, const std::string& text, bool activity);

    // The loading overlay.
    static std::shared_ptr<KQProgressHUD> showLoadWithAnimated(const ViewPtr& view, bool animated);
    // The loading overlay, animated (the flag is not used).
    static std::shared_ptr<KQProgressHUD> showLoadingActivity(const ViewPtr& view, bool unused);
    // Hides every overlay of the view (toasts and activity notices too).
    static void hideLoadWithAnimated(const ViewPtr& view, bool animated);

    // The join notice.
    static std::shared_ptr<platform::Label> showJoinTeam(const ViewPtr& view, const std::string& text);
    // Removes the oldest join notice of the view; nothing when there is none.
    static void removeLabel(const ViewPtr& view);

    // Removes the oldest toast of the view (the first view tagged 1288) and
    // the tap recogniser that belongs to it.
    static void removeHUD(const ViewPtr& view);
    // Brings the oldest toast to the front of the host's subviews.
    static void bringHUDToFront(const ViewPtr& view);

    // Installs the toast into the foundation's hook (KQUtility's notices).
    static void installFoundationHook();

private:
    static void removeToast(const ViewPtr& host, const std::shared_ptr<platform::View>& toast);
};
