// Drawing and scrolling costs of the toolkit.
//
//   BM_DrawTableFrame     a full 750 x 1334 frame of a table screen: a
//                         navigation bar and 30 rows of Chinese text with a
//                         picture each (goal: at most 4 ms a frame)
//   BM_CairoPangoBaseline the same picture drawn with Cairo and Pango alone
//                         (layouts made once), for comparison
//   BM_ScrollTable1000    one scroll step of 10 points through a table of 1000
//                         rows, with the layout that follows (goal: at most
//                         1 ms a step)

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Six pairings, picked by row % 6 in both the table and the Cairo baseline, so the two draw the
// same titles; a change in the count must reach both places.
const char* kTeams[] = {"北京猎鹰 vs 上海龙腾", "广州飞虎 vs 深圳海豚", "成都熊猫 vs 杭州西湖",
                        "武汉江城 vs 南京紫金", "西安古城 vs 重庆山城", "天津海河 vs 青岛海鸥"};

// One row: a picture, a title and a time at fixed frames inside 20 points of height. The views are
// made once here and only refilled by the data source, so a reused cell costs no new views.
class MatchCell : public TableViewCell {
public:
    explicit MatchCell(const std::string& id) : TableViewCell(TableViewCellStyle::Default, id) {
        icon = std::make_shared<ImageView>(Rect{10, 2, 16, 16});
        title = std::make_shared<Label>(Rect{32, 0, 230, 20});
        title->setFont(*Font::named("PingFangSC-Regular", 13));
        time = std::make_shared<Label>(Rect{270, 0, 95, 20});
        time->setFont(*Font::named("PingFangSC-Light", 12));
        time->setTextColor(Color::rgb(120, 120, 120));
        time->setTextAlignment(TextAlignment::Right);
        contentView()->addSubview(icon);
        contentView()->addSubview(title);
        contentView()->addSubview(time);
    }
    std::shared_ptr<ImageView> icon;
    std::shared_ptr<Label> title, time;
};

class Matches : public TableViewDataSource, public TableViewDelegate {
public:
    int rows = 30;
    double height = 20;
    // 32 x 32 pixels at scale 2 make 16 x 16 points, the size of the cell's icon frame. One
    // picture is shared by all the rows.
    ImagePtr picture = Image::withGradient({Color::rgb(255, 140, 0), Color::rgb(200, 0, 60)}, {32, 32})->withScale(2);
    int numberOfRowsInSection(TableView*, int) override { return rows; }
    std::optional<double> heightForRowAtIndexPath(TableView*, const IndexPath&) override { return height; }
    // Sets title, time and picture on every call, because a dequeued cell still shows the row it
    // had before. Row 7, for instance, gets pairing 7 % 6 = 1, number 8 and the time 19:17.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* tv, const IndexPath& ip) override {
        // The unchecked cast holds because only MatchCells are made under the identifier "m";
        // another cell class would need an identifier of its own.
        auto cell = std::static_pointer_cast<MatchCell>(tv->dequeueReusableCell("m"));
        if (!cell) cell = std::make_shared<MatchCell>("m");
        cell->title->setText(std::string(kTeams[ip.row % 6]) + " 第" + std::to_string(ip.row + 1) + "场");
        // Minutes run from 10 to 59, so the text keeps the same number of digits in every row.
        cell->time->setText("篮球 19:" + std::to_string(10 + ip.row % 50));
        cell->icon->setImage(picture);
        return cell;
    }
};

struct TableScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Matches> data = std::make_shared<Matches>();

    // Row count and height are set before the table gets its data source, so its first questions
    // already meet the right values. The table takes its frame from the screen's bounds once the
    // navigation stack is in the window, and the closing layout keeps the first build of the rows
    // out of the timed loops.
    TableScreen(int rows, double rowHeight) {
        data->rows = rows;
        data->height = rowHeight;
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::white());
        auto screen = std::make_shared<ViewController>();
        screen->setTitle("赛事");
        auto nav = NavigationController::withRoot(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        table = std::make_shared<TableView>(screen->view()->bounds());
        table->setDataSource(data);
        table->setDelegate(data);
        screen->view()->addSubview(table);
        window->layoutIfNeeded();
    }
};

