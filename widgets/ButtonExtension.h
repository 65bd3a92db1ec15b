#pragma once
// Values a screen hangs on a button (a record, a dictionary, an id, a
// favourite flag) or on an image view (a dictionary) when it builds it, and
// reads back in the action. Each value is kept as long as its view lives;
// reading a value never set gives nothing. A button's dictionary is either
// one a screen holds itself (`dict`) or, for an answer's dictionary, the
// record read from it (`dictRecord`: a clip line's clip), since nothing
// above the api handles an answer's JSON.

#include <memory>

#include "platform/core/Json.h"

namespace platform {
class View;
}
class KQVideoClipModel;
class Model;

namespace ButtonExtension {

std::shared_ptr<Model> model(const platform::View& button);
void setModel(const platform::View& button, std::shared_ptr<Model> model);
platform::Json dict(const platform::View& button);
void setDict(const platform::View& button, platform::Json dict);
std::shared_ptr<KQVideoClipModel> dictRecord(const platform::View& button);
void setDictRecord(const platform::View& button, std::shared_ptr<KQVideoClipModel> clip);
platform::Json ID(const platform::View& button);
void setID(const platform::View& button, platform::Json id);
platform::Json isFavourite(const platform::View& button);
void setIsFavourite(const platform::View& button, platform::Json isFavourite);

}  // namespace ButtonExtension

namespace ImageViewExtension {

platform::Json dict(const platform::View& imageView);
void setDict(const platform::View& imageView, platform::Json dict);

}  // namespace ImageViewExtension
