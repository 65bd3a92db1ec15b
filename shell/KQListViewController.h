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
#include <unordered_set>
#include <vector>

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
    // ---- The list's model ----
    //
    // A list hands the list screen its shape (`ListShape`, in `setShape`),
    // asks for a page when told (`askPage`) and answers through the reply it
    // is given; the list screen keeps the page to ask, the end of the list,
    // the tickets, the header and the footer. The records of a page go
    // into the list's own array; a record already in it (the same key) is
    // not added again, and a page that brings no new record ends the list.
    struct ListShape {
        size_t pageSize = 20;
        // The footer's words: pulling (empty: the footer's own), while a
        // refresh loads, and at the end of the list.
        std::string pullText, loadingText = "正在加载数据...", endText;
        // The header's words when a page arrived, was refused or failed.
        std::string loadedTitle = "加载成功", refusedTitle = "加载成功", failedTitle = "加载失败";
        // A list whose rows fit one page and that has no more hides its
        // footer (and shows it again when a full page arrives).
        bool footerHiddenOnOnePage = false;
        // Whether a page without records ends the list (a list that asks
        // for the same page again sets it false).
        bool emptyPageEnds = true;
        // Whether a page shorter than `pageSize` ends the list (a list that
        // pages until an empty page does not).
        bool shortPageEnds = true;
        // A footer hidden until the list has rows (and again by `startOver`).
        bool footerHiddenUntilRows = false;
        // A footer ended only while it loads (one the person is pulling is
        // left as it is).
        bool footerEndedOnlyWhileLoading = false;
        // Seconds after a pull-up at which the footer ends, whatever the
        // answer (0: it ends with the answer); a failure ends it at once.
        double footerEndsAfterPull = 0;
        // A page's new records go above the rows (a list that asks for what
        // is newer than its top row).
        bool newestFirst = false;
        // A later page that brings nothing new leaves the table as it is
        // shown (a list asked often draws nothing for nothing).
        bool stillWhenNothingNew = false;
        // A refresh asks for page 1 and keeps the page to ask of the rows on
        // screen until page 1 arrives (a refresh that fails leaves it).
        bool pagesKeptUntilFirstPage = false;
        // A refresh keeps the end of the list until page 1 arrives (a
        // refresh that fails leaves the end with the rows on screen).
        bool endKeptUntilFirstPage = false;
        // An empty page that does not end the list still counts: the next
        // pull asks for the page after it.
        bool emptyPageCounts = false;
        // The footer takes its loading words when a first page arrives (a
        // refresh does not give them).
        bool loadingWordsFromFirstPage = false;
    };

    // What a page brought, told to `pageShown` once its records are in.
    struct PageIn {
        bool first = false;  // the first page, which replaced the rows
        size_t count = 0;    // the records the answer held
        size_t added = 0;    // those that were new
    };

    class PageReply {
    public:
        long long page() const { return page_; }
        bool first() const { return first_; }
        // The answer's handler for a page of records: `rows` is the list's
        // array, `keyOf` a record's key (an empty key always counts as new).
        template <typename List, typename Record, typename KeyOf>
        auto records(std::vector<std::shared_ptr<Record>> List::*rows, KeyOf keyOf) const {
            return [list = list_, ticket = ticket_, first = first_, rows,
                    keyOf](std::vector<std::shared_ptr<Record>>& page) {
                auto self = list.lock();
                if (!self || !self->isLatest(ticket)) return;
                auto& all = static_cast<List&>(*self).*rows;
                if (first) {
                    all.clear();
                    self->shownKeys_.clear();
                }
                std::vector<std::shared_ptr<Record>> fresh;
                for (auto& record : page) {
                    const std::string key = record ? std::string(keyOf(*record)) : std::string();
                    if (!key.empty() && !self->shownKeys_.insert(key).second) continue;
                    fresh.push_back(record);
                }
                all.insert(self->shape_.newestFirst ? all.begin() : all.end(), fresh.begin(), fresh.end());
                self->recordsIn(first, page.size(), fresh.size());
            };
        }
        // The answer's handler for a refusal or a failure.
        auto failure() const {
            return [list = list_, ticket = ticket_, first = first_](const KQApiError& error) {
                auto self = list.lock();
                if (self && self->isLatest(ticket)) self->pageNotIn(error, first);
            };
        }

    private:
        friend class KQListViewController;
        std::weak_ptr<KQListViewController> list_;
        unsigned long long ticket_ = 0;
        long long page_ = 1;
        bool first_ = false;
    };

    void setShape(ListShape shape);
    const ListShape& shape() const { return shape_; }
    // Sends the request of page `reply.page()`; the list's own.
    virtual void askPage(const PageReply& reply) {}
    // The records of a page are in the list's array: the list shows them
    // (its empty view when there are none); the table is reloaded after.
    virtual void pageShown(const PageIn&) {}
    // A page was refused or failed: the list shows why.
    virtual void pageFailed(const KQApiError&, bool first) {}
    // The list cleared its rows: their keys are forgotten.
    void forgetRows() { shownKeys_.clear(); }
    // The list cleared its rows to start over: their keys are forgotten and
    // a footer hidden until rows hides again.
    void startOver();
    // The first load: the first page, the footer's words as they are.
    void loadFirstPage();
    // The list cleared its rows: it starts again from the first page, the
    // end of the list gone (`loadingWords`: the footer shows its loading
    // words from now on).
    void loadFromStart(bool loadingWords);
    // Asks for the page to ask once more, keeping the rows (a retry).
    void askAgain();
    // Whether the list has no more pages; the page it asks next.
    bool atEnd() const { return isNoMoreData; }
    long long pageToAsk() const { return currentPage; }

    // ---- The former interface, for the lists that send their own pages ----

    // The request of `currentPage`; the list's own. A list with a model
    // leaves it to the list screen, which calls `askPage`.
    virtual void requestPage();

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
    // The footer with the shape's pulling words.
    void addFooter();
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
    void recordsIn(bool first, size_t count, size_t added);
    void pageNotIn(const KQApiError& error, bool first);
    void finishLoading(const std::string& headerTitle, bool reload);
    size_t rowsShown();
    bool keepsPages() const { return usesModel_ && shape_.pagesKeptUntilFirstPage; }
    bool usesModel_ = false;
    // The page to ask before a refresh, which a refresh that fails gives
    // back to the rows still on screen.
    long long pageBeforeRefresh_ = 1;
    ListShape shape_;
    // The keys of the records on screen.
    std::unordered_set<std::string> shownKeys_;
};
