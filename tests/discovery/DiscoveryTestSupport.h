#pragma once
// The discovery tab and the combined search on the screen fixture: stand-in
// pages in the shell's slots (they record what the tab asks of them), the
// tab in a navigation stack as the shell holds it, and makers of search
// answers.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQStadiumListPage.h"
#include "tests/support/screens/ScreenTest.h"

class KQFindViewController;
class KQAllSearchViewController;
namespace platform {
class NavigationController;
}

namespace discoverytest {

using kqtest::containsText;
using kqtest::texts;

// A page the tab hosts: its kind, its sport and how often it was restarted.
class FakePage : public platform::ViewController {
public:
    explicit FakePage(std::string kind) : kind(std::move(kind)) {}
    std::string kind;
    std::string sport;
    int reloads = 0;
};

class FakeStadiumPage : public FakePage, public KQStadiumListPage {
public:
    FakeStadiumPage() : FakePage("stadium") {}
    void loadDataWithReloadLocation() override { ++loads; }
    std::string lastChosenCityName() override { return "杭州"; }
    void creatFilterView() override { ++filterOpens; }
    std::string sportType() const override { return sport; }
    void setSportType(const std::string& s) override { sport = s; }
    void reloadStadiumData() override { ++reloads; }
    void setDelegate(std::weak_ptr<StadiumDelegate> d) override { delegate = std::move(d); }
    int loads = 0;
    int filterOpens = 0;
    std::weak_ptr<StadiumDelegate> delegate;
};

// One entry of each kind's list, id `n`.
platform::Json gameEntry(int n, const std::string& league = "城市联赛");
platform::Json leagueEntry(int n);
platform::Json videoEntry(int n);
platform::Json teamEntry(int n);
platform::Json venueEntry(int n);
// `count` entries of a kind (0 games ... 4 venues), ids from `first`.
platform::Json entries(int searchType, int count, int first = 1);
platform::Json okData(const platform::Json& data);

class DiscoveryTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the stand-in pages; makes the tab in a navigation stack as
    // the window's root and lets it appear.
    std::shared_ptr<KQFindViewController> openTab();
    // The combined search pushed on a navigation stack.
    std::shared_ptr<KQAllSearchViewController> openSearch(int entryType);
    // The screen on top of the navigation stack.
    std::shared_ptr<platform::ViewController> topScreen() const;
    // The tab's sport changes while it is off screen.
    void changeSport(const std::string& sport);

    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<KQFindViewController> tab;
    std::vector<std::shared_ptr<FakePage>> made;
    std::vector<int> searchTypes;
};

}  // namespace discoverytest
