// The area wheel, the logo grid, the team switcher and the player strip: their
// layouts and what each reports.

#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include "foundation/KQUtility.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQProvinceModel.h"
#include "platform/core/Settings.h"
#include "platform/kits/ImagePicker.h"
#include "platform/render/ImageEncode.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Touch.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQLocationPickerView.h"
#include "api/models/KQTeamLogoModel.h"
#include "team_management/KQCreatTeamViewController.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "team_management/KQSelectTeamViewController.h"
#include "team_management/KQTeamManagementScreens.h"
#include "team_management/KQTeamPlayersCell.h"
#include "tests/team_management/TeamManagementFixture.h"
#include "widgets/KQShareView.h"

using namespace platform;
using kqtest::containsText;

namespace {

// Keeps each reported location as the very pointer it was handed, in order, so a test can check
// both how often the picker reported and whether it handed back the object it was given.
class Listener : public locationPickerViewDelegate {
public:
    void didSelectLocation(const std::shared_ptr<KQLocationModel>& location) override { chosen.push_back(location); }
    std::vector<std::shared_ptr<KQLocationModel>> chosen;
};

// Google Test builds a fresh fixture for each test, so `listener` starts with nothing in `chosen`.
// A test that opens several sheets must clear it between them.
class PickersTest : public kqtest::TeamManagementTest {
protected:
    // Puts a sheet on the root view as a screen would. The delegate is set before the view goes
    // in, and settle() lets the opening animation finish, so callers see the wheel at rest and the
    // sheet at its final height.
    std::shared_ptr<KQLocationPickerView> picker(const std::shared_ptr<KQLocationModel>& area) {
        auto p = KQLocationPickerView::initWithFrame(Rect(0, 0, 375, 667), provinces(), area);
        p->delegate = listener;
        window->rootViewController()->view()->addSubview(p);
        settle();
        return p;
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// Leaves the county's id unset and gives only its name. Any county id in a reported location must
// therefore come from the province tree.
std::shared_ptr<KQLocationModel> area(const std::string& proId, int64_t cityId, const std::string& county = "") {
    auto a = std::make_shared<KQLocationModel>();
    a->setProvinceId(proId);
    a->setCityId(cityId);
    a->setCountyName(county);
    return a;
}

TEST_F(PickersTest, WheelOpensOnTheAreaAndReportsANewOne) {
    auto given = area("31", 310100, "浦东新区");
    auto p = picker(given);
    // The sheet fills the lower 35 percent of the 667-point frame, so its top rests at 433.55.
    EXPECT_DOUBLE_EQ(p->view()->frame().origin.y, 0.65 * 667) << "the sheet slid up";
    EXPECT_EQ(p->pickerView()->selectedRowInComponent(0), 0);
    EXPECT_EQ(p->titleForRow(p->pickerView().get(), 0, 0), "上海") << "a municipality by its city's name";
    // For a municipality the second column lists counties, not cities. Shanghai's row 0 is 黄浦区, as
    // the next test shows, and 浦东新区 stands at row 2.
    EXPECT_EQ(p->pickerView()->selectedRowInComponent(1), 2);
    p->buttonPressed();
    settle();
    ASSERT_EQ(listener->chosen.size(), 1u);
    auto chosen = listener->chosen[0];
    // Compares the pointers, not the contents: the picker must report an object of its own.
    // Together with the check on `given` below, this keeps the caller's model unchanged by a
    // choice.
    EXPECT_NE(chosen, given);
    EXPECT_EQ(chosen->provinceId(), "31");
    EXPECT_EQ(chosen->cityId(), 310100);
    // The given area held only the name 浦东新区, so this id shows that the picker matched the name
    // against the tree and filled in the rest.
    EXPECT_EQ(chosen->countyId(), "310115");
    EXPECT_EQ(chosen->countyName(), "浦东新区");
    EXPECT_EQ(given->countyId(), "") << "the given area is left as it was";
    EXPECT_FALSE(p->superview());
}

// Each case opens its own sheet and presses done at once, so the report describes the rows the
// wheel opened on. In the first case the county 南山区 is dropped, because that province's second
// column holds cities. An unknown province and a null area both fall back to row 0 in each column.
TEST_F(PickersTest, WheelPositions) {
    struct Case {
        std::shared_ptr<KQLocationModel> area;
        int row0, row1;
        const char* city;
        const char* county;
    } cases[] = {
        {area("44", 440300, "南山区"), 1, 1, "深圳", ""},  // a province's cities; no county
        {area("99", 1), 0, 0, "上海", "黄浦区"},           // unknown province
        {nullptr, 0, 0, "上海", "黄浦区"},                 // no area
    };
    for (const auto& c : cases) {
        // The listener is shared by all the cases. Without this, the second one would find two
        // reports and stop at the size check.
        listener->chosen.clear();
        auto p = picker(c.area);
        EXPECT_EQ(p->pickerView()->selectedRowInComponent(0), c.row0);
        EXPECT_EQ(p->pickerView()->selectedRowInComponent(1), c.row1);
        p->buttonPressed();
        settle();
        ASSERT_EQ(listener->chosen.size(), 1u);
        EXPECT_EQ(listener->chosen[0]->cityName(), c.city);
        EXPECT_EQ(listener->chosen[0]->countyName(), c.county);
    }
}

TEST_F(PickersTest, DoneIsIgnoredWhileTheWheelTurns) {
    auto p = picker(nullptr);
    auto touch = std::make_shared<Touch>();
    // The touch is put at the middle of the first column. Touch positions are in window
    // coordinates, so the point is converted from the picker view's own space, with nullptr
    // standing for the window.
    Rect column = p->pickerView()->rectForComponent(0);
    touch->window = window.get();
    touch->windowLocation = p->pickerView()->convertPoint(Point(column.midX(), column.midY()), nullptr);
    touch->startWindowLocation = touch->windowLocation;
    touch->view = p->pickerView();
    p->pickerView()->touchesBegan({touch}, nullptr);
    // The rest of the test means something only if the wheel counts as turning. A touch that has
    // begun is enough for that; no movement is needed.
    ASSERT_TRUE(p->pickerView()->isDragging());
    p->buttonPressed();
    settle();
    EXPECT_TRUE(listener->chosen.empty());
    // Cancelling the touch ends the drag, and the same button then works. The final count of one
    // also shows that the earlier press was dropped and not replayed once the wheel was free.
    p->pickerView()->touchesCancelled({touch}, nullptr);
    p->buttonPressed();
    settle();
    EXPECT_EQ(listener->chosen.size(), 1u);
}

TEST_F(PickersTest, TurningTheFirstColumnStartsTheSecondAtItsFirstRow) {
    auto p = picker(area("31", 310100, "浦东新区"));
    // selectRow only moves the wheel, so the test makes the didSelectRow call itself, as the wheel
    // would after a user's turn. The second column stood at row 2 for 浦东新区. It has to go back to
    // 0, since a row kept from the old list would name an unrelated city in the new one or lie
    // past its end.
    p->pickerView()->selectRow(2, 0);
    p->didSelectRow(p->pickerView().get(), 2, 0);
    EXPECT_EQ(p->pickerView()->selectedRowInComponent(1), 0);
    EXPECT_EQ(p->titleForRow(p->pickerView().get(), 0, 1), "杭州");
    p->buttonPressed();
    settle();
    ASSERT_EQ(listener->chosen.size(), 1u);
    EXPECT_EQ(listener->chosen[0]->provinceName(), "浙江");
    EXPECT_EQ(listener->chosen[0]->cityName(), "杭州");
}

// With no provinces there is no inner sheet, hence no done button to close it. A touch on the
// picker itself must take it away, and it does so without reporting a location.
TEST_F(PickersTest, AnEmptyTreeBuildsNoSheetAndATouchRemovesIt) {
    auto p = KQLocationPickerView::initWithFrame(Rect(0, 0, 375, 667), {}, nullptr);
    p->delegate = listener;
    window->rootViewController()->view()->addSubview(p);
    EXPECT_FALSE(p->view());
    p->touchesBegan({}, nullptr);
    settle();
    EXPECT_FALSE(p->superview());
    EXPECT_TRUE(listener->chosen.empty());
}

TEST_F(PickersTest, LogoGridTilesAndOutline) {
    // The two sizes straddle a full row. With the upload tile added, 5 logos make 6 tiles in 2
    // rows, 250 points high, and 6 logos make 7 tiles in 3 rows, 375 points high.
    for (int n : {5, 6}) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"logoUrl", "http://img/" + std::to_string(i) + ".png"}});
        std::vector<std::string> chosen;
        auto grid = KQSelectTeamLogoViewController::initWithDataArray(
            kqmodel::recordsFrom<KQTeamLogoModel>(list), std::string("http://img/2.png"),
            [&](bool builtIn, const std::string& url, const ImagePtr&) { chosen.push_back(builtIn ? url : "photo"); });
        host(grid);
        // Three square tiles share the 375-point width, 125 points each, and a row is as high as a
        // tile is wide.
        const double side = 375.0 / 3;
        EXPECT_EQ(grid->scrollView()->subviews().size(), static_cast<size_t>(n + 1));
        EXPECT_DOUBLE_EQ(grid->scrollView()->contentSize().height, std::ceil((n + 1) / 3.0) * side);
        EXPECT_TRUE(containsText(grid->view(), "上传队徽"));
        // A tile's tag is kTagBase plus the logo's index in the list, so +3 reports 3.png. The
        // second call comes after a choice has been made and must not reach the callback.
        grid->selectLogo(KQSelectTeamLogoViewController::kTagBase + 3);
        grid->selectLogo(KQSelectTeamLogoViewController::kTagBase + 1);
        EXPECT_EQ(chosen, std::vector<std::string>{"http://img/3.png"}) << "one choice, then the screen goes";
    }
}

