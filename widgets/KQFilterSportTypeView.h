#pragma once
// KQFilterSportTypeView: a full-screen sheet with a grid of round sport
// buttons ("全部" first, then the owner's keys) and a confirm button. It
// slides up from the bottom as it is built, reports the chosen key ("" for
// "全部") and slides away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/VisualEffectView.h"

namespace platform {
class Button;
class Label;
class ScrollView;
}  // namespace platform
class RoundButton;

class KQFilterSportTypeView : public platform::VisualEffectView {
public:
    KQFilterSportTypeView() : VisualEffectView(platform::BlurEffectStyle::Light) {}

    using SelectedHandler = std::function<void(const std::string& sportType)>;
    using DismissHandler = std::function<void()>;

    static std::shared_ptr<KQFilterSportTypeView> initWithDataArray(const std::vector<std::string>& dataArray,
                                                                    SelectedHandler selectedHandler,
                                                                    DismissHandler dismissHandler,
                                                                    const std::string& sportType);

    // Registers the appearances "1", "2" and "3" of the round buttons.
    static void configRoundBtn();
    void constructInterface(const std::vector<std::string>& keys);
    void btnClick(RoundButton& sender);
    void confirmBtnClicked();
    void dismissSelfView();
    // Moves every sport button one row (120 points) up, at 70 x 70.
    void changeBtnFrame();
    // Adds the subview, then slides the sheet up from below the screen.
    void addSubview(std::shared_ptr<platform::View> view);

    std::vector<std::string>& sportTypeArray() { return sportTypeArray_; }
    SelectedHandler sportTypeSelectedHandler;
    DismissHandler sportTypeViewDismissHandler;
    std::vector<std::shared_ptr<RoundButton>> typeButtonArray;
    std::string firstType;
    std::shared_ptr<platform::View> coverview;

    const std::shared_ptr<platform::Label>& separator() const { return separator_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    std::vector<std::string> sportTypeArray_;
    std::shared_ptr<platform::Button> confirmButton_;
    std::shared_ptr<platform::Label> separator_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
