/*
 * Shows the bundled service agreement as one long label inside a scroll view, under a title bar
 * with a back button. Everything is built once when the view loads: the text is read from the
 * resources and measured, and that height sizes both the label and the scrollable area. Later
 * layout passes touch only the title bar.
 */
#include "account/KQProtocolViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::Rect;

KQProtocolViewController::KQProtocolViewController() = default;
KQProtocolViewController::~KQProtocolViewController() = default;

void KQProtocolViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    constructTitleInterface();
    createUI();
}

void KQProtocolViewController::constructTitleInterface() {
    // The screen keeps the title bar as a member, so the bar's handler holds the screen weakly.
    std::weak_ptr<KQProtocolViewController> weak = std::static_pointer_cast<KQProtocolViewController>(
        shared_from_this());
    titleBar_ = KQAccountTitleBar::make(view(), "青岚运动馆APP用户服务协议", "icon_back.png", "",
                                        KQUtility::navigationBarColor(), [weak] {
                                            if (auto self = weak.lock()) self->leftButtonPressed();
                                        });
}

void KQProtocolViewController::createUI() {
    auto screen = platform::Device::screenSize();
    double W = screen.width, H = screen.height;
    // Begins 74 points down and runs to the bottom edge: 726 points on a screen 800 high.
    scrollView_ = std::make_shared<platform::ScrollView>(Rect(0, 74, W, H - 74));
    scrollView_->setBackgroundColor(Color::black().withAlpha(0.01));
    scrollView_->bounces = false;
    view()->addSubview(scrollView_);
    auto line = std::make_shared<platform::View>(Rect(0, 0, W, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.1));
    scrollView_->addSubview(line);

    // A missing or unreadable text leaves the area empty.
    std::string text;
    if (auto path = platform::Paths::resourcePath("协议", "txt")) text = platform::readFile(*path).value_or("");
    platform::Font font = platform::Font::systemFont(15);
    // The measured width must equal the label's, W less 15 on each side, or the lines would break
    // elsewhere and the height would not fit. The measuring box is 20000 points high.
    double height = text.empty()
                        ? 0
                        : platform::TextMeasure::boundingSize(text, font, platform::Size(W - 30, 20000)).height;
    textLabel_ = std::make_shared<platform::Label>(Rect(15, 5, W - 30, height));
    textLabel_->setNumberOfLines(0);
    textLabel_->setFont(font);
    textLabel_->setTextColor(Color::rgb(85, 85, 85));
    textLabel_->setText(text);
    scrollView_->addSubview(textLabel_);
    // The label starts at 5, so the extra 10 leave 5 points above and 5 below the text.
    scrollView_->setContentSize(platform::Size(W, height + 10));
}

void KQProtocolViewController::viewWillLayoutSubviews() {
    KQRootViewController::viewWillLayoutSubviews();
    titleBar_.layout(view()->bounds().width());
}

void KQProtocolViewController::leftButtonPressed() {
    // Does nothing when the screen is not on a navigation stack.
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
