#pragma once
// A colour with red, green, blue and alpha components between 0 and 1.

namespace platform {

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(double r_, double g_, double b_, double a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // From 0-255 components and an alpha between 0 and 1.
    static constexpr Color rgb(double r, double g, double b, double alpha = 1) {
        return {r / 255.0, g / 255.0, b / 255.0, alpha};
    }
    // From 0xRRGGBB.
    static constexpr Color hex(unsigned rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    // A grey level between 0 (black) and 1 (white).
    static constexpr Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color darkGray() { return white(1.0 / 3); }
    static constexpr Color lightGray() { return white(2.0 / 3); }
    static constexpr Color gray() { return white(0.5); }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    static constexpr Color orange() { return {1, 0.5, 0, 1}; }
    // The blue tint of system controls.
    static constexpr Color systemBlue() { return {0, 122 / 255.0, 1, 1}; }
    // The grey of table separators.
    static constexpr Color separator() { return {200 / 255.0, 199 / 255.0, 204 / 255.0, 1}; }
    // The light grey behind grouped tables.
    static constexpr Color groupTableBackground() { return {239 / 255.0, 239 / 255.0, 244 / 255.0, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    // Linear mix: t = 0 gives this colour, 1 gives `to`.
    Color mix(const Color& to, double t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
};

}  // namespace platform
