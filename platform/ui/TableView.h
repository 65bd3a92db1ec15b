#pragma once
// A table: sections of rows in one column, with section headers and footers.
// It asks its data source only for the cells of the rows in view, reuses the
// cells that leave the view, and asks for the heights of all rows to size its
// content. Plain tables keep the header of the top section pinned.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class TableView;
class Label;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView* tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView* tableView, int section) { return 0; }
    // Null gives an empty cell.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        return nullptr;
    }
    virtual std::optional<std::string> titleForHeaderInSection(TableView* tableView, int section) { return {}; }
    virtual std::optional<std::string> titleForFooterInSection(TableView* tableView, int section) { return {}; }
    virtual bool canEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { return false; }
    // The user asked to delete (or insert) a row.
    virtual void commitEditingStyle(TableView* tableView, TableViewCellEditingStyle style, const IndexPath& indexPath) {
    }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Nothing: the table's rowHeight / section header and footer heights.
    virtual std::optional<double> heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        return {};
    }
    virtual std::optional<double> heightForHeaderInSection(TableView* tableView, int section) { return {}; }
    virtual std::optional<double> heightForFooterInSection(TableView* tableView, int section) { return {}; }
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView* tableView, int section) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView* tableView, int section) { return nullptr; }
    virtual void willDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) {}
    virtual void didEndDisplayingCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) {}
    virtual void willDisplayHeaderView(TableView* tableView, View* view, int section) {}
    virtual bool shouldHighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { return true; }
    // Nothing refuses the selection; another index path selects that row.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {}
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView* tableView,
                                                                        const IndexPath& indexPath) {
        return {};
    }
};

class TableView : public ScrollView {
public:
    explicit TableView(TableViewStyle style = TableViewStyle::Plain);
    TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    // Not owned. Setting either reloads at the next layout.
    void setDataSource(std::weak_ptr<TableViewDataSource> ds);
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }

    double rowHeight = 44;
    // Negative: automatic (22 in plain tables with a title, 0 without; 18 in grouped).
    double sectionHeaderHeight = -1;
    double sectionFooterHeight = -1;
    double estimatedRowHeight = 0;
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    bool allowsSelectionDuringEditing = false;
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s);
    void setSeparatorColor(Color c);
    std::optional<EdgeInsets> separatorInset;
    Color sectionIndexBackgroundColor = Color::clear();

    const std::shared_ptr<View>& tableHeaderView() const { return headerView_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& tableFooterView() const { return footerView_; }
    void setTableFooterView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);

    // --- Cells ---
    // A cell from the reuse pool, or a new one of the registered kind, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // Same, but always a cell when the identifier is registered.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
    void registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
    template <class Cell>
    void registerCellClass(const std::string& identifier) {
        registerCell(identifier,
                     [identifier] { return std::make_shared<Cell>(TableViewCellStyle::Default, identifier); });
    }

    // --- Data ---
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    int numberOfSections();
    int numberOfRowsInSection(int section);

    // --- Geometry and visibility ---
    Rect rectForSection(int section);
    Rect rectForHeaderInSection(int section);
    Rect rectForRowAtIndexPath(const IndexPath& ip);
    std::optional<IndexPath> indexPathForRowAtPoint(Point p);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& r);
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The cell shown for the row, or null when it is not in view.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& ip);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<View> headerViewForSection(int section);
    void scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated);

    // --- Selection ---
    std::optional<IndexPath> indexPathForSelectedRow() const;
    void deselectRowAtIndexPath(const IndexPath& ip, bool animated);

    // --- Editing ---
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    // Shows the delete button on a row as a swipe to the left does.
    void showDeleteConfirmationForRow(const IndexPath& ip);

    // How many times the data source was asked for a cell (for tests and tools).
    size_t cellRequests() const { return cellRequests_; }

    void layoutSubviews() override;

    // Called once, the first time any table lays out a row in a window: the
    // program's first screen with rows is being drawn. The program opens
    // there what its next screens will need (the media libraries), after that
    // frame, rather than at start-up or at the moment a screen needs them.
    static void setFirstRowsHandler(std::function<void()> handler);
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    struct SectionInfo {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;  // relative to the section's rows start
        std::vector<double> rowHeights;
        double rowsTop = 0;
        double height = 0;
        std::optional<std::string> headerTitle;
        std::optional<std::string> footerTitle;
    };
    void setup();
    void rebuild();
    void ensureModel();
    // With `inPlace`, the cells (and headers) stay where they are until the
    // next layout: a cell the data source configures again for its row is
    // not moved, and only what its new configuration changes is drawn
    // again; those not given out again leave then.
    void recycleAll(bool inPlace = false);
    void recycle(const IndexPath& ip, bool inPlace = false);
    void removeLeftInPlace();
    void layoutCells();
    void layoutHeaders(const Rect& visible);
    std::shared_ptr<View> makeHeader(int section, bool footer);
    void configureCell(TableViewCell& cell);
    void deleteRowFromSwipe(const IndexPath& ip);
    void hideDeleteConfirmation();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::separator();
    std::shared_ptr<View> headerView_, footerView_, backgroundView_;

    bool dirty_ = true;
    int updatesDepth_ = 0;
    std::vector<SectionInfo> sections_;
    double contentTop_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headers_, footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> factories_;
    std::map<std::string, std::vector<std::shared_ptr<View>>> headerPool_;
    // Cells and headers of a reload left in place until the next layout.
    std::vector<std::shared_ptr<View>> leftInPlace_;
    std::vector<IndexPath> selected_;
    std::optional<IndexPath> pressed_;
    std::optional<IndexPath> swiped_;
    bool editing_ = false;
    size_t cellRequests_ = 0;
    bool inLayout_ = false;
};

}  // namespace platform
