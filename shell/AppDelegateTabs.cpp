// The four-tab interface and the red dot of the personal tab.

#include "shell/KQShellUI.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQResultModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/KQRedDot.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTabBar.h"
#include "shell/KQTabBarItem.h"

using platform::Json;

namespace {
struct TabSpec {
    const char* title;
    const char* selectedImage;
    const char* unselectedImage;
};
// The order is the tab order and has to match the screens list in setupViewControllers. Other code
// relies on the positions too: 1 for the team icon, 2 for the sub-page switch and 3 for the red
// dot.
const TabSpec kTabs[4] = {
    {"赛事", "ico_game_on.png", "ico_game_off.png"},
    {"球队", "ico_球队_on.png", "ico_球队_off.png"},
    {"发现", "ico_find_on.png", "ico_find_off.png"},
    {"我的", "ico_me_on.png", "ico_me_off.png"},
};

// Gives null when there is no controller yet or the index is past the last item, so callers test
// the result instead of checking the tab interface first.
std::shared_ptr<KQTabBarItem> tabItem(const std::shared_ptr<KQTabBarController>& controller, size_t index) {
    if (!controller) return nullptr;
    const auto& items = controller->tabBar()->items();
    return index < items.size() ? items[index] : nullptr;
}
}  // namespace

void AppDelegate::setupViewControllers() {
    // An empty maker is replaced by a plain screen with the tab's title, so each of the four tabs
    // gets a screen. The extra arguments go only to a real maker.
    auto make = [](const auto& maker, const char* title, auto... args) {
        return maker ? maker(args...) : KQShellScreens::plainScreen(title);
    };
    competitionViewController = make(KQShellScreens::competition(), kTabs[0].title, 0);
    homeTeamsViewController = make(KQShellScreens::homeTeams(), kTabs[1].title);
    findViewController = make(KQShellScreens::find(), kTabs[2].title);
    myViewController = make(KQShellScreens::my(), kTabs[3].title);

    tabBarController = std::make_shared<KQTabBarController>();
    // shared_from_this needs the delegate to be owned by a shared_ptr already, so this method
    // cannot run from its constructor.
    tabBarController->delegate = std::static_pointer_cast<KQTabBarControllerDelegate>(shared_from_this());
    tabBarController->view()->setBackgroundColor(platform::Color::clear());

    std::vector<std::shared_ptr<platform::ViewController>> screens = {
        competitionViewController, homeTeamsViewController, findViewController, myViewController};
    for (size_t i = 0; i < screens.size(); ++i) screens[i]->setTitle(kTabs[i].title);
    tabBarController->setViewControllers(screens);
    // Runs after the screens are set because it styles the items the tab bar holds at that moment.
    customizeTabBarForController(tabBarController);

    navigationController = std::make_shared<KQNavigationViewController>(tabBarController);
    viewController = navigationController;
    navigationController->setNavigationBarHidden(true);
    navigationController->view()->setBackgroundColor(platform::Color::clear());

    // The answer in showRedNode can arrive before the tabs exist, when there is no item to mark.
    // RedNode remembers it, and the dot is drawn here.
    if (RedNode) showReddot();
    KQUtility::setFilterDic(nullptr);
}

void AppDelegate::customizeTabBarForController(const std::shared_ptr<KQTabBarController>& controller) {
    platform::Color background = KQUtility::isSystemBiggerThenEight() ? platform::Color::clear()
                                                                      : platform::Color::rgb(34, 34, 34);
    auto backgroundImage = KQUtility::createImageWithColor(background);
    KQTabBarItem::TextAttributes unselected{platform::Font::systemFont(10), platform::Color::rgb(153, 153, 153)};
    KQTabBarItem::TextAttributes selected{platform::Font::systemFont(10), platform::Color::rgb(255, 77, 77)};
    const auto& items = controller->tabBar()->items();
    for (size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        item->unselectedTitleAttributes = unselected;
        item->selectedTitleAttributes = selected;
        item->setBackgroundSelectedImage(backgroundImage, backgroundImage);
        // kTabs has four entries; an item beyond them gets the colours and background but no
        // icons.
        if (index < 4) {
            item->setFinishedSelectedImage(platform::Image::named(kTabs[index].selectedImage),
                                           platform::Image::named(kTabs[index].unselectedImage));
        }
    }
}

