// The player's view in a window: the picture drawn fitted into the view's
// bounds with black bars, converted at the size it is shown at; black
// before the first picture; local files only from the program's folders.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

using platform::Color;
using platform::Rect;

namespace {

using kqtest::makeMedia;

// 16:9 picture, left half red, right half blue, 3 s.
std::string redBlueFile() {
    return makeMedia("redblue.mp4",
                     "-f lavfi -i color=c=red:size=320x180:rate=25 -vf drawbox=x=160:y=0:w=160:h=180:color=blue:t=fill "
                     "-t 3 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 OUT");
}

std::string shortViewFile() {
    return makeMedia("short-silent.mp4",
                     "-f lavfi -i testsrc=size=96x64:rate=25 -t 1.2 -c:v libx264 -preset ultrafast -g 25 OUT");
}

struct Shot {
    platform::ImagePtr image;
    double scale;
    // The colour at a point of the window.
    Color at(double x, double y) const { return image->pixelColor(int(x * scale), int(y * scale)); }
};

bool near(Color c, Color want, double tolerance = 0.1) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

::testing::AssertionResult colourIs(Color c, Color want) {
    if (near(c, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << c.r << "," << c.g << "," << c.b << " instead of " << want.r
                                         << "," << want.g << "," << want.b;
}

// Waits for the engine's state on the main run loop.
bool waitForState(const std::shared_ptr<KelvoMediaPlayer>& player, int64_t state, double seconds = 15) {
    bool seen = player->mediaPlayerState() == state;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "KLMediaStateChangedNotification", player.get(), [&](const platform::Notification&) {
            if (player->mediaPlayerState() == state) seen = true;
        }));
    platform::RunLoop::main().runUntil([&] { return seen; }, seconds);
    return seen;
}

struct PlayerViewTest : ::testing::Test {
    void SetUp() override {
        kqtest::resetState();
        KelvoMediaPlayer::setCacheType(1);
        window = std::make_shared<platform::Window>();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        engine::set_allowed_folders({});
        window->setHidden(true);
    }
    Shot shoot() { return {platform::Renderer::snapshotView(*window, 2), 2}; }
    std::shared_ptr<platform::Window> window;
};

}  // namespace

TEST(VideoFit, AspectFitInPixels) {
    struct Case {
        double aspect;
        int boxW, boxH;
        int x, y, w, h;
    } cases[] = {
        {16.0 / 9, 600, 600, 0, 131, 600, 338},  // bars above and below
        {16.0 / 9, 1334, 750, 0, 0, 1334, 750},  // 1333.3: an even width
        {16.0 / 9, 1335, 750, 0, 0, 1334, 750},
        {4.0 / 3, 101, 100, 0, 12, 100, 76},
        {1.0, 1, 1, 0, 0, 1, 1},
        {4.0 / 3, 1334, 750, 167, 0, 1000, 750},  // bars left and right
        {1.0, 10, 10, 0, 0, 10, 10},
        {0, 300, 200, 0, 0, 300, 200},   // unknown shape fills the box
        {1e9, 300, 200, 0, 99, 300, 1},  // at least one pixel
        {16.0 / 9, 0, 200, 0, 0, 0, 0},  // no box
    };
    for (const auto& c : cases) {
        int x, y, w, h;
        engine::aspectFitPixels(c.aspect, c.boxW, c.boxH, &x, &y, &w, &h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.x, c.y, c.w, c.h}))
            << c.aspect << " in " << c.boxW << "x" << c.boxH;
    }
}

