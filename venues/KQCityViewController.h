#pragma once
// The city picker: a modal, full-screen list of the located city (one row),
// the hot cities and every usable city under its pinyin initial (in the
// city list's order; a name without an initial under "#"). A tap on a
// usable city gives its name and id to the opener's handler, stores it as
// the chosen city, closes the picker and then tells the listener. Without a
// located-city text from the opener it locates the user itself (on a
// network, when allowed). It sends no request to the service.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/LocationKit.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "venues/ChooseCityDelegate.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class KQCityViewController : public platform::ViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public platform::LocationServiceListener,
                             public platform::GeoCodeSearchListener {
public:
    using CitySelectedHandler = std::function<void(const std::string& cityName, long long cityId)>;

    static constexpr const char* kLocatedTitle = "定位城市";
    static constexpr const char* kHotTitle = "热门城市";

    static std::shared_ptr<KQCityViewController> initWithCitySelectedHandler(
        CitySelectedHandler handler, const std::optional<std::string>& locatedCityName);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    // Locating is allowed with location services on, not refused by the user,
    // and the local Wi-Fi link on Wi-Fi (a wired network counts as Wi-Fi on
    // the desktop): mobile data alone does not locate.
    bool canLocation();
    void startLocation();
    // Whether `city` is the stored chosen city.
    bool doesCitySelected(const std::string& city) const;
    void leftButtonPressed();
    void back();
    // The initial a city name is listed under.
    static std::string sectionTitleOf(const std::string& cityName);

    // Table
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 40.0;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 30.0; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    std::optional<platform::IndexPath> willSelectRowAtIndexPath(platform::TableView*,
                                                                const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    // Location kit listeners.
    void didUpdateUserLocation(const platform::LocationCoordinate& coordinate) override;
    void didFailToLocateUserWithError(const platform::LocationError& error) override;
    void onGetReverseGeoCodeResult(const std::optional<platform::ReverseGeoCodeResult>& result, int errorCode) override;

    // Told once the picker has closed on a chosen city; set by the opener.
    std::weak_ptr<ChooseCityDelegate> delegate;
    // The sections' titles, in order (the venue benchmark counts them).
    std::vector<std::string> sortArray;

    const CitySelectedHandler& citySelectedHandler() const { return citySelectedHandler_; }
    const std::map<std::string, std::vector<std::string>>& cityDic() const { return cityDic_; }
    // What the table's callbacks read: the same grouping as cityDic.
    const std::map<std::string, std::vector<std::string>>& tableViewDic() const { return cityDic_; }
    bool supportedCity() const { return supportedCity_; }
    const std::shared_ptr<platform::TableView>& cityTableView() const { return cityTableView_; }
    std::shared_ptr<const platform::Button> leftItem() const { return leftItem_; }

private:
    void buildSections();
    void setLocatedText(const std::string& text);
    const std::vector<std::string>& rowsOf(int section) const;
    std::shared_ptr<KQCityViewController> self();

    CitySelectedHandler citySelectedHandler_;
    std::optional<std::string> locatedCityName_;
    bool supportedCity_ = false;
    std::vector<std::string> locatedCityArray_;
    std::vector<std::string> hotCityArray_;
    std::vector<std::string> cityarray_;
    std::map<std::string, std::vector<std::string>> cityDic_;
    std::shared_ptr<platform::TextField> searchBar_;
    std::shared_ptr<platform::TableView> cityTableView_;
    std::shared_ptr<platform::Button> leftItem_;
    std::shared_ptr<platform::LocationService> locService_;
    std::shared_ptr<platform::GeoCodeSearch> geocodesearch_;
};
