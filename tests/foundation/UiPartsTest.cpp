/*
 * Checks the KQUtility interface helpers against the platform layer: text measuring, fonts,
 * colours, drawn and downloaded pictures, tips, animations, score panels, the segmented control
 * and the share sheet. The network is a table of prepared answers, so a download test registers
 * its answers first, starts the load, looks at the placeholder, lets time pass with settle() and
 * then looks at the outcome. Animation tests instead move the main run loop forward by exact
 * amounts. Much of the state is shared by the whole process (URL loader, image caches, settings,
 * share kit, run loop), which is why the fixture and some tests put shared objects in place and
 * take them out again.
 */
#include <set>
#include <string>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/Renderer.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/VisualEffectView.h"
#include "tests/foundation/FoundationTestSupport.h"
#include "tests/support/Taps.h"

using platform::Font;
using platform::Rect;
using platform::Size;

namespace {

// Gives each test its own answer table and empty image caches, so that no download result carries
// over from the test before.
class UiPartsTest : public kqfoundation::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // A fresh loader also means an empty request list, which TeamLogos relies on when it
        // expects that nothing was asked for.
        loader_ = std::make_shared<platform::TableURLLoader>();
        platform::URLLoader::setShared(loader_);
        platform::ImageLoader::shared().clearMemory();
        platform::ImageLoader::shared().clearDisk();
    }
    void TearDown() override {
        // The shared loader is process-wide, so it is taken out before the base class cleans up.
        // The fixture's own pointer keeps the object alive a little longer.
        platform::URLLoader::setShared(nullptr);
        FoundationTest::TearDown();
    }
    // Lets time pass and the loader's background decoding finish.
    static void settle(double seconds = 0.1) {
        // Each round first waits for background work and then runs the main loop, where results
        // are delivered; what a delivery starts in the background is waited for in the next round.
        // The default of 0.1 s makes two rounds.
        for (double t = 0; t < seconds; t += 0.05) {
            platform::waitGlobalIdle();
            platform::RunLoop::main().runFor(0.05);
        }
        // Work started by the last round would otherwise still be open, so it is awaited once more
        // and its results are delivered without moving the time on.
        platform::waitGlobalIdle();
        platform::RunLoop::main().runFor(0);
    }
    // The picture must exist under the source directory, because the result of the read is
    // dereferenced without a check. Tests use it as the body of a successful download.
    static std::string pngBytes() { return *platform::readFile(kqtest::sourceDir() + "/resources/default_80.png"); }
    // A missing picture becomes a text of its own, so a failed comparison prints a readable name
    // and a null pointer is not dereferenced.
    static std::string nameOf(const std::shared_ptr<platform::Image>& image) {
        return image ? image->name() : "(none)";
    }
    // The same object that is installed as the shared loader: tests add answers by address and
    // read back which requests were made.
    std::shared_ptr<platform::TableURLLoader> loader_;
};

// ---- Text measuring -------------------------------------------------------------

TEST_F(UiPartsTest, AnEmptyTextMeasuresNothing) {
    Font font = Font::systemFont(14);
    const std::string text;
    // Both sides are zero: an empty text does not keep the height of one line, whichever helper
    // measures it and whichever side is bounded.
    EXPECT_EQ(KQUtility::textRectToCalculateWidthWith(text, font, 20), Size(0, 0));
    EXPECT_EQ(KQUtility::textRectToCalculateHeightWith(text, font, 200), Size(0, 0));
    EXPECT_EQ(KQUtility::getStringSizeWithTextFont(font, 200, text), Size(0, 0));
    EXPECT_EQ(KQUtility::textRectWith(text, 14, 20), Size(0, 0));
    EXPECT_EQ(KQUtility::textRectWithCondensedMedium(text, 14, 20), Size(0, 0));
}

TEST_F(UiPartsTest, WidthBoundMeasuringGrowsWithTheLines) {
    Font font = Font::systemFont(14);
    std::string one = "篮球比赛";
    std::string many;
    // Twelve repeats make 48 characters, enough to need several lines at a width of 100.
    for (int i = 0; i < 12; ++i) many += one;
    Size single = KQUtility::textRectToCalculateHeightWith(one, font, 100);
    Size wrapped = KQUtility::textRectToCalculateHeightWith(many, font, 100);
    EXPECT_GT(single.height, 0);
    EXPECT_LE(wrapped.width, 100);
    // More than three times the height of the short text means that the long one was really broken
    // into further lines and not just clipped at the width.
    EXPECT_GT(wrapped.height, single.height * 3);
    EXPECT_EQ(KQUtility::getStringSizeWithTextFont(font, 100, many), wrapped);
    // Here the 20 bounds the height and the width is free, so the same text runs on past the 100
    // points that held it above.
    Size wide = KQUtility::textRectToCalculateWidthWith(many, font, 20);
    EXPECT_GT(wide.width, 100);
    EXPECT_EQ(KQUtility::textRectWithConstraintWidth(many, 14, 100), wrapped);
    EXPECT_EQ(KQUtility().getLabelSizeWithTextFount(14, true, 100, many), wrapped);
    EXPECT_GE(KQUtility().getLabelSizeWithTextFount(14, false, 2000, one).width, single.width);
}

