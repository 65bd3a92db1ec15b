/*
 * Implements the local kit along with the service and search objects it makes. Both hold a shared
 * pointer to their kit and use its log and state. Requests return at once; their answers come
 * through a run-loop timer or post that holds only a weak pointer, so dropping a service or search
 * silences it. Geocoding needs a successful start() first, locating does not.
 */
#include "platform/kits/LocationKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

namespace {

std::shared_ptr<LocationKit>& sharedLocationKit() {
    static std::shared_ptr<LocationKit> kit = std::make_shared<LocalLocationKit>();
    return kit;
}

struct PlaceRow {
    double latitude;
    double longitude;
    std::string province;
    std::string city;
    std::string district;
};

// A few city centres; enough to place a desktop run somewhere sensible.
const std::vector<PlaceRow>& builtInPlaces() {
    static const std::vector<PlaceRow> rows = {
        {39.9042, 116.4074, "北京市", "北京市", "东城区"}, {31.2304, 121.4737, "上海市", "上海市", "黄浦区"},
        {23.1291, 113.2644, "广东省", "广州市", "越秀区"}, {22.5431, 114.0579, "广东省", "深圳市", "福田区"},
        {30.2741, 120.1551, "浙江省", "杭州市", "西湖区"}, {32.0603, 118.7969, "江苏省", "南京市", "玄武区"},
        {30.5728, 104.0668, "四川省", "成都市", "锦江区"}, {30.5928, 114.3055, "湖北省", "武汉市", "江岸区"},
        {34.3416, 108.9398, "陕西省", "西安市", "莲湖区"}, {39.3434, 117.3616, "天津市", "天津市", "和平区"},
        {29.5630, 106.5516, "重庆市", "重庆市", "渝中区"}, {36.0671, 120.3826, "山东省", "青岛市", "市南区"},
    };
    return rows;
}

// Haversine great-circle distance on a sphere of radius 6371 km, taking degrees. One degree of
// latitude, say 30 to 31 at the same longitude, comes to about 111.2 km.
double distanceKm(double lat1, double lng1, double lat2, double lng2) {
    constexpr double kRad = M_PI / 180.0;
    double dLat = (lat2 - lat1) * kRad;
    double dLng = (lng2 - lng1) * kRad;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

ReverseGeoCodeResult makeResult(const LocationCoordinate& c, std::string province, std::string city,
                                std::string district) {
    ReverseGeoCodeResult r;
    r.location = c;
    r.addressDetail.province = std::move(province);
    r.addressDetail.city = std::move(city);
    r.addressDetail.district = std::move(district);
    r.address = r.addressDetail.province + r.addressDetail.city + r.addressDetail.district;
    return r;
}

// Each start gives at most one fix or one failure, since its timer does not repeat. running_ stays
// true after a fix and turns false on stop or failure.
class LocalLocationService : public LocationService, public std::enable_shared_from_this<LocalLocationService> {
public:
    explicit LocalLocationService(std::shared_ptr<LocalLocationKit> kit) : kit_(std::move(kit)) {}
    ~LocalLocationService() override { cancel(); }

    void startUserLocationService() override {
        kit_->log().record("startUserLocationService");
        // Drops a timer left by an earlier start, so a restart cannot deliver two answers.
        cancel();
        running_ = true;
        std::weak_ptr<LocalLocationService> weak = shared_from_this();
        // Told before any check, so a start that then fails is announced too. A listener that
        // stops the service in here gets no answer: the timer finds running_ false.
        if (auto l = listener_.lock()) l->willStartLocatingUser();
        auto status = kit_->authorizationStatus();
        // NotDetermined counts as allowed; only Restricted and Denied refuse. Refusal is tested
        // before the position, so with both wrong the listener gets kErrorDenied.
        bool allowed = kit_->locationServicesEnabled() && status != LocationAuthorization::Restricted &&
                       status != LocationAuthorization::Denied;
        Json lat = Settings::shared().get(keys::kLocationLatitude);
        Json lng = Settings::shared().get(keys::kLocationLongitude);
        if (!allowed) {
            fail(LocationError{kErrorDenied, "location services are off or not allowed"});
            return;
        }
        if (!lat.is_number() || !lng.is_number()) {
            fail(LocationError{kErrorUnknownPosition, "no position is set (location.latitude, location.longitude)"});
            return;
        }
        LocationCoordinate c{lat.get<double>(), lng.get<double>()};
        double delay = std::max(0.0, Settings::shared().number(keys::kLocationFixDelay));
        timer_ = Timer::scheduled(delay, false, [weak, c](Timer&) {
            auto self = weak.lock();
            if (!self || !self->running_) return;
            self->kit_->log().record("didUpdateUserLocation", {{"latitude", c.latitude}, {"longitude", c.longitude}});
            if (auto l = self->listener_.lock()) l->didUpdateUserLocation(c);
        });
    }

    void stopUserLocationService() override {
        kit_->log().record("stopUserLocationService");
        cancel();
    }

    bool isRunning() const override { return running_; }

private:
    void cancel() {
        running_ = false;
        if (timer_) timer_->invalidate();
        timer_.reset();
    }

    void fail(LocationError error) {
        std::weak_ptr<LocalLocationService> weak = shared_from_this();
        timer_ = Timer::scheduled(0, false, [weak, error](Timer&) {
            auto self = weak.lock();
            if (!self || !self->running_) return;
            // Cleared before the listener is told, so isRunning() is already false in the callback
            // and a start() made there is not undone afterwards.
            self->running_ = false;
            self->kit_->log().record("didFailToLocateUserWithError",
                                     {{"code", error.code}, {"message", error.message}});
            if (auto l = self->listener_.lock()) l->didFailToLocateUserWithError(error);
        });
    }

    std::shared_ptr<LocalLocationKit> kit_;
    std::shared_ptr<Timer> timer_;
    bool running_ = false;
};

class LocalGeoCodeSearch : public GeoCodeSearch, public std::enable_shared_from_this<LocalGeoCodeSearch> {
public:
    explicit LocalGeoCodeSearch(std::shared_ptr<LocalLocationKit> kit) : kit_(std::move(kit)) {}

    bool reverseGeoCode(const LocationCoordinate& c) override {
        kit_->log().record("reverseGeoCode", {{"latitude", c.latitude}, {"longitude", c.longitude}});
        if (!kit_->isStarted()) return false;
        std::weak_ptr<LocalGeoCodeSearch> weak = shared_from_this();
        // The caller has to keep the search object until the answer arrives. The place is looked
        // up when the post runs, so settings changed in between count.
        RunLoop::main().post([weak, c] {
            auto self = weak.lock();
            if (!self) return;
            auto result = LocalLocationKit::placeAt(c);
            int code = result ? 0 : kErrorNoResult;
            self->kit_->log().record("onGetReverseGeoCodeResult",
                                     {{"errorCode", code}, {"city", result ? result->addressDetail.city : ""}});
            if (auto l = self->listener_.lock()) l->onGetReverseGeoCodeResult(result, code);
        });
        return true;
    }

private:
    std::shared_ptr<LocalLocationKit> kit_;
};

}  // namespace

LocationKit& LocationKit::shared() { return *sharedLocationKit(); }

void LocationKit::setShared(std::shared_ptr<LocationKit> kit) {
    // Null brings back a fresh local kit, not started and with its own log. The old kit lives on
    // only while something else still owns it.
    sharedLocationKit() = kit ? std::move(kit) : std::make_shared<LocalLocationKit>();
}

bool LocalLocationKit::start(const std::string& key) {
    log_.record("start", {{"key", key}});
    // An empty key also turns a started kit back to not started.
    started_ = !key.empty();
    return started_;
}

std::shared_ptr<LocationService> LocalLocationKit::makeLocationService() {
    // shared_from_this() needs the kit itself to be owned by a shared_ptr; otherwise it throws.
    return std::make_shared<LocalLocationService>(shared_from_this());
}

std::shared_ptr<GeoCodeSearch> LocalLocationKit::makeGeoCodeSearch() {
    return std::make_shared<LocalGeoCodeSearch>(shared_from_this());
}

bool LocalLocationKit::locationServicesEnabled() { return Settings::shared().boolean(keys::kLocationServicesEnabled); }

LocationAuthorization LocalLocationKit::authorizationStatus() {
    int v = clampedInteger<int>(Settings::shared().number(keys::kLocationAuthorizationStatus));
    // Out-of-range settings become NotDetermined, so 7 gives 0 and the cast always names an
    // enumerator.
    if (v < 0 || v > 4) v = 0;
    return static_cast<LocationAuthorization>(v);
}

std::optional<ReverseGeoCodeResult> LocalLocationKit::placeAt(const LocationCoordinate& c) {
    Json place = Settings::shared().get(keys::kLocationPlace);
    if (place.is_object()) {
        // A fixed place answers every coordinate, with no distance limit; the result still carries
        // the coordinate asked for.
        return makeResult(c, jsonText(place, "province"), jsonText(place, "city"), jsonText(place, "district"));
    }
    // Copied, because the settings' rows are appended and the static table must stay as it is for
    // later calls.
    std::vector<PlaceRow> rows = builtInPlaces();
    Json extra = Settings::shared().get(keys::kLocationPlaces);
    if (extra.is_array()) {
        for (const auto& row : extra) {
            if (!row.is_object() || !jsonNotNull(row, "latitude") || !jsonNotNull(row, "longitude")) continue;
            rows.push_back(PlaceRow{jsonDouble(row["latitude"]), jsonDouble(row["longitude"]),
                                    jsonText(row, "province"), jsonText(row, "city"), jsonText(row, "district")});
        }
    }
    const PlaceRow* best = nullptr;
    // Starts at the limit and shrinks to the nearest distance so far; exactly 100 km still counts.
    // For 31.0, 121.0 the Shanghai row lies about 52 km off and wins.
    double bestKm = 100.0;
    for (const auto& row : rows) {
        double km = distanceKm(c.latitude, c.longitude, row.latitude, row.longitude);
        // With <= the later of two equally near rows wins, so a settings row can override a
        // built-in one at the same coordinates.
        if (km <= bestKm) {
            bestKm = km;
            best = &row;
        }
    }
    if (!best) return std::nullopt;
    return makeResult(c, best->province, best->city, best->district);
}

}  // namespace platform
