#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/PangoSupport.h"
#include "platform/ui/Text.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class TextTest : public uitest::UiTest {};

TEST_F(TextTest, FontNamesMapToInstalledFacesOrNothing) {
    auto light = Font::named("PingFangSC-Light", 14);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->familyName(), "Noto Sans CJK SC");
    EXPECT_LT(light->weight(), 400);
    auto miso = Font::named("Miso-Bold", 20);
    ASSERT_TRUE(miso);
    EXPECT_TRUE(miso->condensed());
    EXPECT_EQ(miso->weight(), 700);
    EXPECT_FALSE(Font::named("NoSuchFont", 14));
    EXPECT_EQ(Font::namedOrSystem("NoSuchFont", 14), Font::systemFont(14));
}

TEST_F(TextTest, TheFigureFacesAreTheLightRegularAndBoldCutsOfOneCondensedFamily) {
    struct Case {
        const char* name;
        int weight;
    };
    for (const Case& c : {Case{"Miso-Light", 300}, Case{"Miso", 400}, Case{"Miso-Bold", 700}}) {
        SCOPED_TRACE(c.name);
        PangoFontDescription* wanted = pango::describe(*Font::named(c.name, 20));
        PangoFont* face = pango_context_load_font(pango::context(), wanted);
        ASSERT_TRUE(face);
        PangoFontDescription* got = pango_font_describe(face);
        EXPECT_STREQ(pango_font_description_get_family(got), "Roboto Condensed");
        EXPECT_EQ(pango_font_description_get_weight(got), c.weight);
        pango_font_description_free(got);
        g_object_unref(face);
        pango_font_description_free(wanted);
    }
}

TEST_F(TextTest, ChineseCharactersMeasureOneEmEach) {
    Font f = Font::systemFont(14);
    Size one = TextMeasure::singleLineSize("赛", f);
    Size four = TextMeasure::singleLineSize("赛事球队", f);
    EXPECT_NEAR(one.width, 14, 0.5);
    EXPECT_NEAR(four.width, 4 * one.width, 0.5);
    EXPECT_GT(one.height, 14);
    EXPECT_LT(one.height, 14 * 1.6);
    // Stable: the same text measures the same.
    EXPECT_EQ(TextMeasure::singleLineSize("赛事球队", f), four);
}

TEST_F(TextTest, LatinTextIsNarrowerAndTheNumberFaceIsItsOwn) {
    Font sys = Font::systemFont(20);
    Font miso = *Font::named("Miso", 20);
    double wide = TextMeasure::singleLineWidth("1234567890", sys);
    double narrow = TextMeasure::singleLineWidth("1234567890", miso);
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, 0);
    EXPECT_NE(narrow, wide);  // a face of its own, not the system font
    EXPECT_LT(TextMeasure::singleLineWidth("abc", sys), TextMeasure::singleLineWidth("赛事球", sys));
}

TEST_F(TextTest, WrappingWithinAWidthAndCuttingAtAHeight) {
    Font f = Font::systemFont(15);
    std::string text = "您的手机网络不太顺畅！请检查网络设置或点击重试";  // 23 characters
    Size s = TextMeasure::boundingSize(text, f, {150, 0});
    EXPECT_LE(s.width, 150);
    int lines = TextMeasure::lineCount(text, f, 150);
    EXPECT_EQ(lines, 3);  // ten characters of 15 points a line
    double line = TextMeasure::boundingSize("赛", f, {150, 0}).height;
    EXPECT_NEAR(s.height, 3 * line, 1);
    Size cut = TextMeasure::boundingSize(text, f, {150, line * 2.5});
    EXPECT_NEAR(cut.height, 2 * line, 1);
    EXPECT_EQ(TextMeasure::boundingSize("", f, {150, 0}), Size(0, 0));
    // Explicit line breaks count.
    EXPECT_EQ(TextMeasure::lineCount("a\nb\nc", f, 300), 3);
}