TEST_F(UiPartsTest, CuttingATextToAWidthDropsWholeCharacters) {
    Font font = Font::systemFont(14);
    std::string text = "上海猛龙篮球队Team";
    double full = platform::TextMeasure::singleLineWidth(text, font);
    // The bound is inclusive: a width exactly equal to the text's own keeps the whole text.
    EXPECT_EQ(KQUtility::getStringWithWidth(full, text, font), text);
    EXPECT_EQ(KQUtility::getStringWithWidth(full + 50, text, font), text);
    EXPECT_EQ(KQUtility::getStringWithWidth(1, text, font), "");
    EXPECT_EQ(KQUtility::getStringWithWidth(0, "", font), "");
    // Without a font nothing can be measured, and the text comes back uncut even for a width of 1.
    EXPECT_EQ(KQUtility::getStringWithWidth(1, text, std::nullopt), text);
    // Three checks together pin the cut to the longest beginning that fits: it starts the text, it
    // is no wider than the limit, and one more character would be too wide. The width full - 1
    // covers the case where only the end has to go.
    for (double width : {20.0, 45.0, 70.0, 100.0, full - 1}) {
        std::string cut = KQUtility::getStringWithWidth(width, text, font);
        EXPECT_EQ(text.rfind(cut, 0), 0u) << width;  // a beginning of the text
        EXPECT_LE(platform::TextMeasure::singleLineWidth(cut, font), width) << width;
        // Length and prefix are counted in characters, not bytes, so exactly one whole character
        // is added even where it takes three bytes in UTF-8.
        std::string longer = platform::utf8Prefix(text, platform::utf8Length(cut) + 1);
        EXPECT_GT(platform::TextMeasure::singleLineWidth(longer, font), width) << width;
    }
    // An emoji outside the Basic Multilingual Plane goes whole, never half.
    std::string emoji = "赛\U0001F3C0";
    // One point more than the first character leaves no room for the emoji. U+1F3C0 takes two
    // units in UTF-16, so cutting by units could leave half of it behind.
    double first = platform::TextMeasure::singleLineWidth("赛", font);
    EXPECT_EQ(KQUtility::getStringWithWidth(first + 1, emoji, font), "赛");
}

// ---- Fonts, colours and pictures -------------------------------------------------

TEST_F(UiPartsTest, NamedFontsFallBackToTheSystemFontOfTheSameSize) {
    EXPECT_EQ(KQUtility::fontWithName("NoSuchFace-Bold", 13.5).pointSize(), 13.5);
    // The fallback is compared as a whole font, not only by size, so no trace of the unknown face
    // name may remain in it.
    EXPECT_EQ(KQUtility::fontWithName("NoSuchFace-Bold", 13.5), Font::systemFont(13.5));
    EXPECT_EQ(KQUtility::lightSystemFontOfSize(12).fontName(), "PingFangSC-Light");
    EXPECT_EQ(KQUtility::regularSystemFontOfSize(12).fontName(), "PingFangSC-Regular");
    EXPECT_EQ(KQUtility::NavigationBarTitleFont(), Font::namedOrSystem("PingFangSC-Light", 16));
    // Only the size is asked for, so this holds whether the face is found or replaced by the
    // system font.
    EXPECT_EQ(KQUtility::fontWithName("Miso-Bold", 20).pointSize(), 20);
    EXPECT_EQ(KQUtility::navigationBarColor(), platform::Color(0.18, 0.18, 0.19, 1));
}

TEST_F(UiPartsTest, ScreenAnswers) {
    struct Case {
        double width, height;
        double ratio;
        bool wide;
    };
    // The expected ratios are 0.56 of the width, rounded: 414 gives 231.84 and so 232, 667 gives
    // 373.52 and so 374. The last column cannot come from the width alone, since 568 by 320 is
    // false while the narrower 375 by 667 is true; turning the screen does not change the answer.
    const Case cases[] = {{320, 568, 179, false},
                          {375, 667, 210, true},
                          {414, 736, 232, true},
                          {667, 375, 374, true},
                          {568, 320, 318, false}};
    for (const Case& c : cases) {
        platform::Settings::shared().set("screen.width", c.width);
        platform::Settings::shared().set("screen.height", c.height);
        EXPECT_EQ(KQUtility::bgTopWHRatio(), c.ratio) << c.width;
        EXPECT_EQ(KQUtility::notLessThanIphone6(), c.wide) << c.width;
    }
    // Version 8.0 itself counts as true, so the bound is inclusive in spite of the method's name.
    const std::pair<const char*, bool> versions[] = {{"8.0", true}, {"8.4.1", true}, {"9.3", true}, {"7.1.2", false}};
    for (const auto& [version, yes] : versions) {
        platform::Settings::shared().set("device.systemVersion", version);
        EXPECT_EQ(KQUtility::isSystemBiggerThenEight(), yes) << version;
    }
}

