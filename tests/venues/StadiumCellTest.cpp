// The venue row: distance texts, the live mark, the picture, the name's
// lines, both colour schemes and rebuilding a reused cell.

#include <memory>

#include "api/models/Model.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/venues/VenuesTestSupport.h"
#include "rows/venues/KQStadiumCell.h"

using namespace platform;
using namespace venuestest;

namespace {

// Each test gets its cells from build(), which goes through the same removeView() and
// creatContentModel() pair that a reused row goes through, so a fresh cell and a recycled one are
// checked on one path.
class StadiumCellTest : public VenuesTest {
protected:
    // The frame comes first because the layout is measured against it: with 375 by 114 the
    // separator sits at 114 - 0.5 = 113.5 and the picture is 114 - 2 * 15 = 84 high. Tests that
    // expect fixed numbers depend on this size.
    std::shared_ptr<KQStadiumCell> build(const Json& dict, bool hideDistance = false, int type = 0) {
        auto cell = std::make_shared<KQStadiumCell>(TableViewCellStyle::Default, "reuserIdentifier");
        cell->setFrame(Rect(0, 0, 375, 114));
        cell->removeView();
        cell->creatContentModel(Model::initWithDictionary(dict), hideDistance, type);
        return cell;
    }
};

TEST_F(StadiumCellTest, DistanceTexts) {
    struct Case {
        std::string distance;
        std::string text;
    };
    // 999 and 1000 stand on either side of the switch from metres to kilometres. Kilometres keep
    // two decimals and are rounded, so 12345 gives 12.345 and then "12.35km"; text that is no
    // number counts as 0.
    for (const auto& c : {Case{"0", "0m"}, Case{"999", "999m"}, Case{"1000", "1.00km"}, Case{"2500", "2.50km"},
                          Case{"12345", "12.35km"}, Case{"abc", "0m"}}) {
        EXPECT_EQ(KQStadiumCell::getNewDistanceWithOld(c.distance), c.text) << c.distance;
    }
    const double W = 375;
    auto cell = build(venue(1, "999"));
    ASSERT_TRUE(cell->distanceLabel);
    EXPECT_EQ(cell->distanceLabel->text(), "999m");
    const double w = cell->distanceLabel->frame().width();
    // The label ends 15 points from the right edge whatever its width w. The address has 375 - 195
    // = 180 points to itself and gives up w + 14 of them when a distance is shown.
    EXPECT_EQ(cell->distanceLabel->frame().x(), W - 15 - w);
    EXPECT_EQ(cell->contentLabel->frame().width(), W - 195 - w - 14) << "the address makes room";

    // An empty distance and the hideDistance flag have the same effect: no label is created at
    // all, rather than a hidden one, and the address gets its 180 points back.
    for (const auto& hidden : {build(venue(1, "")), build(venue(1, "999"), true)}) {
        EXPECT_FALSE(hidden->distanceLabel);
        EXPECT_EQ(hidden->contentLabel->frame().width(), W - 195) << "full width";
    }
}

// An entry earns the mark when its businessType is "直播" and either isReady or hasReady is 1, as
// text or as a number. Several such entries still give a single mark.
TEST_F(StadiumCellTest, OneLiveMarkAtMost) {
    struct Case {
        std::string what;
        Json businessList;
        bool mark;
    };
    const std::vector<Case> cases = {
        {"ready by hasReady", Json::array({{{"businessType", "直播"}, {"isReady", "0"}, {"hasReady", "1"}}}), true},
        {"ready as number", Json::array({{{"businessType", "直播"}, {"isReady", 1}}}), true},
        {"other business", Json::array({{{"businessType", "回放"}, {"isReady", "1"}}}), false},
        {"not ready", Json::array({{{"businessType", "直播"}, {"isReady", "0"}, {"hasReady", "0"}}}), false},
        {"three live",
         Json::array({{{"businessType", "直播"}, {"isReady", "1"}},
                      {{"businessType", "直播"}, {"isReady", "1"}},
                      {{"businessType", "直播"}, {"hasReady", "1"}}}),
         true},
        {"none", Json(), false},
        {"not a list", Json("直播"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json v = venue(1);
        // The "none" case stores an explicit null here instead of leaving the key out, so the cell
        // has to cope with a null value as well as with a plain string.
        v["businessList"] = c.businessList;
        auto cell = build(v);
        // The image views are counted because canLiveLogo can hold only one of them; a second mark
        // laid over the first would go unnoticed if the member alone were checked.
        size_t marks = 0;
        for (const auto& sub : cell->contentImageView->subviews())
            if (std::dynamic_pointer_cast<ImageView>(sub)) ++marks;
        EXPECT_EQ(marks, c.mark ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(cell->canLiveLogo), c.mark);
    }
}

TEST_F(StadiumCellTest, ColourSchemesAndLayout) {
    struct Case {
        int type;
        Color cell, panel, name, separator;
    };
    const Color g235 = Color::white(235 / 255.0), g85 = Color::white(85 / 255.0);
    for (const auto& c : {Case{0, Color::clear(), Color(0, 0, 0, 0.1), Color::white(), Color(1, 1, 1, 0.05)},
                          Case{1, g235, g235, g85, Color(0, 0, 0, 0.1)}}) {
        SCOPED_TRACE(c.type);
        auto cell = build(venue(1, "10"), false, c.type);
        EXPECT_EQ(cell->backgroundColor(), c.cell);
        EXPECT_EQ(cell->bgView->backgroundColor(), c.panel);
        EXPECT_EQ(cell->nameLabel->textColor(), c.name);
        EXPECT_EQ(cell->bottomView->backgroundColor(), c.separator);
        EXPECT_EQ(cell->bottomView->frame(), Rect(0, 113.5, 375, 0.5));
        EXPECT_EQ(cell->contentImageView->frame(), Rect(15, 15, 150, 84));
        EXPECT_TRUE(cell->cityNameLabel->isHidden());
        EXPECT_TRUE(cell->deleteButton->isHidden());
        // The first subview is drawn lowest, so the hidden delete button has to be added before
        // the panel that covers it.
        EXPECT_EQ(cell->contentView()->subviews().front(), cell->deleteButton) << "under the panel";
    }
}

TEST_F(StadiumCellTest, NameKeepsToTwoLinesAndMissingPictureShowsTheFailureImage) {
    Json longName = venue(1);
    longName["name"] = std::string(60, 'x') + " 一个名字很长很长很长很长很长很长很长很长很长很长很长的场馆";
    auto oneLine = build(venue(1));
    auto twoLines = build(longName);
    // The height of a one-line name serves as the measure, which keeps font metrics out of the
    // test; the tolerance of 1 point absorbs rounding in the text layout.
    const double line = oneLine->nameLabel->frame().height();
    EXPECT_GT(line, 0);
    EXPECT_NEAR(twoLines->nameLabel->frame().height(), 2 * line, 1.0);
    EXPECT_EQ(twoLines->nameLabel->numberOfLines(), 2);

    for (const Json& images : {Json(""), Json()}) {
        Json v = venue(1);
        v["images"] = images;
        auto cell = build(v);
        EXPECT_EQ(cell->contentImageView->image(), Image::named("加载失败小图"));
    }
}

TEST_F(StadiumCellTest, PicturesLoadOnlyOverHttp) {
    Json v = venue(1);
    v["images"] = "file:///etc/hosts";
    auto cell = build(v);
    // Any load that had been started gets its chance to finish here, so the failure image and the
    // empty request list are final results and not just an early state.
    settle();
    EXPECT_EQ(cell->contentImageView->image(), Image::named("加载失败小图"));
    EXPECT_TRUE(loader->requests().empty());
}

TEST_F(StadiumCellTest, ReusedCellKeepsNothingOfThePreviousVenue) {
    // The first venue has both a distance and a live mark and the second has neither, so anything
    // left over shows up. The exact list of texts also catches a stale label that no member points
    // to any more.
    auto cell = build(venue(1, "500", true));
    ASSERT_TRUE(cell->canLiveLogo);
    cell->removeView();
    cell->creatContentModel(Model::initWithDictionary(venue(2)), false, 0);
    EXPECT_FALSE(cell->canLiveLogo);
    EXPECT_FALSE(cell->distanceLabel);
    EXPECT_EQ(texts(cell->contentView()), (std::vector<std::string>{"场馆2", "杭州市西湖区文三路 2 号"}));
}

}  // namespace
