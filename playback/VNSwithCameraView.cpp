/*
 * Builds a strip of court buttons once, from the list given to the factory, and reports the chosen
 * index. The factory stores the list and selection, sizes the layer and strip, then has
 * initilizeControl place a button for each court. A button tap runs buttonClick, which calls the
 * handler and then closeSwitchView; touches beside the buttons go straight to closeSwitchView.
 * Callbacks held by child views refer to the picker weakly, since the picker owns those views.
 */
#include "playback/VNSwithCameraView.h"

#include <cmath>

#include "api/models/Model.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "widgets/VNScrollView.h"

using platform::Rect;

namespace {

constexpr double kButtonWidth = 121;
constexpr double kButtonHeight = 41;
// The steps are the button size plus a gap of 16: 121 + 16 and 41 + 16.
constexpr double kStepX = 137;
constexpr double kStepY = 57;

std::string sportWord(const std::string& sportType) {
    if (sportType == "篮球") return "篮球";
    if (sportType == "足球") return "足球";
    if (sportType == "羽毛球") return "羽毛球";
    // Any other sport, or an empty one, uses the default picture.
    return "默认";
}

}  // namespace

std::string VNSwithCameraView::normalImageName(const std::string& sportType) {
    return "icon_场馆_" + sportWord(sportType) + "_0";
}

std::string VNSwithCameraView::selectedImageName(const std::string& sportType) {
    return "icon_场馆_" + sportWord(sportType) + "_1";
}

std::shared_ptr<VNSwithCameraView> VNSwithCameraView::initWithFrame(const Rect& frame,
                                                                    std::vector<std::shared_ptr<Model>> dateSource,
                                                                    SelectHandler selectHandler, long selectedIndex) {
    auto picker = std::make_shared<VNSwithCameraView>();
    picker->handler = std::move(selectHandler);
    picker->dataSource = std::move(dateSource);
    std::weak_ptr<VNSwithCameraView> weak = picker;
    picker->bgScrollView = VNScrollView::initWithFrame(Rect{}, VNScrollView::TouchHandler([weak] {
                                                           if (auto self = weak.lock()) self->closeSwitchView();
                                                       }));
    picker->bgScrollView->setDelegate(weak);
    // Calls the base version on purpose: the override would also place the strip, which gets its
    // first position on the next line.
    picker->View::setFrame(frame);
    picker->bgScrollView->setFrame({0, 40, frame.width(), kStripHeight});
    picker->setBackgroundColor(platform::Color(0, 0, 0, 1));
    picker->setAlpha(0.8);
    picker->selectedIndex = selectedIndex;
    picker->addSubview(picker->bgScrollView);
    // Comes last because the layout reads the frame, dataSource and selectedIndex, and
    // addOneButton needs shared_from_this.
    picker->initilizeControl();
    return picker;
}

void VNSwithCameraView::setFrame(const Rect& frame) {
    if (bgScrollView)
        bgScrollView->setFrame({0, (this->frame().height() - kStripHeight) / 2 - 40, frame.width(), kStripHeight});
    View::setFrame(frame);
}

