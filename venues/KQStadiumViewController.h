#pragma once
// The venue list: one page of the discovery tab showing the venues of one
// city, nearest first, in pages of 20, narrowed by county and by whether a
// venue broadcasts live. Before each first-page load it decides where the
// user is (a saved position trusted for 600 s, else the location kit with a
// 4.0 s time-out on a network) and which city to show; it offers once to
// switch to the located city. Rows show distances only while the list is
// the located city. The filter sheet is laid over the host's view; a saved
// filter comes back through "FILTERDIC" and "REMOVEFILTERVIEW".
//
// The list screen's model (shell/KQListViewController.h) keeps its pages and
// footer: a page number is committed only when its page arrives, so a
// load-more that fails or is refused asks for the same page again; the end of
// the list and the footer's loading words change when a first page arrives. A request replaced by a
// newer one (-999) shows no error view. With no city known (no stored
// choice, no city list yet) nothing is sent and the load-failed view offers
// a retry.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/LocationKit.h"
#include "platform/ui/AlertView.h"
#include "shell/KQListViewController.h"
#include "shell/KQStadiumListPage.h"
#include "venues/KQFilterViewDelegete.h"

namespace platform {
class Button;
class Timer;
}  // namespace platform
class KQCityModel;
class KQFilterStadiumView;
class KQHttpHelper;
class Model;

class KQStadiumViewController : public KQListViewController,
                                public KQStadiumListPage,
                                public KQFilterViewDelegete,
                                public platform::LocationServiceListener,
                                public platform::GeoCodeSearchListener,
                                public platform::AlertViewDelegate {
public:
    static constexpr size_t kPageSize = 20;
    // The saved position is trusted this long (seconds).
    static constexpr double kPositionLifetime = 600;
    // Locating gives the kit this long (seconds).
    static constexpr double kLocatingTimeout = 4.0;

    static std::shared_ptr<KQStadiumViewController> initWithStadiumDataArray(
        const std::vector<std::shared_ptr<Model>>& venues, const std::shared_ptr<platform::ViewController>& host);

    KQStadiumViewController();
    ~KQStadiumViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Sent by the discovery tab ----
    void loadDataWithReloadLocation() override;
    std::string lastChosenCityName() override;
    void creatFilterView() override;
    std::string sportType() const override { return sportType_; }
    void setSportType(const std::string& sportType) override { sportType_ = sportType; }
    void reloadStadiumData() override;
    void setDelegate(std::weak_ptr<StadiumDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<StadiumDelegate> delegate() const { return delegate_.lock(); }

    // ---- The list ----
    void startRequestStadiumListWithSport(const std::string& sportType);
    void getCityCountriesArray();
    void removeEmptView() { removeErrorView(); }
    void startRequest();
    void ReStartRequest() override;
    void upToTopPressed();
    // The filter sheet's listener: collapses the sheet and removes it.
    void removeFilterView() override;
    // "REMOVEFILTERVIEW": a saved filter reloads the list; no object, nothing.
    void filterStadium(const platform::Notification& notification);

    // ---- Position and city ----
    bool canLocation();
    bool saveLoactionIsTimeout();
    void startLocation();
    void startActivity();
    void locationCityFaile();
    static void saveLocationWithLat(const std::string& latitude, const std::string& longitude);
    // The saved position, read back in single precision; 0 when none.
    static platform::LocationCoordinate savedLocation();
    void useDefaultCityRequestStadiumList();
    void useLocationCityRequestStadiumList();

    // Location kit and alert listeners.
    void didUpdateUserLocation(const platform::LocationCoordinate& coordinate) override;
    void didFailToLocateUserWithError(const platform::LocationError& error) override;
    void onGetReverseGeoCodeResult(const std::optional<platform::ReverseGeoCodeResult>& result, int errorCode) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;

    // ---- Table ----
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 114.0;
    }
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // ---- State ----
    // The rows, the table and whether the rows show distances: the venue
    // benchmark fills the list itself.
    std::vector<std::shared_ptr<Model>> stadiumDataArray;
    std::shared_ptr<platform::TableView> tableView;
    bool isLocatedCity = false;
    // The city asked for: none until one is chosen or located (the list
    // contract test gives one).
    std::optional<long long> cityId;

    const std::string& cityName() const { return cityName_; }
    std::optional<long long> countyId() const { return countyId_; }
    std::optional<long long> isLive() const { return isLive_; }
    const std::vector<std::string>& countriesArray() const { return countriesArray_; }
    const platform::Json& countriesIDArray() const { return countriesIDArray_; }
    std::shared_ptr<const KQFilterStadiumView> filterView() const { return filterView_; }
    std::shared_ptr<const platform::View> upToTopView() const { return upToTopView_; }
    const std::optional<std::string>& locationCity() const { return locationCity_; }
    // The one-time locating phase is over.
    bool hasAskUserToSwithCity() const { return hasAskUserToSwithCity_; }

private:
    std::shared_ptr<KQStadiumViewController> self();
    void buildTable();
    void createUpToTop();
    void showTipView(ErrorType type);
    void askPage(const PageReply& reply) override;
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    // The stored or default city into cityId and cityName; false when no
    // city is known.
    bool resolveChosenCity();
    // The default city of the city list: "北京", or the list's spelling of it
    // with its suffix ("北京市"); none when the list has neither.
    static std::shared_ptr<KQCityModel> defaultCity();
    void closePhase() { hasAskUserToSwithCity_ = true; }
    void stopLocating();
    void showSwitchPrompt(const std::string& city);
    static void saveChosenCity(long long id);

    std::weak_ptr<platform::ViewController> superViewController_;
    std::string cityName_;
    std::optional<long long> countyId_;
    std::optional<long long> isLive_;
    std::vector<std::string> countriesArray_;
    platform::Json countriesIDArray_ = platform::Json::array();
    std::shared_ptr<KQFilterStadiumView> filterView_;
    std::shared_ptr<platform::View> upToTopView_;
    platform::Rect tipOrErrorViewFrame_;
    double latitude_ = 0;
    double longitude_ = 0;
    std::optional<std::string> locationCity_;
    bool hasAskUserToSwithCity_ = false;
    std::shared_ptr<platform::LocationService> locService_;
    std::shared_ptr<platform::GeoCodeSearch> geocodesearch_;
    std::shared_ptr<platform::Timer> locationTimer_;
    std::shared_ptr<platform::AlertView> switchAlert_;
    std::string sportType_;
    // The sport the first page is asked for.
    std::string firstPageSport_;
    std::weak_ptr<StadiumDelegate> delegate_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::Button> upToTopButton_;
    platform::ObserverToken filterObserver_;
    double beginTime_ = 0;
    // This round of locating came to a fix or a failure.
    bool locatingSettled_ = false;
};