TEST_F(PlayerViewTest, ShowsThePictureFittedWithBlackBars) {
    std::string file = redBlueFile();
    ASSERT_FALSE(file.empty());
    auto player = KelvoMediaPlayer::initWithContentPath(file);
    auto view = player->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), Rect());  // an empty frame until its owner places it
    view->setFrame({20, 100, 300, 300});
    window->addSubview(view);

    // Black before the first picture.
    Shot before = shoot();
    for (auto [x, y] : {std::pair{30.0, 110.0}, {170.0, 250.0}, {310.0, 390.0}})
        EXPECT_TRUE(colourIs(before.at(x, y), Color::black())) << x << "," << y;
    EXPECT_TRUE(colourIs(before.at(10, 250), Color::white()));  // the window around it

    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= 3; }, 15));
    // Converted at the size it is shown at: 300 x 168.75 points at scale 2.
    auto frame = view->currentFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 600);
    EXPECT_EQ(frame->height, 338);
    Rect fit = view->videoRect(2);
    EXPECT_DOUBLE_EQ(fit.y(), 65.5);
    EXPECT_DOUBLE_EQ(fit.height(), 169);

    Shot shot = shoot();
    EXPECT_TRUE(colourIs(shot.at(20 + 75, 250), Color::rgb(255, 0, 0)));      // left half red
    EXPECT_TRUE(colourIs(shot.at(20 + 225, 250), Color::rgb(0, 0, 255)));     // right half blue
    EXPECT_TRUE(colourIs(shot.at(20 + 150, 100 + 20), Color::black()));       // bar above
    EXPECT_TRUE(colourIs(shot.at(20 + 150, 100 + 280), Color::black()));      // bar below
    EXPECT_TRUE(colourIs(shot.at(20 + 2, 100 + 68), Color::rgb(255, 0, 0)));  // the picture reaches the edge
    EXPECT_TRUE(colourIs(shot.at(10, 250), Color::white()));

    // New pictures ask for a redraw on the main thread.
    EXPECT_FALSE(view->needsDisplay());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->needsDisplay(); }, 5));

    // A new size: the next pictures come at it.
    view->setFrame({0, 0, 160, 160});
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            auto f = view->currentFrame();
            return f && f->width == 320 && f->height == 180;
        },
        5));
    Shot small = shoot();
    EXPECT_TRUE(colourIs(small.at(40, 80), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(colourIs(small.at(120, 80), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(colourIs(small.at(80, 10), Color::black()));

    player->shutdown();
    EXPECT_EQ(view->superview(), nullptr);  // taken out of the window
    EXPECT_EQ(player->view(), nullptr);
}

TEST_F(PlayerViewTest, ANewPictureRedrawsOnlyItsRectangleUnderTheOverlays) {
    auto player = KelvoMediaPlayer::initWithContentPath(redBlueFile());
    auto view = player->view();
    view->setFrame({20, 100, 300, 300});
    window->addSubview(view);
    // A caption over the picture's lower part (the picture: y 165.5 to 334.5).
    auto caption = std::make_shared<platform::View>(Rect{20, 300, 300, 40});
    caption->setBackgroundColor(Color::rgb(0, 255, 0));
    window->addSubview(caption);
    platform::FrameRenderer frame(2);
    frame.renderIfNeeded();
    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= 2; }, 15));
    frame.renderIfNeeded();  // the first pictures: the whole view, bars included

    // The picture's place on the screen in pixels: (20, 165.5) points,
    // 300 x 169.
    const Rect picture{40, 331, 600, 338};
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return frame.renderIfNeeded() && frame.lastDrawnPixels() == picture; }, 5));
    auto at = [&](double x, double y) {
        cairo_surface_t* s = frame.surface();
        const uint8_t* p = cairo_image_surface_get_data(s) + int(y * 2) * cairo_image_surface_get_stride(s) +
                           int(x * 2) * 4;
        return Color::rgb(p[2], p[1], p[0]);
    };
    EXPECT_TRUE(colourIs(at(20 + 75, 250), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(colourIs(at(20 + 225, 250), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(colourIs(at(20 + 150, 320), Color::rgb(0, 255, 0)));  // the caption over it
    EXPECT_TRUE(colourIs(at(20 + 150, 100 + 20), Color::black()));    // the bar, drawn before
    EXPECT_TRUE(colourIs(at(10, 250), Color::white()));

    // Moved: where it was and where it is, with a point around.
    view->setFrame({0, 100, 300, 300});
    EXPECT_TRUE(frame.renderIfNeeded());
    EXPECT_EQ(frame.lastDrawnPixels(), (Rect{0, 198, 642, 604}));
    EXPECT_TRUE(colourIs(at(310, 250), Color::white()));  // where the picture's right end was
    player->shutdown();
}

// A page holding a player is got ready before a window's first frame
// without a picture of itself; one kept as a picture at rest after its
// slide draws the player's new pictures straight on the screen: the page's
// picture is dropped at the first one, and the frames drawn in part equal a
// whole drawing.
TEST_F(PlayerViewTest, APlayingPictureIsNeverDrawnThroughThePagesPicture) {
    auto page = std::make_shared<platform::ViewController>();
    page->view()->setBackgroundColor(Color::rgb(240, 240, 240));
    window->setRootViewController(page);
    auto player = KelvoMediaPlayer::initWithContentPath(redBlueFile());
    auto view = player->view();
    view->setFrame({0, 20, 375, 211});
    page->view()->addSubview(view);
    auto caption = std::make_shared<platform::View>(Rect{20, 200, 300, 20});
    caption->setBackgroundColor(Color::rgb(0, 255, 0));
    page->view()->addSubview(caption);
    auto below = std::make_shared<platform::View>(Rect{20, 300, 300, 80});
    below->setBackgroundColor(Color::rgb(0, 0, 160));
    page->view()->addSubview(below);

    // What the program's drawer does before a window's first frame.
    platform::prepareWindowScreens(*window);
    EXPECT_FALSE(platform::layerPicture(*page->view()->layer())) << "got ready without a picture";
    // A slide's end keeps the page's picture at rest.
    platform::beginMovingAsPicture(*page->view());
    platform::prepareToShow(*page->view());
    platform::endMovingAsPicture(*page->view(), true);
    const auto kept = platform::layerPicture(*page->view()->layer());
    ASSERT_TRUE(kept && kept->atRest) << "the page is kept as a picture";
    platform::FrameRenderer partial(2), whole(2);
    partial.renderIfNeeded();

    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            partial.renderIfNeeded();
            return view->frameCount() >= 5;
        },
        15));
    EXPECT_FALSE(platform::layerPicture(*page->view()->layer())) << "dropped at the first picture";
    player->pause();
    platform::RunLoop::main().advance(0.2);
    partial.renderIfNeeded();
    whole.forceRender(platform::PictureUse::Ignored);
    cairo_surface_t* a = partial.surface();
    cairo_surface_t* b = whole.surface();
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    ASSERT_EQ(cairo_image_surface_get_stride(a), cairo_image_surface_get_stride(b));
    const size_t bytes = size_t(cairo_image_surface_get_stride(a)) * size_t(cairo_image_surface_get_height(a));
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes), 0);
    player->shutdown();
}

