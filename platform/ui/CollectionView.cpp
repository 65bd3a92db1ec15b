/*
 * Computes the rectangles of all sections, items, headers and footers in one pass, then keeps
 * views just for those that meet the visible bounds. Changes mark the model dirty; ensureModel()
 * rebuilds it when somebody next needs it. layoutSubviews() recycles cells that went out of view
 * before it asks the data source for new ones, so these can come from the pools. Touches highlight
 * an item when they begin and select or deselect it when they end. The maps of visible views are
 * the link between layout, lookup and selection.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Touch.h"

namespace platform {

// These strings are handed to the data source as the kind and form the first half of the keys in
// supplementary_.
const char* const CollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
const char* const CollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// --- Cell --------------------------------------------------------------------------

CollectionViewCell::CollectionViewCell(const std::string& id) : CollectionReusableView(id) {
    contentView_ = std::make_shared<View>();
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> v) {
    // The old view has to leave the cell before the pointer is replaced, or it would stay behind
    // as a subview.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    update();
}

void CollectionViewCell::setSelected(bool s) {
    selected_ = s;
    update();
}

void CollectionViewCell::setHighlighted(bool h) {
    highlighted_ = h;
    update();
}

// The selected background is a subview only while the cell is selected or highlighted. Both
// setters come here, so ending a highlight does not hide it on a cell that is still selected.
void CollectionViewCell::update() {
    if (!selectedBackgroundView_) return;
    bool show = selected_ || highlighted_;
    if (show && selectedBackgroundView_->superviewPtr() != this) {
        selectedBackgroundView_->setFrame(bounds());
        // Index 1 lies just above the background view at 0; without a background view it goes to
        // the very back. Either way it stays behind the content view.
        insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    } else if (!show) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

// --- Collection view ----------------------------------------------------------------

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(Color::black());
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
    // A null layout is ignored, which keeps layout_ non-null; rebuild() dereferences it without a
    // check.
    if (!layout) return;
    layout_ = std::move(layout);
    invalidateLayout();
}

// Only marks the model and asks for layout, so several changes in a row cost one rebuild.
void CollectionView::invalidateLayout() {
    dirty_ = true;
    setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> ds) {
    dataSource_ = std::move(ds);
    invalidateLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    delegate_ = d;
    // The base class keeps its own delegate for scrolling, so the same object has to be passed on.
    // The model is invalidated as well because the delegate can supply sizes, insets and spacings.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
    invalidateLayout();
}

void CollectionView::registerCell(const std::string& id, std::function<std::shared_ptr<CollectionViewCell>()> f) {
    factories_[id] = std::move(f);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& id, const IndexPath&) {
    auto& pool = pool_[id];
    if (!pool.empty()) {
        // Taken from the back, so the cell recycled last is handed out first; recycleAll() builds
        // its order on this.
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto f = factories_.find(id);
    auto cell = f != factories_.end() ? f->second() : std::make_shared<CollectionViewCell>(id);
    // recycle() files a cell under its own identifier. A factory's cell without one would land in
    // the pool for the empty identifier and not be found here again.
    if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(id);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                                         const std::string& id,
                                                                                         const IndexPath&) {
    // Kind and identifier together name the pool, so a header and a footer with the same
    // identifier are not mixed up.
    std::string key = kind + "|" + id;
    auto& pool = supplementaryPool_[key];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto f = supplementaryFactories_.find(key);
    auto v = f != supplementaryFactories_.end() ? f->second() : std::make_shared<CollectionReusableView>(id);
    // The combined key, not the bare identifier, is stored in the view, because recycling picks
    // the pool by reuseIdentifier().
    if (v) v->setReuseIdentifier(key);
    return v;
}

// --- Model --------------------------------------------------------------------------

void CollectionView::rebuild() {
    // Cleared before the callbacks below, so a data source or delegate that asks for counts from
    // inside them does not start a second rebuild; it sees the sections finished so far.
    dirty_ = false;
    sections_.clear();
    auto ds = dataSource_.lock();
    auto d = delegate_.lock();
    const auto& L = *layout_;
    bool vertical = L.scrollDirection == CollectionViewScrollDirection::Vertical;
    Size b = bounds().size;
    // Work in (primary = across lines, secondary = along a line) terms.
    double extent = vertical ? b.width : b.height;
    double pos = 0;
    // Without a data source there are no sections, so the loop body can use ds unchecked. Negative
    // counts are treated as zero.
    int n = ds ? std::max(0, ds->numberOfSectionsInCollectionView(this)) : 0;
    for (int s = 0; s < n; ++s) {
        Section sec;
        EdgeInsets in = d ? d->insetForSectionAtIndex(this, s).value_or(L.sectionInset) : L.sectionInset;
        double lineSpacing = d ? d->minimumLineSpacingForSectionAtIndex(this, s).value_or(L.minimumLineSpacing)
                               : L.minimumLineSpacing;
        double itemSpacing = d ? d->minimumInteritemSpacingForSectionAtIndex(this, s).value_or(
                                     L.minimumInteritemSpacing)
                               : L.minimumInteritemSpacing;
        Size hs = d ? d->referenceSizeForHeaderInSection(this, s).value_or(L.headerReferenceSize)
                    : L.headerReferenceSize;
        Size fs = d ? d->referenceSizeForFooterInSection(this, s).value_or(L.footerReferenceSize)
                    : L.footerReferenceSize;
        // Remembered before the header so that the section's frame spans header, insets, items and
        // footer, which lets layout skip a whole section with one test.
        double start = pos;
        double headerExtent = vertical ? hs.height : hs.width;
        if (headerExtent > 0)
            sec.header = vertical ? Rect{0, pos, b.width, hs.height} : Rect{pos, 0, hs.width, b.height};
        pos += headerExtent;
        pos += vertical ? in.top : in.left;
        double lead = vertical ? in.left : in.top;
        // The room for items along a line, between the insets. In a vertical layout 320 points
        // wide with 10 point insets at the sides it is 300.
        double avail = extent - lead - (vertical ? in.right : in.bottom);
        int count = std::max(0, ds->numberOfItemsInSection(this, s));
        std::vector<Size> sizes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            sizes[static_cast<size_t>(i)] = d ? d->sizeForItemAtIndexPath(this, {s, i}).value_or(L.itemSize)
                                              : L.itemSize;
        sec.items.resize(static_cast<size_t>(count));
        auto along = [&](Size z) { return vertical ? z.width : z.height; };
        auto across = [&](Size z) { return vertical ? z.height : z.width; };
        int i = 0;
        bool firstLine = true;
        while (i < count) {
            // Gather a line.
            int j = i;
            double used = 0;
            while (j < count) {
                double w = along(sizes[static_cast<size_t>(j)]);
                double need = used + (j > i ? itemSpacing : 0) + w;
                // The first item of a line is accepted even when it is wider than the line;
                // otherwise j would stay at i and the outer loop would not end. The 0.001 absorbs
                // rounding in sizes that should fit exactly.
                if (j > i && need > avail + 0.001) break;
                used = need;
                ++j;
            }
            // Line spacing goes between lines only, not before the first or after the last.
            if (!firstLine) pos += lineSpacing;
            firstLine = false;
            int k = j - i;
            double sum = 0, thick = 0;
            for (int m = i; m < j; ++m) {
                sum += along(sizes[static_cast<size_t>(m)]);
                thick = std::max(thick, across(sizes[static_cast<size_t>(m)]));
            }
            bool last = j >= count;
            double spacing = itemSpacing, offset = lead;
            // Every line but the section's last is spread to fill the width. With 300 points, 50
            // point items and a minimum of 10, five items need 290 and a sixth would need 350; the
            // gaps become (300 - 250) / 4 = 12.5. The last line keeps the minimum spacing and
            // starts at the leading inset.
            if (k > 1 && !last) spacing = (avail - sum) / (k - 1);
            else if (k == 1 && !last) offset = lead + (avail - sum) / 2;
            double x = offset;
            for (int m = i; m < j; ++m) {
                Size z = sizes[static_cast<size_t>(m)];
                // Items thinner than the line are centred across it: one of 30 points in a line of
                // 50 is moved by 10.
                double c = pos + (thick - across(z)) / 2;
                sec.items[static_cast<size_t>(m)] = vertical ? Rect{x, c, z.width, z.height}
                                                             : Rect{c, x, z.width, z.height};
                x += along(z) + spacing;
            }
            pos += thick;
            i = j;
        }
        pos += vertical ? in.bottom : in.right;
        double footerExtent = vertical ? fs.height : fs.width;
        if (footerExtent > 0)
            sec.footer = vertical ? Rect{0, pos, b.width, fs.height} : Rect{pos, 0, fs.width, b.height};
        pos += footerExtent;
        sec.frame = vertical ? Rect{0, start, b.width, pos - start} : Rect{start, 0, pos - start, b.height};
        sections_.push_back(std::move(sec));
    }
    // The size across the scroll direction is that of the bounds; layoutSubviews() compares the
    // two to notice a resize.
    setContentSize(vertical ? Size{b.width, pos} : Size{pos, b.height});
}

void CollectionView::ensureModel() {
    if (dirty_) rebuild();
}

int CollectionView::numberOfSections() {
    ensureModel();
    return static_cast<int>(sections_.size());
}

int CollectionView::numberOfItemsInSection(int s) {
    ensureModel();
    if (s < 0 || s >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(s)].items.size());
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& ip) {
    ensureModel();
    if (ip.section < 0 || ip.section >= static_cast<int>(sections_.size())) return {};
    auto& items = sections_[static_cast<size_t>(ip.section)].items;
    if (ip.row < 0 || ip.row >= static_cast<int>(items.size())) return {};
    return items[static_cast<size_t>(ip.row)];
}

// The index path is read again after the entry is erased, so it must not refer to a key inside
// visible_. The callers pass keys from copies or from a separate list.
void CollectionView::recycle(const IndexPath& ip, bool inPlace) {
    auto it = visible_.find(ip);
    if (it == visible_.end()) return;
    // This copy keeps the cell alive once its map entry is gone.
    auto cell = it->second;
    visible_.erase(it);
    if (inPlace) {
        leftInPlace_.push_back(cell);
    } else {
        cell->removeFromSuperview();
    }
    // Selection belongs to the item, not the cell: it is cleared here and set again from selected_
    // when a cell is given to an item.
    cell->setSelected(false);
    cell->setHighlighted(false);
    pool_[cell->reuseIdentifier()].push_back(cell);
    if (auto d = delegate_.lock()) d->didEndDisplayingCell(this, cell.get(), ip);
}

void CollectionView::recycleAll(bool inPlace) {
    auto copy = visible_;
    // In place, the last item's cell goes back to its pool first, so that
    // the items asked for again from the first get their own cells back.
    if (inPlace) {
        // With items 0, 1 and 2 shown, the cells are pooled as 2, 1, 0; the back of the pool is
        // then item 0's cell, the first one asked for.
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) recycle(it->first, true);
    } else {
        for (auto& [ip, c] : copy) recycle(ip);
    }
    for (auto& [key, v] : supplementary_) {
        if (inPlace) {
            leftInPlace_.push_back(v);
        } else {
            v->removeFromSuperview();
        }
        supplementaryPool_[v->reuseIdentifier()].push_back(v);
    }
    supplementary_.clear();
    // A touch still held down when everything is recycled then selects nothing on release.
    pressed_.reset();
}

void CollectionView::removeLeftInPlace() {
    if (leftInPlace_.empty()) return;
    auto left = std::exchange(leftInPlace_, {});
    for (auto& v : left) {
        // A view that was given another parent in the meantime is not ours to remove.
        if (v->superviewPtr() != this) continue;
        bool shown = false;
        for (auto& [ip, c] : visible_) shown = shown || c == v;
        for (auto& [key, h] : supplementary_) shown = shown || h == v;
        // Views handed out again are found in one of the two maps and stay; the rest leave the
        // screen but remain in their pools.
        if (!shown) v->removeFromSuperview();
    }
}

void CollectionView::reloadData() {
    // The items shown stay until the layout asks for them again: an item
    // whose cell comes back with what it showed draws nothing again.
    recycleAll(true);
    // A full reload drops the selection, since index paths may now mean other items.
    // reloadSections() keeps it.
    selected_.clear();
    dirty_ = true;
    // Rebuilt at once, so the content size is right for the caller before the next layout.
    rebuild();
    setNeedsLayout();
}

void CollectionView::reloadSections(const std::vector<int>& sections) {
    auto copy = visible_;
    for (auto& [ip, c] : copy)
        if (std::find(sections.begin(), sections.end(), ip.section) != sections.end()) recycle(ip);
    // The model is rebuilt as a whole because a section that changes its length moves those after
    // it.
    dirty_ = true;
    rebuild();
    setNeedsLayout();
}

// --- Layout -------------------------------------------------------------------------

void CollectionView::layoutSubviews() {
    // Callbacks made during layout may look up cells; while this is set, the lookups read visible_
    // as it stands instead of starting another layout.
    inLayout_ = true;
    Size contentBefore = contentSize();
    bool vertical = layout_->scrollDirection == CollectionViewScrollDirection::Vertical;
    // Line breaks depend on the extent across the scroll direction, so a change there needs a new
    // model. Scrolling alone does not.
    if ((vertical && contentBefore.width != bounds().width()) ||
        (!vertical && contentBefore.height != bounds().height()))
        dirty_ = true;
    ensureModel();
    auto ds = dataSource_.lock();
    Rect vis = bounds();
    std::vector<IndexPath> needed;
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        auto& sec = sections_[static_cast<size_t>(s)];
        // A section with an empty frame is not ruled out by the frame test; its items are checked
        // one by one.
        if (!sec.frame.intersects(vis) && !(sec.frame.isEmpty())) continue;
        for (int i = 0; i < static_cast<int>(sec.items.size()); ++i)
            if (sec.items[static_cast<size_t>(i)].intersects(vis)) needed.push_back({s, i});
    }
    // Collected first because recycle() erases from visible_. The binary search relies on needed
    // being sorted, which it is from being filled by section and then by item.
    std::vector<IndexPath> gone;
    for (auto& [ip, c] : visible_)
        if (!std::binary_search(needed.begin(), needed.end(), ip)) gone.push_back(ip);
    for (auto& ip : gone) recycle(ip);
    for (auto& ip : needed) {
        Rect r = frameForItemAtIndexPath(ip);
        auto it = visible_.find(ip);
        if (it != visible_.end()) {
            it->second->setFrame(r);
            continue;
        }
        if (!ds) break;
        ++cellRequests_;
        auto cell = ds->cellForItemAtIndexPath(this, ip);
        if (!cell) cell = std::make_shared<CollectionViewCell>();
        cell->setFrame(r);
        // The cell may come from a pool with its selection cleared, so the item's state is put
        // back here.
        cell->setSelected(std::find(selected_.begin(), selected_.end(), ip) != selected_.end());
        // A cell left in place by a reload stays where it lies.
        if (cell->superviewPtr() != this) insertSubview(cell, 0);
        // Recorded before the delegate hears of it, so cellForItemAtIndexPath() already finds the
        // cell from inside willDisplayCell().
        visible_[ip] = cell;
        if (auto d = delegate_.lock()) d->willDisplayCell(this, cell.get(), ip);
    }
    // Headers and footers in view.
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        auto& sec = sections_[static_cast<size_t>(s)];
        for (int pass = 0; pass < 2; ++pass) {
            const char* kind = pass == 0 ? CollectionElementKindSectionHeader : CollectionElementKindSectionFooter;
            Rect r = pass == 0 ? sec.header : sec.footer;
            auto key = std::make_pair(std::string(kind), s);
            auto it = supplementary_.find(key);
            bool show = !r.isEmpty() && r.intersects(vis);
            if (!show) {
                if (it != supplementary_.end()) {
                    it->second->removeFromSuperview();
                    // The view is pooled before the erase, after which the iterator is no longer
                    // valid.
                    supplementaryPool_[it->second->reuseIdentifier()].push_back(it->second);
                    supplementary_.erase(it);
                }
                continue;
            }
            if (it == supplementary_.end()) {
                auto v = ds ? ds->viewForSupplementaryElementOfKind(this, kind, {s, 0}) : nullptr;
                // Nothing is recorded for a missing view, so the data source is asked again at the
                // next layout.
                if (!v) continue;
                supplementary_[key] = v;
                // Added on top, while new cells go in at index 0, so headers and footers lie above
                // the cells.
                if (v->superviewPtr() != this) addSubview(v);
                it = supplementary_.find(key);
            }
            it->second->setFrame(r);
        }
    }
    // Has to come after both cells and headers are handed out; earlier, it would remove views
    // about to be used again.
    removeLeftInPlace();
    inLayout_ = false;
}

// Searches the whole model, not just the visible cells. Points in gaps, insets, headers and
// footers give nothing, and where items overlap the first in order wins.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) {
    ensureModel();
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        auto& items = sections_[static_cast<size_t>(s)].items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<size_t>(i)].contains(p)) return IndexPath{s, i};
    }
    return std::nullopt;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) {
    // Brings visible_ up to date first. An item outside the visible bounds still gives null, even
    // though it exists in the model.
    if (!inLayout_) layoutIfNeeded();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    if (!inLayout_) layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    if (!inLayout_) layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

// Looks only at cells in use and runs no layout, so a cell already recycled gives nothing.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (auto& [ip, c] : visible_)
        if (c.get() == cell) return ip;
    return std::nullopt;
}

// Does not tell the delegate; touchesEnded() does that itself after calling this.
void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), ip), selected_.end());
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setSelected(false);
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event* event) {
    pressed_.reset();
    if (touches.empty()) return;
    // A touch on a list that is still gliding goes to the scroll view and presses no item.
    if (isScrollAnimating() && isDecelerating()) {
        ScrollView::touchesBegan(touches, event);
        return;
    }
    if (!allowsSelection) return;
    auto ip = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (!ip) return;
    auto d = delegate_.lock();
    // A refused highlight leaves pressed_ empty, so the release will not select the item either.
    if (d && !d->shouldHighlightItemAtIndexPath(this, *ip)) return;
    pressed_ = ip;
    if (auto c = cellForItemAtIndexPath(*ip)) c->setHighlighted(true);
}

void CollectionView::touchesEnded(const TouchSet&, const Event*) {
    if (!pressed_) return;
    IndexPath ip = *pressed_;
    pressed_.reset();
    // The delegate may drop the last outside reference to this view in a callback; this one keeps
    // it alive until the method returns.
    auto keep = shared_from_this();
    if (auto c = cellForItemAtIndexPath(ip)) c->setHighlighted(false);
    auto d = delegate_.lock();
    bool isSelected = std::find(selected_.begin(), selected_.end(), ip) != selected_.end();
    // With multiple selection a tap on a selected item toggles it off, without asking
    // shouldSelectItemAtIndexPath().
    if (allowsMultipleSelection && isSelected) {
        deselectItemAtIndexPath(ip, false);
        if (d) d->didDeselectItemAtIndexPath(this, ip);
        return;
    }
    if (d && !d->shouldSelectItemAtIndexPath(this, ip)) return;
    if (!allowsMultipleSelection) {
        // A copy, because deselectItemAtIndexPath() erases from selected_ while the loop runs.
        auto previous = selected_;
        for (auto& old : previous) {
            if (old == ip) continue;
            deselectItemAtIndexPath(old, false);
            if (d) d->didDeselectItemAtIndexPath(this, old);
        }
    }
    // Guards against a duplicate entry when a selected item is tapped again in single selection;
    // didSelectItemAtIndexPath() is still called for that tap.
    if (!isSelected) selected_.push_back(ip);
    if (auto c = cellForItemAtIndexPath(ip)) c->setSelected(true);
    if (d) d->didSelectItemAtIndexPath(this, ip);
}

void CollectionView::touchesCancelled(const TouchSet&, const Event*) {
    if (!pressed_) return;
    // Uses only a cell that is already there: cancelling removes the highlight without running a
    // layout or changing the selection.
    if (auto it = visible_.find(*pressed_); it != visible_.end()) it->second->setHighlighted(false);
    pressed_.reset();
}

}  // namespace platform
