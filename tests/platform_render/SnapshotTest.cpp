// Draws a small screen (navigation bar, a table of Chinese rows with section
// headers, a rounded button, an image) and checks pixels in a few places.
// The PNG is kept under the build folder (artifacts/) to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextView.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

std::string artifactsDir() { return kqtest::artifactsDir(); }

// Close enough (8-bit rounding and antialiasing aside).
::testing::AssertionResult near(Color got, Color want, double tol = 0.04) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol &&
        std::fabs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got rgba(" << got.r * 255 << "," << got.g * 255 << "," << got.b * 255
                                         << "," << got.a << ") want rgba(" << want.r * 255 << "," << want.g * 255 << ","
                                         << want.b * 255 << "," << want.a << ")";
}

// Pixels (at scale 2) in a rectangle of points that differ from `background`.
int inkIn(const Image& img, const Rect& pts, Color background) {
    int n = 0;
    for (int y = int(pts.minY() * 2); y < int(pts.maxY() * 2); ++y)
        for (int x = int(pts.minX() * 2); x < int(pts.maxX() * 2); ++x)
            if (!near(img.pixelColor(x, y), background, 0.15)) ++n;
    return n;
}

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    ImagePtr icon = Image::withGradient({Color::rgb(255, 140, 0), Color::rgb(200, 0, 60)}, {32, 32});
    int numberOfSectionsInTableView(TableView*) override { return 2; }
    int numberOfRowsInSection(TableView*, int) override { return 6; }
    std::optional<std::string> titleForHeaderInSection(TableView*, int s) override {
        return s == 0 ? "今日赛事" : "明日赛事";
    }
    std::optional<double> heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 56; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* tv, const IndexPath& ip) override {
        auto cell = tv->dequeueReusableCell("match");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "match");
        static const char* teams[] = {"北京猎鹰 vs 上海龙腾", "广州飞虎 vs 深圳海豚", "成都熊猫 vs 杭州西湖",
                                      "武汉江城 vs 南京紫金", "西安古城 vs 重庆山城", "天津海河 vs 青岛海鸥"};
        cell->textLabel()->setText(teams[ip.row]);
        cell->detailTextLabel()->setText("篮球 · 19:30 · 第" + std::to_string(ip.row + 1) + "场");
        cell->imageView()->setImage(icon);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Application::shared().reset();
    }
    void TearDown() override {
        AnimationClock::finishAll();
        Application::shared().reset();
    }
};

TEST_F(SnapshotTest, SmallScreenDrawsWhereItShould) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::white());
    auto screen = std::make_shared<ViewController>();
    screen->setTitle("赛事");
    auto nav = NavigationController::withRoot(screen);
    nav->navigationBar()->setBarTintColor(Color::rgb(30, 120, 220));
    nav->navigationBar()->setTitleColor(Color::white());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();

    auto root = screen->view();
    root->setBackgroundColor(Color::white());
    auto table = std::make_shared<TableView>(Rect{0, 0, 375, 460});
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    root->addSubview(table);

    auto button = std::make_shared<Button>(Rect{40, 490, 295, 44});
    button->setTitle("立即观看");
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::boldSystemFont(17));
    button->setBackgroundColor(Color::rgb(255, 80, 40));
    button->layer()->setCornerRadius(22);
    root->addSubview(button);

    auto picture = std::make_shared<ImageView>(Rect{150, 545, 60, 40});
    picture->setImage(Image::withColor(Color::rgb(20, 180, 90), {60, 40}));
    picture->layer()->setBorderWidth(2);
    picture->layer()->setBorderColor(Color::black());
    root->addSubview(picture);

    auto img = Renderer::snapshotScreen();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pixelWidth(), 750);
    EXPECT_EQ(img->pixelHeight(), 1334);
    std::string path = joinPath(artifactsDir(), "snapshot_small_screen.png");
    ASSERT_TRUE(writeImagePNG(*img, path));
    EXPECT_TRUE(fileExists(path));

    Color barBlue = Color::rgb(30, 120, 220);
    // The bar's colour at its left edge; its title in white in the middle.
    EXPECT_TRUE(near(img->pixelColor(10, 60), barBlue));
    EXPECT_GT(inkIn(*img, {150, 24, 75, 36}, barBlue), 50);
    // The table starts under the bar (64): the first header's grey, with its
    // title's ink.
    Color headerGrey = Color::rgb(247, 247, 247);
    EXPECT_TRUE(near(img->pixelColor(700, (64 + 5) * 2), headerGrey));
    EXPECT_GT(inkIn(*img, {15, 64, 80, 22}, headerGrey), 50);
    // Row 0: the icon's gradient, Chinese text, and white elsewhere.
    double row0 = 64 + 22;
    Color top = img->pixelColor(int(31 * 2), int((row0 + 13) * 2));
    EXPECT_GT(top.r, 0.7);
    EXPECT_LT(top.b, 0.4);
    EXPECT_GT(inkIn(*img, {62, row0 + 5, 200, 24}, Color::white()), 200);
    EXPECT_TRUE(near(img->pixelColor(int(300 * 2), int((row0 + 50) * 2)), Color::white()));
    // The rounded button: its colour in the middle, the white background at
    // its cut-off corner, the title's white ink over the orange.
    Color orange = Color::rgb(255, 80, 40);
    EXPECT_TRUE(near(img->pixelColor(int(60 * 2), int((64 + 512) * 2)), orange));
    EXPECT_TRUE(near(img->pixelColor(int(41 * 2), int((64 + 491) * 2)), Color::white()));
    EXPECT_GT(inkIn(*img, {150, 64 + 500, 75, 24}, orange), 100);
    // The picture with its black border.
    EXPECT_TRUE(near(img->pixelColor(int(180 * 2), int((64 + 565) * 2)), Color::rgb(20, 180, 90)));
    EXPECT_TRUE(near(img->pixelColor(int(150.5 * 2), int((64 + 565) * 2)), Color::black()));
}