// An empty list makes the grid ask the server itself. A code of "1" counts as a failure: the grid
// shows the retry text and no tiles at all, not even the one for uploading.
TEST_F(PickersTest, LogoGridAsksWhenGivenNothingAndRetries) {
    answers["QueryGameData/getTeamDefaultLogoList"] = Json{{"code", "1"}};
    serve();
    auto grid = KQSelectTeamLogoViewController::initWithDataArray({}, std::nullopt,
                                                                  [](bool, const std::string&, const ImagePtr&) {});
    host(grid);
    EXPECT_TRUE(containsText(grid->view(), "内置队徽加载失败请点击重试"));
    EXPECT_TRUE(grid->scrollView()->subviews().empty());
    answers["QueryGameData/getTeamDefaultLogoList"] = ok(
        {{"logoList", Json::array({Json{{"logoUrl", "http://img/1.png"}}})}});
    serve();
    // The retry runs on the same controller, so it must also recover from the failed state. The
    // two tiles are the single served logo and the upload tile.
    grid->ReStartRequest();
    settle();
    EXPECT_EQ(grid->scrollView()->subviews().size(), 2u);
}

TEST_F(PickersTest, LogoGridWithoutAListHoldsOnlyTheUploadTile) {
    // Three ways for a successful answer to carry no list: no "data" key, a null "data", and a
    // "data" object without "logoList". None of them may be taken for a failure, which would hide
    // the upload tile behind the retry text.
    for (const Json& none : {Json{{"code", "0"}}, Json{{"code", "0"}, {"data", nullptr}}, ok(Json::object())}) {
        // Adds the answer in use to any failure message, as the loop would otherwise not show
        // which of the three broke.
        SCOPED_TRACE(none.dump());
        answers["QueryGameData/getTeamDefaultLogoList"] = none;
        serve();
        auto grid = KQSelectTeamLogoViewController::initWithDataArray({}, std::nullopt,
                                                                      [](bool, const std::string&, const ImagePtr&) {});
        host(grid);
        EXPECT_EQ(grid->scrollView()->subviews().size(), 1u);
        EXPECT_TRUE(containsText(grid->view(), "上传队徽"));
        EXPECT_FALSE(containsText(grid->view(), "内置队徽加载失败请点击重试"));
    }
}

