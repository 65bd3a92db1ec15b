/*
 * Pairs two game lists in a horizontally paging scroll view with a tab menu above it. currentPage_
 * ties the parts together: it picks which list is built, where that list sits and whether a
 * refresh request does anything. Menu taps and finished swipes both set it and then call
 * createVCWithIndex, which builds a missing list or refreshes today's games on the unfinished one.
 * The unfinished list calls back through switchToFinishedTap when its first answer is empty.
 */
#include "games/KQBothCompetitionViewController.h"

#include "foundation/KQUtility.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "widgets/PagedSlide.h"

using namespace platform;

// The opener is kept only as a weak reference, so the page does not keep it alive; makeList locks
// it again for each list it builds.
std::shared_ptr<KQBothCompetitionViewController> KQBothCompetitionViewController::initWithSuperViewController(
    const std::shared_ptr<ViewController>& superViewController) {
    auto page = std::make_shared<KQBothCompetitionViewController>();
    page->superViewController_ = superViewController;
    return page;
}

void KQBothCompetitionViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const bool eight = KQUtility::isSystemBiggerThenEight();
    // The older layout ends 114 points short of the screen height. With the 45-point menu band
    // taken off below, the lists get the screen height minus 159.
    view()->setFrame(
        eight ? Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height)
              : Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 114));
    view()->setBackgroundColor(Color::clear());

    titleArray_ = {"未结束", "已结束"};
    currentPage_ = 0;
    auto self = std::static_pointer_cast<KQBothCompetitionViewController>(shared_from_this());
    if (!scrollView_) {
        scrollView_ = std::make_shared<ScrollView>();
        scrollView_->pagingEnabled = true;
        scrollView_->showsHorizontalScrollIndicator = false;
        scrollView_->showsVerticalScrollIndicator = false;
        scrollView_->bounces = false;
        scrollView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self));
        scrollView_->setBackgroundColor(Color::clear());
        view()->addSubview(scrollView_);
    }
    // One screen width per title, so two titles on a 375-point screen give 750. A content height
    // of 0 leaves no vertical paging here; each list scrolls by itself.
    scrollView_->setContentSize(Size(platform::Device::screenSize().width * titleArray_.size(), 0));

    auto holder = std::make_shared<View>(Rect(0, eight ? 64 : 0, platform::Device::screenSize().width, 48));
    holder->setBackgroundColor(Color::clear());
    view()->addSubview(holder);
    if (eight) {
        holder->addSubview(
            KQUtility::creatBlurEffectWithFrame(Rect(0, 0, platform::Device::screenSize().width, 45), 1));
        auto black = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 45));
        black->setBackgroundColor(Color(0, 0, 0, 0.55));
        holder->addSubview(black);
    } else {
        auto black = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 45));
        black->setBackgroundColor(Color(0, 0, 0, 0.1));
        holder->addSubview(black);
    }
    headerMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, platform::Device::screenSize().width, 45), titleArray_,
                                             currentPage_, 4, false);
    headerMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self));
    holder->addSubview(headerMenu_);
    auto shadow = std::make_shared<ImageView>(Rect(0, 45, platform::Device::screenSize().width, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    holder->addSubview(shadow);

    // On newer systems the lists fill the screen and pass under the translucent menu, and inset
    // their own content to clear it. On older ones they start below the band.
    if (eight)
        scrollView_->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
    else scrollView_->setFrame(Rect(0, 45, platform::Device::screenSize().width, view()->frame().height() - 45));
    view()->bringSubviewToFront(holder.get());
    // Comes last because makeList reads the scroll view's final height.
    createVCWithIndex();
}

// Builds one list and places it at the current page's offset: on a 375-point screen page 1 starts
// at x 375. The position comes from currentPage_, not from status, so the two must agree when this
// is called.
std::shared_ptr<KQCommonCompetitionViewController> KQBothCompetitionViewController::makeList(unsigned long status) {
    const double height = scrollView_->frame().height();
    auto holder = std::make_shared<View>(
        Rect(platform::Device::screenSize().width * currentPage_, 0, platform::Device::screenSize().width, height));
    holder->setBackgroundColor(Color::clear());
    auto list = KQCommonCompetitionViewController::initCompetitionWith(1, superViewController_.lock(), status);
    // Only the unfinished list reports back. The delegate is set before the list's view is first
    // used, so it is in place before an answer can arrive.
    if (status == 0) {
        list->setC_delegate(std::static_pointer_cast<stadiumComeptitionDelegate>(
            std::static_pointer_cast<KQBothCompetitionViewController>(shared_from_this())));
    }
    // Replaces the frame the list gives itself in viewDidLoad with the height of this scroll view.
    list->view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, height));
    holder->addSubview(list->view());
    scrollView_->addSubview(holder);
    return list;
}

// Coming back to page 0 refreshes today's games in place, while coming back to page 1 leaves the
// finished list as it was.
void KQBothCompetitionViewController::createVCWithIndex() {
    if (currentPage_ == 0) {
        if (unFinishedCompetitionVC_) {
            updateTodayGames();
            return;
        }
        unFinishedCompetitionVC_ = makeList(0);
    } else if (currentPage_ == 1) {
        if (finishedCompetitionVC_) return;
        finishedCompetitionVC_ = makeList(1);
    }
}

// A list not built yet needs no reload, as it asks for the current sport when it is made.
void KQBothCompetitionViewController::reloadAllCompetitionData() {
    if (unFinishedCompetitionVC_) unFinishedCompetitionVC_->reloadAllData();
    if (finishedCompetitionVC_) finishedCompetitionVC_->reloadAllData();
}

void KQBothCompetitionViewController::updateTodayGamesOrReloadData() {
    if (currentPage_ == 0) updateTodayGames();
}

void KQBothCompetitionViewController::updateTodayGames() {
    if (unFinishedCompetitionVC_) unFinishedCompetitionVC_->updateTodayGameStaues();
}

void KQBothCompetitionViewController::switchToFinishedTap() {
    // If the user has already moved to the finished list, the late call changes nothing.
    if (currentPage_ != 0) return;
    JHeaderMenuSelectedAtIndex(1);
    if (headerMenu_) headerMenu_->changeSelectedItemWithIndex(1);
}

void KQBothCompetitionViewController::JHeaderMenuSelectedAtIndex(long long index) {
    widgets::slideToPage(scrollView_, index, weak_from_this(), [this, index] {
        // Must be set before createVCWithIndex, which uses it both to choose the list and to
        // position it.
        currentPage_ = static_cast<long>(index);
        createVCWithIndex();
    });
}

void KQBothCompetitionViewController::scrollViewDidScroll(ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    if (headerMenu_) headerMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

void KQBothCompetitionViewController::scrollViewDidEndDecelerating(ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    // The offset divided by the screen width gives the page: 375 / 375 is 1. The cast drops any
    // fraction, so an offset just short of a full width counts as page 0.
    currentPage_ = static_cast<long>(scroll->contentOffset().x / platform::Device::screenSize().width);
    if (headerMenu_) headerMenu_->changeSelectedItemWithIndex(currentPage_);
    createVCWithIndex();
}