TEST_F(SnapshotTest, AlphaTransformAndClippingReachThePixels) {
    auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
    view->setBackgroundColor(Color::white());
    auto box = std::make_shared<View>(Rect{25, 25, 50, 50});
    box->setBackgroundColor(Color::rgb(0, 0, 255));
    box->setAlpha(0.5);
    box->setTransform(AffineTransform::makeRotation(M_PI / 4));
    view->addSubview(box);
    auto clip = std::make_shared<View>(Rect{0, 0, 20, 20});
    clip->setClipsToBounds(true);
    auto big = std::make_shared<View>(Rect{0, 0, 100, 100});
    big->setBackgroundColor(Color::red());
    clip->addSubview(big);
    view->addSubview(clip);
    auto img = Renderer::snapshotView(*view);
    ASSERT_TRUE(img);
    // Half-transparent blue over white, in the middle.
    EXPECT_TRUE(near(img->pixelColor(100, 100), Color(0.5, 0.5, 1, 1)));
    // Rotated: the diamond reaches above the unrotated square's top edge.
    EXPECT_TRUE(near(img->pixelColor(100, 44), Color(0.5, 0.5, 1, 1)));
    // ...and leaves its corners.
    EXPECT_TRUE(near(img->pixelColor(54, 54), Color::white()));
    // Clipped red.
    EXPECT_TRUE(near(img->pixelColor(20, 20), Color::red()));
    EXPECT_TRUE(near(img->pixelColor(60, 20), Color::white()));
}

TEST_F(SnapshotTest, AnEditedTextViewShowsItsCaretRightAfterItsLastCharacter) {
    // 30 characters of 20 points in 190 points of text: lines of 9, the
    // last of 3, each line a little short of the width.
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto view = std::make_shared<TextView>(Rect{0, 0, 200, 200});
    view->setFont(Font::systemFont(20));
    view->textContainerInset = {8, 5, 8, 5};
    window->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    std::string text;
    for (int i = 0; i < 30; ++i) text += "好";
    view->insertText(text);
    view->layoutIfNeeded();
    auto img = Renderer::snapshotView(*view);
    ASSERT_TRUE(img);
    // The caret's blue column on the last line, after its three characters.
    const double lastLineTop = 8 + 3 * Font::systemFont(20).lineHeight();
    const double expected = 5 + TextMeasure::singleLineWidth("好好好", Font::systemFont(20));
    int caretX = -1;
    const int y = int((lastLineTop + Font::systemFont(20).lineHeight() / 2) * 2);
    for (int x = 0; x < 400 && caretX < 0; ++x)
        if (near(img->pixelColor(x, y), Color::systemBlue(), 0.1)) caretX = x;
    ASSERT_GE(caretX, 0) << "no caret on the last line";
    EXPECT_NEAR(caretX / 2.0, expected, 3);
    writeImagePNG(*img, joinPath(artifactsDir(), "snapshot_text_view_caret.png"));
    view->resignFirstResponder();
}

TEST_F(SnapshotTest, ShapeLayerStrokeEndDrawsPartOfTheRing) {
    auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
    view->setBackgroundColor(Color::white());
    auto ring = ShapeLayer::make();
    ring->setFrame({0, 0, 100, 100});
    ring->setPath(BezierPath::withArc({50, 50}, 40, -M_PI / 2, 3 * M_PI / 2, true));
    ring->setFillColor(Color::clear());
    ring->setStrokeColor(Color::rgb(0, 160, 0));
    ring->setLineWidth(8);
    ring->setStrokeEnd(0.25);  // from the top, clockwise to the right
    view->layer()->addSublayer(ring);
    auto img = Renderer::snapshotView(*view);
    EXPECT_TRUE(near(img->pixelColor(int(50 + 40 * std::cos(-M_PI / 4)) * 2, int(50 + 40 * std::sin(-M_PI / 4)) * 2),
                     Color::rgb(0, 160, 0)));
    EXPECT_TRUE(near(img->pixelColor(10 * 2, 50 * 2), Color::white()));  // the left is not drawn yet
    writeImagePNG(*img, joinPath(artifactsDir(), "snapshot_ring.png"));
}