// The source is 640 by 90, far from square, so equal sides in the result show that the shape is
// not kept.
TEST_F(PickersTest, PhotosAreScaledToASquareOfTheScreenWidth) {
    auto square = KQSelectTeamLogoViewController::imageWithImageScaledToScreenWidth(
        Image::withColor(Color(0, 0, 1, 1), Size(640, 90)));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->pixelWidth(), 375);
    EXPECT_EQ(square->pixelHeight(), 375);
}

// The team form's and the logo picker's drawing of a photo: stretched to
// the size whatever its shape, each side rounded to whole pixels.
TEST(LogoPhotoTest, APictureIsStretchedToTheSize) {
    // Pixels are opaque, with alpha in the top byte. Three distinct colours let the test see which
    // source pixel each target pixel came from.
    const uint32_t R = 0xffff0000, G = 0xff00ff00, B = 0xff0000ff;
    const auto strip = Image::fromPixels(3, 1, {R, G, B});
    struct Case {
        Size size;
        int width, height;
        std::vector<uint32_t> row;
    };
    // The expected rows follow from taking the source pixel under each target pixel's centre. At
    // width 6 each colour appears twice. A width of 1.6 rounds to 2, the centres fall at 0.75 and
    // 2.25 of the 3 source pixels, and so pixels 0 and 2 are taken: red and blue, with green
    // skipped.
    for (const Case& c : {Case{Size(3, 3), 3, 3, {R, G, B}}, Case{Size(6, 2), 6, 2, {R, R, G, G, B, B}},
                          Case{Size(1.6, 4), 2, 4, {R, B}}}) {
        // Two separate classes each have such a function. Running both through the same cases
        // keeps their results alike.
        for (auto* draw :
             {&KQSelectTeamLogoViewController::imageWithImage, &KQCreatTeamViewController::imageWithImage}) {
            auto out = draw(strip, c.size);
            ASSERT_TRUE(out);
            ASSERT_EQ(out->pixelWidth(), c.width);
            ASSERT_EQ(out->pixelHeight(), c.height);
            // The source is one pixel high, so every row of the result must repeat the same
            // colours.
            for (int y = 0; y < c.height; ++y)
                EXPECT_EQ(std::vector<uint32_t>(out->pixels() + y * c.width, out->pixels() + (y + 1) * c.width), c.row)
                    << c.width << "x" << c.height << " row " << y;
        }
    }
    // A missing picture or a zero side gives a null image, so callers have to check the result
    // before using it.
    EXPECT_FALSE(KQSelectTeamLogoViewController::imageWithImage(nullptr, Size(3, 3)));
    EXPECT_FALSE(KQSelectTeamLogoViewController::imageWithImage(strip, Size(0, 3)));
}

