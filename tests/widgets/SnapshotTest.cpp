// Pictures of the widgets as drawn by the renderer, kept as test artefacts
// under $KQ_BINARY_DIR/artifacts/widgets, with a few pixels checked.

#include <filesystem>

#include "foundation/KQUtility.h"
#include "platform/kits/ShareKit.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/JHeaderMenu.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/ULMRefreshTableHeaderView.h"
#include "widgets/VNAlertView.h"

using namespace platform;
using widgettest::WidgetTest;
using widgettest::writeSnapshot;

namespace {

// Draws widgets into the host view, samples a few pixels and writes a picture of each scene. A
// test first builds its scene and lets time pass, so that the frames it reads are settled, then
// turns those frames into sample points. pixelAt renders the host afresh for each sample, while
// expectWritten stores the picture and checks the file. The refresh header needs a table with
// content behind it, which SnapshotRows supplies.
class SnapshotTest : public WidgetTest {
protected:
    // The colour at a point of the host, as drawn at scale 2.
    Color pixelAt(Point p) {
        // Running animations are ended first, so the colour belongs to the final state. This also
        // means that a sample changes the scene's animation state for whatever follows it.
        AnimationClock::finishAll();
        auto image = Renderer::snapshotView(*host, 2);
        // The image has two pixels per point, so the point (20, 20) is read at pixel (40, 40);
        // fractions are cut off.
        return image->pixelColor(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    }
    // Compares red, green and blue separately and ignores alpha. The default tolerance of 0.06 is
    // about 15 steps of 255, room for blending at edges.
    static bool near(Color a, Color b, double tolerance = 0.06) {
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
    }
    void expectWritten(const std::string& name) {
        std::string path = writeSnapshot(host, name);
        // An ASSERT leaves just this helper, and the calling test goes on. It is needed before
        // file_size, which throws for a path that does not exist.
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
    }
};

// Twenty numbered rows. The text is set on new and reused cells alike, so a reused cell cannot
// show its former number; rows count from 0 and labels from 1.
class SnapshotRows : public TableViewDataSource {
public:
    int numberOfRowsInSection(TableView*, int) override { return 20; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* t, const IndexPath& ip) override {
        auto cell = t->dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第 " + std::to_string(ip.row + 1) + " 行");
        return cell;
    }
};

}  // namespace

TEST_F(SnapshotTest, Alert) {
    // A colour far from white, so that the sample outside the panel can be told from the panel
    // itself.
    host->setBackgroundColor(Color::rgb(40, 90, 140));
    auto alert = VNAlertView::showAlertWithTitle("提示", "当前网络为移动数据，继续播放将消耗流量", std::string("取消"),
                                                 std::string("继续"), host, nullptr);
    alert->setBackgroundColor(Color::black().withAlpha(0.2));
    advance(0.5);
    Rect panel = alert->alertView()->frame();
    EXPECT_TRUE(near(pixelAt(Point(panel.x() + 4, panel.y() + 20)), Color::white())) << "the white panel";
    EXPECT_FALSE(near(pixelAt(Point(20, 20)), Color::white())) << "the screen around it";
    expectWritten("alert");
}

TEST_F(SnapshotTest, Toast) {
    host->setBackgroundColor(Color::rgb(235, 235, 235));
    auto toast = ToastInfo::showInfo(host, "网络连接失败，请稍后再试", false);
    advance(0.5);
    Rect box = toast->box()->frame();
    EXPECT_GT(box.width(), 80);
    Color inside = pixelAt(Point(box.x() + 6, box.midY()));
    // The host's grey is 235 / 255, about 0.92, so a red below 0.35 can only come from the box
    // drawn over it.
    EXPECT_LT(inside.r, 0.35) << "the dark box";
    expectWritten("toast");
}

TEST_F(SnapshotTest, RefreshHeaderInEachSportsLook) {
    for (const char* sport : {"basketball", "football", "other"}) {
        // The current sport is shared state, so it is set before the header is built in each pass.
        KQUtility::setCurrentSportType(sport);
        auto rows = std::make_shared<SnapshotRows>();
        auto table = std::make_shared<TableView>(Rect(0, 0, 375, 667));
        table->setDataSource(rows);
        host->addSubview(table);
        table->reloadData();
        auto header = ULMRefreshTableHeaderView::initWithFrame(Rect(0, 0, 375, 0));
        header->defaultEdgInsets = table->contentInset();
        header->scrollView = table;
        table->addSubview(header);
        double h = ULMRefreshTableHeaderView::lookForSport(sport, 375).height;
        // An offset of -h is a pull that uncovers h points above the first row. The scroll handler
        // is then called by hand, and the header, created with height 0, must have grown to h.
        table->setContentOffset(Point(0, -h));
        header->ulmRefreshScrollViewDidScroll(*table);
        EXPECT_DOUBLE_EQ(header->frame().height(), h) << sport;
        expectWritten(std::string("refresh_header_") + sport);
        // Removed so that the next sport's picture does not contain this table.
        table->removeFromSuperview();
    }
}

TEST_F(SnapshotTest, SharePanel) {
    auto kit = std::make_shared<LocalShareKit>();
    // The kit and the two installed flags are in place before the panel is created, so that it can
    // see them when it builds its buttons.
    ShareKit::setShared(kit);
    Settings::shared().set("share.wechatInstalled", true);
    Settings::shared().set("share.qqInstalled", true);
    host->setBackgroundColor(Color::rgb(250, 250, 250));
    auto panel = KQShareView::initWithFrame(host->bounds(), std::weak_ptr<ViewController>(), KQShareView::Game);
    host->addSubview(panel);
    advance(0.6);
    Rect bar = panel->bgView()->frame();
    EXPECT_LT(pixelAt(Point(5, bar.y() + 5)).r, 0.3) << "the dark bar";
    auto first = panel->shareButtons().front();
    // The point is given in the button's own coordinates and has to be converted, because pixelAt
    // expects host coordinates.
    Point c = first->convertPoint(Point(20, 20), host.get());
    EXPECT_GT(pixelAt(c).g, 0.4) << "the WeChat button's green";
    expectWritten("share_panel");
    // The shared kit outlives the test, so it is cleared here. The failed checks above do not end
    // the test early, so this line is still reached.
    ShareKit::setShared(nullptr);
}

TEST_F(SnapshotTest, TabMenu) {
    host->setBackgroundColor(Color::white());
    // After the titles come the selected index and then the style number: this menu starts on item
    // 1 in style 1, the next on item 0 in style 4.
    auto style1 = JHeaderMenu::initWithFrame(Rect(0, 20, 375, 40), {"简介", "赛况", "数据", "讨论"}, 1, 1, false);
    auto style4 = JHeaderMenu::initWithFrame(Rect(0, 80, 375, 40), {"未结束", "已结束"}, 0, 4, true);
    auto scrolling = JHeaderMenu::initWithFrame(
        Rect(0, 140, 375, 40), {"全部", "篮球", "足球", "羽毛球", "网球", "排球", "乒乓球", "其他"}, 5, 1, false);
    host->addSubview(style1);
    host->addSubview(style4);
    host->addSubview(scrolling);
    scrolling->changeSelectedItemWithIndex(5);
    advance(0.2);
    Rect bar = style1->slidView()->frame();
    // The bar's centre is in the menu's coordinates. The menu starts 20 points down the host, so
    // without the conversion the sample would miss the bar.
    Color red = pixelAt(style1->convertPoint(Point(bar.midX(), bar.midY()), host.get()));
    EXPECT_TRUE(near(red, Color(1, 0, 0, 1))) << "the red bar under the selected item";
    expectWritten("tab_menu");
}
