#pragma once
// Small views the personal tab's rows are made of.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class ImageView;
class View;
}  // namespace platform

namespace kqhub {

// A plain view filled with a colour (strips, hairlines, dividers).
std::shared_ptr<platform::View> filled(const platform::Rect& frame, platform::Color color);
// An image view showing a bundle picture (none for an empty name).
std::shared_ptr<platform::ImageView> picture(const platform::Rect& frame, const std::string& name);

}  // namespace kqhub
