#pragma once
// "我的收藏": a strip of tabs over horizontally paged favourites lists, one
// per kind (games, leagues, videos, teams, venues; games, videos, venues for
// the sport "other"), each made the first time its page shows. The title
// bar's "编辑"/"完成" puts the shown page's list into delete mode and back.
// The container sends no request of its own.

#include <memory>
#include <string>
#include <vector>

#include "personal/KQCollectViewController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQAllCollectViewController : public KQRootViewController,
                                   public platform::ScrollViewDelegate,
                                   public JHeaderMenuDelegate,
                                   public deleteCollectedCellDelegate {
public:
    using Ptr = std::shared_ptr<KQAllCollectViewController>;
    static constexpr const char* kPageName = "favorite";

    static Ptr init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The tab titles and the list kinds of the pages, by sport.
    static std::vector<std::string> titlesForSport(const std::string& sportType_);
    static unsigned long collectTypeOfPage(long long pageIndex, const std::string& sportType_);

    void initTabBarView();
    void initScrollView();
    void createViewWithPageIndex();
    // Places a new list of the current page: a holder at the page's place in
    // the paging area holds its view, and showing it starts its first load.
    void createView(const std::shared_ptr<KQCollectViewController>& list);
    void editOrfinish();
    void backSetView();
    // The list of a page (null until that page has shown).
    KQCollectViewController::Ptr& listOfPage(long long pageIndex);

    void deleteCell() override;
    void hiddenEditbutton(bool hidden) override;
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView_) override;

    long long currentPage = 0;
    long long perPage = 0;
    bool isEdit() const { return isEdit_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    std::shared_ptr<const platform::Button> editButton() const { return editButton_; }
    std::shared_ptr<const JHeaderMenu> headerMenu() const { return headerMenu_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const KQCollectViewController::Ptr& leagueCollectVC() const { return leagueCollectVC_; }
    const KQCollectViewController::Ptr& teamCollectVC() const { return teamCollectVC_; }
    const KQCollectViewController::Ptr& stadiumCollectVC() const { return stadiumCollectVC_; }

private:
    Ptr self();

    bool isEdit_ = false;
    bool isFirstLoad_ = false;
    std::string sportType_;
    std::vector<std::string> titleArray_;
    std::shared_ptr<platform::Button> editButton_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::View> menuBgView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    KQCollectViewController::Ptr competitionCollectVC_;
    KQCollectViewController::Ptr leagueCollectVC_;
    KQCollectViewController::Ptr videoCollectVC_;
    KQCollectViewController::Ptr teamCollectVC_;
    KQCollectViewController::Ptr stadiumCollectVC_;
};
