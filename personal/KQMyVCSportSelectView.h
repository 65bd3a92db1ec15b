#pragma once
// The personal tab's sport drop-down: a strip of three sport buttons
// (basketball, football, other) over the dimmed screen below the title bar.
// A choice marks the sport and tells the listener, which closes the strip;
// a touch on the dimmed area closes it (0.4 s), tells the listener and
// removes the drop-down. The strip (scView) is built 0 high; the tab opens
// it to 90.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

// The listener of the drop-down (the personal tab).
class MyVCSportSelectDelegate {
public:
    virtual ~MyVCSportSelectDelegate() = default;
    // The user chose "basketball", "football" or "other" (also the one shown).
    virtual void selectSport(const std::string& sportType) = 0;
    // The drop-down closed without a choice.
    virtual void removeSportSelectView() = 0;
};

class KQMyVCSportSelectView : public platform::View {
public:
    static constexpr double kAnimation = 0.4;

    // The drop-down marking KQUtility's current sport.
    static std::shared_ptr<KQMyVCSportSelectView> initSportSelectView();

    // The x of sport button i (0 to 2) on a screen `width` points wide.
    static double buttonX(double width, int index);

    // The action of the sport buttons (tags 100 to 102).
    void select(platform::Button* button);
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    std::string typeName() const override { return "KQMyVCSportSelectView"; }

    const std::shared_ptr<platform::ScrollView>& scView() const { return scView_; }
    std::weak_ptr<MyVCSportSelectDelegate> delegate;
    const std::string& sportType() const { return sportType_; }
    // The names "篮球", "足球", "其它" and the icons of each sport unselected
    // and selected, in that order.
    const std::vector<std::string>& textArray() const { return textArray_; }
    const std::vector<std::string>& imageArray() const { return imageArray_; }
    const std::vector<std::string>& selectImageArray() const { return selectImageArray_; }

private:
    void mark(int index);

    std::shared_ptr<platform::ScrollView> scView_;
    std::vector<std::string> textArray_;
    std::vector<std::string> imageArray_;
    std::vector<std::string> selectImageArray_;
    std::string sportType_;
};
