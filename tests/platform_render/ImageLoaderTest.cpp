/*
 * Checks how the shared ImageLoader fetches, caches, replaces and fails image loads, with no real
 * network behind it. The fixture puts a table of canned answers in place of the shared URL loader,
 * and each test registers answers by address before it starts a load. Completions set local flags,
 * and settle() turns the run loop until those flags show the wanted state. ImageLoader is shared
 * by the whole process, so its caches and error image are reset before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Goes through a file because the PNG writer takes a path; the result is the encoded file, as a
// server would send it, not raw pixels.
std::string pngBytes(Color c) {
    auto img = Image::withColor(c, {4, 4});
    std::string path = joinPath(kqtest::makeTempDir("src"), "p.png");
    writeImagePNG(*img, path);
    return *readFile(path);
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        loader = std::make_shared<TableURLLoader>();
        URLLoader::setShared(loader);
        ImageLoader::shared().clearMemory();
        ImageLoader::shared().clearDisk();
        ImageLoader::shared().errorImage = nullptr;
        red = pngBytes(Color::red());
        blue = pngBytes(Color::blue());
    }
    void TearDown() override {
        URLLoader::setShared(nullptr);
        kqtest::resetState();
    }
    // Lets the run loop's time pass and background work finish until done.
    bool settle(const std::function<bool()>& done, double virtualStep = 0.1) {
        // Waiting for background work comes first, so that what it hands to the run loop can be
        // run by the advance after it. With the default step the limit is 200 x 0.1 = 20 virtual
        // seconds, enough for the 5 second answer below.
        for (int i = 0; i < 200 && !done(); ++i) {
            waitGlobalIdle();
            RunLoop::main().advance(virtualStep);
        }
        // Asks again, so a condition met by the very last advance still counts.
        return done();
    }
    // Kept here as well as in URLLoader so that tests can add answers and count requests.
    std::shared_ptr<TableURLLoader> loader;
    std::string red, blue;
};

TEST_F(ImageLoaderTest, PlaceholderAtOnceThenThePictureAndThenFromTheCaches) {
    loader->answer("http://img.test/a.png", {200, red, {}, std::nullopt, 0.5});
    auto view = std::make_shared<ImageView>();
    auto placeholder = Image::withColor(Color::gray());
    ImagePtr got;
    bool done = false;
    ImageLoader::shared().setImage(view, "http://img.test/a.png", placeholder,
                                   [&](ImagePtr img, std::optional<URLError> err, const std::string&) {
                                       got = img;
                                       done = true;
                                       EXPECT_FALSE(err);
                                   });
    // Nothing has advanced the run loop yet, so the placeholder must be set inside the setImage
    // call itself.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(settle([&] { return done; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(view->image(), got);
    EXPECT_NEAR(got->pixelColor(1, 1).r, 1, 0.01);
    ImageLoader::shared().waitUntilStored();  // the disk cache is written on its own queue
    EXPECT_TRUE(fileExists(ImageLoader::shared().diskCachePath("http://img.test/a.png")));

    // Memory: the completion runs before the call returns, no new request.
    size_t requests = loader->requests().size();
    bool again = false;
    ImageLoader::shared().loadImage("http://img.test/a.png", [&](ImagePtr img, auto, auto) { again = img != nullptr; });
    // There is no settle() before this check, so a completion that came later would fail it.
    EXPECT_TRUE(again);
    // Disk: after forgetting memory, still no request.
    ImageLoader::shared().clearMemory();
    bool fromDisk = false;
    ImageLoader::shared().loadImage("http://img.test/a.png",
                                    [&](ImagePtr img, auto, auto) { fromDisk = img != nullptr; });
    ASSERT_TRUE(settle([&] { return fromDisk; }));
    // The count was taken before the memory load, so this covers both cached loads.
    EXPECT_EQ(loader->requests().size(), requests);
}

TEST_F(ImageLoaderTest, ANewLoadIntoTheSameButtonStateCancelsTheOldOne) {
    loader->answer("http://img.test/slow.png", {200, red, {}, std::nullopt, 5});
    loader->answer("http://img.test/fast.png", {200, blue, {}, std::nullopt, 0.2});
    auto button = std::make_shared<Button>();
    std::vector<std::string> completed;
    auto record = [&](ImagePtr, std::optional<URLError>, const std::string& url) { completed.push_back(url); };
    ImageLoader::shared().setBackgroundImage(button, "http://img.test/slow.png", ControlStateNormal, nullptr, record);
    // Lets the slow request really go out first, so the next call has to replace a load under way
    // and not one still waiting to start.
    settle([&] { return loader->requests().size() == 1; });
    ImageLoader::shared().setBackgroundImage(button, "http://img.test/fast.png", ControlStateNormal, nullptr, record);
    // Another state is its own slot.
    loader->answer("http://img.test/sel.png", {200, red, {}, std::nullopt, 0.2});
    ImageLoader::shared().setBackgroundImage(button, "http://img.test/sel.png", ControlStateSelected, nullptr, record);
    ASSERT_TRUE(settle([&] { return completed.size() == 2; }));
    // Runs well past the slow answer's 5 seconds, then lets background work end and turns the loop
    // once more. A cancelled load that still reported would show up here as a third completion.
    RunLoop::main().advance(10);
    waitGlobalIdle();
    RunLoop::main().advance(1);
    EXPECT_EQ(completed.size(), 2u);
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "http://img.test/slow.png"), 0);
    auto normal = button->backgroundImageForState(ControlStateNormal);
    ASSERT_TRUE(normal);
    // Full blue means the fast picture; the slow one is red and would give about 0 here.
    EXPECT_NEAR(normal->pixelColor(1, 1).b, 1, 0.01);
    EXPECT_EQ(ImageLoader::shared().runningCount(), 0u);
}

TEST_F(ImageLoaderTest, FailuresAndGarbageGiveAnErrorAndTheErrorImage) {
    loader->fail("http://img.test/missing.png", kURLErrorNotConnectedToInternet);
    // The status is 200, so the error can only come from the body not being a picture.
    loader->answer("http://img.test/garbage.png", {200, "<html>not a picture</html>"});
    auto errorImage = Image::withColor(Color::black());
    ImageLoader::shared().errorImage = errorImage;
    auto view = std::make_shared<ImageView>();
    std::optional<URLError> err;
    bool done = false;
    ImageLoader::shared().setImage(view, "http://img.test/missing.png", nullptr, [&](ImagePtr img, auto e, auto) {
        EXPECT_FALSE(img);
        err = e;
        done = true;
    });
    ASSERT_TRUE(settle([&] { return done; }));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, kURLErrorNotConnectedToInternet);
    EXPECT_EQ(view->image(), errorImage);

    // Without this reset settle() would see the last load's true and return before the new load
    // had finished.
    done = false;
    ImageLoader::shared().loadImage("http://img.test/garbage.png", [&](ImagePtr img, auto e, auto) {
        EXPECT_FALSE(img);
        EXPECT_TRUE(e);
        done = true;
    });
    ASSERT_TRUE(settle([&] { return done; }));
    // A stored bad body could be found again by later loads of the same address, so it must not
    // reach the disk.
    EXPECT_FALSE(fileExists(ImageLoader::shared().diskCachePath("http://img.test/garbage.png")));

    done = false;
    ImageLoader::shared().loadImage("", [&](ImagePtr img, auto e, auto) {
        EXPECT_TRUE(e);
        done = true;
    });
    // settle() tests the flag before it waits, so this holds whether the completion ran inside the
    // call or later.
    ASSERT_TRUE(settle([&] { return done; }));
}

}  // namespace
