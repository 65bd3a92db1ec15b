/*
 * Fills the view with one transparent scroll view, inset and scrolled by the same amount;
 * pageScrollView returns null until the view has loaded.
 */
#include "game_detail/KQDetailEmptyPage.h"

#include "platform/ui/ScrollView.h"

using namespace platform;

void KQDetailEmptyPage::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    list_ = std::make_shared<ScrollView>(view()->bounds());
    list_->setBackgroundColor(Color::clear());
    list_->setContentInset(EdgeInsets(topInset_, 0, 0, 0));
    list_->setContentOffset(Point(0, -topInset_));
    view()->addSubview(list_);
}