TEST_F(UiPartsTest, ContentOffsetOfTheVenuePageFollowsTheScreenWidth) {
    for (double width : {320.0, 375.0, 414.0}) {
        platform::Settings::shared().set("screen.width", width);
        // The height of a 16:9 picture across the screen less 64 points: a width of 320 gives 180
        // - 64 = 116, and 414 gives 232.875 - 64 = 168.875.
        EXPECT_DOUBLE_EQ(KQUtility::getContentoffsetY(), width * 9 / 16 - 64) << width;
    }
}

TEST_F(UiPartsTest, DrawnPictures) {
    auto colour = KQUtility::createImageWithColor(platform::Color(1, 0, 0, 1));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->size(), Size(1, 60));
    EXPECT_EQ(colour->pixelColor(0, 59), platform::Color(1, 0, 0, 1));

    auto line = KQUtility::getLineWithFrame(Rect(0, 43.5, 375, 0.5));
    EXPECT_EQ(line->frame(), Rect(0, 43.5, 375, 0.5));
    EXPECT_EQ(line->backgroundColor(), platform::Color(0, 0, 0, 0.1));

    // The flag only swaps the ends: one edge is opaque and the other has an alpha of 0.2, with the
    // opaque one on the left when the flag is true.
    for (bool deepToShallow : {true, false}) {
        auto view = KQUtility::progressiveImageframe(Rect(10, 20, 100, 30), deepToShallow);
        EXPECT_EQ(view->frame(), Rect(10, 20, 100, 30));
        ASSERT_NE(view->image(), nullptr);
        double left = view->image()->pixelColor(0, 15).a;
        // The last column is taken from the pixel width, because a picture may hold more pixels
        // than its 100 points. Pixels lie a little inside the edges of the gradient, hence the
        // tolerance of 0.03.
        double right = view->image()->pixelColor(view->image()->pixelWidth() - 1, 15).a;
        EXPECT_NEAR(deepToShallow ? left : right, 1.0, 0.03);
        EXPECT_NEAR(deepToShallow ? right : left, 0.2, 0.03);
        // Red is 0.92 at the left edge in both directions, also where the alpha is 0.2. The value
        // is therefore the colour before multiplying by alpha; multiplied, it would be about 0.18.
        EXPECT_NEAR(view->image()->pixelColor(0, 0).r, 0.92, 0.01);
    }
}

TEST_F(UiPartsTest, BlurBackingsBlurWhatLiesBehindThemInTheirStyle) {
    using platform::BlurEffectStyle;
    // Numbers without a style of their own, such as 7, end up with the same style as 1.
    const std::pair<int, BlurEffectStyle> cases[] = {
        {0, BlurEffectStyle::ExtraLight},
        {1, BlurEffectStyle::Light},
        {2, BlurEffectStyle::Dark},
        {7, BlurEffectStyle::Light},
    };
    for (const auto& [style, blur] : cases) {
        // The style can be read only from the concrete class, so the cast also checks that a real
        // blur view was made and not a plain one.
        auto view = std::dynamic_pointer_cast<platform::VisualEffectView>(
            KQUtility::creatBlurEffectWithFrame(Rect(0, 15, 60, 30), style));
        ASSERT_TRUE(view) << style;
        EXPECT_EQ(view->frame(), Rect(0, 15, 60, 30)) << style;
        EXPECT_EQ(view->style(), blur) << style;
    }
    // Black and white stripes 4 points wide: sharp above the backing, an
    // even grey under it.
    auto host = std::make_shared<platform::View>(Rect(0, 0, 60, 60));
    host->setBackgroundColor(platform::Color::white());
    // Stripes start at 0, 8, 16 and so on, each 4 wide: points 0 to 4 are black, 4 to 8 white, and
    // so on across the host.
    for (int x = 0; x < 60; x += 8) {
        auto stripe = std::make_shared<platform::View>(Rect(x, 0, 4, 60));
        stripe->setBackgroundColor(platform::Color::black());
        host->addSubview(stripe);
    }
    // The backing has to be added after the stripes, because it blurs what lies behind it.
    host->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 15, 60, 30), 1));
    auto picture = platform::Renderer::snapshotView(*host);
    ASSERT_TRUE(picture);
    const double scale = picture->pixelWidth() / 60.0;
    // Takes points and turns them into pixels, so the checks below hold at any scale of the
    // snapshot.
    auto at = [&](double x, double y) { return picture->pixelColor(int(x * scale), int(y * scale)).r; };
    // x = 2 is the middle of a black stripe and x = 6 the middle of the white gap beside it. Row 5
    // lies above the backing, which covers rows 15 to 45; row 30 is its middle.
    EXPECT_GT(at(6, 5) - at(2, 5), 0.9) << "no backing: the stripes";
    EXPECT_LT(std::fabs(at(6, 30) - at(2, 30)), 0.1) << "under the backing: blurred";
}

