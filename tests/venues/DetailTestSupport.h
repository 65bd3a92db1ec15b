#pragma once
// The venue screen on the virtual clock: the venue list's fixture with the
// venue screen's requests answered (particulars, courts, favourite, videos,
// games and the log upload), a host screen in a navigation stack from which
// the venue screen is pushed through the shell's slot, and sample venues.

#include <memory>
#include <string>

#include "tests/venues/VenuesTestSupport.h"

class KQStadiumDetailViewController;
class Model;

namespace venuestest {

constexpr const char* kInfo = "BaseData/getStadiumInfo";
constexpr const char* kCourts = "BaseData/getCourtList";
constexpr const char* kVideos = "ClipInfo/getStadiumOverview";
constexpr const char* kGames = "QueryGameData/getStadiumGames";
constexpr const char* kCheckFavourite = "Favourite/checkIsFavorite";
constexpr const char* kAddFavourite = "Favourite/addBizFavorite";
constexpr const char* kRemoveFavourite = "Favourite/removeBizFavorite";
// The log base is set under the API base so one table answers both.
constexpr const char* kLogUpload = "logapi/log/uploadAppLog";

// A venue record whose live broadcasting is ready (or not).
platform::Json detailVenue(bool live);
// The particulars of 上海-中山路1号 with two opening-hours entries, four
// features (one unknown) and a long description.
platform::Json venueInfo();
// `count` venue videos with ids from `first`.
platform::Json venueVideos(int count, int first = 1);

class DetailTest : public VenuesTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Pushes the venue screen for the record through the slot and lets it load.
    std::shared_ptr<KQStadiumDetailViewController> open(const platform::Json& venue, const std::string& id = "103",
                                                        const std::string& name = "浦东运动中心");
    // Pops the venue screen.
    void close();
    void finishAnimations();

    std::shared_ptr<KQStadiumDetailViewController> detail;
};

}  // namespace venuestest