TEST_F(PlayerViewTest, AViewWithoutSizeGetsThePicturesOwnSizeAndScalesIt) {
    auto player = KelvoMediaPlayer::initWithContentPath(redBlueFile());
    auto view = player->view();
    window->addSubview(view);
    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= 2; }, 15));
    auto frame = view->currentFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 320);  // no size asked for: the picture's own
    EXPECT_EQ(frame->height, 180);
    // Placed later: drawn scaled until pictures of the new size arrive.
    player->pause();
    ASSERT_TRUE(waitForState(player, 7));
    view->setFrame({0, 0, 100, 100});
    Shot shot = shoot();
    EXPECT_TRUE(colourIs(shot.at(20, 50), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(colourIs(shot.at(80, 50), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(colourIs(shot.at(50, 5), Color::black()));
    player->shutdown();
}

TEST_F(PlayerViewTest, WidePixelsAreShownWide) {
    // 160 x 180 pixels twice as wide as tall: a 16:9 picture.
    std::string file = makeMedia("anamorphic.mp4",
                                 "-f lavfi -i color=c=red:size=160x180:rate=25 -vf setsar=2 -t 1 -c:v libx264 "
                                 "-preset ultrafast -pix_fmt yuv420p OUT");
    ASSERT_FALSE(file.empty());
    auto player = KelvoMediaPlayer::initWithContentPath(file);
    auto view = player->view();
    view->setFrame({0, 0, 300, 300});
    window->addSubview(view);
    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= 2; }, 15));
    auto frame = view->currentFrame();
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->aspect, 16.0 / 9, 0.01);
    EXPECT_EQ(frame->width, 600);
    EXPECT_EQ(frame->height, 338);
    Shot shot = shoot();
    EXPECT_TRUE(colourIs(shot.at(150, 150), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(colourIs(shot.at(150, 20), Color::black()));
    player->shutdown();
}

TEST_F(PlayerViewTest, AViewOutsideAnyWindowAsksForNoRedraw) {
    auto player = KelvoMediaPlayer::initWithContentPath(redBlueFile());
    auto view = player->view();
    view->setFrame({0, 0, 100, 60});
    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= 2; }, 15));
    uint64_t generation = platform::renderGeneration();
    uint64_t frames = view->frameCount();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->frameCount() >= frames + 3; }, 15));
    EXPECT_EQ(platform::renderGeneration(), generation);  // nothing on screen changed
    window->addSubview(view);
    generation = platform::renderGeneration();
    frames = view->frameCount();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return platform::renderGeneration() != generation; }, 5));
    player->shutdown();
}