TEST_F(SnapshotTest, GradientLayerAndShadowAndRoundedBorder) {
    auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
    view->setBackgroundColor(Color::white());
    auto g = GradientLayer::make();
    g->setFrame({0, 0, 100, 20});
    g->setColors({Color::red(), Color::blue()});
    g->setStartPoint({0, 0.5});
    g->setEndPoint({1, 0.5});
    view->layer()->addSublayer(g);
    auto card = std::make_shared<View>(Rect{20, 40, 60, 40});
    card->setBackgroundColor(Color::white());
    card->layer()->setCornerRadius(10);
    card->layer()->setBorderWidth(2);
    card->layer()->setBorderColor(Color::rgb(0, 128, 0));
    card->layer()->setShadowOpacity(0.8);
    card->layer()->setShadowOffset({0, 6});
    card->layer()->setShadowRadius(2);
    view->addSubview(card);
    auto img = Renderer::snapshotView(*view, 1);
    EXPECT_GT(img->pixelColor(2, 10).r, 0.9);
    EXPECT_GT(img->pixelColor(97, 10).b, 0.9);
    Color mid = img->pixelColor(50, 10);
    EXPECT_NEAR(mid.r, 0.5, 0.06);
    EXPECT_NEAR(mid.b, 0.5, 0.06);
    // The border along the top edge, the rounded corner left white.
    EXPECT_TRUE(near(img->pixelColor(50, 40), Color::rgb(0, 128, 0), 0.1));
    EXPECT_TRUE(near(img->pixelColor(20, 40), Color::white(), 0.1));
    // The shadow under the card, below its bottom edge.
    EXPECT_LT(img->pixelColor(50, 83).r, 0.7);
    EXPECT_TRUE(near(img->pixelColor(50, 95), Color::white(), 0.05));
}

// Without a shadow path a clear view casts the shadow of what it draws (the
// picture on a clear button), not of its whole rectangle.
TEST_F(SnapshotTest, AShadowFollowsWhatTheLayerDraws) {
    auto view = std::make_shared<View>(Rect{0, 0, 100, 60});
    view->setBackgroundColor(Color::white());
    auto button = std::make_shared<View>(Rect{10, 10, 80, 40});
    button->setBackgroundColor(Color::clear());
    button->layer()->setShadowOpacity(1);
    button->layer()->setShadowOffset({0, 0});
    auto mark = std::make_shared<View>(Rect{10, 10, 20, 20});  // (20, 20) to (40, 40) in the snapshot
    mark->setBackgroundColor(Color::white());
    button->addSubview(mark);
    view->addSubview(button);
    auto img = Renderer::snapshotView(*view, 1);
    EXPECT_LT(img->pixelColor(19, 30).r, 0.5) << "the shadow just beside the mark";
    EXPECT_TRUE(near(img->pixelColor(30, 30), Color::white(), 0.02)) << "the mark over its shadow";
    EXPECT_TRUE(near(img->pixelColor(70, 30), Color::white(), 0.02)) << "the clear rest of the button";
}

TEST_F(SnapshotTest, EffectViewBlursWhatLiesBehind) {
    auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
    view->setBackgroundColor(Color::white());
    // Black and white stripes, 4 points wide.
    for (int i = 0; i < 25; i += 2) {
        auto stripe = std::make_shared<View>(Rect{i * 4.0, 0, 4, 100});
        stripe->setBackgroundColor(Color::black());
        view->addSubview(stripe);
    }
    auto fx = std::make_shared<VisualEffectView>(BlurEffectStyle::Dark, Rect{0, 50, 100, 50});
    view->addSubview(fx);
    auto img = Renderer::snapshotView(*view);
    // Above: sharp stripes.
    EXPECT_TRUE(near(img->pixelColor(2, 20), Color::black()));
    EXPECT_TRUE(near(img->pixelColor(10, 20), Color::white()));
    // Below: an even dark grey where the stripes were.
    Color a = img->pixelColor(2 * 20 + 2, 150), b = img->pixelColor(2 * 20 + 10, 150);
    EXPECT_LT(std::fabs(a.r - b.r), 0.08);
    EXPECT_GT(a.r, 0.1);
    EXPECT_LT(a.r, 0.4);
    writeImagePNG(*img, joinPath(artifactsDir(), "snapshot_blur.png"));
}