TEST_F(UiPartsTest, HexColours) {
    using platform::Color;
    // White space around the text is dropped, then a 0x or # prefix, or both in that order. What
    // is left must have six digits: the short form #FFF is not expanded, and seven digits or an
    // empty text give the clear colour.
    const std::pair<const char*, Color> cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {" 0x00ff00\n", Color(0, 1, 0, 1)},
        {"0000FF", Color(0, 0, 1, 1)},
        {"#FFF", Color::clear()},
        {"#FF00001", Color::clear()},
        {"", Color::clear()},
        {"0X#336699", Color(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1)},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(KQUtility::colorWithHexString(text), colour) << text;
}

// ---- Remote pictures and team logos ------------------------------------------------

TEST_F(UiPartsTest, RemotePictureShowsThePlaceholderThenThePictureOrTheErrorPicture) {
    // Three ways for a load to end: a picture, an HTTP error, and a successful answer whose body
    // cannot be decoded. The last two must both lead to the error picture.
    loader_->answer("http://img.test/a.png", {.status = 200, .body = pngBytes()});
    loader_->answer("http://img.test/missing.png", {.status = 404, .body = "not here"});
    loader_->answer("http://img.test/text.png", {.status = 200, .body = "not a picture"});
    auto ok = std::make_shared<platform::ImageView>();
    auto missing = std::make_shared<platform::ImageView>();
    auto text = std::make_shared<platform::ImageView>();
    auto bad = std::make_shared<platform::ImageView>();
    KQUtility::setImageForImageView(ok, "http://img.test/a.png", "加载中", "加载失败");
    KQUtility::setImageForImageView(missing, "http://img.test/missing.png", "加载中小图", "加载失败小图");
    KQUtility::setImageForImageView(text, "http://img.test/text.png", "加载中", "加载失败");
    // An empty address must still leave a picture in the view. Both names are the same here, so
    // the test does not tell which of the two is shown.
    KQUtility::setImageForImageView(bad, "", "pic_场馆默认图片", "pic_场馆默认图片");
    // Read before the run loop has turned, so these are the placeholders and not results.
    EXPECT_EQ(nameOf(ok->image()), "加载中");
    EXPECT_EQ(nameOf(missing->image()), "加载中小图");
    settle();
    EXPECT_EQ(nameOf(ok->image()), "http://img.test/a.png");
    EXPECT_EQ(nameOf(missing->image()), "加载失败小图");
    EXPECT_EQ(nameOf(text->image()), "加载失败");
    EXPECT_EQ(nameOf(bad->image()), "pic_场馆默认图片");

    auto button = std::make_shared<platform::Button>();
    // This address has failed once already, yet the button starts with its placeholder again
    // before it shows the error picture.
    KQUtility::setImageForButton(button, "http://img.test/missing.png", "加载中", "加载失败");
    EXPECT_EQ(nameOf(button->backgroundImageForState(platform::ControlStateNormal)), "加载中");
    settle();
    EXPECT_EQ(nameOf(button->backgroundImageForState(platform::ControlStateNormal)), "加载失败");
}

TEST_F(UiPartsTest, ANewLoadIntoTheSameViewReplacesTheRunningOne) {
    // The delay is longer than a usual settle(); the settle(6) below runs past it, so a late
    // answer from the first load would show up as a second call or as the wrong picture.
    loader_->answer("http://img.test/slow.png", {.status = 200, .body = pngBytes(), .delay = 5});
    loader_->answer("http://img.test/fast.png", {.status = 200, .body = pngBytes()});
    auto view = std::make_shared<platform::ImageView>();
    int calls = 0;
    auto& images = platform::ImageLoader::shared();
    images.setImage(view, "http://img.test/slow.png", nullptr, [&](auto, const auto&, const auto&) { ++calls; });
    images.setImage(view, "http://img.test/fast.png", nullptr, [&](auto, const auto&, const auto&) { ++calls; });
    settle(6);
    // The replaced load does not call its completion at all, not even to say that it was stopped.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nameOf(view->image()), "http://img.test/fast.png");
    // Nothing may stay registered either: the replaced load has to leave the list of running ones
    // just like the finished load.
    EXPECT_EQ(images.runningCount(), 0u);
}

