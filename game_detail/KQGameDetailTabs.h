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
#include <string>
#include <vector>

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
class KQGameDetailPage;
class KQGameDetailPageListener;
class KQGameEventDescripsModel;
class KQTouchScrollView;
class competitonIntroduceDelegate;
class touchDelegate;

class KQGameDetailTabs {
public:
    using Events = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;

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

    // The tabs of `game` in `status` and the one open first.
    void plan(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status);
    // The full-screen page container at the back of `parent`.
    void buildContainer(const std::shared_ptr<platform::View>& parent, platform::Size contentSize,
                        const std::shared_ptr<platform::ScrollViewDelegate>& scrollListener,
                        const std::shared_ptr<touchDelegate>& touchListener);
    // The menu (44 points and its shadow with more than one tab, else
    // nothing high) at `top` of `parent`.
    void buildMenu(const std::shared_ptr<platform::View>& parent, double top,
                   const std::shared_ptr<JHeaderMenuDelegate>& menuListener);

    // The title of the tab shown ("" when none).
    std::string currentTitle() const;
    // The page of a tab's title other than the introduction (statistics:
    // the sport's own; null for another sport or before it is made).
    std::shared_ptr<platform::ViewController> pageTitled(const std::string& title, const std::string& sportType) const;
    // The page of the tab `currentPage`, made the first time; its list.
    std::shared_ptr<platform::ScrollView> showCurrentPage(const Needs& needs);
    // The page `index` of a game of sport type "other" (0 its own page, 1
    // the discussion), made the first time; its list.
    std::shared_ptr<platform::ScrollView> showOtherSportPage(long long index, const Needs& needs);
    // The top of the praise control for the tab shown: higher over the
    // discussion's input bar.
    double praiseTop() const;

    // A field's page as a KQGameDetailPage (null when it is none).
    static KQGameDetailPage* pageOf(const std::shared_ptr<platform::ViewController>& page);
    // A page holder at `x` in the container holding `page`'s view.
    void hostPage(const std::shared_ptr<platform::ViewController>& page, double x);

    std::vector<std::string> menuTitleArray;
    long long currentPage = 0;
    std::shared_ptr<JHeaderMenu> headerMenu;
    std::shared_ptr<platform::View> menuBgView;
    std::shared_ptr<KQTouchScrollView> containerScrollView;
    // The page's list the header follows.
    std::shared_ptr<platform::ScrollView> lastScrollView;
    std::shared_ptr<KQCompetitionIntroduceViewController> competitionIntroduceVC;
    // Pages of other subsystems (or empty pages while their slots are empty).
    std::shared_ptr<platform::ViewController> competitionEventVC;
    std::shared_ptr<platform::ViewController> basketballStatisticsVC;
    std::shared_ptr<platform::ViewController> footballStatisticsVC;
    std::shared_ptr<platform::ViewController> competitionVideoVC;
    std::shared_ptr<platform::ViewController> hotLineVC;
    std::shared_ptr<platform::ViewController> otherCompetitionVC;

private:
    // The discussion shown again: its refresh and keyboard watch start again.
    void resumeDiscussion();
};
