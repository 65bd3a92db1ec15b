// The program as a person uses it: started headless on the demo screen
// against the local service, driven by a script (tap, type, drag, key, dump,
// shot, expect), then judged by its exit status, its view-tree dump, its PNG
// and the requests the service received.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>

#if __has_include("platform/ui/TextField.h")
// The macro has a value in both branches, 1 or 0, so the test can use it in plain C++ conditions
// as well as in the preprocessor. Code guarded that way must compile with or without the header.
#define KQ_HAVE_TEXT_FIELD 1
#else
#define KQ_HAVE_TEXT_FIELD 0
#endif

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

using kqtest::ProgramRun;

// Starts the program with exactly these arguments, without the script and service addresses that
// the fixture's run() adds.
ProgramRun runProgram(const std::vector<std::string>& args) { return kqtest::runProgram(KQ_KELVO_PROGRAM, args); }

// The first node (depth first) for which `pred` holds.
const Json* findNode(const Json& node, const std::function<bool(const Json&)>& pred) {
    // The node is tested before its children, so when a parent and a descendant both match, the
    // parent is returned.
    if (pred(node)) return &node;
    if (node.contains("children")) {
        for (const auto& c : node["children"]) {
            if (const Json* f = findNode(c, pred)) return f;
        }
    }
    return nullptr;
}

// Compares the whole text, not a part of it, and takes the first match in window order. The result
// points into `dump`, which must outlive it; null means that no node has this text.
const Json* nodeWithText(const Json& dump, const std::string& text) {
    for (const auto& w : dump["windows"]) {
        if (const Json* f = findNode(w, [&](const Json& n) { return n.value("text", "") == text; })) return f;
    }
    return nullptr;
}

struct Rgb {
    int r = -1, g = -1, b = -1;
};

// Owns the cairo surface. Cairo returns an error surface rather than null when loading fails, so
// the destructor is valid either way, but ok() must hold before at() reads pixels.
class Png {
public:
    explicit Png(const std::string& path) : s_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(s_); }
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    Rgb at(int x, int y) const {
        const unsigned char* d = cairo_image_surface_get_data(s_);
        // The stride is in bytes and may exceed width * 4, so rows are stepped by it. Cairo keeps
        // a pixel as a native-endian 32-bit word with red in bits 16 to 23: 0xFF6EAE2D gives 110,
        // 174, 45.
        uint32_t p = *reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s_) + x * 4);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }

private:
    cairo_surface_t* s_;
};

bool near(const Rgb& c, int r, int g, int b) {
    // Each channel may be off by 6, so an expected 110 accepts 104 to 116.
    return std::abs(c.r - r) <= 6 && std::abs(c.g - g) <= 6 && std::abs(c.b - b) <= 6;
}

class DemoScreenTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so request counts start from nothing. The
    // service must be running before run() asks it for its addresses.
    void SetUp() override {
        kqservice::LocalService::Options o;
        o.makeMedia = false;
        service = std::make_unique<kqservice::LocalService>(o);
        ASSERT_TRUE(service->start());
        dir = kqtest::makeTempDir("e2e");
    }

    ProgramRun run(const std::string& script) {
        return kqtest::runScript(KQ_KELVO_PROGRAM, dir, script,
                                 {"--demo-screen", "--api-base", service->baseUrl(), "--log-base", service->logBaseUrl()});
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::string dir;
};