TEST_F(UiPartsTest, TeamLogos) {
    struct Case {
        bool big, home, single;
        const char* shown;  // at once
    };
    // Without an address the last flag wins over the side: it gives the default picture even when
    // home is true. Otherwise home picks the 2 pictures and away the 8 ones, and big picks the 140
    // size over the 80 size.
    const Case noLogo[] = {
        {false, false, false, "8_80.png"},     {true, true, false, "2_140.png"},      {true, false, false, "8_140.png"},
        {false, true, true, "default_80.png"}, {true, true, true, "default_140.png"},
    };
    for (const Case& c : noLogo) {
        auto view = std::make_shared<platform::ImageView>();
        KQUtility::setTeamIconImage(view, "", c.big, c.home, c.single);
        EXPECT_EQ(nameOf(view->image()), c.shown);
    }
    EXPECT_TRUE(loader_->requests().empty());  // nothing is loaded without an address

    // A failed download of a home team's logo shows its side picture, while
    // the placeholder went by size alone.
    loader_->fail("http://img.test/team.png", platform::kURLErrorTimedOut);
    auto big = std::make_shared<platform::ImageView>();
    auto small = std::make_shared<platform::ImageView>();
    KQUtility::setTeamIconImage(big, "http://img.test/team.png", true, true, false);
    KQUtility::setTeamIconImage(small, "http://img.test/team.png", false, true, false);
    // Both views wait for the same address, but each keeps its own size for the placeholder and
    // for the picture after the failure.
    EXPECT_EQ(nameOf(big->image()), "default_140.png");
    EXPECT_EQ(nameOf(small->image()), "default_80.png");
    settle();
    EXPECT_EQ(nameOf(big->image()), "2_140.png");
    EXPECT_EQ(nameOf(small->image()), "2_80.png");

    // The service's default logo has a big variant.
    loader_->clearRequests();
    auto view = std::make_shared<platform::ImageView>();
    // For the big form, _140@2x is put before the extension and the query is dropped; the small
    // form asks for the address as it stands.
    KQUtility::setTeamIconImage(view, "http://img.test/logo/default_logo1.png?v=2", true, false, false);
    // The test keeps no pointer to this view, yet its request is still expected in the list.
    KQUtility::setTeamIconImage(std::make_shared<platform::ImageView>(), "http://img.test/logo/default_logo1.png",
                                false, false, false);
    settle();
    // (the two loads look in the disk cache side by side, so either may ask first)
    std::set<std::string> asked;
    // A set leaves the order out of the comparison but also hides repeats, so the number of
    // requests is checked separately.
    for (const auto& r : loader_->requests()) asked.insert(r.url);
    EXPECT_EQ(asked, (std::set<std::string>{"http://img.test/logo/default_logo1_140@2x.png",
                                            "http://img.test/logo/default_logo1.png"}));
    EXPECT_EQ(loader_->requests().size(), 2u);
}

// ---- Tips, alerts and view helpers ---------------------------------------------------

TEST_F(UiPartsTest, TipLabelsReplaceTheirTagAndStackOtherwise) {
    auto view = std::make_shared<platform::View>(Rect(0, 0, 300, 200));
    // The first two tips share the tag 40000, so the second takes the place of the first. The
    // third has a tag of its own and is added beside it, which leaves two subviews.
    KQUtility::showTipInfo(view, "抱歉，视频不能播放~", false, 40000);
    KQUtility::showTipInfo(view, "第二条", true, 40000);
    KQUtility::showTipInfo(view, "另一条", false, 40001);
    ASSERT_EQ(view->subviews().size(), 2u);
    auto label = std::dynamic_pointer_cast<platform::Label>(view->viewWithTag(40000));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "第二条");
    // The label is exactly as large as its text in the 18 point system font and sits in the middle
    // of the 300 by 200 view, so a change of the font moves the expected frame too.
    Size size = platform::TextMeasure::singleLineSize("第二条", Font::systemFont(18));
    EXPECT_EQ(label->frame(), Rect((300 - size.width) / 2, (200 - size.height) / 2, size.width, size.height));
    EXPECT_EQ(label->backgroundColor(), platform::Color::black());
    EXPECT_EQ(label->textColor(), platform::Color::white());
}

// A presented view slides in from the right in 0.7 s and out to the right in
// 1.0 s, and is gone from its superview only once it is out.
TEST_F(UiPartsTest, PresentationSlidesInAndOutFromTheRight) {
    auto host = std::make_shared<platform::View>(Rect(0, 0, 375, 667));
    auto view = std::make_shared<platform::View>(Rect(10, 10, 50, 50));
    host->addSubview(view);
    // The view takes over the bounds of its superview, so it must already be in one; its own frame
    // from before does not matter.
    KQUtility::addAnimationForPresent(view);
    EXPECT_EQ(view->frame(), Rect(0, 0, 375, 667));  // the model value: where it ends
    // Half of the 0.7 s. The position is the layer's centre, which travels from 562.5 (one width
    // to the right) to 187.5, so halfway it must lie strictly between the two.
    platform::RunLoop::main().advance(0.35);
    EXPECT_GT(view->layer()->presentation().position.x, 375.0 / 2);  // still coming in
    EXPECT_LT(view->layer()->presentation().position.x, 375.0 * 1.5);
    // 0.75 s in total, just past the end, where the shown position must equal the model value
    // exactly.
    platform::RunLoop::main().advance(0.4);
    EXPECT_DOUBLE_EQ(view->layer()->presentation().position.x, 375.0 / 2);

    KQUtility::removeAnimationForPresent(view);
    // The model frame jumps to its end one width to the right at once; only the presentation layer
    // still shows the way there.
    EXPECT_EQ(view->frame(), Rect(375, 0, 375, 667));
    // 0.9 s lies just before the end of the 1.0 s slide, and the next step makes it 1.1 s. The two
    // checks enclose the moment of removal.
    platform::RunLoop::main().advance(0.9);
    EXPECT_EQ(view->superview(), host);
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(view->superview(), nullptr);
}

