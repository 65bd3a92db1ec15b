/*
 * Shows the user's own games as two pages that are switched by buttons or by swiping. barIndex_ (1
 * or 2) is the shared state: it decides the starting position, and createView reads it to choose
 * which page to build. viewDidLoad builds from top to bottom, and the order matters because
 * scrolling calls back into code that moves the red line, so the header must exist before the
 * scroll view. Taps do not build pages themselves; they move the scroll view, and
 * scrollViewDidScroll does the rest.
 */
#include "games/KQBothMyCompetitionsViewController.h"

#include "foundation/KQUtility.h"
#include "rows/games/KQGamesLook.h"
#include "games/KQMyCompetitionViewController.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// The selected switcher title is the darker grey.
const Color kSelectedTitle = Color::rgb(85, 85, 85);
const Color kNormalTitle = Color::rgb(136, 136, 136);

// Half the screen wide and 2 points tall from y 43, so it ends at 45, the foot of the button band.
Rect lineFrame(double x) { return Rect(x, 43, platform::Device::screenSize().width / 2, 2); }

}  // namespace

std::shared_ptr<KQBothMyCompetitionsViewController> KQBothMyCompetitionsViewController::init() {
    return std::make_shared<KQBothMyCompetitionsViewController>();
}

void KQBothMyCompetitionsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    constructTitleInterface();
    createHeaderView();
    createScrollView();
    // When the screen opens on the finished games, the scroll callback has already built that page
    // and this call finds it there. Otherwise it builds the unfinished page.
    createView();
}

void KQBothMyCompetitionsViewController::constructTitleInterface() {
    titleBgView_ = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    view()->addSubview(titleBgView_);

    titleLabel_ = std::make_shared<Label>(Rect(0, 20, platform::Device::screenSize().width, 44));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setText("我的比赛");
    titleBgView_->addSubview(titleLabel_);

    leftItem_ = std::make_shared<Button>(Rect(5, 10, 44, 64));
    leftItem_->setImage(Image::named("icon_back.png"));
    // The button belongs to this controller's view, so a strong capture in its action would form a
    // cycle and keep the screen alive after it is popped.
    std::weak_ptr<KQBothMyCompetitionsViewController> weak =
        std::static_pointer_cast<KQBothMyCompetitionsViewController>(shared_from_this());
    leftItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(leftItem_);
}

void KQBothMyCompetitionsViewController::createHeaderView() {
    menuBgView_ = std::make_shared<View>(Rect(0, 64, platform::Device::screenSize().width, 48));
    menuBgView_->setBackgroundColor(Color::clear());
    view()->addSubview(menuBgView_);

    auto band = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 45));
    band->setBackgroundColor(Color::clear());
    menuBgView_->addSubview(band);
    auto shadow = std::make_shared<ImageView>(Rect(0, 45, platform::Device::screenSize().width, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView_->addSubview(shadow);

    auto layer = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 45));
    layer->setBackgroundColor(Color(0, 0, 0, 0.1));
    band->addSubview(layer);

    std::weak_ptr<KQBothMyCompetitionsViewController> weak =
        std::static_pointer_cast<KQBothMyCompetitionsViewController>(shared_from_this());
    const char* titles[] = {"未结束", "已结束"};
    // The loop index gives both tag and position: on a 375-point screen button 0 has tag 100 at x
    // 0, and button 1 has tag 101 at x 187.5. changeState relies on the tags being consecutive.
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(
            Rect(platform::Device::screenSize().width / 2 * i, 0, platform::Device::screenSize().width / 2, 45));
        button->setTag(kUnfinishedTag + i);
        button->setTitle(titles[i]);
        button->titleLabel()->setFont(Font::systemFont(15));
        button->setTitleColor(i == 0 ? kSelectedTitle : kNormalTitle);
        button->addTarget(
            this,
            [weak](Control* control, unsigned) {
                auto self = weak.lock();
                auto* pressed = dynamic_cast<Button*>(control);
                if (self && pressed) self->changeState(*pressed);
            },
            ControlEventTouchUpInside);
        layer->addSubview(button);
    }
    lineLabel_ = std::make_shared<Label>(lineFrame(0));
    lineLabel_->setBackgroundColor(Color::rgb(255, 60, 60));
    layer->addSubview(lineLabel_);

    // The loop marks the first button as selected, so an opening on the finished games has to swap
    // the colours and move the line here. The buttons are looked up by tag, which works only once
    // they are in the view tree.
    if (barIndex_ == 2) {
        lineLabel_->setFrame(lineFrame(platform::Device::screenSize().width / 2));
        switcherButton(kUnfinishedTag)->setTitleColor(kNormalTitle);
        switcherButton(kFinishedTag)->setTitleColor(kSelectedTitle);
    }
}