// The blurred backdrop follows what lies behind it: a frame over other
// content blurs that content, the same content again gives the same pixels.
TEST_F(SnapshotTest, EffectViewFollowsWhatLiesBehindFromFrameToFrame) {
    auto scene = [](double shift) {
        auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
        view->setBackgroundColor(Color::white());
        for (int i = 0; i < 25; i += 2) {
            auto stripe = std::make_shared<View>(Rect{i * 4.0 + shift, 0, 4, 100});
            stripe->setBackgroundColor(Color::rgb(20 * (i % 7), 40, 200 - 10 * i));
            view->addSubview(stripe);
        }
        view->addSubview(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, Rect{0, 40, 100, 30}));
        return Renderer::snapshotView(*view);
    };
    auto blurredRow = [](const ImagePtr& img) {
        std::vector<uint32_t> row;
        for (int x = 0; x < img->pixelWidth(); ++x) row.push_back(img->pixels()[110 * img->pixelWidth() + x]);
        return row;
    };
    auto first = scene(0), moved = scene(2), again = scene(0), movedAgain = scene(2);
    ASSERT_TRUE(first && moved && again && movedAgain);
    EXPECT_NE(blurredRow(first), blurredRow(moved)) << "the blur shows the moved stripes";
    EXPECT_EQ(blurredRow(first), blurredRow(again));
    EXPECT_EQ(blurredRow(moved), blurredRow(movedAgain));
    // Blurred: neighbouring pixels under the stripes differ little.
    for (int x = 40; x < 160; x += 8) {
        Color a = first->pixelColor(x, 110), b = first->pixelColor(x + 4, 110);
        EXPECT_LT(std::fabs(a.b - b.b), 0.15) << x;
    }
}

TEST_F(SnapshotTest, DecodesPngAndJpegAndRejectsGarbage) {
    auto src = Image::withGradient({Color::red(), Color::blue()}, {8, 8});
    std::string path = joinPath(kqtest::makeTempDir("png"), "g@2x.png");
    ASSERT_TRUE(writeImagePNG(*src, path));
    auto back = Image::withContentsOfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->scale(), 2);
    EXPECT_EQ(back->size(), Size(4, 4));
    EXPECT_TRUE(near(back->pixelColor(0, 0), src->pixelColor(0, 0), 0.01));
    EXPECT_EQ(Image::withData(std::string("not an image at all")), nullptr);
    auto bytes = readFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Image::withData(bytes->substr(0, bytes->size() / 2)), nullptr);  // cut short
}

TEST_F(SnapshotTest, ResourceImagesByNamePreferTwiceTheScale) {
    std::string dir = kqtest::makeTempDir("res");
    auto img = Image::withColor(Color::red(), {8, 8});
    ASSERT_TRUE(writeImagePNG(*img, joinPath(dir, "icon@2x.png")));
    ASSERT_TRUE(writeImagePNG(*img, joinPath(dir, "icon.png")));
    makeDirectories(joinPath(dir, "QPRefresh.bundle"));
    ASSERT_TRUE(writeImagePNG(*img, joinPath(dir, "QPRefresh.bundle/arrow.png")));
    std::string before = Paths::resourcesDir();
    // The settings' documented list lives in the resources folder too.
    auto settings = readFile(joinPath(before, "settings.defaults.json"));
    ASSERT_TRUE(settings);
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "settings.defaults.json"), *settings));
    Paths::setResourcesDir(dir);
    Image::clearNamedCache();
    auto icon = Image::named("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->scale(), 2);
    EXPECT_EQ(icon->size(), Size(4, 4));
    EXPECT_EQ(Image::named("icon.png"), Image::named("icon.png"));  // kept
    auto arrow = Image::named("QPRefresh.bundle/arrow.png");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->scale(), 1);
    EXPECT_EQ(icon->pixelColor(3, 3), Color::red());  // decoded at its first use
    auto eager = Image::withContentsOfFile(joinPath(dir, "icon@2x.png"));
    ASSERT_TRUE(eager);
    EXPECT_TRUE(std::equal(icon->pixels(), icon->pixels() + 64, eager->pixels()));
    // A header that promises a picture over a broken body: the size holds,
    // the pixels are transparent, nothing fails.
    auto bytes = readFile(joinPath(dir, "icon@2x.png"));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "broken.png"), bytes->substr(0, 40)));
    auto broken = Image::named("broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->size(), Size(8, 8));
    EXPECT_EQ(broken->resizableImage(EdgeInsets(2, 2, 2, 2))->pixelColor(4, 4), Color::clear());
    EXPECT_FALSE(Image::named("missing"));
    EXPECT_FALSE(Image::named("../res/icon"));
    EXPECT_FALSE(Image::named("/etc/icon"));
    Paths::setResourcesDir(before);
    Image::clearNamedCache();
}

}  // namespace
