#pragma once
// Small drawing helpers the game lists and rows share: greys by level and
// plain labels.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "widgets/WidgetSupport.h"

namespace kqgames {

// The grey of `level` (0 to 255 in each channel).
using widgets::grey;

// A label on a clear background.
using widgets::makeLabel;

}  // namespace kqgames