namespace {
// A photo library that hands over `data` at once, or none at all.
class FakePicker : public ImagePicker {
public:
    bool isSourceTypeAvailable(ImagePickerSource) override { return available; }
    // Calls the completion before returning, so a test can look at the outcome right after the
    // tap. The expectations on source and editing run on every pick, whichever test step caused
    // it.
    void pickImage(ImagePickerSource source, bool allowsEditing, Completion completion) override {
        ++picks;
        EXPECT_EQ(source, ImagePickerSource::PhotoLibrary);
        EXPECT_TRUE(allowsEditing);
        ImagePickerResult result;
        // Empty data stands for the user backing out. As `data` starts empty, a fresh picker
        // cancels until a test gives it a picture.
        result.cancelled = data.empty();
        result.data = data;
        completion(result);
    }
    bool available = true;
    Bytes data;
    int picks = 0;
};
}  // namespace

// "上传队徽" picks a photo from the library and hands it back as a square of
// the screen's width, once; without a library it says so and hands nothing.
TEST_F(PickersTest, APickedPhotoGoesBackAsASquareOnce) {
    auto picker = std::make_shared<FakePicker>();
    ImagePicker::setShared(picker);
    // The shared picker is global and would outlive this test. A destructor resets it even when a
    // failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { ImagePicker::setShared(nullptr); }
    } restore;
    const Json one = Json::array({Json{{"logoUrl", "http://img/1.png"}}});
    std::vector<std::pair<bool, ImagePtr>> chosen;
    // Opens a grid with one logo already given. The callback writes to `chosen` by reference, and
    // both grids opened below share that vector, so its size counts the choices across the whole
    // test.
    auto open = [&] {
        auto grid = KQSelectTeamLogoViewController::initWithDataArray(
            kqmodel::recordsFrom<KQTeamLogoModel>(one), std::nullopt,
            [&](bool builtIn, const std::string&, const ImagePtr& image) { chosen.emplace_back(builtIn, image); });
        host(grid);
        return grid;
    };

    // The tile "上传队徽", tapped as a finger does.
    auto tapUpload = [&](const std::shared_ptr<KQSelectTeamLogoViewController>& grid) {
        // The tap needs settled frames, so any pending layout is done before the label is looked
        // for.
        grid->view()->layoutIfNeeded();
        std::shared_ptr<const Label> label;
        // A std::function, because the lambda has to call itself. It walks the views depth first
        // and goes no deeper once a label with the text is found.
        std::function<void(const std::shared_ptr<View>&)> look = [&](const std::shared_ptr<View>& v) {
            if (auto l = std::dynamic_pointer_cast<const Label>(v); l && l->text() == "上传队徽") label = l;
            for (const auto& sub : v->subviews())
                if (!label) look(sub);
        };
        look(grid->view());
        // A fatal assertion inside a lambda leaves only the lambda. If the tile is missing, the
        // test is marked as failed but carries on with its next step.
        ASSERT_TRUE(label && label->superview());
        // The label is only the caption; its superview is the tile that takes the tap.
        EXPECT_TRUE(tapView(*label->superview()));
    };

    picker->available = false;
    auto grid = open();
    tapUpload(grid);
    auto shown = AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title, "Error");
    EXPECT_EQ(shown[0]->buttonTitleAtIndex(0), "Drat!");
    // Takes the alert down before the later taps on the same grid. The pick count of 0 then shows
    // that the missing library was noticed before the picker was asked for anything.
    shown[0]->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(picker->picks, 0);

    picker->available = true;
    tapUpload(grid);  // cancelled: the grid stays
    EXPECT_EQ(picker->picks, 1);
    EXPECT_TRUE(chosen.empty());
    // The picker hands over encoded file bytes, so the photo is given as a PNG and the grid has to
    // decode it before scaling 640 by 90 to 375 by 375.
    picker->data = *encodePNG(*Image::withColor(Color(0, 0, 1, 1), Size(640, 90)));
    tapUpload(grid);
    settle();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(chosen[0].first);
    ASSERT_TRUE(chosen[0].second);
    EXPECT_EQ(chosen[0].second->pixelWidth(), 375);
    EXPECT_EQ(chosen[0].second->pixelHeight(), 375);
    // Both ways of choosing are tried again after the photo was reported. They share one limit:
    // neither a second picture nor a built-in logo may follow.
    grid->saveImage(chosen[0].second);
    grid->selectLogo(KQSelectTeamLogoViewController::kTagBase);
    EXPECT_EQ(chosen.size(), 1u) << "one choice, then the screen goes";

    // Needs a new grid, because the first has made its choice and would ignore any call. Here only
    // the null picture can be the reason that nothing is reported.
    auto other = open();
    other->saveImage(nullptr);
    EXPECT_EQ(chosen.size(), 1u) << "no picture, no choice";
}

