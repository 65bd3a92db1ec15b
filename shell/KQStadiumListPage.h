#pragma once
// What the discovery tab sends to its venue page (made through the
// KQShellScreens stadiumList slot) and the listener kind it answers to.

#include <memory>
#include <string>

// The venue page's listener (the discovery tab): told the city name after
// the user switched to the located city.
class StadiumDelegate {
public:
    virtual ~StadiumDelegate() = default;
    virtual void updateCityName(const std::string& cityName) {}
};

class KQStadiumListPage {
public:
    virtual ~KQStadiumListPage() = default;
    // Locates when allowed, then loads the first page of the chosen city.
    virtual void loadDataWithReloadLocation() = 0;
    // The chosen city's name ("北京" when none is chosen).
    virtual std::string lastChosenCityName() = 0;
    // Opens the filter sheet over the host's view (nothing while one is open).
    virtual void creatFilterView() = 0;
    // The sport type of the page's last reload by the host.
    virtual std::string sportType() const = 0;
    virtual void setSportType(const std::string& sportType) = 0;
    // Empties the list and loads it again from the first page.
    virtual void reloadStadiumData() = 0;
    virtual void setDelegate(std::weak_ptr<StadiumDelegate> delegate) = 0;
};