void KQBothMyCompetitionsViewController::createScrollView() {
    // 112 is where the menu ends: it starts at y 64 and is 48 tall, a 45-point band plus a 3-point
    // shadow.
    const double height = platform::Device::screenSize().height - 112;
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 112, platform::Device::screenSize().width, height));
    scrollView_->setContentSize(Size(2 * platform::Device::screenSize().width, height));
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->bounces = false;
    scrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(
        std::static_pointer_cast<KQBothMyCompetitionsViewController>(shared_from_this())));
    scrollView_->setBackgroundColor(Color(0.94, 0.94, 0.95, 1));
    view()->addSubview(scrollView_);
    // Runs scrollViewDidScroll, which makes the finished page.
    if (barIndex_ == 2) scrollView_->setContentOffset(Point(platform::Device::screenSize().width, 0));
}

void KQBothMyCompetitionsViewController::createView() {
    // Without the scroll view there is nowhere to put a page and no height to give it.
    if (!scrollView_) return;
    const double height = scrollView_->frame().height();
    // 1 means the unfinished page and every other value the finished one. A page that exists is
    // kept, so repeated calls are cheap; scrollViewDidScroll depends on that, since it calls this
    // on each scroll step.
    if (barIndex_ == 1) {
        if (unFinishedCompetitionVC_) return;
        auto page = KQMyCompetitionViewController::initWithBarIndex(
            1, Rect(0, 0, platform::Device::screenSize().width, height));
        page->view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, height));
        scrollView_->addSubview(page->view());
        unFinishedCompetitionVC_ = page;
    } else {
        if (finishedCompetitionVC_) return;
        auto page = KQMyCompetitionViewController::initWithBarIndex(
            2, Rect(0, 0, platform::Device::screenSize().width, height));
        // The finished page sits one screen width to the right, the offset that changeState and
        // createScrollView scroll to.
        page->view()->setFrame(
            Rect(platform::Device::screenSize().width, 0, platform::Device::screenSize().width, height));
        scrollView_->addSubview(page->view());
        finishedCompetitionVC_ = page;
    }
}

std::shared_ptr<Button> KQBothMyCompetitionsViewController::switcherButton(int tag) const {
    // Null until createHeaderView has run, so callers need the header built first.
    if (!menuBgView_) return nullptr;
    return std::dynamic_pointer_cast<Button>(menuBgView_->viewWithTag(tag));
}

void KQBothMyCompetitionsViewController::leftButtonPressed() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Handles a tap by updating the index, the title colours and the offset. The new offset triggers
// scrollViewDidScroll, which builds the page if it is missing.
void KQBothMyCompetitionsViewController::changeState(Button& button) {
    const int tag = button.tag();
    if (tag != kUnfinishedTag && tag != kFinishedTag) return;
    auto line = lineLabel_;
    // Tag 101 on a 375-point screen gives 187.5, the same place scrollViewDidScroll computes from
    // half of the 375-point offset, so both paths agree on where the line rests.
    const double x = platform::Device::screenSize().width / 2 * (tag - kUnfinishedTag);
    View::animate(0.25, [line, x] { line->setFrame(lineFrame(x)); });
    auto unfinished = switcherButton(kUnfinishedTag);
    auto finished = switcherButton(kFinishedTag);
    if (tag == kUnfinishedTag) {
        barIndex_ = 1;
        unfinished->setTitleColor(kSelectedTitle);
        finished->setTitleColor(kNormalTitle);
        scrollView_->setContentOffset(Point(0, 0));
    } else {
        // Set before the offset changes, so createView sees the new index when the scroll callback
        // runs.
        barIndex_ = 2;
        unfinished->setTitleColor(kNormalTitle);
        finished->setTitleColor(kSelectedTitle);
        scrollView_->setContentOffset(Point(platform::Device::screenSize().width, 0));
    }
}

void KQBothMyCompetitionsViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    const double x = scroll->contentOffset().x;
    lineLabel_->setFrame(lineFrame(x / 2));
    // The index changes only when a page is exactly in place. In the middle of a swipe it keeps
    // its old value, and createView then finds that page already built.
    if (x == 0) barIndex_ = 1;
    else if (x == platform::Device::screenSize().width) barIndex_ = 2;
    createView();
}
