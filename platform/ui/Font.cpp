/*
 * Resolves font names to installed faces through a fixed table, and measures the resolved face
 * with Pango when a line height is asked for. Creating a font only looks up its name; the
 * measuring happens on the first request for a name and size, and the result is kept for later
 * ones.
 */
#include "platform/ui/Font.h"

#include <map>
#include <mutex>

#include "platform/ui/PangoSupport.h"

namespace platform {

namespace {

constexpr const char* kSansFamily = "Noto Sans CJK SC";
// The figures' face: a condensed sans with a light, a regular and a bold cut.
constexpr const char* kNumberFamily = "Roboto Condensed";

struct Face {
    const char* family;
    int weight;
    bool condensed;
    bool italic;
};

// Several names share one family and differ only in weight or slant. The two system names must
// stay in the table, because systemFont and boldSystemFont use the lookup's result without
// checking it.
const std::map<std::string, Face>& faceMap() {
    static const std::map<std::string, Face> map = {
        {".SFUIText-Regular", {kSansFamily, 400, false, false}},
        {".SFUIText-Bold", {kSansFamily, 700, false, false}},
        {".SFUIText-Italic", {kSansFamily, 400, false, true}},
        {"PingFangSC-Ultralight", {kSansFamily, 200, false, false}},
        {"PingFangSC-Thin", {kSansFamily, 250, false, false}},
        {"PingFangSC-Light", {kSansFamily, 300, false, false}},
        {"PingFangSC-Regular", {kSansFamily, 400, false, false}},
        {"PingFangSC-Medium", {kSansFamily, 500, false, false}},
        {"PingFangSC-Semibold", {kSansFamily, 600, false, false}},
        {"Helvetica", {kSansFamily, 400, false, false}},
        {"Helvetica-Bold", {kSansFamily, 700, false, false}},
        {"Miso", {kNumberFamily, 400, true, false}},
        {"Miso-Light", {kNumberFamily, 300, true, false}},
        {"Miso-Bold", {kNumberFamily, 700, true, false}},
    };
    return map;
}

struct Metrics {
    double ascent, descent, height;
};

Metrics metricsFor(const Font& f) {
    static std::map<std::pair<std::string, double>, Metrics> cache;
    // Name and size are enough as a key: the constructor taking a face is private, and each name
    // is paired with one face.
    auto key = std::make_pair(f.fontName(), f.pointSize());
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    PangoFontDescription* desc = pango::describe(f);
    PangoFontMetrics* m = pango_context_get_metrics(pango::context(), desc, pango_language_from_string("zh-cn"));
    Metrics r;
    // Pango counts in fractions of a unit, PANGO_SCALE to one; dividing by a double keeps the
    // fraction, so 17920 at a scale of 1024 gives 17.5.
    r.ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    r.descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
#if PANGO_VERSION_CHECK(1, 44, 0)
    r.height = pango_font_metrics_get_height(m) / double(PANGO_SCALE);
    // Pango reports 0 when the face gives no line height; ascent plus descent then stands in, as
    // it does for versions before 1.44, which lack the call.
    if (r.height <= 0) r.height = r.ascent + r.descent;
#else
    r.height = r.ascent + r.descent;
#endif
    // Both the metrics and the description are owned here and have to be released; the numbers
    // needed are already copied.
    pango_font_metrics_unref(m);
    pango_font_description_free(desc);
    cache[key] = r;
    return r;
}

}  // namespace

// Repeats the table's row for this name, so a default font equals systemFont(17) and shares its
// cached metrics.
Font::Font() : Font(".SFUIText-Regular", 17, kSansFamily, 400, false, false) {}

Font::Font(std::string name, double size, std::string family, int weight, bool condensed, bool italic)
    : name_(std::move(name)),
      size_(size),
      family_(std::move(family)),
      weight_(weight),
      condensed_(condensed),
      italic_(italic) {}

std::optional<Font> Font::named(const std::string& name, double size) {
    auto& map = faceMap();
    auto it = map.find(name);
    // The match is exact, including case and the leading dot of the system names.
    if (it == map.end()) return std::nullopt;
    const Face& f = it->second;
    return Font(name, size, f.family, f.weight, f.condensed, f.italic);
}

Font Font::namedOrSystem(const std::string& name, double size) {
    auto f = named(name, size);
    return f ? *f : systemFont(size);
}

Font Font::systemFont(double size) { return *named(".SFUIText-Regular", size); }
Font Font::boldSystemFont(double size) { return *named(".SFUIText-Bold", size); }

Font Font::withSize(double size) const {
    // The face does not depend on the size, so a copy with another size needs no new lookup.
    Font f = *this;
    f.size_ = size;
    return f;
}

double Font::lineHeight() const { return metricsFor(*this).height; }

}  // namespace platform
