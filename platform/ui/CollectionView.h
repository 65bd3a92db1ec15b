/*
 * Shows a scrolling flow of items, building views only for those in sight. The data source gives
 * counts and views, and the delegate may override the layout object's sizes and spacings per
 * section or item. From these the view builds a model of rectangles, held until something marks it
 * dirty, and each layout matches the visible cells against it. Cells out of sight wait in pools by
 * identifier, from which the data source dequeues them. Data source and delegate are held weakly,
 * so their owner must keep them alive.
 */
#pragma once
// A collection view with a flow layout: items of a size placed in lines
// (rows when scrolling vertically, columns when horizontally) with spacing
// and section insets, optional section headers and footers, and cell reuse
// as in tables.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class CollectionView;

extern const char* const CollectionElementKindSectionHeader;
extern const char* const CollectionElementKindSectionFooter;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// The identifier names the pool a view returns to, so changing it while the view is in use changes
// where it will be found again.
class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(const std::string& reuseIdentifier = "") : reuseIdentifier_(reuseIdentifier) {}
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& id) { reuseIdentifier_ = id; }
    // Called when a view is taken out of a pool, not when it is put in; a newly made view does not
    // get this call.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

// Stacks its parts from back to front as background view, selected background view and content
// view, all filling the bounds. The selected background is in the hierarchy only while the cell is
// selected or highlighted.
class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(const std::string& reuseIdentifier = "");
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    void layoutSubviews() override;

private:
    void update();
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

// The defaults describe one section without items, so a subclass overrides only what it needs.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView* cv) { return 1; }
    virtual int numberOfItemsInSection(CollectionView* cv, int section) { return 0; }
    // Null gives an empty cell.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {
        return nullptr;
    }
    // Asked for only when the section's header or footer rectangle is not empty and in view. Null
    // leaves the space blank.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView* cv,
                                                                                      const std::string& kind,
                                                                                      const IndexPath& ip) {
        return nullptr;
    }
};

// The delegate, with the flow layout's questions (nothing: the layout's value).
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // Asked when a touch ends, after the highlight is removed, and not for a tap that deselects.
    virtual bool shouldSelectItemAtIndexPath(CollectionView* cv, const IndexPath& ip) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {}
    virtual void didDeselectItemAtIndexPath(CollectionView* cv, const IndexPath& ip) {}
    // Returning false also keeps the touch from selecting, as the item is then never pressed.
    virtual bool shouldHighlightItemAtIndexPath(CollectionView* cv, const IndexPath& ip) { return true; }
    // The cell already has its frame and selection and is a subview when this is called.
    virtual void willDisplayCell(CollectionView* cv, CollectionViewCell* cell, const IndexPath& ip) {}
    // The cell is in its pool by now with its selection cleared; the index path is the one it was
    // shown for.
    virtual void didEndDisplayingCell(CollectionView* cv, CollectionViewCell* cell, const IndexPath& ip) {}
    // Asked for each item in every rebuild, not just for those in view, so it should be cheap.
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView* cv, const IndexPath& ip) { return {}; }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView* cv, int section) { return {}; }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView* cv, int section) { return {}; }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView* cv, int section) {
        return {};
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView* cv, int section) { return {}; }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView* cv, int section) { return {}; }
};

// Plain values with no link back to the view: a change to them shows only after
// invalidateLayout(). The two spacings are minimums; full lines are spread wider to fill the room.
class CollectionViewFlowLayout {
public:
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    // Only the extent along the scroll direction counts: the height when scrolling vertically, the
    // width otherwise. Zero, or less, means no header is shown.
    Size headerReferenceSize;
    Size footerReferenceSize;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
};

// Owns the model, the visible views and the pools. Queries that need rectangles call ensureModel()
// first, and those that return cells run a pending layout, so neither kind is const.
class CollectionView : public ScrollView {
public:
    explicit CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
    // Call after changing the layout's values.
    void invalidateLayout();

    void setDataSource(std::weak_ptr<CollectionViewDataSource> ds);
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);

    void registerCell(const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory);
    template <class Cell>
    void registerCellClass(const std::string& identifier) {
        // The identifier is captured by value because the factory outlives this call; Cell needs a
        // constructor that takes it.
        registerCell(identifier, [identifier] { return std::make_shared<Cell>(identifier); });
    }
    // A reused or new cell of the registered kind (a plain cell when nothing
    // is registered under the identifier).
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& ip);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                             const std::string& identifier,
                                                                             const IndexPath& ip);

    // Clears the selection and recycles everything in view, while reloadSections() recycles only
    // the cells of the sections given and keeps the selection.
    void reloadData();
    void reloadSections(const std::vector<int>& sections);
    int numberOfSections();
    int numberOfItemsInSection(int section);

    // In content coordinates. An index path outside the model gives an empty rectangle.
    Rect frameForItemAtIndexPath(const IndexPath& ip);
    std::optional<IndexPath> indexPathForItemAtPoint(Point p);
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& ip);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;

    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    void deselectItemAtIndexPath(const IndexPath& ip, bool animated);

    // Counts how often layout asked the data source for a cell, whether it came back reused, new
    // or null.
    size_t cellRequests() const { return cellRequests_; }

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    // Left empty, so a moving finger neither changes the pressed item nor reaches the base class
    // from here.
    void touchesMoved(const TouchSet& touches, const Event* event) override {}
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    // One section of the model in content coordinates. The frame covers header, insets, items and
    // footer; the items are indexed by row.
    struct Section {
        Rect header, footer;
        std::vector<Rect> items;
        Rect frame;
    };
    void rebuild();
    void ensureModel();
    // With `inPlace`, the cells (and headers) stay where they are until the
    // next layout: a cell the data source configures again for its item is
    // not moved, and only what its new configuration changes is drawn
    // again; those not given out again leave then.
    void recycle(const IndexPath& ip, bool inPlace = false);
    void recycleAll(bool inPlace = false);
    void removeLeftInPlace();

    // Never null: the constructor makes a default layout when given none, and the setter ignores
    // null.
    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::vector<Section> sections_;
    // Starts true so that the first query or layout builds the model.
    bool dirty_ = true;
    bool inLayout_ = false;
    // Cells now assigned to items, sorted by index path; visibleCells() and
    // indexPathsForVisibleItems() take their order from it.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
    // Keyed by kind and section number, so a section has at most one header and one footer.
    std::map<std::pair<std::string, int>, std::shared_ptr<CollectionReusableView>> supplementary_;
    // Cells free for reuse, by identifier. After a reload a cell can be in here and still be a
    // subview, until the next layout settles it.
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> pool_;
    // Cells and headers of a reload left in place until the next layout.
    std::vector<std::shared_ptr<View>> leftInPlace_;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>> factories_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> supplementaryPool_;
    std::map<std::string, std::function<std::shared_ptr<CollectionReusableView>()>> supplementaryFactories_;
    // In the order of selection and without duplicates. It outlives the cells, so an item scrolled
    // out of view comes back selected.
    std::vector<IndexPath> selected_;
    // The item under the current touch, from an accepted highlight until the touch ends, is
    // cancelled, or everything is recycled.
    std::optional<IndexPath> pressed_;
    size_t cellRequests_ = 0;
};

}  // namespace platform
