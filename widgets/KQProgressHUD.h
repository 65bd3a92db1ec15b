#pragma once
// KQProgressHUD: the progress overlay behind the toasts and the loading
// indicator. An overlay covers its host view; a dark rounded box in its
// middle holds an activity indicator (the default mode) or a custom view,
// a main label and a details label under it.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class GestureRecognizer;
class Label;
}  // namespace platform

class KQProgressHUD : public platform::View {
public:
    enum class Mode { Indeterminate, CustomView };

    // An overlay sized to the view (not added to it).
    static std::shared_ptr<KQProgressHUD> initWithView(const std::shared_ptr<platform::View>& view);
    // Adds a new overlay to the view and shows it, in the default mode, set to
    // be removed from the view when hidden.
    static std::shared_ptr<KQProgressHUD> showHUDAddedTo(const std::shared_ptr<platform::View>& view, bool animated);
    // Hides every overlay that is a direct subview of the view; each leaves
    // the view when hidden. Returns how many there were.
    static size_t hideAllHUDsForView(const std::shared_ptr<platform::View>& view, bool animated);

    KQProgressHUD();
    ~KQProgressHUD() override;

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);

    void setRemoveFromSuperViewOnHide(bool r) { removeFromSuperViewOnHide_ = r; }
    Mode mode() const { return mode_; }
    void setMode(Mode m);
    std::shared_ptr<const platform::View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<platform::View> v);
    std::string labelText() const;
    void setLabelText(const std::string& text);
    platform::Font labelFont() const;
    std::string detailsLabelText() const;
    void setDetailsLabelText(const std::string& text);
    platform::Font detailsLabelFont() const;
    void setDetailsLabelFont(const platform::Font& font);
    double yOffset() const { return yOffset_; }
    void setYOffset(double y);

    // The box drawn in the middle (for tests and snapshots).
    const std::shared_ptr<platform::View>& box() const { return box_; }
    const std::shared_ptr<platform::Label>& label() const { return label_; }

    // A toast's own tap recogniser on its host view (the toasts set it).
    std::weak_ptr<platform::GestureRecognizer> ownedTap;

    void layoutSubviews() override;

private:
    void build();
    void done();

    bool removeFromSuperViewOnHide_ = false;
    Mode mode_ = Mode::Indeterminate;
    double yOffset_ = 0;
    bool showing_ = false;
    unsigned long hideGeneration_ = 0;
    std::shared_ptr<platform::View> box_;
    std::shared_ptr<platform::ActivityIndicatorView> indicator_;
    std::shared_ptr<platform::View> customView_;
    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::Label> detailsLabel_;
};