TEST_F(PlayerViewTest, ADroppedViewLeavesThePlayerRunning) {
    auto player = KelvoMediaPlayer::initWithContentPath(shortViewFile());
    std::weak_ptr<KelvoMediaPlayerView> weak = player->view();
    player->view()->setFrame({0, 0, 100, 60});
    player->play();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return player->view()->frameCount() >= 2; }, 15));
    player->shutdown();  // releases the view while redraw requests may be on their way
    platform::RunLoop::main().runFor(0.05);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PlayerViewTest, LocalFilesPlayOnlyFromTheProgramsFolders) {
    std::string outside = shortViewFile();
    ASSERT_FALSE(outside.empty());
    std::string cached = platform::joinPath(platform::Paths::cachesDir(), "clip.mp4");
    std::string offline = platform::joinPath(platform::joinPath(platform::Paths::documentsDir(), "nimbusPark/v1"),
                                             "v1_video.mp4");
    std::string link = platform::joinPath(platform::Paths::cachesDir(), "link.mp4");
    std::filesystem::create_directories(std::filesystem::path(offline).parent_path());
    std::filesystem::copy_file(outside, cached, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(outside, offline, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(outside, link);

    KelvoMediaPlayer::allowLocalFilesInOwnFolders();
    auto folders = KelvoMediaPlayer::ownFolders();
    EXPECT_EQ(folders.size(), 3u);
    for (const auto& f : folders) EXPECT_NE(f, platform::Paths::dataDir()) << "the defaults live there";

    struct Case {
        std::string media;
        bool url;
        int64_t state;
    } cases[] = {
        {cached, false, 6},
        {"file://" + cached, true, 6},
        {offline, false, 6},
        {outside, false, 5},
        {"file://" + outside, true, 5},
        {link, false, 5},  // a link inside leading outside
        {platform::Paths::cachesDir() + "/../" + std::filesystem::path(outside).parent_path().filename().string() +
             "/short.mp4",
         false, 5},
    };
    for (const auto& c : cases) {
        auto player = c.url ? KelvoMediaPlayer::initWithContentURL(c.media)
                            : KelvoMediaPlayer::initWithContentPath(c.media);
        player->play();
        EXPECT_TRUE(waitForState(player, c.state)) << c.media << " state " << player->mediaPlayerState();
        if (c.state == 5) {
            EXPECT_EQ(player->view()->frameCount(), 0u) << c.media;
        }
        player->shutdown();
    }
}
