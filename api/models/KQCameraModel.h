#pragma once
// One camera of a court ("cameraList" of a court's row): the address of its
// live stream.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQCameraModel {
public:
    KQCameraModel() = default;
    // Any value that is not an object gives a camera without an address.
    static std::shared_ptr<KQCameraModel> initWithDictionary(const platform::Json& dict);

    // "livePath", trimmed and escaped; empty when missing.
    KQ_FIELD(std::string, livePath, setLivePath)
};