// The top background picture and the live score panel that draws nothing.
TEST_F(UiPartsTest, TopBackgroundPictureAndTheEmptyLiveScorePanel) {
    auto view = std::make_shared<platform::View>(Rect(0, 0, 375, 667));
    KQUtility::addTopBgImageView(view);
    ASSERT_EQ(view->subviews().size(), 1u);
    auto image = std::dynamic_pointer_cast<platform::ImageView>(view->subviews().front());
    ASSERT_NE(image, nullptr);
    // The height follows the width of the view: 375 * 0.3375 = 126.5625.
    EXPECT_EQ(image->frame(), Rect(0, 0, 375, 375 * 0.3375));
    EXPECT_EQ(nameOf(image->image()), "bg.png");

    auto panel = std::make_shared<platform::View>(Rect(0, 0, 200, 60));
    // Both values of the flag are tried, and a null panel with a null record must be accepted as
    // well.
    KQUtility::setupLiveScorePanel(true, panel, 1, 2, std::make_shared<Model>());
    KQUtility::setupLiveScorePanel(false, nullptr, 0, 0, nullptr);
    EXPECT_TRUE(panel->subviews().empty());
}

TEST_F(UiPartsTest, HostingScreenIsTheNearestScreenAboveThePage) {
    auto container = std::make_shared<platform::ViewController>();
    auto page = std::make_shared<platform::ViewController>();
    auto holder = std::make_shared<platform::View>(Rect(0, 0, 100, 100));
    // The page's view sits two levels below the container's, so the search has to climb past a
    // plain view that belongs to no screen.
    container->view()->addSubview(holder);
    holder->addSubview(page->view());
    EXPECT_EQ(KQUtility::getSuperViewControllerFrom(page), container);
    // A page whose view has no superview has nothing above it, and the answer is null.
    auto loose = std::make_shared<platform::ViewController>();
    EXPECT_EQ(KQUtility::getSuperViewControllerFrom(loose), nullptr);
}

TEST_F(UiPartsTest, FinishedScorePanel) {
    auto panel = std::make_shared<platform::View>(Rect(0, 0, 375, 100));
    auto record = std::make_shared<Model>();
    // Seven characters, cut to the first four in the label below; the guest's two characters stay
    // as they are.
    record->setHomeTeamName("上海猛龙篮球队");
    record->setGuestTeamName("北京");
    KQUtility::setupFinishedPanel(panel, record, "88", "79");
    std::vector<std::string> texts;
    // Labels are collected in subview order, so the expected list also fixes the order in which
    // the panel adds them.
    for (const auto& v : panel->subviews()) {
        if (auto l = std::dynamic_pointer_cast<platform::Label>(v)) texts.push_back(l->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"88", ":", "79", "上海猛龙", "北京", "vs"}));
    ASSERT_NE(panel->viewWithTag(11234), nullptr);
    auto logos = std::count_if(panel->subviews().begin(), panel->subviews().end(), [](const auto& v) {
        return std::dynamic_pointer_cast<platform::ImageView>(v) != nullptr;
    });
    EXPECT_EQ(logos, 2);
    // These two are found by index: a view added ahead of them would shift both checks. The second
    // starts 60 points before the right edge, at 315.
    EXPECT_EQ(panel->subviews()[0]->frame().origin.x, 15);
    EXPECT_EQ(panel->subviews()[1]->frame().origin.x, 375 - 60);
}

TEST_F(UiPartsTest, RoundedCornerMask) {
    auto view = std::make_shared<platform::View>(Rect(0, 0, 80, 40));
    auto mask = KQUtility::constructRoundingCornerLayer(view, Size(6, 6));
    ASSERT_NE(mask, nullptr);
    // The helper returns the mask and also installs it on the view's layer; both must be the same
    // object.
    EXPECT_EQ(view->layer()->mask(), mask);
    EXPECT_TRUE(mask->path().has_value());
}

