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
    static std::vector<std::string> titlesForSport(const std::string& sportType);
    static unsigned long collectTypeOfPage(long long pageIndex, const std::string& sportType);

    void initTabBarView();
    void initScrollView();
    void createViewWithPageIndex();
    void editOrfinish();
    void backSetView();
    // The list of a page (null until that page has shown).
    KQCollectViewController::Ptr& listOfPage(long long pageIndex);

    void deleteCell() override;
    void hiddenEditbutton(bool hidden) override;
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    long long currentPage = 0;
    long long perPage = 0;
    bool isEdit = false;
    bool isFirstLoad = false;
    std::string sportType;
    std::vector<std::string> titleArray;
    std::shared_ptr<platform::Button> editButton;
    std::shared_ptr<JHeaderMenu> headerMenu;
    std::shared_ptr<platform::View> menuBgView;
    std::shared_ptr<platform::ScrollView> scrollView;
    KQCollectViewController::Ptr competitionCollectVC, leagueCollectVC, videoCollectVC, teamCollectVC, stadiumCollectVC;

private:
    Ptr self();
};
