#pragma once
// A font: a name and a size in points, resolved to an installed face.
//
// The names the screens use map to installed faces: "PingFangSC-Light",
// "PingFangSC-Regular", "PingFangSC-Medium" and the system fonts to Noto Sans
// CJK SC in the matching weight; "Miso", "Miso-Light" and "Miso-Bold" (the
// number face) to Roboto Condensed in its regular, light and bold cuts. Unknown names give no font, so the
// caller can fall back to the system font of the same size.

#include <optional>
#include <string>

namespace platform {

class Font {
public:
    // The system font of 17 points.
    Font();

    // A named font; nothing when the name is not known.
    static std::optional<Font> named(const std::string& name, double size);
    // A named font, or the system font of that size when the name is not known.
    static Font namedOrSystem(const std::string& name, double size);
    static Font systemFont(double size);
    static Font boldSystemFont(double size);

    const std::string& fontName() const { return name_; }
    const std::string& familyName() const { return family_; }
    double pointSize() const { return size_; }
    Font withSize(double size) const;

    // The resolved face (for drawing).
    int weight() const { return weight_; }  // 100 ... 900, 400 regular, 700 bold
    bool condensed() const { return condensed_; }
    bool italic() const { return italic_; }

    // Metrics of the resolved face, in points.
    double lineHeight() const;

    bool operator==(const Font& o) const { return name_ == o.name_ && size_ == o.size_; }
    bool operator!=(const Font& o) const { return !(*this == o); }

private:
    Font(std::string name, double size, std::string family, int weight, bool condensed, bool italic);
    std::string name_;
    double size_ = 17;
    std::string family_;
    int weight_ = 400;
    bool condensed_ = false;
    bool italic_ = false;
};

}  // namespace platform
