#pragma once
// The map and location kit: the kit's manager started with the access key,
// the user's position (a location service with start, stop, a fix and a
// failure callback) and reverse geocoding to province, city and district.
// Whether location services are enabled and authorised is the system's
// answer, here two settings.
//
// The stand-in's position is the settings' "location.latitude" and
// "location.longitude" (none set: locating fails); a fix arrives
// "location.fixDelay" seconds after the start. Reverse geocoding answers the
// place of "location.place" when set, else the nearest row (within 100 km) of
// a small built-in table of cities plus the rows of "location.places"
// ([{"latitude","longitude","province","city","district"}]); farther away
// there is no result. All callbacks arrive on the main thread, on a later
// pass, and only to a listener that is still set.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/KitCallLog.h"

namespace platform {

struct LocationCoordinate {
    double latitude = 0;
    double longitude = 0;
};

struct LocationError {
    int code = 0;
    std::string message;
};

struct AddressComponent {
    std::string province;
    std::string city;  // "上海市"
    std::string district;
    std::string streetName;
};

struct ReverseGeoCodeResult {
    LocationCoordinate location;
    AddressComponent addressDetail;
    std::string address;  // province, city and district in one text
};

// Authorisation status of the location services (the system's numbering).
enum class LocationAuthorization {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

class LocationServiceListener {
public:
    virtual ~LocationServiceListener() = default;
    virtual void willStartLocatingUser() {}
    virtual void didUpdateUserLocation(const LocationCoordinate& coordinate) {}
    virtual void didFailToLocateUserWithError(const LocationError& error) {}
};

class GeoCodeSearchListener {
public:
    virtual ~GeoCodeSearchListener() = default;
    // `result` is empty when the place is unknown; `errorCode` 0 on success.
    virtual void onGetReverseGeoCodeResult(const std::optional<ReverseGeoCodeResult>& result, int errorCode) {}
};

class LocationService {
public:
    static constexpr int kErrorDenied = 1;
    static constexpr int kErrorUnknownPosition = 2;

    virtual ~LocationService() = default;
    void setDelegate(std::weak_ptr<LocationServiceListener> listener) { listener_ = std::move(listener); }
    // Starts locating; the first fix (or a failure) comes to the listener.
    virtual void startUserLocationService() = 0;
    virtual void stopUserLocationService() = 0;
    virtual bool isRunning() const = 0;

protected:
    std::weak_ptr<LocationServiceListener> listener_;
};

class GeoCodeSearch {
public:
    static constexpr int kErrorNoResult = 100;
    static constexpr int kErrorNotStarted = 101;

    virtual ~GeoCodeSearch() = default;
    void setDelegate(std::weak_ptr<GeoCodeSearchListener> listener) { listener_ = std::move(listener); }
    // Asks for the place at `coordinate`; false when the kit did not take the
    // request (then no answer comes).
    virtual bool reverseGeoCode(const LocationCoordinate& coordinate) = 0;

protected:
    std::weak_ptr<GeoCodeSearchListener> listener_;
};

class LocationKit {
public:
    virtual ~LocationKit() = default;
    static LocationKit& shared();
    static void setShared(std::shared_ptr<LocationKit> kit);

    // Starts the kit's manager with the access key; false when it refuses.
    virtual bool start(const std::string& key) = 0;
    virtual std::shared_ptr<LocationService> makeLocationService() = 0;
    virtual std::shared_ptr<GeoCodeSearch> makeGeoCodeSearch() = 0;
    virtual bool locationServicesEnabled() = 0;
    virtual LocationAuthorization authorizationStatus() = 0;
};

class LocalLocationKit : public LocationKit, public std::enable_shared_from_this<LocalLocationKit> {
public:
    bool start(const std::string& key) override;
    std::shared_ptr<LocationService> makeLocationService() override;
    std::shared_ptr<GeoCodeSearch> makeGeoCodeSearch() override;
    bool locationServicesEnabled() override;
    LocationAuthorization authorizationStatus() override;

    bool isStarted() const { return started_; }
    // The place the stand-in's geocoder gives for a coordinate.
    static std::optional<ReverseGeoCodeResult> placeAt(const LocationCoordinate& coordinate);

    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
    bool started_ = false;
};

}  // namespace platform
