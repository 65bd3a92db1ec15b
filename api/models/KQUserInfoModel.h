#pragma once
// The user's record ("my" "getUserInfo"): kept whole as the device stores
// it (the profile's writes send it back whole), with the fields the screens
// show read from it.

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
    KQ_FIELD(std::string, alias, setAlias)
    // Whether the object names an alias that is not null.
    KQ_FIELD(bool, namesAlias, setNamesAlias)
    KQ_FIELD(std::string, userName, setUserName)
    KQ_FIELD(std::string, phone, setPhone)
    // "1" a man, "2" a woman.
    KQ_FIELD(std::string, sex, setSex)
    KQ_FIELD(std::string, birthday, setBirthday)
    // Whether the user's roles ("roleIdList") hold the player's, "2".
    KQ_FIELD(bool, isPlayer, setIsPlayer)
};
