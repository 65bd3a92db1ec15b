#pragma once
// The game detail's tabs and pages: the tabs of the game's state
// (KQGameDetailTabPlan), the page container with one screen-wide page a tab
// side by side, the tab menu under the header, and the pages themselves,
// each made the first time its tab is shown and then kept (those of other
// subsystems through KQShellScreens slots, an empty page while a slot is
// empty). A game of sport type "other" has two pages and no menu: its own
// page and the discussion.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_detail/KQGameDetailPart.h"
#include "platform/ui/Geometry.h"

namespace platform {
class ScrollView;
class ScrollViewDelegate;
class View;
class ViewController;
}  // namespace platform
class JHeaderMenu;
class JHeaderMenuDelegate;
class KQCompetitionIntroduceViewController;
class KQCompetitionModel;
class KQGameDetailHeader;
class KQGameDetailPage;
class KQGameDetailPageListener;
class KQCommentModel;
class KQGameEventDescripsModel;
class KQTouchScrollView;
class competitonIntroduceDelegate;
class touchDelegate;

class KQGameDetailTabs : public KQGameDetailPart {
public:
    // What the pages are made with and whom they tell.
    struct Needs {
        std::shared_ptr<KQCompetitionModel> game;
        unsigned long status = 0;
        // The live events so far (for the events page, when it is made).
        std::function<Events()> events;
        // The newest live event (a statistics page shown again reloads with it).
        std::shared_ptr<KQGameEventDescripsModel> lastEvent;
        std::shared_ptr<KQGameDetailPageListener> pageListener;
        std::shared_ptr<competitonIntroduceDelegate> introduceListener;
    };

    // The tabs stand under `header`: the menu follows its collapse, and the
    // page shown goes back to its top to bring a collapsed header back.
    void attach(KQGameDetailHeader& header);
    // The tabs of `game` in `status` and the one open first.
    void plan(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status);
    // The full-screen page container at the back of `parent`.
    void buildContainer(const std::shared_ptr<platform::View>& parent, platform::Size contentSize,
                        const std::shared_ptr<platform::ScrollViewDelegate>& scrollListener,
                        const std::shared_ptr<touchDelegate>& touchListener);
    // The menu (44 points and its shadow with more than one tab, else
    // nothing high) in `parent` under the header's picture; it selects the
    // tab open first through `menuListener`.
    void buildMenu(const std::shared_ptr<platform::View>& parent,
                   const std::shared_ptr<JHeaderMenuDelegate>& menuListener);

    // The title of the tab shown ("" when none).
    std::string currentTitle() const;
    // The page of a tab's title other than the introduction (statistics:
    // the sport's own; null for another sport or before it is made).
    std::shared_ptr<platform::ViewController> pageTitled(const std::string& title, const std::string& sportType) const;
    // A page shown: its list, which the header now follows (the one before
    // stops where it is), and where the praise control goes for it.
    struct Shown {
        std::shared_ptr<platform::ScrollView> list;
        std::optional<double> praiseTop;
    };
    // The page of the tab `currentPage`, made the first time; the praise
    // control goes higher over the discussion's input bar.
    Shown showCurrentPage(const Needs& needs);
    // The page `index` of a game of sport type "other" (0 its own page, 1
    // the discussion), made the first time.
    Shown showOtherSportPage(long long index, const Needs& needs);
    // The container shows the page `index`, in 0.25 s or at once.
    void slideContainerTo(long long index, bool animated);
    // The title of the first clip of the clip page ("" without one).
    std::string firstClipTitle() const;

    // A field's page as a KQGameDetailPage (null when it is none).
    static KQGameDetailPage* pageOf(const std::shared_ptr<platform::ViewController>& page);
    // A page holder at `x` in the container holding `page`'s view.
    void hostPage(const std::shared_ptr<platform::ViewController>& page, double x);

    // The menu's height the header's collapse counts: the menu's, or 30 on
    // the discussion page of a game of sport type "other".
    double collapseMenuHeight(bool otherSport) const;
    // With the header collapsed, the page shown goes back to its top at
    // once (the header, following it, shows at full size).
    void scrollShownPageToTop(const std::string& sportType);
    // The list the header follows goes back to `top` in 0.25 s.
    void animateFollowedListTo(double top);
    // The tab `index` is chosen (the discussion's typing ends).
    void select(long long index);

    // The page appeared: the discussion's refresh starts again when it is
    // the page shown (back from full screen or a pushed page). The page
    // disappears: the refresh stops.
    void pageAppearance(Appearance state) override;
    // A live event reached the game: the statistics page, when shown,
    // reloads with the first new one; the events page takes `all`.
    void liveEventsArrived(const Events& all, const Events& fresh, const Events& future) override;
    // The discussion's field takes the focus (when it has one).
    void focusDiscussion();
    // The comments of the discussion reach the page of a game of sport type "other".
    void showComments(const std::vector<std::shared_ptr<KQCommentModel>>& comments);

    const std::vector<std::string>& menuTitleArray() const { return menuTitleArray_; }
    long long currentPage() const { return currentPage_; }
    std::shared_ptr<const JHeaderMenu> headerMenu() const { return headerMenu_; }
    std::shared_ptr<const platform::View> menuBgView() const { return menuBgView_; }
    std::shared_ptr<const KQTouchScrollView> containerScrollView() const { return containerScrollView_; }
    // The page's list the header follows.
    const std::shared_ptr<platform::ScrollView>& lastScrollView() const { return lastScrollView_; }
    const std::shared_ptr<KQCompetitionIntroduceViewController>& competitionIntroduceVC() const {
        return competitionIntroduceVC_;
    }
    // Pages of other subsystems (or empty pages while their slots are empty).
    const std::shared_ptr<platform::ViewController>& competitionEventVC() const { return competitionEventVC_; }
    const std::shared_ptr<platform::ViewController>& basketballStatisticsVC() const { return basketballStatisticsVC_; }
    const std::shared_ptr<platform::ViewController>& competitionVideoVC() const { return competitionVideoVC_; }
    const std::shared_ptr<platform::ViewController>& hotLineVC() const { return hotLineVC_; }
    const std::shared_ptr<platform::ViewController>& otherCompetitionVC() const { return otherCompetitionVC_; }

private:
    // The top of the menu (the header picture's bottom edge).
    void followHeader(const platform::Rect& picture);
    // The list the header follows becomes `list` (the one before stops where
    // it is).
    void follow(const std::shared_ptr<platform::ScrollView>& list);
    // The top of the praise control for the tab shown.
    double praiseTop() const;
    // The discussion shown again: its refresh and keyboard watch start again.
    void resumeDiscussion();

    KQGameDetailHeader* header_ = nullptr;
    std::vector<std::string> menuTitleArray_;
    long long currentPage_ = 0;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    std::shared_ptr<platform::View> menuBgView_;
    std::shared_ptr<KQTouchScrollView> containerScrollView_;
    std::shared_ptr<platform::ScrollView> lastScrollView_;
    std::shared_ptr<KQCompetitionIntroduceViewController> competitionIntroduceVC_;
    std::shared_ptr<platform::ViewController> competitionEventVC_;
    std::shared_ptr<platform::ViewController> basketballStatisticsVC_;
    std::shared_ptr<platform::ViewController> footballStatisticsVC_;
    std::shared_ptr<platform::ViewController> competitionVideoVC_;
    std::shared_ptr<platform::ViewController> hotLineVC_;
    std::shared_ptr<platform::ViewController> otherCompetitionVC_;
};