TEST(SwitcherLayoutTest, Positions) {
    const Size phone(375, 667);
    double content = 0;
    // Two teams: one row in the middle of the grid.
    Point a = KQSelectTeamViewController::logoOrigin(0, 2, phone, &content);
    Point b = KQSelectTeamViewController::logoOrigin(1, 2, phone, &content);
    // Two 70-point logos leave 235 of the 375 points, shared out as three equal gaps of 78.33. The
    // second logo starts at 78.33 + 70 + 78.33 = 226.67.
    EXPECT_NEAR(a.x, 78.33, 0.01);
    EXPECT_NEAR(b.x, 226.67, 0.01);
    // The grid area is 0.6 * 667 = 400.2 high and a row takes 100, so a single row starts at
    // (400.2 - 100) / 2 = 150.1.
    EXPECT_NEAR(a.y, 150.1, 0.01);
    EXPECT_EQ(a.y, b.y);
    // Three: the third alone at the left of the second row.
    const double S = 70, row = S + 15 + 15, V = (0.6 * 667 - 3 * row) / 2;
    Point third = KQSelectTeamViewController::logoOrigin(2, 3, phone, &content);
    Point first = KQSelectTeamViewController::logoOrigin(0, 3, phone, &content);
    EXPECT_EQ(third.x, first.x);
    EXPECT_NEAR(third.y - first.y, row + V, 1e-9);
    // Two rows and one gap are centred as a block: (400.2 - 200 - 50.1) / 2 = 75.05.
    EXPECT_NEAR(first.y, (0.6 * 667 - 2 * row - V) / 2, 1e-9);
    // Seven: four rows from the top; the content grows.
    Point last = KQSelectTeamViewController::logoOrigin(6, 7, phone, &content);
    // The content height is an optional result, so nullptr is accepted. Passing it here also
    // leaves `content` as the call for the last logo set it.
    EXPECT_EQ(KQSelectTeamViewController::logoOrigin(0, 7, phone, nullptr).y, 0);
    EXPECT_NEAR(last.y, 3 * (row + V), 1e-9);
    // Four rows with a gap after each give 4 * 150.1 = 600.4, more than the 400.2 in view, so the
    // grid scrolls and starts at 0 where smaller ones are centred.
    EXPECT_NEAR(content, 4 * (row + V), 1e-9);
    // A narrow screen: smaller logos, a smaller gap.
    auto narrow = KQSelectTeamViewController::metricsForWidth(320);
    EXPECT_EQ(narrow.logoSide, 60);
    EXPECT_EQ(narrow.nameGap, 10);
    EXPECT_EQ(KQSelectTeamViewController::metricsForWidth(375).logoSide, 70);
}

