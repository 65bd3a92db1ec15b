/*
 * Warms up text drawing by posting one job to the main run loop. For each font, the job lays out
 * the characters and draws them into a temporary image surface, which is then discarded.
 */
#include "platform/render/TextReady.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/render/CairoContext.h"
#include "platform/ui/Text.h"

namespace platform {

void prepareTextDrawing(std::vector<Font> fonts, std::string characters) {
    // Both arguments are moved into the job, since it runs after this call has returned.
    RunLoop::main().post([fonts = std::move(fonts), characters = std::move(characters)] {
        const double scale = Device::screenScale();
        for (const Font& font : fonts) {
            TextLayout::Params params;
            params.text = characters;
            params.font = font;
            const auto layout = TextLayout::make(params);
            const Size size = layout->size();
            // Drawn whole within the picture: glyphs the clip leaves out are
            // not drawn.
            const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)) + 2);
            // At scale 2, a height of 10.2 points gives 20.4, rounded up to 21, plus 2 spare
            // pixels: 23.
            const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)) + 2);
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(s);
            cairo_scale(cr, scale, scale);
            CairoContext ctx(cr, scale);
            ctx.drawText(*layout, {0, 0}, Color::black());
            // The context holds its own reference to the surface, so both must be released for the
            // pixels to be freed.
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }
    });
}

}  // namespace platform