TEST_F(TextTest, LabelSizesToFitAndShrinksWhenAsked) {
    auto label = std::make_shared<Label>(Rect{0, 0, 60, 20});
    label->setFont(Font::systemFont(20));
    label->setText("赛事列表");
    Size s = label->sizeThatFits({0, 0});
    EXPECT_NEAR(s.width, 80, 1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    EXPECT_LE(label->effectiveFont().pointSize(), 15);
    EXPECT_GE(label->effectiveFont().pointSize(), 10);
    label->setNumberOfLines(0);
    label->setAdjustsFontSizeToFitWidth(false);
    Size wrapped = label->sizeThatFits({60, 0});
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GT(wrapped.height, s.height * 1.5);
}

// As the phone's label does, a label of several lines shows the lines its
// height holds whole, centred, the last of them ended with an ellipsis when
// its mode truncates (a mode that does not shows no part of the next line);
// a line taller than the label stays centred and loses as much at the top
// as at the bottom.
TEST_F(TextTest, ALabelShowsTheWholeLinesItsHeightHoldsCentred) {
    const Font font = Font::systemFont(15);
    const double line = TextMeasure::boundingSize("赛", font, {60, 0}).height;  // about 21.7
    const char* twelve = "星光雷霆篮球队和西湖联队";                            // three lines of four at 60 wide
    struct Case {
        const char* text;
        double height;
        int lines;
        LineBreakMode mode;
        int shown;
        bool ellipsis;
    };
    const Case cases[] = {
        {"星光雷霆", 15, 1, LineBreakMode::TruncatingTail, 1, false},
        {"星光雷霆", 40, 1, LineBreakMode::TruncatingTail, 1, false},
        {twelve, 15, 0, LineBreakMode::TruncatingTail, 1, true},
        {twelve, 30, 0, LineBreakMode::TruncatingTail, 1, true},
        {twelve, 30, 2, LineBreakMode::TruncatingTail, 1, true},
        {twelve, 2 * line + 0.5, 0, LineBreakMode::TruncatingTail, 2, true},
        {twelve, 3 * line, 0, LineBreakMode::TruncatingTail, 3, false},
        {twelve, 3 * line, 2, LineBreakMode::TruncatingTail, 2, true},
        {twelve, 2 * line + 0.5, 0, LineBreakMode::WordWrapping, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.height) + ", " + std::to_string(c.lines) +
                     " lines, mode " + std::to_string(static_cast<int>(c.mode)));
        auto label = std::make_shared<Label>(Rect{0, 0, 60, c.height});
        label->setFont(font);
        label->setNumberOfLines(c.lines);
        label->setLineBreakMode(c.mode);
        label->setText(c.text);
        auto layout = label->textLayout();
        EXPECT_EQ(layout->lineCount(), c.shown);
        EXPECT_EQ(pango_layout_is_ellipsized(static_cast<PangoLayout*>(layout->pangoLayout())) != 0, c.ellipsis);
        const Rect r = label->textRect();
        EXPECT_NEAR(r.midY(), c.height / 2, 0.01) << "centred";
        if (c.shown > 1 || layout->size().height <= c.height) {
            EXPECT_NEAR(r.height(), layout->size().height, 0.01) << "the lines shown, whole";
            EXPECT_LE(r.maxY(), c.height + 0.01);
        }
        // Drawn: nothing below the lines shown.
        uitest::Recorder drawn;
        label->drawRect(drawn, label->bounds());
        EXPECT_EQ(drawn.texts.size(), 1u);
        if (layout->totalLineCount() > c.shown) {
            ASSERT_FALSE(drawn.clips.empty()) << "the lines past those shown are cut away";
            EXPECT_NEAR(drawn.clips.back().maxY(), r.maxY(), 0.01);
        }
    }
}

