#pragma once
// The page a tab of the game detail shows while its own page is not there:
// an empty list, scrolled to its top, whose content starts below the header
// and the tab menu.

#include <memory>

#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"

namespace platform {
class ScrollView;
}

class KQDetailEmptyPage : public KQRootViewController, public KQGameDetailPage {
public:
    explicit KQDetailEmptyPage(double topInset) : topInset_(topInset) {}
    void viewDidLoad() override;
    std::shared_ptr<platform::ScrollView> pageScrollView() override { return list_; }

private:
    double topInset_ = 0;
    std::shared_ptr<platform::ScrollView> list_;
};
