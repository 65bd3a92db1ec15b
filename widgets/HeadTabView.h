#pragma once
// HeadTabView: a row of text tabs of equal width (the screen's width divided
// by the number of titles) with a thin underline below the selected tab; a
// tap selects the tab, slides the underline under it and tells the listener
// the tab's tag as text ("100" for the first).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class HeadTabViewDelegate {
public:
    virtual ~HeadTabViewDelegate() = default;
    virtual void scrollToNextPage(const std::string& tag) = 0;
};

class HeadTabView : public platform::View {
public:
    static constexpr int kTagBase = 100;

    static std::shared_ptr<HeadTabView> initWithFrame(const platform::Rect& frame,
                                                      const std::vector<std::string>& titles, platform::Color bgcolor,
                                                      platform::Color textColorNomal, platform::Color textColorSelected,
                                                      platform::Color labelColor, bool leftBegin);

    void selectIndex(platform::Button& sender);

    std::weak_ptr<HeadTabViewDelegate> delegate;
    std::shared_ptr<const platform::Label> bottomLabel() const { return bottomLabel_; }

private:
    std::shared_ptr<platform::Label> bottomLabel_;
};
