/*
 * Provides the Pango context and font descriptions used for measuring text. The context is built
 * on first use and then shared, so callers must not release it, whereas each description belongs
 * to its caller.
 */
#include "platform/ui/PangoSupport.h"

namespace platform::pango {

PangoContext* context() {
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        // At 72 dots per inch one point equals one unit.
        pango_cairo_context_set_resolution(c, 72);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, opts);
        cairo_font_options_destroy(opts);
        pango_context_set_language(c, pango_language_from_string("zh-cn"));
#if PANGO_VERSION_CHECK(1, 44, 0)
        // Keeps fractional glyph positions, so widths are not rounded glyph by glyph.
        pango_context_set_round_glyph_positions(c, FALSE);
#endif
        return c;
    }();
    return ctx;
}

PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.familyName().c_str());
    pango_font_description_set_weight(d, static_cast<PangoWeight>(font.weight()));
    if (font.condensed()) pango_font_description_set_stretch(d, PANGO_STRETCH_CONDENSED);
    if (font.italic()) pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
    // An absolute size is not scaled by the resolution; 17 points becomes 17408 Pango units.
    pango_font_description_set_absolute_size(d, font.pointSize() * PANGO_SCALE);
    return d;
}

}  // namespace platform::pango