TEST_F(PickersTest, SwitcherReportsTheTappedTeamAndTicksTheCurrentOne) {
    // Has to come before teamSwitcher() is used, since the sheet is built by the function
    // registered there.
    team_management::registerScreens();
    std::vector<std::string> reported;
    // The three teams cover a null logo, a logo with an address and no "logoUrl" key at all. The
    // sheet must open with each of them.
    Json teams = Json::array({Json{{"teamId", "1"}, {"teamName", "雷霆"}, {"logoUrl", nullptr}},
                              Json{{"teamId", "2"}, {"teamName", "猛龙"}, {"logoUrl", "http://img/2.png"}},
                              Json{{"teamId", "3"}, {"teamName", "火箭"}}});
    auto sheet = KQShellScreens::teamSwitcher()(this->teams(teams), "2",
                                                [&](const std::string& id) { reported.push_back(id); });
    window->rootViewController()->presentViewController(sheet, false);
    settle();
    EXPECT_TRUE(containsText(sheet->view(), "猛龙"));
    auto switcher = std::static_pointer_cast<KQSelectTeamViewController>(sheet);
    size_t ticks = 0;
    Rect tick, current;
    for (const auto& v : switcher->scrollView()->subviews()) {
        // The tick is told from the other subviews by its width of 20 alone. A new subview of the
        // same width would be counted as a second tick.
        if (v->frame().size.width == 20) {
            ++ticks;
            tick = v->frame();
        }
        // Logos are tagged 100 plus the team's index. The current team "2" is at index 1, hence
        // 101, and selectTeam(100) below means team "1".
        if (v->tag() == 101) current = v->frame();
    }
    EXPECT_EQ(ticks, 1u);
    // Over the bottom-right corner of the current team's logo.
    EXPECT_EQ(tick, Rect(current.maxX() - 20, current.maxY() - 20, 20, 20));
    switcher->selectTeam(100);
    settle();
    EXPECT_EQ(reported, std::vector<std::string>{"1"});
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
}

TEST_F(PickersTest, SwitcherCloseReportsNothing) {
    team_management::registerScreens();
    bool reported = false;
    // The current id "9" matches neither team, so the sheet must also open when there is nothing
    // to tick.
    auto sheet = KQShellScreens::teamSwitcher()(teams(Json::array({Json{{"teamId", "1"}}, Json{{"teamId", "2"}}})), "9",
                                                [&](const std::string&) { reported = true; });
    window->rootViewController()->presentViewController(sheet, false);
    settle();
    std::static_pointer_cast<KQSelectTeamViewController>(sheet)->cancelSelect();
    settle();
    EXPECT_FALSE(reported);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
}