TEST_F(UiPartsTest, SegmentControlStartsOnItsFirstSegmentAndReportsAChosenOne) {
    // Only the address of this variable matters: it is the key under which the handler is
    // registered and later removed.
    int target = 0;
    std::vector<int> chosen;
    auto control = KQUtility::constructSegmentControl(
        &target,
        [&chosen](platform::Control* sender, unsigned) {
            // The handler is registered on this one control, so the sender can be cast without a
            // check.
            chosen.push_back(static_cast<platform::SegmentedControl*>(sender)->selectedSegmentIndex());
        },
        {"全部", "篮球", "足球"}, Rect(20, 100, 300, 30));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->frame(), Rect(20, 100, 300, 30));
    EXPECT_EQ(control->numberOfSegments(), 3);
    EXPECT_EQ(control->titleForSegment(2), "足球");
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(control->tintColor(), platform::Color(217.0 / 255, 0, 0, 1));
    EXPECT_EQ(control->backgroundColor(), platform::Color::white());
    EXPECT_EQ(control->titleFont.pointSize(), 14);
    EXPECT_EQ(control->titleColor, platform::Color::white(0.4));
    EXPECT_EQ(control->selectedTitleColor, platform::Color::white());

    // A tap on the third segment selects it and sends the value change.
    auto window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(control);
    EXPECT_TRUE(chosen.empty()) << "the first selection sends nothing";
    // The control spans x from 20 to 320 in three segments of 100, so x = 270 falls into the
    // third, index 2, and y = 115 is the middle of its height.
    EXPECT_TRUE(kqtest::tapReaches(*window, {20 + 250, 115}, *control));
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    // Removing by the same key must silence the handler. The next tap, at x = 170 in the second
    // segment, still reaches the control but is no longer recorded.
    control->removeTarget(&target);
    EXPECT_TRUE(kqtest::tapReaches(*window, {20 + 150, 115}, *control));
    EXPECT_EQ(chosen.size(), 1u) << "registered under its target";
}

TEST_F(UiPartsTest, ShareContentFillsEveryPlatformAndPresentsTheKitsSheet) {
    auto kit = std::make_shared<platform::LocalShareKit>();
    platform::ShareKit::setShared(kit);
    auto screen = std::make_shared<platform::ViewController>();
    // The screen is captured by reference, so each call passes whatever the variable holds at that
    // time.
    auto share = [&screen](const std::string& image) {
        KQUtility::shareImageUrl(image, "https://m.kelvo.example/game/9?h_source=2", "一场好球", "朋友圈的话",
                                 "好友的话", "QQ标题", "QQ的话", "空间的话", "微博的话", screen);
    };
    // A picture that is not an address needs no download, so the sheet is presented within the
    // call itself.
    share("icon_back.png");
    ASSERT_EQ(kit->log().count("presentSnsIconSheetView"), 1u);
    platform::Json sheet = kit->log().last("presentSnsIconSheetView");
    EXPECT_EQ(sheet["platforms"], (platform::Json{"wxsession", "wxtimeline", "qq", "qzone", "sina"}));
    EXPECT_TRUE(sheet["hasImage"].get<bool>());
    EXPECT_TRUE(sheet["hasPresenter"].get<bool>());
    const platform::Json& data = sheet["platformData"];
    // The address already has a query, so the channel is joined with an ampersand; each platform
    // gets its own channel value.
    const std::string link = "https://m.kelvo.example/game/9?h_source=2&channel=";
    EXPECT_EQ(data["wxsession"],
              (platform::Json{{"url", link + "wc_friend"}, {"title", "一场好球"}, {"text", "好友的话"}}));
    // The timeline entry has an empty title although a title was given; its text carries the
    // message alone.
    EXPECT_EQ(data["wxtimeline"], (platform::Json{{"url", link + "wc_moment"}, {"title", ""}, {"text", "朋友圈的话"}}));
    EXPECT_EQ(data["qq"], (platform::Json{{"url", link + "qq_friend"}, {"title", "QQ标题"}, {"text", "QQ的话"}}));
    EXPECT_EQ(data["qzone"], (platform::Json{{"url", link + "qq_space"}, {"title", "QQ标题"}, {"text", "空间的话"}}));
    EXPECT_EQ(data["sina"]["text"], "微博的话");

    // A picture from an address: the sheet follows its answer, without the
    // picture when it cannot be loaded.
    loader_->answer("http://img.test/a.png", {.status = 200, .body = pngBytes(), .delay = 1});
    loader_->answer("http://img.test/missing.png", {.status = 404, .body = "not here"});
    share("http://img.test/a.png");
    EXPECT_EQ(kit->log().count("presentSnsIconSheetView"), 1u) << "not before the picture";
    // The answer is delayed by 1 s, so the time here has to be longer than that before the sheet
    // can be expected.
    settle(1.2);
    ASSERT_EQ(kit->log().count("presentSnsIconSheetView"), 2u);
    EXPECT_TRUE(kit->log().last("presentSnsIconSheetView")["hasImage"].get<bool>());
    share("http://img.test/missing.png");
    settle();
    ASSERT_EQ(kit->log().count("presentSnsIconSheetView"), 3u);
    // A failed picture does not hold up the sharing: the sheet still comes with its texts, only
    // without an image.
    EXPECT_FALSE(kit->log().last("presentSnsIconSheetView")["hasImage"].get<bool>());
    EXPECT_EQ(kit->log().last("presentSnsIconSheetView")["platformData"]["qq"]["text"], "QQ的话");

    // The screen that asked has gone before its picture came: no sheet.
    share("http://img.test/a.png");
    // The test drops its pointer before the run loop turns again, so the screen is gone when the
    // picture is delivered. This works only while the pending share does not keep the screen
    // alive.
    screen.reset();
    settle(1.2);
    EXPECT_EQ(kit->log().count("presentSnsIconSheetView"), 3u);
    // The shared kit outlives this test, so it is taken out at the end.
    platform::ShareKit::setShared(nullptr);
}

