/*
 * Shows three full-screen coloured pages side by side in a paging scroll view, with fixed login,
 * register and skip buttons and three page dots on top. A repeating timer calls doSwitch, which
 * moves the scroll view to the next page and wraps after the third. The current page is worked out
 * from the scroll offset in scrollViewDidScroll, so swipes and timer moves update the same index
 * and dots. Button taps go to a weakly held delegate, and invalidateTimer stops the switching and
 * takes the pages off the screen.
 */
#include "shell/KQGuidanceViewController.h"
#include "shell/KQShellUI.h"

#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/WidgetSupport.h"

using platform::Color;
using platform::Rect;

namespace {
// One page's background colour and its two pictures; setupInterface picks one by the height of the
// screen.
struct Page {
    Color colour;
    const char* shortPicture;
    const char* tallPicture;
};
const Page kPages[3] = {
    {Color::rgb(0, 123, 255), "引导页135.png", "引导页1.png"},
    {Color::rgb(255, 191, 0), "引导页235.png", "引导页2.png"},
    {Color::rgb(89, 178, 0), "引导页335.png", "引导页3.png"},
};
}  // namespace

KQGuidanceViewController::KQGuidanceViewController() = default;
// The timer is stopped here too, in case invalidateTimer was never called.
KQGuidanceViewController::~KQGuidanceViewController() {
    if (switchTimer) switchTimer->invalidate();
}

void KQGuidanceViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // Builds the scroll view and the dots before the timer that moves them exists.
    setupInterface();
    currentpageIndex = 0;
    // The timer holds only a weak pointer, so it does not keep the screen alive.
    // shared_from_this() needs the controller to be owned by a shared_ptr already.
    std::weak_ptr<KQGuidanceViewController> weak = std::static_pointer_cast<KQGuidanceViewController>(
        shared_from_this());
    switchTimer = platform::Timer::scheduled(4.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->doSwitch();
    });
}

void KQGuidanceViewController::setupInterface() {
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    std::weak_ptr<KQGuidanceViewController> weak = std::static_pointer_cast<KQGuidanceViewController>(
        shared_from_this());

    bgScrollview = std::make_shared<platform::ScrollView>(Rect(0, 0, W, H));
    bgScrollview->setContentSize(platform::Size(3 * W, H));
    bgScrollview->pagingEnabled = true;
    bgScrollview->showsHorizontalScrollIndicator = false;
    bgScrollview->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(
        std::static_pointer_cast<KQGuidanceViewController>(shared_from_this())));
    // Added before the buttons and dots, which are put on the same view later and so lie above the
    // pages and stay still while these slide.
    view()->addSubview(bgScrollview);

    // Screens up to 480 points high get a square picture. On taller ones the height is 1.3066666
    // times the width, about 490 for a width of 375.
    bool shortScreen = H <= 480;
    Rect pictureFrame = shortScreen ? Rect(0, 0, W, W) : Rect(0, 0, W, 1.3066666 * W);
    for (int i = 0; i < 3; ++i) {
        // Page i starts at i * W, matching the paging steps. The picture's frame is relative to
        // its page, so the same frame serves all three.
        auto page = std::make_shared<platform::View>(Rect(i * W, 0, W, H));
        page->setBackgroundColor(kPages[i].colour);
        bgScrollview->addSubview(page);
        addOneImageView(pictureFrame,
                        platform::Image::named(shortScreen ? kPages[i].shortPicture : kPages[i].tallPicture), page);
    }

    // "Use it now": ends 30 points from the right edge, 32 above the bottom.
    const std::string skipText = "暂不注册,马上使用 >";
    platform::Font skipFont = platform::Font::systemFont(16);
    platform::Size ts = KQUtility::textRectToCalculateWidthWith(skipText, skipFont, 60);
    auto skip = platform::Button::withType(platform::ButtonType::Custom);
    // The button reaches the bottom edge and is 64 points taller than its text, which leaves 32
    // above and below the centred title and a larger area to tap.
    skip->setFrame(Rect(W - 30 - ts.width, H - (ts.height + 64), ts.width, ts.height + 64));
    skip->setTitle(skipText, platform::ControlStateNormal);
    skip->titleLabel()->setFont(skipFont);
    skip->setTitleColor(Color::white(), platform::ControlStateNormal);
    kqshell::onEvent(*skip, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->doSkip();
    });
    view()->addSubview(skip);

    // The row of 51-point buttons sits directly on top of the skip button: a screen 667 high with
    // text 20 high gives 667 - 84 - 51 = 532.
    double rowTop = H - (ts.height + 64) - 51;
    // The 32 covers the left margin and the gap, 16 each, and the 19 is the right margin. A width
    // of 375 gives buttons of 162, at 16 and at 194.
    double b = (W - 32 - 19) / 2;
    addOneButton(
        Rect(16, rowTop, b, 51), "登录",
        [weak] {
            if (auto self = weak.lock()) self->doLogin();
        },
        0, view());
    addOneButton(
        Rect(2 * 16 + b, rowTop, b, 51), "注册",
        [weak] {
            if (auto self = weak.lock()) self->doRegister();
        },
        0, view());

    double dotY = rowTop - 40 - 8;
    for (int i = 1; i <= 3; ++i) {
        // Centres three dots of 8 points with gaps of 15: at a width of 375 they start at 160.5,
        // 183.5 and 206.5, leaving 160.5 on the right.
        double x = (W - 3 * 8 - 2 * 15) / 2 + (i - 1) * (8 + 15);
        auto dot = addOneTip(Rect(x, dotY, 8, 8), view(), i);
        dot->setAlpha(i == 1 ? 1.0 : 0.5);
        (i == 1 ? tipsOne : i == 2 ? tipsTwo : tipsThree) = dot;
    }
}