class StripTest : public kqtest::TeamManagementTest {
protected:
    // Builds a squad in which player i has id i + 1 and number i * 5; player 0 is marked as
    // manager and player 1 as the user's own entry. `mark` replaces the team's "isManager" text
    // while the `manager` flag passed to the strip stays as given, so the two can disagree.
    std::shared_ptr<KQTeamPlayersCell> strip(int players, int type, bool manager, const char* mark = nullptr) {
        std::vector<std::shared_ptr<KQPlayerModel>> squad;
        for (int i = 0; i < players; ++i)
            squad.push_back(KQPlayerModel::initWithDictionary(member(
                std::to_string(i + 1), "P" + std::to_string(i), std::to_string(i * 5), i == 0 ? "1" : "0", i == 1)));
        team_management::registerScreens();
        const char* isManager = mark ? mark : manager ? "1" : "0";
        auto cell = KQShellScreens::teamPlayersStrip()(
            squad, team(Json{{"teamId", "42"}, {"teamName", "雷霆"}, {"isManager", isManager}}), type, manager,
            hostScreen);
        auto row = std::static_pointer_cast<KQTeamPlayersCell>(cell);
        row->setFrame(Rect(0, 0, 375, 85));
        hostScreen->view()->addSubview(row);
        // Nothing here waits for a screen update, so layout is forced. The row goes first, as the
        // collection view can place its tiles only once the row has given it a size.
        row->layoutIfNeeded();
        row->collectionView()->layoutIfNeeded();
        return row;
    }
    // The base set-up runs first, because host() relies on what it prepares. strip() then needs
    // `hostScreen`, both as the parent of the row and as the screen passed to the strip.
    void SetUp() override {
        TeamManagementTest::SetUp();
        hostScreen = std::make_shared<ViewController>();
        stack = host(hostScreen);
    }
    std::shared_ptr<ViewController> hostScreen;
    std::shared_ptr<NavigationController> stack;
};

// The strip stops at 5 tiles. A manager's strip of type 0 ends with an invitation, which takes one
// of the five: 3 players give 4 tiles, and 7 give 4 players and the invitation. An empty squad has
// no tiles, not even that one, and type 1 never offers it.
TEST_F(StripTest, TileCounts) {
    struct Case {
        int players, type;
        bool manager;
        int tiles;
        bool invitation;
    } cases[] = {
        {3, 0, true, 4, true},  {7, 0, true, 5, true},  {7, 0, false, 5, false},
        {0, 0, true, 0, false}, {7, 1, true, 5, false}, {2, 0, false, 2, false},
    };
    for (const auto& c : cases) {
        auto row = strip(c.players, c.type, c.manager);
        const int n = row->numberOfItemsInSection(row->collectionView().get(), 0);
        EXPECT_EQ(n, c.tiles) << c.players << " players, type " << c.type << ", manager " << c.manager;
        // With no tiles there is no last one to ask for; the index would be -1.
        if (n == 0) continue;
        auto last = std::static_pointer_cast<KQTeamPlayerCollectionCell>(
            row->cellForItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(n - 1, 0)));
        EXPECT_EQ(last->inviteButton() != nullptr, c.invitation);
        EXPECT_EQ(row->collectionView()->isUserInteractionEnabled(), c.type == 0);
    }
}

TEST_F(StripTest, TilesShowNumberAndBadge) {
    // Single digits are padded to two places, while an empty number stays empty and does not turn
    // into "00".
    EXPECT_EQ(KQTeamPlayerCollectionCell::numberText("7"), "07");
    EXPECT_EQ(KQTeamPlayerCollectionCell::numberText("0"), "00");
    EXPECT_EQ(KQTeamPlayerCollectionCell::numberText("23"), "23");
    EXPECT_EQ(KQTeamPlayerCollectionCell::numberText(""), "") << "a new member without a number";
    auto row = strip(3, 0, false);
    auto first = std::static_pointer_cast<KQTeamPlayerCollectionCell>(
        row->cellForItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(0, 0)));
    auto second = std::static_pointer_cast<KQTeamPlayerCollectionCell>(
        row->cellForItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(1, 0)));
    EXPECT_FALSE(first->managerLogo()->isHidden());
    EXPECT_TRUE(second->managerLogo()->isHidden());
    // Player 1 has the number 1 * 5, which is shown padded.
    EXPECT_EQ(second->playerNo()->text(), "05");
}

