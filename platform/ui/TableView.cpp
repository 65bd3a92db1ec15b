/*
 * Shows rows of a data source in a scroll view, keeping cells only for the rows in sight. rebuild
 * asks the data source and delegate for counts, titles and heights and stores the geometry;
 * layoutSubviews then finds the rows in the bounds, recycles cells that left and asks for new
 * ones. Changes mark the model dirty, and ensureModel rebuilds it before geometry is read. A
 * reload leaves old views in place until the next layout has decided which are shown again.
 * Touches press a row, then select it or open its delete button.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {

// The view for a section title when the delegate gives none. It keeps the title and style it was
// built with, so makeHeader can tell whether an old one may be shown again.
class DefaultHeaderView : public View {
public:
    DefaultHeaderView(const std::string& title, bool grouped, bool footer)
        : title(title), grouped(grouped), footer(footer) {
        label = std::make_shared<Label>();
        label->setText(title);
        if (grouped) {
            label->setFont(Font::systemFont(footer ? 13 : 14));
            label->setTextColor(Color::rgb(109, 109, 114));
        } else {
            // Only the plain style gets a background, since its headers are pinned over the moving
            // rows.
            setBackgroundColor(Color::rgb(247, 247, 247));
            label->setFont(Font::boldSystemFont(15));
            label->setTextColor(Color::black());
        }
        addSubview(label);
    }
    void layoutSubviews() override {
        Rect b = bounds();
        // A margin of 15 on each side: a width of 320 leaves 290 for the label, and a width below
        // 30 leaves zero rather than a negative one.
        label->setFrame({15, 0, std::max(0.0, b.width() - 30), b.height()});
    }
    std::shared_ptr<Label> label;
    const std::string title;
    const bool grouped, footer;
};

}  // namespace

TableView::TableView(TableViewStyle style) : style_(style) { setup(); }
TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) { setup(); }
TableView::~TableView() = default;

void TableView::setup() {
    alwaysBounceVertical = true;
    setBackgroundColor(style_ == TableViewStyle::Grouped ? Color::groupTableBackground() : Color::white());
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->direction = SwipeDirectionLeft;
    swipe->addTarget(this, [this](GestureRecognizer& g) {
        // Waits for the finished swipe, then offers to delete the row under it; a swipe over a
        // header or empty space finds no row.
        if (g.state() != GestureState::Ended) return;
        auto ip = indexPathForRowAtPoint(g.locationInView(this));
        if (ip) showDeleteConfirmationForRow(*ip);
    });
    addGestureRecognizer(swipe);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> ds) {
    dataSource_ = std::move(ds);
    dirty_ = true;
    setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    tableDelegate_ = d;
    // The same delegate is handed to the base class too, so it also hears about scrolling. Both
    // references are weak.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
    dirty_ = true;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle s) {
    separatorStyle_ = s;
    // Only the cells shown need this now; others pass through configureCell when layoutCells
    // fetches them.
    for (auto& [ip, c] : visible_) configureCell(*c);
}

void TableView::setSeparatorColor(Color c) {
    separatorColor_ = c;
    for (auto& [ip, cell] : visible_) configureCell(*cell);
}

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = std::move(v);
    if (headerView_) addSubview(headerView_);
    dirty_ = true;
    // The header's height shifts every section below it, so the geometry and content size are
    // renewed at once instead of at the next layout.
    rebuild();
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (footerView_) footerView_->removeFromSuperview();
    footerView_ = std::move(v);
    if (footerView_) addSubview(footerView_);
    dirty_ = true;
    rebuild();
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // At the very back; layoutCells counts on this when it inserts rows at index 1.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// --- Reuse ----------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    // Takes the cell pooled last. A cell from the pool is reset with prepareForReuse; a new one
    // from a registered factory is not. Without either the result is null, and the caller makes
    // its own cell.
    auto it = pool_.find(identifier);
    if (it != pool_.end() && !it->second.empty()) {
        auto cell = it->second.back();
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto f = factories_.find(identifier);
    if (f != factories_.end()) return f->second();
    return nullptr;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, const IndexPath&) {
    auto cell = dequeueReusableCell(identifier);
    // Unlike the overload above, this one gives a default cell instead of null.
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
    return cell;
}

void TableView::registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> f) {
    factories_[identifier] = std::move(f);
}

// Takes a row's cell out of visible_ and offers it for reuse. With inPlace the view stays among
// the subviews and is noted in leftInPlace_, so a reload that gets the same cell back need not
// remove and add it. A row that is not shown is ignored.
void TableView::recycle(const IndexPath& ip, bool inPlace) {
    auto it = visible_.find(ip);
    if (it == visible_.end()) return;
    // This copy keeps the cell alive after the erase below.
    auto cell = it->second;
    visible_.erase(it);
    if (inPlace) {
        leftInPlace_.push_back(cell);
    } else {
        cell->removeFromSuperview();
    }
    // Clears what belonged to the old row, so the next row to use the cell does not inherit it.
    cell->setHighlighted(false);
    cell->setSelected(false);
    cell->hideDeleteConfirmation();
    // A cell without an identifier is not pooled, as no dequeue could ask for it.
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
    if (auto d = tableDelegate_.lock()) d->didEndDisplayingCell(this, cell.get(), ip);
}

void TableView::recycleAll(bool inPlace) {
    // A copy, because recycle erases from visible_ while the loops run.
    auto keys = visible_;
    // In place, the last row's cell goes back to its pool first, so that
    // the rows asked for again from the top get their own cells back.
    if (inPlace) {
        // With rows 0, 1 and 2 shown, the pool receives 2, 1, 0; dequeueReusableCell takes from
        // the back, so row 0 is served first with its own cell.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) recycle(it->first, true);
    } else {
        for (auto& [ip, c] : keys) recycle(ip);
    }
    auto recycleHeaders = [&](std::map<int, std::shared_ptr<View>>& m) {
        for (auto& [s, v] : m) {
            if (inPlace) {
                leftInPlace_.push_back(v);
            } else {
                v->removeFromSuperview();
            }
            if (!v->accessibilityIdentifier.empty()) headerPool_[v->accessibilityIdentifier].push_back(v);
        }
        m.clear();
    };
    recycleHeaders(headers_);
    recycleHeaders(footers_);
    // Both name a row by its position, which may mean another row after the change.
    swiped_.reset();
    pressed_.reset();
}

// --- Model ------------------------------------------------------------------------

void TableView::rebuild() {
    // Computes the whole geometry from top to bottom, with y as the running edge in content
    // coordinates. Without a data source there are no sections, only the table's own header and
    // footer.
    auto ds = dataSource_.lock();
    auto d = tableDelegate_.lock();
    sections_.clear();
    double y = headerView_ ? headerView_->frame().height() : 0;
    contentTop_ = y;
    int n = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    bool grouped = style_ == TableViewStyle::Grouped;
    sections_.resize(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) {
        SectionInfo& info = sections_[static_cast<size_t>(s)];
        info.top = y;
        info.headerTitle = ds->titleForHeaderInSection(this, s);
        info.footerTitle = ds->titleForFooterInSection(this, s);
        // The delegate's height comes first, then sectionHeaderHeight if it is not negative, then
        // a default by style. Grouped, that is 38 with a title, else 35 for the first section and
        // 18 for the others; plain, 22 with a title and 0 without. Footers follow the same order
        // with their own defaults.
        std::optional<double> hh = d ? d->heightForHeaderInSection(this, s) : std::nullopt;
        if (hh) info.headerHeight = std::max(0.0, *hh);
        else if (sectionHeaderHeight >= 0) info.headerHeight = sectionHeaderHeight;
        else if (grouped) info.headerHeight = info.headerTitle && !info.headerTitle->empty() ? 38 : (s == 0 ? 35 : 18);
        else info.headerHeight = info.headerTitle && !info.headerTitle->empty() ? 22 : 0;
        std::optional<double> fh = d ? d->heightForFooterInSection(this, s) : std::nullopt;
        if (fh) info.footerHeight = std::max(0.0, *fh);
        else if (sectionFooterHeight >= 0) info.footerHeight = sectionFooterHeight;
        else if (grouped) info.footerHeight = info.footerTitle && !info.footerTitle->empty() ? 38 : 18;
        else info.footerHeight = info.footerTitle && !info.footerTitle->empty() ? 22 : 0;
        int rows = std::max(0, ds->numberOfRowsInSection(this, s));
        info.rowTops.resize(static_cast<size_t>(rows));
        info.rowHeights.resize(static_cast<size_t>(rows));
        // Row tops are stored relative to this point. For a section at 100 with a 22-point header,
        // rowsTop is 122; rows of 44, 44 and 60 get tops 0, 44 and 88.
        info.rowsTop = y + info.headerHeight;
        double ry = 0;
        for (int r = 0; r < rows; ++r) {
            std::optional<double> h = d ? d->heightForRowAtIndexPath(this, {s, r}) : std::nullopt;
            // Never negative, so the tops never decrease; the binary search in
            // indexPathsForRowsInRect needs them sorted.
            double height = std::max(0.0, h ? *h : rowHeight);
            info.rowTops[static_cast<size_t>(r)] = ry;
            info.rowHeights[static_cast<size_t>(r)] = height;
            ry += height;
        }
        info.height = info.headerHeight + ry + info.footerHeight;
        y += info.height;
    }
    if (footerView_) {
        Rect f = footerView_->frame();
        // The table footer follows the last section at full width and keeps its own height.
        footerView_->setFrame({0, y, bounds().width(), f.height()});
        y += f.height();
    }
    // Cleared before the content size is set, so that an observer of that change that asks for
    // geometry does not start a second rebuild.
    dirty_ = false;
    setContentSize({bounds().width(), y});
}

// The gate for everything that reads sections_: several changes in a row cost one rebuild, done
// when the geometry is next needed.
void TableView::ensureModel() {
    if (dirty_) rebuild();
}

int TableView::numberOfSections() {
    ensureModel();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    ensureModel();
    // An unknown section has no rows rather than being an error.
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowHeights.size());
}

// Ends a reload: views left in place that the layout did not take up again are removed. It must
// run after cells and headers are laid out, since it judges by visible_, headers_ and footers_.
void TableView::removeLeftInPlace() {
    if (leftInPlace_.empty()) return;
    // Empties the member first, so the loop works on a list that nothing else changes.
    auto left = std::exchange(leftInPlace_, {});
    for (auto& v : left) {
        // A view that has meanwhile moved to another parent is left alone there.
        if (v->superviewPtr() != this) continue;
        bool shown = false;
        for (auto& [ip, c] : visible_) shown = shown || c == v;
        for (auto* m : {&headers_, &footers_})
            for (auto& [sec, h] : *m) shown = shown || h == v;
        if (!shown) v->removeFromSuperview();
    }
}

void TableView::reloadData() {
    // The rows shown stay until the layout asks for them again: a row whose
    // cell comes back with what it showed draws nothing again.
    recycleAll(true);
    // The selection is kept as index paths, which may point at other rows after a reload.
    selected_.clear();
    dirty_ = true;
    // Rebuilt at once, so the content size is right even before the next layout; the cells wait
    // for that layout.
    rebuild();
    setNeedsLayout();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    std::vector<IndexPath> last = paths;
    // Descending, so that the last row enters the pool first and the topmost one gets its own cell
    // back, as in recycleAll.
    std::sort(last.rbegin(), last.rend());
    for (auto& ip : last) recycle(ip, true);
    dirty_ = true;
    // Inside a batch of updates only the dirty mark is set, and the rebuild waits. The selection
    // survives this reload.
    if (updatesDepth_ == 0) rebuild();
    setNeedsLayout();
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation) {
    auto keys = visible_;
    // Unlike reloadData, the cells of these sections are removed from the view at once.
    for (auto& [ip, c] : keys)
        if (std::find(sections.begin(), sections.end(), ip.section) != sections.end()) recycle(ip);
    // Dropping the header and footer makes layoutHeaders ask for them again, with the new titles.
    for (int s : sections) {
        for (auto* m : {&headers_, &footers_}) {
            auto it = m->find(s);
            if (it != m->end()) {
                it->second->removeFromSuperview();
                m->erase(it);
            }
        }
    }
    dirty_ = true;
    if (updatesDepth_ == 0) rebuild();
    setNeedsLayout();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
    // The paths are not used: positions after an inserted row shift, so every shown cell is
    // recycled, the selection is cleared and the layout fetches the rows afresh. Deletion takes
    // the same way.
    recycleAll();
    selected_.clear();
    dirty_ = true;
    if (updatesDepth_ == 0) rebuild();
    setNeedsLayout();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& p, TableViewRowAnimation a) {
    insertRowsAtIndexPaths(p, a);
}

// --- Geometry -----------------------------------------------------------------------

Rect TableView::rectForSection(int s) {
    // Like the other rectFor methods, answers in content coordinates from the stored geometry, and
    // gives an empty rect for an index out of range.
    ensureModel();
    if (s < 0 || s >= static_cast<int>(sections_.size())) return {};
    auto& info = sections_[static_cast<size_t>(s)];
    return {0, info.top, bounds().width(), info.height};
}

Rect TableView::rectForHeaderInSection(int s) {
    ensureModel();
    if (s < 0 || s >= static_cast<int>(sections_.size())) return {};
    auto& info = sections_[static_cast<size_t>(s)];
    return {0, info.top, bounds().width(), info.headerHeight};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    ensureModel();
    if (ip.section < 0 || ip.section >= static_cast<int>(sections_.size())) return {};
    auto& info = sections_[static_cast<size_t>(ip.section)];
    if (ip.row < 0 || ip.row >= static_cast<int>(info.rowHeights.size())) return {};
    // Adds the two stored parts: with rowsTop 122 and a row top of 88, the row starts at 210.
    return {0, info.rowsTop + info.rowTops[static_cast<size_t>(ip.row)], bounds().width(),
            info.rowHeights[static_cast<size_t>(ip.row)]};
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& r) {
    // Finds the rows touching a vertical span by binary search for the first section and first
    // row, then walks down until the span ends. The result is in ascending order, which
    // layoutCells needs for its own binary search.
    ensureModel();
    std::vector<IndexPath> out;
    double y0 = r.minY(), y1 = r.maxY();
    // The first section whose bottom lies below y0; sections that end exactly at y0 are passed
    // over.
    auto first = std::upper_bound(sections_.begin(), sections_.end(), y0,
                                  [](double y, const SectionInfo& s) { return y < s.top + s.height; });
    for (auto it = first; it != sections_.end() && it->top < y1; ++it) {
        int s = static_cast<int>(it - sections_.begin());
        // The span measured from the section's first row; ly0 is negative while the span starts in
        // the header.
        double ly0 = y0 - it->rowsTop, ly1 = y1 - it->rowsTop;
        auto& tops = it->rowTops;
        size_t n = tops.size();
        if (n == 0) continue;
        // First row whose bottom is below ly0.
        size_t a = static_cast<size_t>(std::upper_bound(tops.begin(), tops.end(), ly0) - tops.begin());
        // upper_bound finds the first row starting after ly0, so the one before may contain it.
        // With tops 0, 44, 88 and ly0 50 it gives 2, and the step back reaches row 1, from 44 to
        // 88.
        if (a > 0) --a;
        for (size_t i = a; i < n && tops[i] < ly1; ++i) {
            // Drops a row that ends at or above the span, as when the span starts in the section
            // footer.
            if (tops[i] + it->rowHeights[i] <= ly0) continue;
            // A row of zero height is never listed, so it gets no cell.
            if (it->rowHeights[i] <= 0) continue;
            out.push_back({s, static_cast<int>(i)});
        }
    }
    return out;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    // A strip 0.001 high stands for the point, and its x does not count. Over a header, a footer
    // or empty space there is no row.
    auto list = indexPathsForRowsInRect({0, p.y, bounds().width(), 0.001});
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto& [ip, c] : visible_)
        if (c.get() == cell) return ip;
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) {
    // A pending layout runs first so that visible_ is current. During a layout this is skipped,
    // because the data source or delegate may ask from inside layoutCells and must not start it
    // again. A row out of sight gives null.
    if (!inLayout_) layoutIfNeeded();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    if (!inLayout_) layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    if (!inLayout_) layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

std::shared_ptr<View> TableView::headerViewForSection(int s) {
    if (!inLayout_) layoutIfNeeded();
    auto it = headers_.find(s);
    return it == headers_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
    Rect r = rectForRowAtIndexPath(ip);
    // An unknown row comes back as an empty rect at y 0 and stops here; only {0, 0} is let through
    // even then.
    if (r.height() <= 0 && r.y() == 0 && ip != IndexPath{0, 0}) return;
    Rect b = bounds();
    EdgeInsets in = contentInset();
    double y = b.y();
    // For a row from 1000 to 1044 in a view 500 high without insets, Top gives 1000, Middle 772
    // and Bottom 544. A top inset of 64 makes Top 936, clear of the covered strip. None moves only
    // if the row is partly outside, and then to the nearer edge.
    switch (position) {
        case TableViewScrollPosition::Top: y = r.y() - in.top; break;
        case TableViewScrollPosition::Middle: y = r.midY() - b.height() / 2; break;
        case TableViewScrollPosition::Bottom: y = r.maxY() - b.height() + in.bottom; break;
        case TableViewScrollPosition::None:
            if (r.y() < b.y() + in.top) y = r.y() - in.top;
            else if (r.maxY() > b.maxY() - in.bottom) y = r.maxY() - b.height() + in.bottom;
            break;
    }
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    // Near either end of the content the row may therefore stop short of the position asked for.
    y = std::clamp(y, mn.y, mx.y);
    setContentOffset({b.x(), y}, animated);
}

// --- Layout ---------------------------------------------------------------------------

void TableView::configureCell(TableViewCell& cell) {
    // Gives a cell the table's settings, both when it is fetched and when a separator setting
    // changes. An unset separatorInset leaves the cell's own value.
    bool sep = separatorStyle_ != TableViewCellSeparatorStyle::None;
    cell.setSeparator(sep, separatorColor_);
    if (separatorInset) cell.setSeparatorInset(*separatorInset);
    if (cell.isEditing() != editing_) cell.setEditing(editing_, false);
}

namespace {
std::function<void()>& firstRowsHandler() {
    // One handler shared by all tables, created at first use.
    static std::function<void()> handler;
    return handler;
}
}  // namespace

// Registers a callback that runs once, after the first layout of any table that has rows shown and
// is in a window. A later call replaces a handler that has not run yet.
void TableView::setFirstRowsHandler(std::function<void()> handler) { firstRowsHandler() = std::move(handler); }

// The order matters: the model comes first, then the cells, then the headers that must lie over
// them, and last the removal of views nobody took up again. inLayout_ keeps the query methods from
// laying out again meanwhile.
void TableView::layoutSubviews() {
    inLayout_ = true;
    ensureModel();
    Rect b = bounds();
    if (contentSize().width != b.width()) setContentSize({b.width(), contentSize().height});
    // The bounds move with the content offset, so this frame makes the background stand still
    // behind the scrolling rows.
    if (backgroundView_) backgroundView_->setFrame(b);
    if (headerView_) {
        Rect f = headerView_->frame();
        headerView_->setFrame({0, 0, b.width(), f.height()});
    }
    layoutCells();
    layoutHeaders(b);
    removeLeftInPlace();
    inLayout_ = false;
    if (firstRowsHandler() && !visible_.empty() && window()) {
        // Taken out and cleared before the call, so a layout caused by the handler cannot run it
        // twice, and the handler may register another.
        auto handler = std::move(firstRowsHandler());
        firstRowsHandler() = nullptr;
        handler();
    }
}

void TableView::layoutCells() {
    auto ds = dataSource_.lock();
    Rect b = bounds();
    // Without a data source nothing is needed, so every shown cell is recycled below.
    std::vector<IndexPath> needed = ds ? indexPathsForRowsInRect(b) : std::vector<IndexPath>{};
    // Cells that left the view go back to the pool first, so they can be reused.
    std::vector<IndexPath> gone;
    for (auto& [ip, c] : visible_)
        if (!std::binary_search(needed.begin(), needed.end(), ip)) gone.push_back(ip);
    // Done after the loop above, because recycle erases from the map it walks.
    for (auto& ip : gone) recycle(ip);
    // New rows go above the background view but beneath the headers and other views.
    size_t insertAt = backgroundView_ ? 1 : 0;
    for (auto& ip : needed) {
        Rect r = rectForRowAtIndexPath(ip);
        auto it = visible_.find(ip);
        if (it != visible_.end()) {
            // A row already shown is only moved; the data source is not asked again while it stays
            // in sight.
            it->second->setFrame(r);
            continue;
        }
        ++cellRequests_;
        auto cell = ds->cellForRowAtIndexPath(this, ip);
        if (!cell) cell = std::make_shared<TableViewCell>();
        configureCell(*cell);
        cell->setFrame(r);
        // The selection lives in selected_, not in the cell, so a row scrolled away and back is
        // shown selected again.
        bool sel = std::find(selected_.begin(), selected_.end(), ip) != selected_.end();
        cell->setSelected(sel, false);
        // A cell left in place by a reload stays where it lies.
        if (cell->superviewPtr() != this) insertSubview(cell, insertAt);
        // Entered before the delegate is told, so that cellForRowAtIndexPath finds the cell from
        // within willDisplayCell.
        visible_[ip] = cell;
        if (auto d = tableDelegate_.lock()) d->willDisplayCell(this, cell.get(), ip);
    }
}

// Prefers the delegate's view, then one built from the title. Null means that the section shows
// none; layoutHeaders does not record that, so it asks again at its next pass.
std::shared_ptr<View> TableView::makeHeader(int s, bool footer) {
    auto d = tableDelegate_.lock();
    std::shared_ptr<View> v = d ? (footer ? d->viewForFooterInSection(this, s) : d->viewForHeaderInSection(this, s))
                                : nullptr;
    if (v) return v;
    auto& info = sections_[static_cast<size_t>(s)];
    auto& title = footer ? info.footerTitle : info.headerTitle;
    if (!title || title->empty()) return nullptr;
    const bool grouped = style_ == TableViewStyle::Grouped;
    // A header of the same title left in place by a reload is shown again.
    for (auto it = leftInPlace_.begin(); it != leftInPlace_.end(); ++it)
        if (auto* same = dynamic_cast<DefaultHeaderView*>(it->get());
            same && same->title == *title && same->grouped == grouped && same->footer == footer) {
            auto v = *it;
            // Taken off the list, so that a second section with the same title does not claim the
            // same view.
            leftInPlace_.erase(it);
            return v;
        }
    return std::make_shared<DefaultHeaderView>(*title, grouped, footer);
}

// Creates, places or drops the header and footer of each section. In the plain style they stick to
// the edges of the visible area for as long as their section is there.
void TableView::layoutHeaders(const Rect& visible) {
    bool plain = style_ == TableViewStyle::Plain;
    std::vector<View*> shown;
    // The line where a plain header sticks, below the part covered by the inset.
    double pinTop = visible.y() + contentInset().top;
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        auto& info = sections_[static_cast<size_t>(s)];
        bool inView = info.top < visible.maxY() && info.top + info.height > visible.y();
        for (int pass = 0; pass < 2; ++pass) {
            bool footer = pass == 1;
            auto& map = footer ? footers_ : headers_;
            double h = footer ? info.footerHeight : info.headerHeight;
            auto it = map.find(s);
            // A section out of sight, or a height of zero, gives up its view.
            if (!inView || h <= 0) {
                if (it != map.end()) {
                    it->second->removeFromSuperview();
                    if (!it->second->accessibilityIdentifier.empty())
                        headerPool_[it->second->accessibilityIdentifier].push_back(it->second);
                    map.erase(it);
                }
                continue;
            }
            std::shared_ptr<View> v;
            if (it != map.end()) {
                v = it->second;
            } else {
                v = makeHeader(s, footer);
                if (!v) continue;
                map[s] = v;
                if (v->superviewPtr() != this) addSubview(v);
                if (!footer)
                    if (auto d = tableDelegate_.lock()) d->willDisplayHeaderView(this, v.get(), s);
            }
            double y;
            if (!footer) {
                y = info.top;
                // For a section from 100 to 500 with a 22-point header and no footer, a pin line
                // at 300 puts the header at 300. At 490 the end of the section holds it at 478, so
                // the next header seems to push it away.
                if (plain) y = std::min(std::max(info.top, pinTop), info.top + info.height - info.footerHeight - h);
                y = std::max(y, info.top);
            } else {
                y = info.top + info.height - h;
                if (plain) {
                    double pinBottom = visible.maxY() - contentInset().bottom - h;
                    // The footer sticks to the lower edge but never rises over its header. With
                    // the same section and a 22-point footer, a visible bottom at 300 puts it at
                    // 278; a bottom at 130 would give 108, so it is held at 122.
                    y = std::max(std::min(y, pinBottom), info.top + info.headerHeight);
                    y = std::min(y, info.top + info.height - h);
                }
            }
            v->setFrame({0, y, visible.width(), h});
            shown.push_back(v.get());
        }
    }
    // Headers and footers lie over the rows. Those already in front stay
    // as they are (they never overlap each other), so that a scroll moves
    // none of them among the views.
    const auto& subs = subviews();
    // Index of the first place reserved for them: 12 subviews with 2 shown headers give 10, and
    // any of the two not at 10 or 11 is brought forward. The size test keeps the unsigned
    // subtraction from wrapping.
    const size_t front = subs.size() >= shown.size() ? subs.size() - shown.size() : 0;
    for (View* v : shown)
        if (std::find_if(subs.begin() + static_cast<long>(front), subs.end(),
                         [&](const auto& s) { return s.get() == v; }) == subs.end())
            bringSubviewToFront(v);
}

// --- Selection --------------------------------------------------------------------

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    // With several rows selected, this is the one selected earliest.
    if (selected_.empty()) return std::nullopt;
    return selected_.front();
}

// Does not tell the delegate; touchesEnded does that itself after the call. A row out of sight
// only leaves the list.
void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
    auto it = std::find(selected_.begin(), selected_.end(), ip);
    if (it != selected_.end()) selected_.erase(it);
    if (auto c = visible_.find(ip); c != visible_.end()) c->second->setSelected(false, animated);
}

// --- Editing ------------------------------------------------------------------------

void TableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    // An open delete button is closed first. Rows fetched later take the mode from configureCell.
    hideDeleteConfirmation();
    for (auto& [ip, c] : visible_) c->setEditing(editing, animated);
}

void TableView::hideDeleteConfirmation() {
    if (!swiped_) return;
    if (auto it = visible_.find(*swiped_); it != visible_.end()) it->second->hideDeleteConfirmation();
    // Forgotten even when the row is no longer shown; recycle has already closed the button of
    // such a cell.
    swiped_.reset();
}

// Opens the delete button, if the data source lets the row be edited and the delegate, when there
// is one, names Delete as its style.
void TableView::showDeleteConfirmationForRow(const IndexPath& ip) {
    auto ds = dataSource_.lock();
    if (!ds || !ds->canEditRowAtIndexPath(this, ip)) return;
    auto d = tableDelegate_.lock();
    if (d && d->editingStyleForRowAtIndexPath(this, ip) != TableViewCellEditingStyle::Delete) return;
    // Closes any other button, so one row at most has it open.
    hideDeleteConfirmation();
    auto cell = cellForRowAtIndexPath(ip);
    if (!cell) return;
    std::string title = "删除";
    if (d)
        if (auto t = d->titleForDeleteConfirmationButton(this, ip)) title = *t;
    swiped_ = ip;
    // The callback holds the table weakly, so a button pressed after the table is gone does
    // nothing.
    std::weak_ptr<View> weak = weak_from_this();
    cell->showDeleteConfirmation(title, [weak, ip] {
        if (auto s = std::static_pointer_cast<TableView>(weak.lock())) s->deleteRowFromSwipe(ip);
    });
}

void TableView::deleteRowFromSwipe(const IndexPath& ip) {
    hideDeleteConfirmation();
    // The table removes no row itself; the data source changes its data and then tells the table.
    if (auto ds = dataSource_.lock()) ds->commitEditingStyle(this, TableViewCellEditingStyle::Delete, ip);
}

// --- Touches ------------------------------------------------------------------------

void TableView::touchesBegan(const TouchSet& touches, const Event* event) {
    pressed_.reset();
    if (touches.empty()) return;
    // A touch during deceleration goes to the scroll view alone and presses no row, so catching a
    // moving list selects nothing.
    if (isScrollAnimating() && isDecelerating()) {
        ScrollView::touchesBegan(touches, event);
        return;
    }
    Point p = touches.front()->locationInView(this);
    if (swiped_) {
        auto cell = cellForRowAtIndexPath(*swiped_);
        // With a delete button open, the touch is spent on it: on the button the row stays open
        // for the tap, elsewhere it closes. Neither presses a row.
        bool onButton = cell && cell->deleteConfirmationButton() &&
                        cell->deleteConfirmationButton()->pointInside(
                            cell->deleteConfirmationButton()->convertPointFrom(p, this), event);
        if (!onButton) hideDeleteConfirmation();
        return;
    }
    auto ip = indexPathForRowAtPoint(p);
    if (!ip) return;
    bool selectable = editing_ ? allowsSelectionDuringEditing : allowsSelection;
    // In editing mode the left 38 points belong to the delete control. This comes before the
    // selection test, so it works even where rows cannot be selected, and nothing is highlighted.
    if (editing_ && p.x < 38) {
        pressed_ = ip;
        return;
    }
    if (!selectable) return;
    auto d = tableDelegate_.lock();
    if (d && !d->shouldHighlightRowAtIndexPath(this, *ip)) return;
    pressed_ = ip;
    if (auto cell = cellForRowAtIndexPath(*ip)) cell->setHighlighted(true, false);
}

// The pressed row stays pressed while the finger moves, until the touch ends or is cancelled.
void TableView::touchesMoved(const TouchSet&, const Event*) {}

void TableView::touchesEnded(const TouchSet& touches, const Event*) {
    if (!pressed_) return;
    IndexPath ip = *pressed_;
    pressed_.reset();
    // Holds the table until the method returns, since a delegate call below may drop the last
    // other reference to it.
    auto keep = shared_from_this();
    if (auto cell = cellForRowAtIndexPath(ip)) cell->setHighlighted(false, false);
    // The release must be in the strip as well; further right, it goes on as a normal selection.
    if (editing_ && !touches.empty() && touches.front()->locationInView(this).x < 38) {
        showDeleteConfirmationForRow(ip);
        return;
    }
    auto d = tableDelegate_.lock();
    // The delegate may return another row, which is then selected instead, or none to refuse.
    std::optional<IndexPath> target = d ? d->willSelectRowAtIndexPath(this, ip) : std::optional<IndexPath>(ip);
    if (!target) return;
    // With multiple selection a second tap on a row deselects it.
    if (allowsMultipleSelection && std::find(selected_.begin(), selected_.end(), *target) != selected_.end()) {
        deselectRowAtIndexPath(*target, false);
        if (d) d->didDeselectRowAtIndexPath(this, *target);
        return;
    }
    if (!allowsMultipleSelection) {
        // A copy, because deselectRowAtIndexPath erases from selected_ during the loop.
        auto previous = selected_;
        for (auto& old : previous) {
            if (old == *target) continue;
            deselectRowAtIndexPath(old, false);
            if (d) d->didDeselectRowAtIndexPath(this, old);
        }
    }
    // Tapping the row already selected adds no second entry, but didSelectRowAtIndexPath is still
    // sent.
    if (std::find(selected_.begin(), selected_.end(), *target) == selected_.end()) selected_.push_back(*target);
    if (auto cell = cellForRowAtIndexPath(*target)) cell->setSelected(true, false);
    if (d) d->didSelectRowAtIndexPath(this, *target);
}

void TableView::touchesCancelled(const TouchSet&, const Event*) {
    if (!pressed_) return;
    // Looks in visible_ directly, so no layout runs; a cell that has left it lost its highlight in
    // recycle.
    if (auto it = visible_.find(*pressed_); it != visible_.end()) it->second->setHighlighted(false, false);
    pressed_.reset();
}

}  // namespace platform