std::shared_ptr<platform::View> KQGuidanceViewController::addOneImageView(
    const Rect& frame, const platform::ImagePtr& image, const std::shared_ptr<platform::View>& superView) {
    auto imageView = std::make_shared<platform::ImageView>(frame);
    imageView->setImage(image);
    imageView->setContentMode(platform::ContentMode::ScaleToFill);
    superView->addSubview(imageView);
    return imageView;
}

// The unnamed int is ignored; the tap action comes from reaction alone, which is why the callers
// can both pass 0.
std::shared_ptr<platform::Button> KQGuidanceViewController::addOneButton(
    const Rect& frame, const std::string& title, std::function<void()> reaction, int,
    const std::shared_ptr<platform::View>& superView) {
    auto button = platform::Button::withType(platform::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, platform::ControlStateNormal);
    button->titleLabel()->setFont(KQUtility::NavigationBarTitleFont());
    button->layer()->setBorderColor(Color::white());
    button->layer()->setBorderWidth(1);
    button->layer()->setCornerRadius(5);
    kqshell::onEvent(*button, platform::ControlEventTouchUpInside, std::move(reaction));
    superView->addSubview(button);
    return button;
}

std::shared_ptr<platform::Button> KQGuidanceViewController::addOneTip(const Rect& frame,
                                                                      const std::shared_ptr<platform::View>& superView,
                                                                      int) {
    auto dot = platform::Button::withType(platform::ButtonType::Custom);
    dot->setFrame(frame);
    dot->setBackgroundColor(Color::white());
    // Half of the 8-point side used by setupInterface, which makes the dot a circle.
    dot->layer()->setCornerRadius(4);
    superView->addSubview(dot);
    return dot;
}

std::shared_ptr<platform::Label> KQGuidanceViewController::addOneLabel(const Rect& frame, const std::string& title,
                                                                       int tag,
                                                                       const std::shared_ptr<platform::View>& superView,
                                                                       const platform::Font& font, Color textColor) {
    auto label = widgets::makeLabel(frame, title, font, textColor);
    label->setTag(tag);
    superView->addSubview(label);
    return label;
}

// Only moves the scroll view. The page index is left to scrollViewDidScroll, so this method does
// not count pages itself.
void KQGuidanceViewController::doSwitch() {
    if (!bgScrollview) return;
    double W = platform::Device::screenSize().width;
    double y0 = bgScrollview->frame().y();
    double x;
    switch (currentpageIndex) {
        case 0: x = W; break;
        case 1: x = 2 * W; break;
        case 2: x = 0; break;
        // An index outside 0 to 2 leaves the scroll view where it is.
        default: return;
    }
    auto scroll = bgScrollview;
    platform::View::animate(
        0.2, [scroll, x, y0] { scroll->setContentOffset(platform::Point(x, y0)); }, nullptr);
}

void KQGuidanceViewController::scrollViewDidScroll(platform::ScrollView* scrollView) {
    double W = platform::Device::screenSize().width;
    // Counts whole page widths passed, so at a width of 375 an offset of 374 is still page 0 and
    // 375 is page 1. A small pull left of the first page, such as -50, also truncates to 0.
    long index = static_cast<long>(std::trunc(scrollView->contentOffset().x / W));
    // An offset past the last page counts as page 0 for the next timer step, while the dots keep
    // their state because of the range check below.
    currentpageIndex = index > 2 ? 0 : index;
    static const double alphas[3][3] = {{1.0, 0.5, 0.5}, {0.5, 1.0, 0.5}, {0.5, 0.5, 1.0}};
    if (index < 0 || index > 2) return;
    // The scroll delegate is set before the dots are made, so a scroll notice during setup can
    // find them null.
    if (tipsOne) tipsOne->setAlpha(alphas[index][0]);
    if (tipsTwo) tipsTwo->setAlpha(alphas[index][1]);
    if (tipsThree) tipsThree->setAlpha(alphas[index][2]);
}

// Resetting the pointer makes a second call skip the timer, and the destructor then has nothing
// left to stop.
void KQGuidanceViewController::invalidateTimer() {
    if (switchTimer) {
        switchTimer->invalidate();
        switchTimer.reset();
    }
    if (bgScrollview) bgScrollview->removeFromSuperview();
}

// If the delegate is gone, the tap does nothing. None of the three tap handlers stops the timer or
// removes the pages; that takes a call to invalidateTimer.
void KQGuidanceViewController::doLogin() {
    if (auto listener = delegate.lock()) listener->loginSelected(*this);
}
void KQGuidanceViewController::doRegister() {
    if (auto listener = delegate.lock()) listener->registerSelected(*this);
}
void KQGuidanceViewController::doSkip() {
    if (auto listener = delegate.lock()) listener->skipSelected(*this);
}