// Centres blocks of up to three columns and two rows, and uses four columns from seven courts on.
// The widths 258, 395 and 532 are two, three and four buttons with their gaps; 98 is the height of
// two rows. With five courts and a width of 667, the last button (k = 4) gets x = 136 + 137 = 273
// and y = 28.5 + 57 = 85.5.
void VNSwithCameraView::initilizeControl() {
    size_t n = dataSource.size();
    if (n == 0) return;
    double w = frame().width();
    double h = kStripHeight;
    double lastY = 0;
    for (size_t k = 0; k < n; ++k) {
        double j = static_cast<double>(k);
        double x = 0, y = 0;
        if (n == 1) {
            x = w / 2 - 60;
            y = h / 2 - 20;
        } else if (n == 2) {
            x = (w - 258) / 2 + kStepX * j;
            y = h / 2 - 20;
        } else if (n == 3) {
            x = (w - 395) / 2 + kStepX * j;
            y = h / 2 - 20;
        } else if (n == 4) {
            x = (w - 258) / 2 + kStepX * static_cast<double>(k % 2);
            y = (h - 98) / 2 + kStepY * static_cast<double>(k / 2);
        } else if (n <= 6) {
            x = (w - 395) / 2 + kStepX * static_cast<double>(k % 3);
            y = (h - 98) / 2 + kStepY * static_cast<double>(k / 3);
        } else {
            x = (w - 532) / 2 + kStepX * static_cast<double>(k % 4);
            y = kStepY * static_cast<double>(k / 4);
        }
        lastY = y;
        addOneButton({x, y, kButtonWidth, kButtonHeight}, static_cast<long>(k));
    }
    // Five or six courts repeat the top margin below: 85.5 + 41 + 28.5 = 155, exactly the strip
    // height. From seven on the rows start at the top, and the content outgrows the strip at
    // thirteen courts, where the fourth row ends at 212.
    if (n == 5 || n == 6) bgScrollView->setContentSize({w, lastY + kButtonHeight + (h - 98) / 2});
    else if (n >= 7) bgScrollView->setContentSize({w, lastY + kButtonHeight});
}

void VNSwithCameraView::addOneButton(const Rect& frame, long tag) {
    // The tag is the index in dataSource and must be in range. A null court still gets a button,
    // with the default icon and no name.
    const auto& court = dataSource[static_cast<size_t>(tag)];
    std::string sport = court ? court->sportType() : std::string();
    auto button = std::make_shared<platform::Button>(frame);
    button->setTag(static_cast<int>(tag));
    std::weak_ptr<VNSwithCameraView> weak = std::static_pointer_cast<VNSwithCameraView>(shared_from_this());
    button->addTarget(
        this,
        [weak, tag](platform::Control*, unsigned) {
            if (auto self = weak.lock()) self->buttonClick(tag);
        },
        platform::ControlEventTouchUpInside);
    button->setImage(platform::Image::named(normalImageName(sport)));

    // The name lies over the button at its origin, inside it, so a tap on
    // the name is a tap on the button.
    auto label = std::make_shared<platform::Label>(Rect{0, 0, frame.width(), frame.height()});
    label->setTag(kNameLabelTag);
    label->setBackgroundColor(platform::Color(0, 0, 0, 0));
    label->setFont(platform::Font::systemFont(16));
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setText("  " + (court ? court->name() : std::string()));
    label->setTextColor(platform::Color(0.6, 0.6, 0.6, 1));
    label->setUserInteractionEnabled(false);
    // With selectedIndex at -1 or past the end, no button is highlighted.
    if (tag == selectedIndex && selectedIndex >= 0 && selectedIndex < static_cast<long>(dataSource.size())) {
        button->setImage(platform::Image::named(selectedImageName(sport)));
        label->setTextColor(platform::Color(1, 1, 1, 1));
    }
    button->addSubview(label);
    bgScrollView->addSubview(button);
}

void VNSwithCameraView::touchesEnded(const platform::TouchSet& touches, const platform::Event*) {
    if (touches.empty()) return;
    platform::Point p = touches.front()->locationInView(this);
    // Touches within the strip are left to the scroll view, whose own handler can close the
    // picker.
    if (bgScrollView && bgScrollView->frame().contains(p)) return;
    closeSwitchView();
}

void VNSwithCameraView::scrollViewWillBeginDragging(platform::ScrollView*) {
    if (auto d = delegate.lock()) d->touchScreen(this);
}

void VNSwithCameraView::buttonClick(long tag) {
    // The handler may drop the last outside reference to the picker, which is still needed for the
    // close that follows.
    auto keep = shared_from_this();
    if (handler) handler(tag);
    closeSwitchView();
}

void VNSwithCameraView::closeSwitchView() {
    auto keep = shared_from_this();
    // Read before the removal, so closedHandler runs only if the picker was on screen. If the
    // select handler closes the picker itself, the second close from buttonClick stays silent.
    bool shown = superview() != nullptr;
    removeFromSuperview();
    if (shown && closedHandler) closedHandler();
}
