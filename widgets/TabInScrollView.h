/*
 * Declares a view that is its own table's data source and delegate, so that the table's callbacks
 * land on the view that owns it.
 */
#pragma once
// TabInScrollView: a view holding a plain table of six empty rows, 50 points
// high, each with a small red marker.

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class TabInScrollView : public platform::View,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
public:
    // Use this rather than the constructor, which leaves the view without a table.
    static std::shared_ptr<TabInScrollView> initWithFrame(const platform::Rect& frame);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;

    // Null until createTableView has run, which initWithFrame does before handing the view out.
    const std::shared_ptr<platform::TableView>& scrollTableView() const { return scrollTableView_; }

private:
    void createTableView();
    // Owned here as well as added as a subview, so the accessor stays valid.
    std::shared_ptr<platform::TableView> scrollTableView_;
};
