/*
 * Fills a view with a plain table and answers the table's questions itself, as both data source
 * and delegate. Views come from initWithFrame, because the wiring needs a frame and a shared owner
 * first.
 */
#include "widgets/TabInScrollView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

std::shared_ptr<TabInScrollView> TabInScrollView::initWithFrame(const Rect& frame) {
    auto view = std::make_shared<TabInScrollView>();
    // The frame comes first: createTableView sizes the table from bounds().
    view->setFrame(frame);
    view->createTableView();
    return view;
}

void TabInScrollView::createTableView() {
    scrollTableView_ = std::make_shared<TableView>(bounds(), TableViewStyle::Plain);
    // shared_from_this needs an existing shared_ptr owner, so this cannot run from a constructor.
    auto self = std::static_pointer_cast<TabInScrollView>(shared_from_this());
    scrollTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    scrollTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    addSubview(scrollTableView_);
}

int TabInScrollView::numberOfRowsInSection(TableView*, int) { return 6; }

std::optional<double> TabInScrollView::heightForRowAtIndexPath(TableView*, const IndexPath&) { return 50; }

std::shared_ptr<TableViewCell> TabInScrollView::cellForRowAtIndexPath(TableView* tableView, const IndexPath&) {
    auto cell = tableView->dequeueReusableCell("ID");
    // A reused cell already carries its marker; adding one outside this branch would pile them up.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "ID");
        auto marker = std::make_shared<Label>(Rect(0, 0, 100, 20));
        marker->setBackgroundColor(Color::red());
        cell->contentView()->addSubview(marker);
    }
    return cell;
}
