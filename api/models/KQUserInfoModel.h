#pragma once
// The user's record ("my" "getUserInfo"): kept whole as the device stores
// it, with the few fields read on its arrival.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQUserInfoModel {
public:
    KQUserInfoModel() = default;
    // A record from one JSON object; any other value gives an empty record.
    static std::shared_ptr<KQUserInfoModel> initWithDictionary(const platform::Json& dict);

    // The object with every null value replaced by the empty text, as it is
    // stored (KQUtility::setUserInfo); an empty object for any other value.
    KQ_FIELD(platform::Json, profile, setProfile)
    KQ_FIELD(std::string, favoriteSportType, setFavoriteSportType)
    KQ_FIELD(std::string, photoUrl, setPhotoUrl)
    // Whether the object names "photoUrl" at all (a null one included).
    KQ_FIELD(bool, namesPhoto, setNamesPhoto)
};