void BM_DrawTableFrame(benchmark::State& state) {
    // 603 points under the bar: 30 rows of 20 points.
    TableScreen s(30, 20);
    FrameRenderer frame(2);
    // One frame is drawn before timing starts, so what only the first drawing has to prepare is
    // not counted.
    frame.forceRender();
    for (auto _ : state) {
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
    state.counters["rows_visible"] = static_cast<double>(s.table->visibleCells().size());
}
BENCHMARK(BM_DrawTableFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Text is shaped into layouts before the loop, so an iteration pays for painting only, with no
// views, layout pass or cell handling. The positions copy the table screen's: a 64-point bar, then
// 30 rows of 20 points, the last ending at 64 + 600 = 664 of 667 points.
void BM_CairoPangoBaseline(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(ctx, 72);
    std::vector<PangoLayout*> titles, times;
    PangoFontDescription* f13 = pango_font_description_from_string("Noto Sans CJK SC 13px");
    PangoFontDescription* f12 = pango_font_description_from_string("Noto Sans CJK SC Light 12px");
    for (int i = 0; i < 30; ++i) {
        PangoLayout* t = pango_layout_new(ctx);
        std::string text = std::string(kTeams[i % 6]) + " 第" + std::to_string(i + 1) + "场";
        pango_layout_set_text(t, text.c_str(), -1);
        pango_layout_set_font_description(t, f13);
        titles.push_back(t);
        PangoLayout* m = pango_layout_new(ctx);
        std::string tm = "篮球 19:" + std::to_string(10 + i % 50);
        pango_layout_set_text(m, tm.c_str(), -1);
        pango_layout_set_font_description(m, f12);
        times.push_back(m);
    }
    auto picture = Image::withGradient({Color::rgb(255, 140, 0), Color::rgb(200, 0, 60)}, {32, 32});
    // Cairo borrows these pixels without copying them, so `picture` must outlive `pic`; the stride
    // is 32 pixels x 4 bytes = 128. The const is cast away only for Cairo's signature, as `pic` is
    // used as a source and not drawn into.
    cairo_surface_t* pic = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture->pixels())), CAIRO_FORMAT_ARGB32, 32, 32, 128);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        // From here on units are points: 375 x 667 of them fill the 750 x 1334 surface.
        cairo_scale(cr, 2, 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
        cairo_rectangle(cr, 0, 0, 375, 64);
        cairo_fill(cr);
        for (int i = 0; i < 30; ++i) {
            double y = 64 + i * 20;
            cairo_save(cr);
            cairo_translate(cr, 10, y + 2);
            // Halving undoes the doubling above, so the 32-pixel picture lands pixel for pixel on
            // 16 points. The save and restore around it keep the shift and scale away from the
            // text that follows.
            cairo_scale(cr, 0.5, 0.5);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, 32, y);
            pango_cairo_show_layout(cr, titles[i]);
            cairo_set_source_rgb(cr, 0.47, 0.47, 0.47);
            cairo_move_to(cr, 300, y);
            pango_cairo_show_layout(cr, times[i]);
            cairo_set_source_rgb(cr, 0.78, 0.78, 0.8);
            // Half a point is one device pixel at scale 2, so the separator fills exactly the last
            // pixel line of its row.
            cairo_rectangle(cr, 15, y + 19.5, 360, 0.5);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    // Each layout holds its own reference to the context and its own copy of the font description,
    // so the order of release is free. The font map is Pango's default one, not owned here, and is
    // not released.
    for (auto* l : titles) g_object_unref(l);
    for (auto* l : times) g_object_unref(l);
    pango_font_description_free(f13);
    pango_font_description_free(f12);
    g_object_unref(ctx);
    cairo_surface_destroy(pic);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoPangoBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Times offset changes and the layout they cause, without drawing. With steps of 10 points and
// rows of 44, a new row comes into view only about every 4.4 steps, so the mean blends cheap steps
// with dearer ones.
void BM_ScrollTable1000(benchmark::State& state) {
    TableScreen s(1000, 44);
    auto& table = *s.table;
    double maxY = table.maximumContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y += 10;
        // The wrap jumps the whole length of the table in one step, so that step has to replace
        // the rows on screen.
        if (y > maxY) y = 0;
        table.setContentOffset({0, y});
        table.layoutIfNeeded();
    }
    // A plain total, not a rate: it grows with the number of iterations, so compare it between
    // runs only after dividing by them.
    state.counters["cells_requested"] = static_cast<double>(table.cellRequests());
}
BENCHMARK(BM_ScrollTable1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The layout belongs to the timed step: whatever reloadData leaves until the next layout would
// otherwise go uncounted.
void BM_ReloadTable1000(benchmark::State& state) {
    TableScreen s(1000, 44);
    for (auto _ : state) {
        s.table->reloadData();
        s.table->layoutIfNeeded();
    }
}
BENCHMARK(BM_ReloadTable1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