// Each look has its jersey picture, and the number on it is shown whole, not
// cut to "…", also on a tile reused for another player.
TEST_F(StripTest, TheNumberStandsWholeOnTheJersey) {
    for (int type : {0, 1}) {
        auto row = strip(3, type, false);
        auto tile = std::static_pointer_cast<KQTeamPlayerCollectionCell>(
            row->cellForItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(0, 0)));
        ASSERT_TRUE(tile->shirtImage()->image()) << "type " << type;
        // The widths run from one digit to three. All four go through the same tile, so each pass
        // after the first also tests reuse.
        for (const char* number : {"7", "23", "88", "100"}) {
            auto player = KQPlayerModel::initWithDictionary(member("1", "P0", number));
            tile->createContentViewWithModel(*player, type);
            const std::string shown = tile->playerNo()->text();
            EXPECT_EQ(shown, KQTeamPlayerCollectionCell::numberText(number));
            EXPECT_LE(TextMeasure::singleLineWidth(shown, tile->playerNo()->font()), tile->playerNo()->frame().width())
                << shown;
            // A count that stays at 3 shows that the views of the previous player were removed,
            // not covered by new ones.
            EXPECT_EQ(tile->contentView()->subviews().size(), 3u) << "a reused tile holds its new views alone";
        }
        // Centred on the jersey's chest.
        EXPECT_DOUBLE_EQ(tile->playerNo()->frame().midX(), 10.5);
    }
}

TEST_F(StripTest, TapsOpenThePlayerPageOrTheInvitation) {
    std::vector<std::pair<int, std::vector<std::string>>> opened;
    // Puts a recorder in place of the real player page. strip() registers the team screens again
    // after this, and the test relies on that leaving this entry alone.
    KQShellScreens::playerDetailWithCallbacks() = [&](const std::shared_ptr<KQPlayerModel>&, const KQTeamProfileModel&,
                                                      int owner, const std::vector<std::string>& ids,
                                                      KQShellScreens::PlayerChanged, KQShellScreens::PlayerChanged) {
        opened.push_back({owner, ids});
        return std::make_shared<ViewController>();
    };
    auto row = strip(3, 0, true);
    row->didSelectItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(0, 0));
    row->didSelectItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(1, 0));
    ASSERT_EQ(opened.size(), 2u);
    // The manager looking at somebody else gets role 0. The user's own entry gives 1 even though
    // the user is the manager, so ownership is decided first.
    EXPECT_EQ(opened[0].first, 0);
    EXPECT_EQ(opened[0].second, std::vector<std::string>{"1"});
    EXPECT_EQ(opened[1].first, 1) << "the user's own entry";
    // Three players fill items 0 to 2, so item 3 is the invitation. It opens the share view with a
    // link built from the team's id, 42, and no player page.
    row->didSelectItemAtIndexPath(row->collectionView().get(), IndexPath::forItem(3, 0));
    settle();
    ASSERT_TRUE(row->shareView());
    EXPECT_EQ(row->inviteUrl(), KQUtility::mobileSiteUrl("team/42?h_source=2&isinvite=1"));

    auto display = strip(3, 1, true);
    // Called directly, this passes by the collection view's disabled touches. The strip itself
    // therefore has to ignore the selection for type 1.
    display->didSelectItemAtIndexPath(display->collectionView().get(), IndexPath::forItem(0, 0));
    EXPECT_EQ(opened.size(), 2u) << "the team page's strip opens nothing";

    // The player page's role follows the team's "isManager" read as "1"
    // only, whatever the team's flag says.
    auto marked = strip(3, 0, true, "2");
    marked->didSelectItemAtIndexPath(marked->collectionView().get(), IndexPath::forItem(0, 0));
    ASSERT_EQ(opened.size(), 3u);
    // Player 0 is not the user's own entry and `manager` is still true, yet the role is 2 where
    // "1" gave 0.
    EXPECT_EQ(opened[2].first, 2);
}

}  // namespace
