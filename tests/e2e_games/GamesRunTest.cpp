// The program kelvo, headless, against the local service: the first tab is
// the games tab with the sample games grouped by day; pulling up past the
// end loads page 2; a snapshot after a wait shows the loaded team logos.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(GamesRunTest, GamesTabListsTheSampleGamesAndLoadsPageTwo) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    std::string dir = kqtest::makeTempDir("games-run");
    std::string art = kqtest::artifactsDir("games");

    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"未结束\" WITHIN 10\n"
        "expect \"未开始\" WITHIN 10\n"
        "shot " +
        art + "/games-tab.png\n";
    for (int i = 0; i < 8; ++i) script += "drag 187,600 187,150 0.2\nwait 0.5\n";
    script += "wait 2\nquit\n";
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script);
    ASSERT_EQ(run.status, 0) << run.output;

    auto pages = service->requestsTo("/api/QueryGameData/getGames");
    ASSERT_GE(pages.size(), 1u);
    auto first = platform::jsonParse(pages[0].body);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["body"]["pageIndex"], "1");
    EXPECT_EQ((*first)["body"]["gameStatus"], "1");
    EXPECT_EQ((*first)["body"]["sportType"], "basketball");
    bool page2 = false;
    for (const auto& r : pages) {
        auto e = platform::jsonParse(r.body);
        if (e && (*e)["body"]["pageIndex"] == "2") page2 = true;
    }
    EXPECT_TRUE(page2) << "pulling up past the end asks for page 2";
}

// Headless, the program lays out and draws on the display tick as a window
// does: after "wait 2" (and nothing else that looks at the screen) the
// snapshot shows the teams' logos from the service, not the placeholder.
TEST(GamesRunTest, AfterAWaitTheSnapshotShowsTheLoadedLogos) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    std::string dir = kqtest::makeTempDir("games-logos");
    // A first start through the guidance; the next one opens on the tabs.
    auto first = kqtest::runAgainst(
        KQ_KELVO_PROGRAM, *service, dir,
        "expect \"暂不注册,马上使用 >\" WITHIN 10\ntap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"未开始\" WITHIN 10\nquit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    std::string shot = kqtest::artifactsDir("games") + "/games-tab-after-wait.png";
    std::string tree = dir + "/tree.json";
    auto run = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir,
                                  "wait 2\nshot " + shot + "\ndump " + tree + "\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;

    // The logo beside the topmost "雷霆" (team 201: red, a lighter square in
    // its middle), found in the dump.
    auto dump = platform::jsonParse(platform::readFile(tree).value_or(""));
    ASSERT_TRUE(dump);
    std::vector<platform::Json> labels, images;
    std::function<void(const platform::Json&)> walk = [&](const platform::Json& n) {
        if (!n.value("hidden", false)) {
            if (n.value("class", "") == "Label" && n.value("text", "") == "雷霆") labels.push_back(n["frame"]);
            if (n.value("class", "") == "ImageView") images.push_back(n["frame"]);
            for (const auto& c : n["children"]) walk(c);
        }
    };
    for (const auto& w : (*dump)["windows"]) walk(w);
    ASSERT_FALSE(labels.empty());
    auto top = *std::min_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return a[1].template get<double>() < b[1].template get<double>();
    });
    double rowMiddle = top[1].get<double>() + top[3].get<double>() / 2;
    std::optional<std::pair<double, double>> centre;
    for (const auto& f : images) {
        double x = f[0], y = f[1], w = f[2], h = f[3];
        if (x + w <= top[0].get<double>() && y <= rowMiddle && rowMiddle <= y + h && w >= 20 && w <= 60)
            centre = std::make_pair(x + w / 2, y + h / 2);
    }
    ASSERT_TRUE(centre) << "the logo beside the team's name";

    cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    double scale = cairo_image_surface_get_width(png) / (*dump)["screen"]["width"].get<double>();
    int px = static_cast<int>(centre->first * scale), py = static_cast<int>(centre->second * scale);
    auto* data = cairo_image_surface_get_data(png);
    uint32_t argb = *reinterpret_cast<uint32_t*>(data + py * cairo_image_surface_get_stride(png) + px * 4);
    cairo_surface_destroy(png);
    int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    EXPECT_GT(r - b, 60) << "the team's red logo, not the grey placeholder: " << r << "," << g << "," << b;
}

}  // namespace