// The argument is not used: the team tab gets its standard icons from kTabs again, and the bar is
// laid out anew even if the item is not found.
void AppDelegate::resetToolbarIconForTeam(int) {
    if (!tabBarController) return;
    if (auto item = tabItem(tabBarController, 1)) {
        item->setFinishedSelectedImage(platform::Image::named(kTabs[1].selectedImage),
                                       platform::Image::named(kTabs[1].unselectedImage));
    }
    tabBarController->tabBar()->layoutSubviews();
}

void AppDelegate::HiddenTabbar(bool hidden, bool animated) {
    if (tabBarController) tabBarController->setTabBarHidden(hidden, animated);
}

// Accepts tabs 0 to 3 and ignores other values. The sub-page matters only for tab 2: (2, 1)
// selects the third tab and asks its screen for sub-page 1, while (1, 1) just selects the second
// tab.
void AppDelegate::swithToSpecifiedPage(int tabIndex, int subPageIndex) {
    if (tabIndex < 0 || tabIndex > 3) return;
    if (!tabBarController) return;
    tabBarController->setSelectedIndex(static_cast<size_t>(tabIndex));
    if (tabIndex == 2 && KQShellScreens::findSwitchToPage()) {
        KQShellScreens::findSwitchToPage()(findViewController, subPageIndex);
    }
}

std::shared_ptr<platform::ViewController> AppDelegate::getCurrentViewController() {
    auto& application = platform::Application::shared();
    auto key = application.keyWindow();
    if (!key) return nullptr;
    // The key window may lie on another level than the normal one. Then the first normal window is
    // used instead, or the key window itself if there is none.
    if (key->windowLevel() != platform::WindowLevelNormal) {
        for (const auto& candidate : application.windows()) {
            if (candidate->windowLevel() == platform::WindowLevelNormal) {
                key = candidate;
                break;
            }
        }
    }
    const auto& subviews = key->subviews();
    if (!subviews.empty()) {
        // The controller owning the window's first subview is preferred; the root controller is
        // the fallback when there is no subview or it has no owner.
        if (auto* owner = subviews.front()->owningViewController()) return owner->shared_from_this();
    }
    return key->rootViewController();
}

bool AppDelegate::tabBarControllerShouldSelectViewController(KQTabBarController&,
                                                             const std::shared_ptr<platform::ViewController>&) {
    return true;
}

// Choosing the games tab marks it chosen for the rest of the process.
void AppDelegate::tabBarControllerDidSelectViewController(KQTabBarController&,
                                                          const std::shared_ptr<platform::ViewController>& screen) {
    // The null test matters before setupViewControllers has run: a null screen would otherwise
    // equal the unset games screen.
    if (screen && screen == competitionViewController) KQUtility::setCompetitionTabSelected(true);
}

// ------------------------------------------------------------------ red dot

void AppDelegate::showRedNode() {
    std::string visit = platform::UserDefaults::standard().string("VISITTIME");
    std::string user = KQUtility::userId();
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();

    auto request = std::make_shared<KQHttpHelper>();
    KQRedDot::askWhatIsNew(*request, user, visit, [weakSelf](bool showNow) {
        auto self = weakSelf.lock();
        if (!self) return;
        // RedNode is set on this answer whatever showNow says; showNow only decides whether the
        // dot is also drawn immediately.
        self->RedNode = true;
        if (showNow) self->showReddot();
    });

    // The unread count belongs to a user, so it is asked for only with a user id. It runs
    // independently of the request above, and either answer may come first.
    if (!user.empty()) {
        auto messages = std::make_shared<KQHttpHelper>();
        messages->send(
            kqop::getMyUnreadMsgCount, Json{{"userId", user}},
            [weakSelf](std::shared_ptr<KQResultModel>& unread) {
                auto self = weakSelf.lock();
                // Only raises the flag and never lowers it: a count of 0 leaves a RedNode set by
                // the other request alone. Nothing is drawn here.
                if (self && unread && unread->totalCount() > 0) self->RedNode = true;
            },
            [](const KQApiError&) {});
    }
}

void AppDelegate::showReddot() {
    if (auto item = tabItem(tabBarController, 3)) KQRedDot::show(*item);
}

// Takes the dot off the item only; RedNode keeps its value, so a later setupViewControllers can
// draw the dot again.
void AppDelegate::hideReddot() {
    if (auto item = tabItem(tabBarController, 3)) KQRedDot::hide(*item);
}