TEST_F(DemoScreenTest, ScriptTypesSendsDragsAndGoesBackAndTheDumpAndPictureShowIt) {
    // Typing needs the toolkit's text field.
    const std::string typed = KQ_HAVE_TEXT_FIELD ? "你好 kelv" : "";
    const std::string typing = KQ_HAVE_TEXT_FIELD ? "tap \"请输入文字\"\ntype \"你好 kelvo\"\nkey BACKSPACE\n" : "";
    // Order matters here: the dump and the picture are taken after the drag has moved the label
    // off its starting 20,260 and before the next page covers this screen.
    ProgramRun r = run("expect \"演示屏\"\n" + typing +
                "tap \"发送\"\n"
                "expect \"服务回答：hello\" WITHIN 10\n"
                "expect \"你输入了：" + typed + "\"\n"
                "drag 60,300 260,500 0.5\n"
                "expect-not \"方块位置：20,260\" WITHIN 1\n"
                "dump " + dir + "/tree.json\n"
                "shot " + dir + "/screen.png\n"
                "tap \"下一页\"\n"
                "expect \"第二页\" WITHIN 3\n"
                "wait 0.5\n"
                "key ESCAPE\n"
                "expect-not \"第二页\" WITHIN 3\n"
                "expect \"演示屏\"\n"
                "quit\n");
    ASSERT_EQ(r.status, 0) << r.output;

    // The service got the typed text (after the backspace).
    auto echoes = service->requestsTo("Test/echo");
    ASSERT_EQ(echoes.size(), 1u);
    auto body = platform::jsonParse(echoes[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["text"], typed);

    auto text = platform::readFile(dir + "/tree.json");
    ASSERT_TRUE(text);
    auto dump = platform::jsonParse(*text);
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["screen"]["width"], 375);
    EXPECT_EQ((*dump)["screen"]["height"], 667);
    const Json* answer = nodeWithText(*dump, "服务回答：hello");
    ASSERT_TRUE(answer);
    EXPECT_NE((*answer)["class"].get<std::string>().find("Label"), std::string::npos);
    // Frames are x, y, width, height in points: 20 + 335 leaves the same 20-point margin on the
    // 375-point screen.
    EXPECT_EQ((*answer)["frame"], Json::array({20, 184, 335, 24}));
    EXPECT_EQ((*answer)["hidden"], false);
    if (KQ_HAVE_TEXT_FIELD) {
        const Json* field = nodeWithText(*dump, typed);
        ASSERT_TRUE(field);
        EXPECT_NE((*field)["class"].get<std::string>().find("TextField"), std::string::npos);
    }
    const Json* send = nodeWithText(*dump, "发送");
    ASSERT_TRUE(send);
    EXPECT_EQ((*send)["frame"], Json::array({20, 130, 335, 44}));

    // The square moved with the drag (200, 200 points), and its label says where.
    const Json* grip = nodeWithText(*dump, "拖我");
    ASSERT_TRUE(grip);
    // The grip's text sits 28 points below the square's top edge, so taking 28 off gives the
    // square's own y. From 20,260 the drag of 200,200 should end near 220,460.
    double sx = (*grip)["frame"][0].get<double>(), sy = (*grip)["frame"][1].get<double>() - 28;
    EXPECT_NEAR(sx, 220, 12);
    EXPECT_NEAR(sy, 460, 12);
    // Built from the measured position, not from 220,460: the square may land up to 12 points off,
    // but its label must still name the rounded point exactly.
    std::string where = "方块位置：" + std::to_string(static_cast<int>(std::lround(sx))) + "," +
                        std::to_string(static_cast<int>(std::lround(sy)));
    EXPECT_TRUE(nodeWithText(*dump, where)) << where;

    // The picture: the window at scale 2, the green button and the blue square.
    Png png(dir + "/screen.png");
    ASSERT_TRUE(png.ok());
    // 375 x 667 points at scale 2 make 750 x 1334 pixels.
    EXPECT_EQ(png.width(), 750);
    EXPECT_EQ(png.height(), 1334);
    // Points are doubled into pixels. 30,135 lies just inside the corner of the button whose frame
    // starts at 20,130.
    EXPECT_TRUE(near(png.at(2 * 30, 2 * 135), 110, 174, 45));
    // Sampled 5 points inside the measured corner, so the check follows the square wherever the
    // drag left it.
    EXPECT_TRUE(near(png.at(static_cast<int>(2 * (sx + 5)), static_cast<int>(2 * (sy + 5))), 30, 144, 255));
    EXPECT_TRUE(near(png.at(2 * 300, 2 * 600), 255, 255, 255));
}

TEST_F(DemoScreenTest, FailingStepEndsTheRunWithStatus1SayingWhichAndWhy) {
    ProgramRun r = run("expect \"演示屏\"\ntap \"没有这个按钮\"\nquit\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("s.txt:2: tap \"没有这个按钮\": no visible view"), std::string::npos) << r.output;

    r = run("wait 0\nexpect \"不会出现\" WITHIN 0.3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("s.txt:2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("after 0.3 s"), std::string::npos) << r.output;

    // The first step is valid, yet it must not run either, because the second one does not parse.
    r = run("tap 1,2\nbogus step\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("s.txt:2: unknown step \"bogus\""), std::string::npos) << r.output;
    // The service is shared by all three runs of this test and its record is not cleared between
    // them, so this also covers the two earlier scripts.
    EXPECT_TRUE(service->requests().empty()) << "a script that does not parse runs nothing";
}

TEST_F(DemoScreenTest, HelpListsTheOptionsAndBadOptionsAreRefused) {
    ProgramRun r = runProgram({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--api-base", "--log-base", "--data-dir", "--settings", "--screen", "--headless", "--script"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
    r = runProgram({"--screen", "huge"});
    // A refused option exits with 2, which keeps it apart from the 1 of a failed script.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--screen"), std::string::npos);
}

}  // namespace
