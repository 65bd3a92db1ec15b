#pragma once
// The list screen: what every list of the service repeats, written once,
// as a list box takes a list model. A list derives from it, makes its table
// and hands it over (`setListTable`), gives its shape (`setShape`: page
// size, the footer's and the header's words, its rules for the last page)
// and its model: `askPage` sends the request of a page and answers through
// the reply's handlers with the page's records; `pageShown` and
// `pageFailed` show what came; the table's data source makes a row for a
// record. The list screen owns the rest, privately:
//
// - Pages: the page to ask, the end of the list, the first page that
//   replaces the rows, a record already shown (the same id or, without
//   one, the same whole content) not added again, a second page in a row
//   that brings nothing new ending the list unless its shape says otherwise
//   (one alone may be the rows moved down by new ones at the top: the page
//   after it is asked), a refresh that fails leaving the rows and the page
//   after them.
// - Tickets: each request takes one; an answer whose ticket is not the
//   latest belongs to a request a newer one replaced and is dropped.
// - Pulls never undo each other. A pull-down (or a first load) replaces a
//   later page on its way, and the pull-up after it asks for the page after
//   the refreshed rows. A pull-up while a first page is on its way asks
//   nothing yet: it waits for that page, its footer loading, and once the
//   page is in asks for the page after it (or shows the end words when it
//   was the last); a first page that fails drops it, its footer ended, and
//   the next pull asks for the page after the rows on screen. However a
//   pull-up ends (answered, refused, failed, dropped), the footer is left
//   ready for the next pull. A list that asks one page at a time
//   (`oneAskAtATime`) takes no pull-up while a page is on its way.
// - The pull-down header (`addPullDownHeader`: the sport's header, which
//   asks for the first page, or calls the list's own operation that does)
//   and the footer (`addFooter`: its words, asking for the next page or
//   calling the list's own operation that does, the end words past the last
//   page). The table's refresh views are driven through their operations
//   (widgets/QPRefresh.h): the footer's, and the header's beside them (its
//   end, hiding, loading and venue flag), which change nothing on a table
//   that carries no header of those views, as the lists' tables do: their
//   pull-down header is the sport's.
// - The failure view chosen from the error's kind (`showFailure`: "poor
//   network" without a network, "load failed" otherwise) and the empty
//   panel with the service's contacts (`showEmpty` / `removeEmpty`, the
//   KQFailView panel; a list without them shows the base screen's
//   `ErrorType::NoData` error view).
// - The title bar (`addTitleBar`, shell/KQTitleBar.h: across the screen's
//   width), whose back button pops the screen.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "widgets/ULMRefreshTableHeaderView.h"

class KQTitleBar;
class QPRefreshBaseView;

