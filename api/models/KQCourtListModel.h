#pragma once
// A venue's courts as the camera viewer needs them: the venue's own object
// ("stadium": its name, main live address and network) and its courts
// ("courtList", each with its cameras).

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class Model;

// The venue as the court list sends it: what the camera viewer shows of it.
class KQCourtStadiumModel {
public:
    KQCourtStadiumModel() = default;
    static std::shared_ptr<KQCourtStadiumModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, name, setName)
    KQ_FIELD(std::string, mainLivePath, setMainLivePath)
    // The network panel's texts ("" when missing).
    KQ_FIELD(std::string, networkType, setNetworkType)
    KQ_FIELD(std::string, realityUplink, setRealityUplink)
    KQ_FIELD(std::string, realityDownlink, setRealityDownlink)
};

class KQCourtListModel {
public:
    KQCourtListModel() = default;
    static std::shared_ptr<KQCourtListModel> initWithDictionary(const platform::Json& dict);

    // The venue; an empty record when missing or not an object.
    KQ_FIELD(std::shared_ptr<KQCourtStadiumModel>, stadium, setStadium)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, courtList, setCourtList)
};
