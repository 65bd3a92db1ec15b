#pragma once
// JHeaderMenu: the strip of tab titles above a screen's horizontally paged
// content. One button per title; the selected one in its own colour and
// disabled (a tap on it does nothing); an indicator under it (a red bar or a
// small arrow) that follows the pages as they scroll. A tap tells the
// delegate first, then the menu changes its selection.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class JHeaderMenuDelegate {
public:
    virtual ~JHeaderMenuDelegate() = default;
    virtual void JHeaderMenuSelectedAtIndex(long long index) = 0;
};

class JHeaderMenu : public platform::ScrollView {
public:
    static constexpr int kButtonTagBase = 500;
    static constexpr int kIconTagBase = 600;
    static constexpr int kLabelTagBase = 700;

    struct StyleLook {
        platform::Color background;
        std::string fontName;
        std::optional<platform::Color> titleColor;
        std::optional<platform::Color> selectedTitleColor;
        enum class Indicator { Arrow, RedBar, None } indicator;
    };
    static StyleLook lookForStyle(unsigned long style);

    static std::shared_ptr<JHeaderMenu> initWithFrame(const platform::Rect& frame,
                                                      const std::vector<std::string>& titleArray,
                                                      long long selectedIndex, unsigned long style, unsigned long type,
                                                      bool border);
    // Type 0.
    static std::shared_ptr<JHeaderMenu> initWithFrame(const platform::Rect& frame,
                                                      const std::vector<std::string>& titleArray,
                                                      long long selectedIndex, unsigned long style, bool border);

    JHeaderMenu();
    ~JHeaderMenu() override;

    const std::weak_ptr<JHeaderMenuDelegate>& j_delegate() const { return j_delegate_; }
    void setJ_delegate(std::weak_ptr<JHeaderMenuDelegate> d) { j_delegate_ = std::move(d); }

    void buttonClicked(const platform::Button& sender);
    // Selects an item without telling the delegate; done 0.1 s later.
    void changeSelectedItemWithIndex(long long index);
    // Moves the indicator to follow the paged content's offset.
    void JheaderChangeTipViewWith(double contentOffsetX);
    void changeSelectedItemAnimationWithIndex(long long index, double contentOffsetX);
    void changeNormalItemWithIndex(long long index);
    static std::string getImageNameWithIsSelected(bool selected);

    std::shared_ptr<const platform::ImageView> slidView() const { return slidView_; }
    double buttonWidth() const { return buttonWidth_; }
    double buttonLeft() const { return buttonLeft_; }
    double buttonsInterval() const { return buttonsInterval_; }
    std::shared_ptr<const platform::Button> selectedButton() const { return selectedButton_; }
    std::shared_ptr<const platform::ImageView> selectedImageView() const { return selectedImageView_; }
    std::shared_ptr<const platform::Label> selectedTitleLabel() const { return selectedTitleLabel_; }
    unsigned long style() const { return style_; }
    unsigned long type() const { return type_; }
    bool isSingle() const { return isSingle_; }
    double startX() const { return startX_; }
    // The button of item `index`, or null.
    std::shared_ptr<platform::Button> buttonAt(long long index);

private:
    void build(const platform::Rect& frame, const std::vector<std::string>& titles, long long selectedIndex,
               unsigned long style, unsigned long type, bool border);
    void runSelectionChange(long long index, bool moveIndicator);
    double indicatorXForIndex(long long index) const;

    std::weak_ptr<JHeaderMenuDelegate> j_delegate_;
    std::shared_ptr<platform::ImageView> slidView_;
    double buttonWidth_ = 0;
    double buttonLeft_ = 0;
    double buttonsInterval_ = 0;
    std::shared_ptr<platform::Button> selectedButton_;
    std::shared_ptr<platform::ImageView> selectedImageView_;
    std::shared_ptr<platform::Label> selectedTitleLabel_;
    unsigned long style_ = 0;
    unsigned long type_ = 0;
    bool isSingle_ = false;
    double startX_ = 0;
};