// What starts the key of a record told apart by its content, which no id
// starts with.
inline constexpr char kContentMark[] = "\x1f";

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
    // into the list's own array; a record already in it (the same key: its
    // id or its content) is not added again, and a second page in a row
    // that brings no new record ends the list (unless `repeatedPageEnds` is
    // off).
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
        // Whether a second page in a row that brings only records already
        // shown ends the list (a list whose service decides what comes after
        // its last record does not: it asks again at every pull).
        bool repeatedPageEnds = true;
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
        // A pull while a page is on its way asks nothing, not even once the
        // page is in (a refresh or a retry replaces the page on its way).
        bool oneAskAtATime = false;
        // A pull past the last page shows the end words and ends the footer
        // at once (not a second later).
        bool endWordsEndAtOnce = false;
        // A list on a venue's page: a header of the table's refresh views
        // keeps its inset when its refreshing ends.
        bool onVenuePage = false;

        // Pages of `pageSize` records, the footer saying `pullText` while it
        // is pulled and `endText` at the end of the list.
        static ListShape paged(size_t pageSize, std::string pullText, std::string endText) {
            ListShape shape;
            shape.pageSize = pageSize;
            shape.pullText = std::move(pullText);
            shape.endText = std::move(endText);
            return shape;
        }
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
        // array, `keyOf` a record's key, its id. A record without one (an
        // empty id or 0, which the service sends for none) is told apart by
        // its whole content (`contentKeyOf`): it is new unless
        // an earlier page brought the same, and two alike in one page are
        // both shown; a null record, or one with neither, always counts as
        // new. The array holds shared records or values of its own kind
        // (records of several kinds), whose `keyOf` gives the key of the
        // record it holds, id or content.
        template <typename List, typename Element, typename KeyOf>
        auto records(std::vector<Element> List::*rows, KeyOf keyOf) const {
            return [reply = *this, rows, keyOf](std::vector<Element>& page) {
                reply.take(rows, keyOf, page, std::nullopt);
            };
        }
        // The same for a list with a rule of its own for the last page: the
        // handler takes the page and whether it is the last.
        template <typename List, typename Element, typename KeyOf>
        auto recordsWithEnd(std::vector<Element> List::*rows, KeyOf keyOf) const {
            return [reply = *this, rows, keyOf](std::vector<Element>& page, bool last) {
                reply.take(rows, keyOf, page, last);
            };
        }
        // Whether this page's request is still the list's latest (the list
        // is there and no newer request replaced it).
        bool current() const {
            auto self = list_.lock();
            return self && self->isLatest(ticket_);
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
        static bool byContent(const std::string& key) { return key.starts_with(kContentMark); }
        template <typename List, typename Element, typename KeyOf>
        void take(std::vector<Element> List::*rows, const KeyOf& keyOf, std::vector<Element>& page,
                  std::optional<bool> last) const {
            auto self = list_.lock();
            if (!self || !self->isLatest(ticket_)) return;
            auto& all = static_cast<List&>(*self).*rows;
            if (first_) {
                all.clear();
                self->shownKeys_.clear();
            }
            auto keyOfRecord = [&keyOf](const auto& record) { return idOrContent(keyOf(record), record); };
            std::vector<Element> fresh;
            // The content keys of this page, counted as shown once it is in.
            std::vector<std::string> contents;
            for (auto& record : page) {
                std::string key;
                if constexpr (requires {
                                  record.get();
                                  *record;
                              }) {
                    if (record) key = keyOfRecord(*record);
                } else {
                    key = keyOfRecord(record);
                }
                if (byContent(key)) {
                    if (self->shownKeys_.contains(key)) continue;
                    contents.push_back(key);
                } else if (!key.empty() && !self->shownKeys_.insert(key).second) {
                    continue;
                }
                fresh.push_back(record);
            }
            self->shownKeys_.insert(contents.begin(), contents.end());
            all.insert(self->shape_.newestFirst ? all.begin() : all.end(), fresh.begin(), fresh.end());
            self->recordsIn(first_, page.size(), fresh.size(), last);
        }
        std::weak_ptr<KQListViewController> list_;
        unsigned long long ticket_ = 0;
        long long page_ = 1;
        bool first_ = false;
    };

    // The key of a record without an id: its whole content, for a record
    // that keeps one (`KQ_CONTENT_KEY`); empty otherwise.
    template <typename Record>
    static std::string contentKeyOf(const Record& record) {
        if constexpr (requires { record.contentKey(); })
            if (record.contentKey() != 0) return kContentMark + std::to_string(record.contentKey());
        return std::string();
    }
    // A record's key: its id, or its content when the id names none (empty
    // or 0, `kqmodel::isId`).
    template <typename Record>
    static std::string idOrContent(std::string id, const Record& record) {
        return kqmodel::isId(id) ? id : contentKeyOf(record);
    }

    void setShape(ListShape shape);
    const ListShape& shape() const { return shape_; }
    // Sends the request of page `reply.page()`; the list's own.
    virtual void askPage(const PageReply& reply) {}
    // The records of a page are in the list's array: the list shows them
    // (its empty view when there are none); the table is reloaded after.
    virtual void pageShown(const PageIn&) {}
    // A page was refused or failed: the list shows why.
    virtual void pageFailed(const KQApiError&, bool first) {}
    // The page to ask went back to 1 (a first load, a refresh or a retry
    // that starts over): a list that clears views of its own does it here.
    virtual void firstPageAsked() {}
    // The person pulled the header down, on a list whose header names no
    // operation of its own (`addPullDownHeader(refresh)`): a refresh (a list
    // that clears a view of its own first overrides it and calls
    // refreshData).
    virtual void headerPulled() { refreshData(); }

    // Pages. `refreshData` asks for the first page again (the pull-down
    // header's), `loadMoreData` for the next one, or, past the last, shows
    // the footer's end words (the footer's pull-up).
    void refreshData();
    void loadMoreData();
    // The list cleared its rows: their keys are forgotten.
    void forgetRows() {
        shownKeys_.clear();
        nothingNewInRow_ = 0;
    }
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
    // The list came with its first page (handed over by another screen):
    // the next pull asks for page 2, and the handed rows' keys count as
    // shown, so that a later page repeating them adds nothing.
    void startAfterHandedPage(const std::vector<std::string>& keys);
    // The list's rows were replaced by another list's (another sport's):
    // its table stops and goes back to its top, so the new rows start in
    // view rather than where the old ones were left.
    void backToTop();
    // Whether the list has no more pages; the page it asks next.
    bool atEnd() const { return isNoMoreData_; }
    long long pageToAsk() const { return currentPage_; }

    // The table, the header and the footer: the list makes its table and
    // hands it over; the header and the footer are the list screen's.
    void setListTable(std::shared_ptr<platform::TableView> table) { listTable_ = std::move(table); }
    // setListTable, the table's rows given and answered by this screen (its
    // data source and delegate).
    void serveListTable(const std::shared_ptr<platform::TableView>& table);
    const std::shared_ptr<platform::TableView>& listTable() const { return listTable_; }
    // The sport's pull-down header, which asks for the first page
    // (`headerPulled`); with `refresh`, its release calls that operation of
    // the list (the one its header is said to call: `loadLeagueDate`), which
    // asks through refreshData.
    void addPullDownHeader();
    template <typename List>
    void addPullDownHeader(void (List::*refresh)()) {
        pullDownOperation_ = operationOf(refresh);
        addPullDownHeader();
    }
    std::shared_ptr<const ULMRefreshTableHeaderView> pullDownHeader() const { return refreshHeaderView_; }
    // The footer with the shape's pulling words, its pull-up asking for the
    // next page: loadMoreData, or the list's own operation `more` (the one
    // its footer is said to call: `loadMoreDate`), which asks through
    // loadMoreData. The footer takes it as its target's action, or, with
    // `addFooterWithCallback`, as its callback.
    void addFooter();
    template <typename List>
    void addFooter(void (List::*more)()) {
        installFooter(operationOf(more), false);
    }
    template <typename List>
    void addFooterWithCallback(void (List::*more)()) {
        installFooter(operationOf(more), true);
    }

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
    void ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView& view) final;

    std::shared_ptr<KQTitleBar> titleBar;

