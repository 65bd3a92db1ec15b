#pragma once
// The list screen: what every list of the service repeats, written once. A
// list derives from it, makes its table (`listTable`), sends its own request
// and keeps its own rows and texts.
//
// - Pages: `refreshData` asks for the first page again and `loadMoreData`
//   for the next one, or, past the last, shows the footer's end words
//   (`footerEndText`, `showNoMoreData`); both call the list's `requestPage`, which sends the
//   request of `currentPage`. `pageArrived(count)` counts a page in: a page
//   with records moves `currentPage` on, one shorter than `pageSize` is the
//   last. A list that counts its pages otherwise overrides `firstPage` and
//   `nextPage`, which set the page to ask for; one that keeps the end of
//   the list through a refresh until its first page arrives sets
//   `endKeptUntilFirstPage`.
// - Tickets: each request takes one (`nextRequest`); an answer whose ticket
//   is not the latest belongs to a request a newer one replaced and is
//   dropped (`isLatest`).
// - The pull-down header (`addPullDownHeader`: the sport's header, which
//   asks for the first page) and the footer (`addFooter`: its words, asking
//   for the next page); `endLoading(title)` reloads the table, removes the
//   loading view and ends both, the header with `title`.
// - The failure view chosen from the error's kind (`showFailure`: "poor
//   network" without a network, "load failed" otherwise) and the empty
//   panel with the service's contacts (`showEmpty` / `removeEmpty`, the
//   KQFailView panel; a list without them shows the base screen's
//   `ErrorType::NoData` error view).
// - The title bar (`addTitleBar`, shell/KQTitleBar.h: across the screen's
//   width), whose back button pops the screen.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "widgets/ULMRefreshTableHeaderView.h"

class KQTitleBar;
class QPRefreshBaseView;

class KQListViewController : public KQRootViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public ULMRefreshTableHeaderDelegate {
public:
    // The request of `currentPage`; the list's own.
    virtual void requestPage() {}

    // Pages.
    virtual void firstPage() { currentPage = 1; }
    virtual void nextPage() {}
    void refreshData();
    void loadMoreData();
    // What a pull-up past the last page shows: the footer's end words, ended
    // a second later. A list that ends its footer otherwise overrides it.
    virtual void showNoMoreData();
    void pageArrived(size_t count);
    unsigned long long nextRequest() { return ++requestNumber; }
    bool isLatest(unsigned long long ticket) const { return ticket == requestNumber; }

    // The header and the footer.
    void addPullDownHeader();
    void addFooter(const std::string& pullText, const std::string& releaseText);
    void endLoading(const std::string& headerTitle);

    // The failure and empty views.
    void showFailure(const KQApiError& error, const std::shared_ptr<platform::View>& superView,
                     const platform::Rect& frame, double imageTop, bool isDeepBackground, const std::string& failedTip,
                     const std::string& poorNetworkTip = kPoorNetworkRetryText);
    void showEmpty(const platform::Rect& frame, const std::string& text, int tag);
    void removeEmpty(int tag);

    // The title bar.
    void addTitleBar(const std::string& title, const platform::Rect& titleFrame, const platform::Rect& backFrame);
    virtual void leftButtonPressed();

    // The header follows the table's scrolling; a list that overrides these
    // calls them.
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;
    void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) override;

    long long currentPage = 1;
    size_t pageSize = 20;
    bool isRefresh = false, isNoMoreData = false;
    // A refresh clears the end of the list at once; a list that keeps it
    // until the first page arrives (a refresh that fails leaves the end with
    // the rows on screen) sets this and clears isNoMoreData itself.
    bool endKeptUntilFirstPage = false;
    // The words of the footer when the list has no more pages, and while it
    // loads.
    std::string footerEndText;
    std::string footerLoadingText = "正在加载数据...";
    // The latest request's ticket.
    unsigned long long requestNumber = 0;
    std::shared_ptr<platform::TableView> listTable;
    std::shared_ptr<ULMRefreshTableHeaderView> refreshHeaderView;
    std::shared_ptr<KQTitleBar> titleBar;

private:
    void onFooter(QPRefreshBaseView& footer);
};
