/*
 * Measures, lays out and hit-tests text through Pango, on top of helpers for cutting and cleaning
 * UTF-8. A request travels as TextLayout::Params: make turns it into a cache key, returns the
 * stored layout on a hit, and otherwise has TextLayoutBuilder create one and stores it. Finished
 * layouts are const and shared, so several holders can use one. Two kinds of position occur:
 * attribute runs count characters, while carets, hit tests and ranges use byte offsets. Pango
 * works in integers scaled by PANGO_SCALE, so sizes are converted on the way in and out.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/ui/PangoSupport.h"

namespace platform {

// Counts code points by skipping continuation bytes, those of the form 10xxxxxx. "aé" has 3 bytes
// and gives 2.
size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Turns a character index into a byte offset. In "aéb", index 2 gives byte 3. An index at or past
// the end gives the text's size, which callers rely on for clamping.
size_t utf8Offset(const std::string& text, size_t index) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (n == index) return i;
            ++n;
        }
    }
    return text.size();
}

std::string utf8Prefix(const std::string& text, size_t count) { return text.substr(0, utf8Offset(text, count)); }

namespace {
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Moves a byte offset back to the start of the character it falls in: in "aé", 2 becomes 1. An
// offset past the end becomes the size, which counts as a boundary.
size_t utf8Boundary(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && continuationByte(text[at])) --at;
    return at;
}

// From inside a character this goes to that character's end, since it first steps back to its
// start: in "aéb", both 1 and 2 give 3. At the end it stays there.
size_t utf8NextBoundary(const std::string& text, size_t at) {
    at = utf8Boundary(text, at);
    if (at >= text.size()) return text.size();
    do ++at;
    while (at < text.size() && continuationByte(text[at]));
    return at;
}

// From inside a character this goes to the start of the one before it: in "aéb", 2 is first moved
// to 1 and then to 0.
size_t utf8PreviousBoundary(const std::string& text, size_t at) {
    at = utf8Boundary(text, at);
    if (at == 0) return 0;
    // Steps at least one byte, because at already stands on a boundary and the test alone would
    // stop at once.
    do --at;
    while (at > 0 && continuationByte(text[at]));
    return at;
}

// The ellipsis comes on top of count: "abcde" cut to 3 gives "abc…", four characters. A text of
// exactly count characters comes back unchanged.
std::string utf8Shortened(const std::string& text, size_t count) {
    size_t cut = utf8Offset(text, count);
    return cut == text.size() ? text : text.substr(0, cut) + "…";
}

namespace {
// The length of the reordering character that starts at `at`, 0 if none.
size_t reorderingCharacterAt(const std::string& text, size_t at) {
    // Reads 0 past the end, so a sequence cut off at the end of the text matches none of the
    // patterns below.
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead == 0xD8 && byte(at + 1) == 0x9C) return 2;  // U+061C
    if (lead != 0xE2) return 0;
    const unsigned second = byte(at + 1), third = byte(at + 2);
    // In code points: U+200E, U+200F and U+202A to U+202E.
    if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) return 3;
    // U+2066 to U+2069.
    if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;
    return 0;
}
}  // namespace

// Copies the stretches between the removed characters rather than single bytes. Here from is the
// start of the stretch not yet copied.
std::string withoutReorderingCharacters(const std::string& text) {
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = reorderingCharacterAt(text, i);
        if (n == 0) continue;
        out.append(text, from, i - from);
        from = i + n;
        // The loop's own increment adds the last byte of the step.
        i += n - 1;
    }
    // A removal sets from to at least 2, so 0 means nothing was found and the text can be returned
    // as it is.
    if (from == 0) return text;
    out.append(text, from, std::string::npos);
    return out;
}

// Strips before counting, so removed characters do not use up the limit, and an override in the
// text cannot reorder the ellipsis or what follows it.
std::string noticeText(const std::string& text, size_t count) {
    return utf8Shortened(withoutReorderingCharacters(text), count);
}

namespace {
// The length of the character that starts a new line or paragraph at `at`
// (a C0 or C1 control, DEL, U+2028, U+2029), 0 if none.
size_t lineStartingCharacterAt(const std::string& text, size_t at) {
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    // The byte reader gives 0 past the end, which would match here, so callers must pass an offset
    // inside the text.
    if (lead < 0x20 || lead == 0x7F) return 1;
    if (lead == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F) return 2;
    if (lead == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) return 3;
    return 0;
}
}  // namespace

// Drops the control characters without putting a space in their place: "a\nb" becomes "ab". The
// limit is applied last and so counts only what remains.
std::string oneLineText(const std::string& text, size_t count) {
    const std::string ordered = withoutReorderingCharacters(text);
    std::string out;
    out.reserve(ordered.size());
    for (size_t i = 0; i < ordered.size();) {
        if (const size_t n = lineStartingCharacterAt(ordered, i)) {
            i += n;
            continue;
        }
        out += ordered[i++];
    }
    return utf8Shortened(out, count);
}

// Wraps the text in a left-to-right override and its closing mark. The opening mark is 3 bytes in
// UTF-8, and TextLayoutBuilder::build shifts its attributes by that number.
std::string inCharacterOrder(const std::string& text) { return "\u202D" + text + "\u202C"; }

namespace {
// Bytes of the UTF-8 sequence led by `lead`, and its UTF-16 units.
size_t sequenceBytes(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
}  // namespace

// A four-byte sequence lies beyond U+FFFF and takes a surrogate pair, so "a😀" gives 3. The steps
// follow the lead bytes alone, so the text must be well-formed UTF-8.
size_t utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceBytes(static_cast<unsigned char>(text[i]));
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string utf16Prefix(const std::string& text, size_t units) {
    size_t used = 0, i = 0;
    while (i < text.size()) {
        size_t n = sequenceBytes(static_cast<unsigned char>(text[i]));
        size_t w = n == 4 ? 2 : 1;
        // A surrogate pair is never split: "a😀" with 2 units gives "a", because the emoji would
        // bring the total to 3.
        if (used + w > units) break;
        used += w;
        // Keeps the offset inside the text if the last sequence is cut short.
        i = std::min(text.size(), i + n);
    }
    return text.substr(0, i);
}

// Like the other add methods, appends a run that sets one attribute and leaves the rest at their
// defaults. Location and length count characters, and nothing is checked here: build skips a run
// that covers no text.
AttributedString& AttributedString::addColor(size_t location, size_t length, Color color) {
    TextRun r;
    r.location = location;
    r.length = length;
    r.color = color;
    runs.push_back(r);
    return *this;
}

AttributedString& AttributedString::addFont(size_t location, size_t length, const Font& font) {
    TextRun r;
    r.location = location;
    r.length = length;
    r.font = font;
    runs.push_back(r);
    return *this;
}

AttributedString& AttributedString::addUnderline(size_t location, size_t length) {
    TextRun r;
    r.location = location;
    r.length = length;
    r.underline = true;
    runs.push_back(r);
    return *this;
}

AttributedString& AttributedString::addKern(size_t location, size_t length, double kern) {
    TextRun r;
    r.location = location;
    r.length = length;
    r.kern = kern;
    runs.push_back(r);
    return *this;
}

AttributedString& AttributedString::addBaselineOffset(size_t location, size_t length, double offset) {
    TextRun r;
    r.location = location;
    r.length = length;
    r.baselineOffset = offset;
    runs.push_back(r);
    return *this;
}

AttributedString& AttributedString::append(const std::string& t, std::optional<Color> color, std::optional<Font> font) {
    // Taken before the text grows, since it is where the new run starts: appending "cd" to "ab"
    // gives location 2 and length 2.
    size_t start = length();
    text += t;
    // Without a color or font the text is added with no run and takes the layout's base font.
    if (color || font) {
        TextRun r;
        r.location = start;
        r.length = utf8Length(t);
        r.color = color;
        r.font = font;
        runs.push_back(r);
    }
    return *this;
}

size_t AttributedString::length() const { return utf8Length(text); }

// Compares runs in order, one by one, so two strings that would draw alike but split their runs
// differently count as unequal.
bool AttributedString::operator==(const AttributedString& o) const {
    if (text != o.text || lineSpacing != o.lineSpacing || alignment != o.alignment || runs.size() != o.runs.size())
        return false;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun &a = runs[i], &b = o.runs[i];
        if (a.location != b.location || a.length != b.length || a.color != b.color || a.font != b.font ||
            a.underline != b.underline || a.strikethrough != b.strikethrough || a.kern != b.kern ||
            a.backgroundColor != b.backgroundColor || a.baselineOffset != b.baselineOffset)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

namespace {

// The value's bytes (formatting it as text cost more than the layout's
// lookup saves).
void appendNum(std::string& k, double v) {
    if (v == 0) v = 0;  // -0 and 0 are one key
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    // The fixed width lets numbers follow each other without separators. The key may contain zero
    // bytes, so it must be handled as a std::string and not as a C string.
    k.append(bytes, sizeof v);
}

// Must include every field of Params that build reads. A field left out would make two different
// requests share one layout, and the second would show the look of the first.
std::string cacheKey(const TextLayout::Params& p) {
    std::string k;
    k.reserve(p.text.text.size() + 64);
    k += p.text.text;
    k += '\x1f';
    k += p.font.fontName();
    k += '|';
    appendNum(k, p.font.pointSize());
    appendNum(k, p.width);
    appendNum(k, p.numberOfLines);
    appendNum(k, int(p.lineBreak));
    appendNum(k, int(p.alignment));
    appendNum(k, p.text.lineSpacing);
    // The -1 keeps an unset alignment apart from a set one, as build falls back to p.alignment
    // only when it is unset.
    appendNum(k, p.text.alignment ? int(*p.text.alignment) : -1);
    appendNum(k, p.characterOrder ? 1 : 0);
    for (auto& r : p.text.runs) {
        k += '[';
        appendNum(k, r.location);
        appendNum(k, r.length);
        // Optional values get a letter in front, so that a kern of 2 and a baseline offset of 2 on
        // the same range do not yield the same key.
        if (r.color) {
            k += 'c';
            appendNum(k, r.color->r);
            appendNum(k, r.color->g);
            appendNum(k, r.color->b);
            appendNum(k, r.color->a);
        }
        if (r.font) {
            k += 'f';
            k += r.font->fontName();
            k += '|';
            appendNum(k, r.font->pointSize());
        }
        if (r.underline) k += 'u';
        if (r.strikethrough) k += 's';
        if (r.kern) {
            k += 'k';
            appendNum(k, *r.kern);
        }
        if (r.baselineOffset) {
            k += 'b';
            appendNum(k, *r.baselineOffset);
        }
        if (r.backgroundColor) {
            k += 'g';
            appendNum(k, r.backgroundColor->r);
            appendNum(k, r.backgroundColor->g);
            appendNum(k, r.backgroundColor->b);
            appendNum(k, r.backgroundColor->a);
        }
        k += ']';
    }
    return k;
}

// Maps 0..1 to the 16 bits of a Pango color, rounding to nearest: 0.5 gives 32768. Values outside
// the range are clamped first, as the cast would not do so.
guint16 c16(double v) { return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5); }

// The most bytes of text the cache's layouts hold together: a layout costs
// some hundred bytes a character, so a few long texts (a megabyte pasted
// into a text view, and the layouts of each edit of it) would otherwise be
// kept by the thousand. The newest layout stays whatever its size.
constexpr size_t kCacheTextBytes = 256 << 10;

// Running total of the text bytes given to build. Cache hits leave it alone and eviction does not
// lower it.
size_t gLaidOutBytes = 0;

// A least-recently-used cache: the list runs from newest to oldest, and the index points into it
// by key. Both must change together, with textBytes kept equal to the sum over the list.
struct Cache {
    using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;
    std::list<Entry> lru;
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    size_t capacity = 4096;
    size_t textBytes = 0;

    std::shared_ptr<const TextLayout> find(const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        // Moves the node to the front without copying it. List iterators survive a splice, so the
        // index entry stays valid.
        lru.splice(lru.begin(), lru, it->second);
        return it->second->second;
    }
    static size_t bytesOf(const Entry& e) { return e.second->params().text.text.size(); }
    // Expects a key that find has just missed, as in TextLayout::make. A second entry under the
    // same key would leave the first in the list without an index entry.
    void put(const std::string& key, std::shared_ptr<const TextLayout> layout) {
        lru.emplace_front(key, std::move(layout));
        index[key] = lru.begin();
        textBytes += bytesOf(lru.front());
        // With a limit of 262144 bytes, a text of 300000 pushes out all the others and stays
        // alone, and goes itself once another layout arrives.
        while (lru.size() > capacity || (lru.size() > 1 && textBytes > kCacheTextBytes)) {
            // The byte count and the index entry both need lru.back(), so the node goes last. A
            // layout that is still held elsewhere survives its eviction through its shared
            // pointer.
            textBytes -= bytesOf(lru.back());
            index.erase(lru.back().first);
            lru.pop_back();
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

// Does the uncached work: text and font first, then attributes, spacing, alignment and width, and
// only then the line count and extents, which depend on all of them.
struct TextLayoutBuilder {
    static std::shared_ptr<const TextLayout> build(const TextLayout::Params& p) {
        std::shared_ptr<TextLayout> tl(new TextLayout());
        tl->params_ = p;
        gLaidOutBytes += p.text.text.size();
        PangoLayout* layout = pango_layout_new(pango::context());
        // Stored straight away, so the TextLayout destructor releases the Pango object on every
        // way out.
        tl->layout_ = layout;
        const std::string& text = p.text.text;
        // A text in the order of its characters: the override before it
        // moves its attributes' places by its bytes.
        const std::string ordered = p.characterOrder ? inCharacterOrder(text) : std::string();
        // The size in bytes of the mark that inCharacterOrder puts in front.
        const guint shift = p.characterOrder ? 3 : 0;
        if (p.characterOrder) pango_layout_set_text(layout, ordered.c_str(), static_cast<int>(ordered.size()));
        else pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        PangoFontDescription* desc = pango::describe(p.font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        if (!p.text.runs.empty()) {
            PangoAttrList* attrs = pango_attr_list_new();
            for (auto& r : p.text.runs) {
                // Runs count characters and Pango counts bytes. In "aéb", a run at location 1 with
                // length 1 covers bytes 1 to 3, or 4 to 6 with the override in front.
                guint start = shift + static_cast<guint>(utf8Offset(text, r.location));
                guint end = shift + static_cast<guint>(utf8Offset(text, r.location + r.length));
                // Also drops runs that start past the end, as both offsets then become the text's
                // size.
                if (end <= start) continue;
                auto add = [&](PangoAttribute* a) {
                    // A new Pango attribute covers the whole text, so its range is set before the
                    // insert, which sorts by start index. The list takes ownership of the
                    // attribute.
                    a->start_index = start;
                    a->end_index = end;
                    pango_attr_list_insert(attrs, a);
                };
                if (r.color) {
                    add(pango_attr_foreground_new(c16(r.color->r), c16(r.color->g), c16(r.color->b)));
                    // Pango keeps alpha as an attribute separate from the color.
                    add(pango_attr_foreground_alpha_new(c16(r.color->a)));
                }
                if (r.backgroundColor) {
                    add(pango_attr_background_new(c16(r.backgroundColor->r), c16(r.backgroundColor->g),
                                                  c16(r.backgroundColor->b)));
                }
                if (r.font) {
                    PangoFontDescription* d = pango::describe(*r.font);
                    add(pango_attr_font_desc_new(d));
                    // The attribute has its own copy of the description.
                    pango_font_description_free(d);
                }
                if (r.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                if (r.strikethrough) add(pango_attr_strikethrough_new(TRUE));
                // Pango units again: with PANGO_SCALE at 1024, a kern of 1.5 becomes 1536.
                if (r.kern) add(pango_attr_letter_spacing_new(static_cast<int>(*r.kern * PANGO_SCALE)));
                if (r.baselineOffset) add(pango_attr_rise_new(static_cast<int>(*r.baselineOffset * PANGO_SCALE)));
            }
            pango_layout_set_attributes(layout, attrs);
            // The layout holds its own reference to the list, so this only gives up ours.
            pango_attr_list_unref(attrs);
        }
        if (p.text.lineSpacing > 0)
            pango_layout_set_spacing(layout, static_cast<int>(p.text.lineSpacing * PANGO_SCALE));

        // An alignment set on the text itself wins over the one in Params.
        TextAlignment align = p.text.alignment ? *p.text.alignment : p.alignment;
        switch (align) {
            case TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
            case TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
            case TextAlignment::Justified: pango_layout_set_justify(layout, TRUE); break;
            default: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
        }

        // A width of 0 or less means no wrapping, and then no ellipsis either, since Pango needs a
        // width to shorten a line to.
        bool wraps = p.width > 0;
        if (wraps) {
            pango_layout_set_width(layout, static_cast<int>(std::lround(p.width * PANGO_SCALE)));
            pango_layout_set_wrap(layout,
                                  p.lineBreak == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        }
        bool truncates = p.lineBreak == LineBreakMode::TruncatingTail || p.lineBreak == LineBreakMode::TruncatingHead ||
                         p.lineBreak == LineBreakMode::TruncatingMiddle;
        if (wraps && truncates && p.numberOfLines > 0) {
            PangoEllipsizeMode mode = p.lineBreak == LineBreakMode::TruncatingHead     ? PANGO_ELLIPSIZE_START
                                      : p.lineBreak == LineBreakMode::TruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                       : PANGO_ELLIPSIZE_END;
            pango_layout_set_ellipsize(layout, mode);
            // A negative height is a number of lines per paragraph, not for the whole text. With
            // -2, three long paragraphs can still give six lines, which is why the count is
            // limited again below.
            pango_layout_set_height(layout, -p.numberOfLines);
        }

        int total = pango_layout_get_line_count(layout);
        // Pango reports one line even for an empty text. This total can exceed lineCount_: five
        // lines with numberOfLines 3 give 5 and 3.
        tl->totalLines_ = text.empty() ? 0 : total;
        int shown = tl->totalLines_;
        if (p.numberOfLines > 0) shown = std::min(shown, p.numberOfLines);
        tl->lineCount_ = shown;

        // The size is zero, but the Pango layout stays, so caretRect can still give a caret of the
        // font's height.
        if (text.empty()) {
            tl->size_ = {};
            return tl;
        }
        // Extents of the lines shown.
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        int line = 0;
        // The starting values are beyond any real extent, so the first line replaces them.
        int minX = INT32_MAX, maxX = INT32_MIN, maxY = 0;
        do {
            if (line >= shown) break;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            minX = std::min(minX, logical.x);
            maxX = std::max(maxX, logical.x + logical.width);
            maxY = std::max(maxY, logical.y + logical.height);
            ++line;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        if (minX > maxX) minX = maxX = 0;
        tl->size_ = {(maxX - minX) / double(PANGO_SCALE), maxY / double(PANGO_SCALE)};
        return tl;
    }
};

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(static_cast<PangoLayout*>(layout_));
}

// The normal way to get a layout. Equal params share one object while it stays in the cache, which
// is why the result is const.
std::shared_ptr<const TextLayout> TextLayout::make(const Params& params) {
    std::string key = cacheKey(params);
    if (auto hit = cache().find(key)) return hit;
    auto layout = TextLayoutBuilder::build(params);
    cache().put(key, layout);
    return layout;
}

// Counts whole lines from the top and stops at the first that does not fit, so the result is 0
// when even the first is too tall.
int TextLayout::linesWithin(double height) const {
    auto* layout = static_cast<PangoLayout*>(layout_);
    if (!layout || params_.text.text.empty()) return 0;
    const long long limit = std::llround(height * PANGO_SCALE);
    int lines = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        // A line is held when its glyphs are: the line's box reaches below
        // them by the font's leading, which may stand past the height.
        PangoRectangle ink, logical;
        pango_layout_iter_get_line_extents(it, &ink, &logical);
        // A line without ink, such as a blank one, is judged by its logical box instead.
        const long long bottom = ink.height > 0 ? static_cast<long long>(ink.y) + ink.height
                                                : static_cast<long long>(logical.y) + logical.height;
        if (bottom > limit) break;
        ++lines;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return lines;
}

// Gives a rectangle of zero width at a byte offset; an offset past the end is taken as the end.
// Where text directions meet and Pango offers two carets, the strong one is used.
Rect TextLayout::caretRect(size_t index) const {
    auto* layout = static_cast<PangoLayout*>(layout_);
    if (!layout) return {};
    const char* text = pango_layout_get_text(layout);
    const size_t length = text ? std::char_traits<char>::length(text) : 0;
    PangoRectangle strong{}, weak{};
    pango_layout_get_cursor_pos(layout, static_cast<int>(std::min(index, length)), &strong, &weak);
    return {strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0, strong.height / double(PANGO_SCALE)};
}

size_t TextLayout::indexAt(Point p) const {
    auto* layout = static_cast<PangoLayout*>(layout_);
    const std::string& text = params_.text.text;
    if (!layout || text.empty()) return 0;
    int index = 0, trailing = 0;
    // Points outside the text give the nearest position. Here trailing is a number of characters
    // and not a flag: the far half of an "e" with a combining accent gives 2, so the caret skips
    // both.
    pango_layout_xy_to_index(layout, static_cast<int>(std::lround(p.x * PANGO_SCALE)),
                             static_cast<int>(std::lround(p.y * PANGO_SCALE)), &index, &trailing);
    size_t at = utf8Boundary(text, static_cast<size_t>(std::max(0, index)));
    // The trailing half of a character: the place after it (a line break
    // keeps the caret before it, at the end of its line).
    for (int i = 0; i < trailing && at < text.size() && text[at] != '\n'; ++i) at = utf8NextBoundary(text, at);
    return at;
}

namespace {
// The line of the caret before byte `index`, and the number of lines.
int lineOf(PangoLayout* layout, size_t index) {
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout, static_cast<int>(index), FALSE, &line, &x);
    return line;
}
}  // namespace

// On the first line the caret goes to the start of the text. The x comes from the caller, so a
// caret passing through a short line can return to its old column if the caller keeps x.
size_t TextLayout::indexOnLineAbove(size_t index, double x) const {
    auto* layout = static_cast<PangoLayout*>(layout_);
    const std::string& text = params_.text.text;
    index = utf8Boundary(text, index);
    if (!layout || text.empty()) return 0;
    const int line = lineOf(layout, index);
    if (line <= 0) return 0;
    PangoLayoutLine* above = pango_layout_get_line_readonly(layout, line - 1);
    PangoRectangle pos{};
    pango_layout_index_to_pos(layout, above->start_index, &pos);
    // Aims at the middle of the line's height, so that rounding cannot land on a neighbouring
    // line.
    return indexAt({x, (pos.y + pos.height / 2) / double(PANGO_SCALE)});
}

// The counterpart of indexOnLineAbove; on the last line the caret goes to the end of the text.
size_t TextLayout::indexOnLineBelow(size_t index, double x) const {
    auto* layout = static_cast<PangoLayout*>(layout_);
    const std::string& text = params_.text.text;
    index = utf8Boundary(text, index);
    if (!layout || text.empty()) return text.size();
    const int line = lineOf(layout, index);
    if (line + 1 >= pango_layout_get_line_count(layout)) return text.size();
    PangoLayoutLine* below = pango_layout_get_line_readonly(layout, line + 1);
    PangoRectangle pos{};
    pango_layout_index_to_pos(layout, below->start_index, &pos);
    return indexAt({x, (pos.y + pos.height / 2) / double(PANGO_SCALE)});
}

// Takes a byte range without its end and gives at least one rectangle for each line with a visible
// part of it. Offsets inside a character move back to its start, and an empty or reversed range
// gives nothing.
std::vector<Rect> TextLayout::rangeRects(size_t start, size_t end) const {
    std::vector<Rect> rects;
    auto* layout = static_cast<PangoLayout*>(layout_);
    const std::string& text = params_.text.text;
    start = utf8Boundary(text, start);
    end = utf8Boundary(text, end);
    if (!layout || start >= end) return rects;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        const size_t from = static_cast<size_t>(line->start_index);
        const size_t to = from + static_cast<size_t>(line->length);
        // In a do-while loop, continue jumps to the condition, so the iterator still moves on.
        if (to < start) continue;
        if (from >= end) break;
        int top = 0, bottom = 0;
        pango_layout_iter_get_line_yrange(it, &top, &bottom);
        int* ranges = nullptr;
        int count = 0;
        // Clips the range to this line: in "ab\ncd", the range 1 to 4 asks for bytes 1 to 2 on the
        // first line and 3 to 4 on the second.
        pango_layout_line_get_x_ranges(line, static_cast<int>(std::max(from, start)),
                                       static_cast<int>(std::min(to, end)), &ranges, &count);
        // The runs of a line (Chinese and Latin in different fonts) give
        // ranges side by side: those that touch make one rectangle.
        std::vector<std::pair<double, double>> spans;
        for (int i = 0; i < count; ++i)
            spans.emplace_back(ranges[2 * i] / double(PANGO_SCALE), ranges[2 * i + 1] / double(PANGO_SCALE));
        // Pango allocates the array and leaves it to the caller to free.
        g_free(ranges);
        // Merging compares each span only with the last one, so they must run from left to right.
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<double, double>> merged;
        for (const auto& span : spans) {
            // A gap of up to half a unit counts as touching: 0 to 10 and 10.3 to 20 become 0 to
            // 20. Mixed text directions can leave wider gaps, which stay separate rectangles.
            if (!merged.empty() && span.first <= merged.back().second + 0.5)
                merged.back().second = std::max(merged.back().second, span.second);
            else merged.push_back(span);
        }
        // A selected line break shows as a little space at its line's end.
        if (!merged.empty() && end > to && to < text.size() && text[to] == '\n') merged.back().second += 4;
        for (const auto& [x0, x1] : merged)
            if (x1 > x0)
                rects.push_back({x0, top / double(PANGO_SCALE), x1 - x0, (bottom - top) / double(PANGO_SCALE)});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return rects;
}

size_t TextLayout::laidOutBytes() { return gLaidOutBytes; }

size_t TextLayout::cachedBytes() { return cache().textBytes; }

Size TextMeasure::boundingSize(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode) {
    return boundingSize(AttributedString(text), font, maxSize);
}

Size TextMeasure::boundingSize(const AttributedString& text, const Font& font, Size maxSize) {
    if (text.text.empty()) return {};
    TextLayout::Params p;
    p.text = text;
    p.font = font;
    // A width that is zero, negative or at least 1e8 means no limit, which build expects as 0.
    p.width = maxSize.width > 0 && maxSize.width < 1e8 ? maxSize.width : 0;
    auto layout = TextLayout::make(p);
    Size s = layout->size();
    if (maxSize.height > 0 && s.height > maxSize.height && layout->totalLineCount() > 1) {
        // Only the whole lines that fit (at least one).
        PangoLayoutIter* it = pango_layout_get_iter(static_cast<PangoLayout*>(layout->pangoLayout()));
        double fit = 0;
        bool first = true;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            double bottom = (logical.y + logical.height) / double(PANGO_SCALE);
            // With line bottoms at 20, 40 and 60, a height of 50 gives 40, and a height of 10
            // still gives 20. The width stays that of the full layout.
            if (!first && bottom > maxSize.height) break;
            fit = bottom;
            first = false;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        s.height = fit;
    }
    return s;
}

Size TextMeasure::singleLineSize(const std::string& text, const Font& font) {
    if (text.empty()) return {};
    TextLayout::Params p;
    p.text = AttributedString(text);
    p.font = font;
    return TextLayout::make(p)->size();
}

// Gives the lines the text needs, not those a limit would show. With a width of 0 only the text's
// own line breaks add lines.
int TextMeasure::lineCount(const std::string& text, const Font& font, double width) {
    if (text.empty()) return 0;
    TextLayout::Params p;
    p.text = AttributedString(text);
    p.font = font;
    p.width = width;
    return TextLayout::make(p)->totalLineCount();
}

}  // namespace platform