private:
    // An operation of the list, called while the list is alive.
    template <typename List>
    std::function<void()> operationOf(void (List::*operation)()) {
        std::weak_ptr<List> list = std::static_pointer_cast<List>(shared_from_this());
        return [list, operation] {
            if (auto l = list.lock()) ((*l).*operation)();
        };
    }
    void installFooter(std::function<void()> pulled, bool asCallback);
    // The request of the page to ask: a ticket, then the list's `askPage`.
    void requestPage();
    // What a pull-up past the last page shows: the footer's end words.
    void showNoMoreData();
    unsigned long long nextRequest() { return ++requestNumber_; }
    bool isLatest(unsigned long long ticket) const { return ticket == requestNumber_; }
    void recordsIn(bool first, size_t count, size_t added, std::optional<bool> last);
    void pageNotIn(const KQApiError& error, bool first);
    void finishLoading(const std::string& headerTitle, bool reload, bool endFooter = true);
    // The table's refresh views hidden or shown: the footer, and with it the
    // header of those views.
    void setRefreshViewsHidden(bool hidden);
    size_t rowsShown();
    bool keepsPages() const { return shape_.pagesKeptUntilFirstPage; }
    void firstPage();

    ListShape shape_;
    // The page to ask next, whether the request on its way asks for a first
    // page (which replaces the rows), whether the list has no more pages.
    long long currentPage_ = 1;
    bool isRefresh_ = false;
    bool isNoMoreData_ = false;
    // The page to ask before a refresh, which a refresh that fails gives
    // back to the rows still on screen.
    long long pageBeforeRefresh_ = 1;
    // The latest request's ticket.
    unsigned long long requestNumber_ = 0;
    // A page asked and not answered yet.
    bool asking_ = false;
    // A pull-up made while a first page was on its way, asked once it is in.
    bool pullUpWaiting_ = false;
    // The pages in a row, up to the latest, that brought records and none
    // new (a second ends the list).
    int nothingNewInRow_ = 0;
    // The keys of the records on screen.
    std::unordered_set<std::string> shownKeys_;
    std::shared_ptr<platform::TableView> listTable_;
    std::shared_ptr<ULMRefreshTableHeaderView> refreshHeaderView_;
    // What the header's release calls, when the list named it.
    std::function<void()> pullDownOperation_;
};