TEST_F(UiPartsTest, FramePicturesAllLoad) {
    // A missing picture is left out of its series, so each series is as long as its names.
    const std::pair<std::vector<std::shared_ptr<platform::Image>>, std::vector<std::string>> series[] = {
        {KQUtility::getOtherViewAnimationImageArray(), KQUtility::otherViewAnimationImageNames()},
        {KQUtility::getBasketballViewAnimationImageArray(), KQUtility::basketballViewAnimationImageNames()},
        {KQUtility::getFootballViewAnimationImageArray(), KQUtility::footballViewAnimationImageNames()},
        {KQUtility::getBasketballHeaderAnimationImageArray(), KQUtility::basketballHeaderAnimationImageNames()},
        {KQUtility::getFootballHeaderAnimationImageArray(), KQUtility::footballHeaderAnimationImageNames()},
        {KQUtility::getAnimationImageArray(), KQUtility::animationImageNames()}};
    for (const auto& [images, names] : series) {
        // Two empty lists would have equal sizes and pass the next check, so the names must not be
        // empty.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(images.size(), names.size());
        for (const auto& image : images) EXPECT_NE(image, nullptr);
    }
    // A fixed number catches a name lost from the list, which the comparison of pictures with
    // names cannot see.
    EXPECT_EQ(KQUtility::getAnimationImageArray().size(), 37u);
}

TEST_F(UiPartsTest, BoxBlurAndFitToTheScreen) {
    // A white square in the middle of a black picture spreads out when blurred.
    std::vector<uint32_t> pixels(40 * 40, 0xFF000000u);
    // The square covers rows and columns 15 to 24, and pixels are stored row by row.
    for (int y = 15; y < 25; ++y) {
        for (int x = 15; x < 25; ++x) pixels[y * 40 + x] = 0xFFFFFFFFu;
    }
    auto picture = platform::Image::fromPixels(40, 40, pixels);
    auto blurred = KQUtility::blurryImage(picture, 0.1);  // an 11 x 11 box
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->pixelWidth(), 40);
    // The box around (20, 20) covers 15 to 25 in each direction, one row and one column past the
    // square, which gives 100 / 121 = 0.83.
    EXPECT_NEAR(blurred->pixelColor(20, 20).r, 100.0 / 121, 0.01);  // 10 of 11 in each direction
    // Around (12, 20) the box covers columns 7 to 17, of which only 15 to 17 are white: 3 * 10 /
    // 121 is about 0.25, neither black nor white.
    EXPECT_GT(blurred->pixelColor(12, 20).r, 0.1);
    EXPECT_LT(blurred->pixelColor(12, 20).r, 0.9);
    // The box around (2, 2) ends at 7, well short of the square.
    EXPECT_NEAR(blurred->pixelColor(2, 2).r, 0.0, 0.01);
    EXPECT_NEAR(blurred->pixelColor(0, 0).a, 1.0, 0.01);  // edges extended, never faded
    // A blur of 0 must change nothing. The pixel at the square's corner shows it best, as a larger
    // box would mix in the black beside it.
    EXPECT_EQ(KQUtility::blurryImage(picture, 0)->pixelColor(15, 15), picture->pixelColor(15, 15));
    EXPECT_EQ(KQUtility::blurryImage(nullptr, 0.5), nullptr);

    auto small = platform::Image::fromPixels(10, 20, std::vector<uint32_t>(200, 0xFF336699u));
    auto fitted = KQUtility::imageByScalingToSize(Size(375, 667), small);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->size(), Size(375, 667));
    // The source has a single colour, so finding it in the far corner shows that the enlarged
    // picture reaches all the way there.
    EXPECT_EQ(fitted->pixelColor(374, 666), small->pixelColor(0, 0));
    auto large = platform::Image::fromPixels(800, 1400, std::vector<uint32_t>(800 * 1400, 0xFF000000u));
    // A picture larger than the target in both directions is not scaled down: the very same object
    // comes back.
    EXPECT_EQ(KQUtility::imageByScalingToSize(Size(375, 667), large), large);
    auto background = KQUtility::getCurrentBgImage();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->size(), Size(375, 667));
}

}  // namespace
