#pragma once
// Internal: the shared Pango context the toolkit measures with (points as
// user units, no hinting, so sizes do not depend on the drawing scale).

#include <pango/pangocairo.h>

#include "platform/ui/Font.h"

namespace platform::pango {

PangoContext* context();
// A new description for the font (free with pango_font_description_free).
PangoFontDescription* describe(const Font& font);

}  // namespace platform::pango