TEST_F(TextTest, AttributedRunsCountCharacters) {
    AttributedString a("比分 3:2");
    a.addColor(3, 3, Color::red()).addFont(0, 2, Font::boldSystemFont(18));
    EXPECT_EQ(a.length(), 6u);
    EXPECT_EQ(utf8Offset(a.text, 3), 7u);  // two Chinese characters and a space
    EXPECT_EQ(utf8Prefix("赛事abc", 3), "赛事a");
    TextLayout::Params p;
    p.text = a;
    p.font = Font::systemFont(14);
    auto layout = TextLayout::make(p);
    // The bold run widens the text.
    p.text.runs.clear();
    auto plain = TextLayout::make(p);
    EXPECT_GT(layout->size().width, plain->size().width);
}

// A number or an address from outside on one line: what would reorder it or
// start a new line or paragraph in it is left out, and it is cut as a
// notice's text.
TEST_F(TextTest, OneLineTextLeavesOutWhatStartsALineOrADirection) {
    const std::pair<std::string, std::string> cases[] = {
        {"0571-8888", "0571-8888"},
        {"0571\u2029-8888", "0571-8888"},                    // paragraph separator
        {"0571\u2028-8888", "0571-8888"},                    // line separator
        {"0571\n\r\v\f\t\x1c\x1e-8888", "0571-8888"},        // C0 controls, the bidi paragraph ones among them
        {"0571\u0085\u009f-8888\x7f", "0571-8888"},          // NEL and the other C1 controls, DEL
        {"\u202E0571\u200F-8888\u2066", "0571-8888"},        // what reorders
        {"0571 עברית مرحبا 8888", "0571 עברית مرحبا 8888"},  // letters of any direction stay
        {"转801·", "转801·"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(oneLineText(text), shown) << text;
    EXPECT_EQ(oneLineText(std::string(600, '9')), std::string(500, '9') + "…");
    EXPECT_EQ(oneLineText("\u2029" + std::string(20, '9'), 10), std::string(10, '9') + "…");
}

// The x of each character of a label's text as laid out, in the text's
// order (the override of a label in character order left out).
std::vector<double> characterPlaces(const Label& label) {
    auto* layout = static_cast<PangoLayout*>(label.textLayout()->pangoLayout());
    const std::string text = pango_layout_get_text(layout);
    std::vector<double> places;
    for (size_t i = 0; i < text.size(); i = utf8NextBoundary(text, i)) {
        if (text.compare(i, 3, "\u202D") == 0 || text.compare(i, 3, "\u202C") == 0) continue;
        PangoRectangle at{};
        pango_layout_index_to_pos(layout, static_cast<int>(i), &at);
        places.push_back(std::min(at.x, at.x + at.width) / double(PANGO_SCALE));
    }
    return places;
}

// A telephone number with right-to-left letters (and a paragraph separator)
// in it: a label in character order shows it left to right as its
// characters stand, on one line from the left; a label that is not reorders
// the digits after the letters and turns to the right.
TEST_F(TextTest, ALabelInCharacterOrderShowsANumberAsItsCharactersStand) {
    for (const std::string number : {"0571-8888\u2029עברית4567", "0571-8888\u2029مرحبا4567", "עברית0571-8888"}) {
        SCOPED_TRACE(number);
        auto label = std::make_shared<Label>(Rect{0, 0, 300, 24});
        label->setText(oneLineText(number));
        label->setCharactersInOrder(true);
        const auto places = characterPlaces(*label);
        ASSERT_EQ(places.size(), utf8Length(oneLineText(number)));
        EXPECT_LT(places.front(), 1.0) << "from the left";
        for (size_t i = 1; i < places.size(); ++i) EXPECT_GT(places[i], places[i - 1]) << "character " << i;
        EXPECT_EQ(label->textLayout()->lineCount(), 1);
        label->setCharactersInOrder(false);
        const auto reordered = characterPlaces(*label);
        EXPECT_FALSE(std::is_sorted(reordered.begin(), reordered.end())) << "the fault it mends";
    }
}

}  // namespace
