#pragma once
// The venue filter sheet, dropped over the discovery tab: venues that
// broadcast live only, the city (through the city picker) and one county of
// it. Saving stores the choice as "FILTERDIC" and posts "REMOVEFILTERVIEW"
// with it; a touch on the sheet outside its controls closes it without
// saving (the notification then carries no object).
//
// The title, live and city rows are built at once; the county area at once
// on a network, else when the counties arrive. A stored county that is not
// among the counties becomes 0 (all counties). Picking a city clears the
// county lists before asking for the new city's, so a failed request never
// saves another city's counties.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/View.h"
#include "venues/ChooseCityDelegate.h"

namespace platform {
class Button;
class Font;
class Label;
class ScrollView;
class Switch;
class ViewController;
}  // namespace platform
class KQCityViewController;
class KQCountyModel;
class KQFilterViewDelegete;
class KQHttpHelper;

class KQFilterStadiumView : public platform::View, public ChooseCityDelegate {
public:
    static constexpr int kAllTag = 100;
    static constexpr int kFirstCountyTag = 200;

    static std::shared_ptr<KQFilterStadiumView> initWithFrame(const platform::Rect& frame, const std::string& cityName,
                                                              const std::vector<std::string>& countries, bool reachable,
                                                              const platform::Json& countriesNum);
    explicit KQFilterStadiumView(const platform::Rect& frame);

    void switchAction(bool on);
    void cityButtonPressed();
    void chooseArea(int tag);
    void saveButtonPressed();
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void chooseCityFinished() override;
    void getCityCountriesArray();
    // The counties of an answer (those with a name and an id) become the
    // sheet's areas.
    void takeCounties(const std::vector<std::shared_ptr<KQCountyModel>>& counties);
    // The filter dictionary of the sheet's choices.
    platform::Json filterDictionary() const;

    // Closes the sheet's parts to nothing (the list animates it away).
    void collapse();

    // Set by the list that lays the sheet over its host.
    std::weak_ptr<KQFilterViewDelegete> delegate;
    std::weak_ptr<platform::ViewController> superViewController;

    const std::string& cityName() const { return cityName_; }
    long long cityId() const { return cityId_; }
    long long countyId() const { return countyId_; }
    bool isReachable() const { return isReachable_; }
    std::shared_ptr<const platform::ScrollView> bgScrollView() const { return bgScrollView_; }
    std::shared_ptr<const platform::Label> cityLabel() const { return cityLabel_; }
    std::shared_ptr<const platform::View> areaBgView() const { return areaBgView_; }
    std::shared_ptr<const platform::Button> saveButton() const { return saveButton_; }
    std::shared_ptr<const platform::View> failView() const { return failView_; }
    std::shared_ptr<const platform::Switch> liveSwitch() const { return liveSwitch_; }
    // The city picker while it is open.
    const std::shared_ptr<KQCityViewController>& cityPicker() const { return cityPicker_; }

private:
    void createTitleView();
    void createSearchView();
    void isSupportLive();
    void selectedCity();
    void supportArea();
    void removeAreaSubViews();
    void createFailView();
    std::shared_ptr<platform::Button> areaButton(const platform::Rect& frame, const std::string& title, int tag,
                                                 const platform::Font& font);
    void setChosen(const std::shared_ptr<platform::Button>& button, bool chosen);
    std::shared_ptr<KQFilterStadiumView> self();

    std::string cityName_;
    long long cityId_ = 0;
    long long isLive_ = 0;
    long long countyId_ = 0;
    std::vector<std::string> loadAreasArray_;
    platform::Json countriesNumberArray_ = platform::Json::array();
    bool isReachable_ = false;
    int areaTag_ = 0;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::ScrollView> bgScrollView_;
    std::shared_ptr<platform::Label> cityLabel_;
    std::shared_ptr<platform::View> areaBgView_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<platform::View> failView_;
    std::shared_ptr<platform::Switch> liveSwitch_;
    std::shared_ptr<KQCityViewController> cityPicker_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::vector<std::shared_ptr<platform::Button>> areaButtons_;
};
