#include "shell/KQListViewController.h"

#include <algorithm>
#include <utility>

#include "api/KQApiError.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQTitleBar.h"
#include "widgets/KQFailView.h"
#include "widgets/QPRefresh.h"

using platform::Rect;

void KQListViewController::firstPage() {
    currentPage_ = 1;
    firstPageAsked();
}

void KQListViewController::refreshData() {
    pageBeforeRefresh_ = currentPage_;
    if (!keepsPages()) firstPage();
    isRefresh_ = true;
    if (!shape_.endKeptUntilFirstPage) isNoMoreData_ = false;
    if (!shape_.loadingText.empty() && !shape_.loadingWordsFromFirstPage)
        QPRefresh::setFooterRefreshingText(listTable_, shape_.loadingText);
    requestPage();
}

void KQListViewController::loadMoreData() {
    // A pull-up never replaces a first page on its way (nor one a header
    // of the table's refresh views is loading): it waits for it and then
    // goes on from the rows that page brought.
    if (((asking_ && isRefresh_) || QPRefresh::isHeaderRefreshing(listTable_)) && !shape_.oneAskAtATime) {
        pullUpWaiting_ = true;
        return;
    }
    if (isNoMoreData_) {
        showNoMoreData();
        return;
    }
    if (shape_.oneAskAtATime && asking_) {
        // The pull-up asks nothing and arms no end of its own: its footer
        // ends now.
        QPRefresh::footerEndRefreshing(listTable_);
        return;
    }
    isRefresh_ = false;
    if (shape_.footerEndsAfterPull > 0) {
        std::weak_ptr<platform::TableView> table = listTable_;
        platform::dispatchMainAfter(shape_.footerEndsAfterPull, [table] {
            if (auto t = table.lock()) QPRefresh::footerEndRefreshing(t);
        });
    }
    requestPage();
}

void KQListViewController::showNoMoreData() {
    if (shape_.endWordsEndAtOnce) {
        QPRefresh::setFooterRefreshingText(listTable_, shape_.endText);
        QPRefresh::footerEndRefreshing(listTable_);
        return;
    }
    QPRefresh::showFooterEnd(listTable_, shape_.endText);
}

void KQListViewController::setShape(ListShape shape) { shape_ = std::move(shape); }

void KQListViewController::serveListTable(const std::shared_ptr<platform::TableView>& table) {
    setListTable(table);
    auto self = std::static_pointer_cast<KQListViewController>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
}

void KQListViewController::startOver() {
    forgetRows();
    if (shape_.footerHiddenUntilRows) setRefreshViewsHidden(true);
}

void KQListViewController::loadFirstPage() {
    pageBeforeRefresh_ = currentPage_;
    if (!keepsPages()) firstPage();
    isRefresh_ = true;
    if (!shape_.endKeptUntilFirstPage) isNoMoreData_ = false;
    requestPage();
}

void KQListViewController::loadFromStart(bool loadingWords) {
    forgetRows();
    firstPage();
    isNoMoreData_ = false;
    if (loadingWords && !shape_.loadingText.empty()) QPRefresh::setFooterRefreshingText(listTable_, shape_.loadingText);
    isRefresh_ = true;
    requestPage();
}

void KQListViewController::askAgain() {
    if (!shape_.loadingText.empty()) QPRefresh::setFooterRefreshingText(listTable_, shape_.loadingText);
    isRefresh_ = false;
    requestPage();
}

void KQListViewController::startAfterHandedPage(const std::vector<std::string>& keys) {
    currentPage_ = 2;
    isNoMoreData_ = false;
    forgetRows();
    for (const auto& key : keys)
        if (!key.empty()) shownKeys_.insert(key);
}

void KQListViewController::backToTop() {
    if (listTable_) listTable_->setContentOffset(listTable_->minimumContentOffset(), false);
}

void KQListViewController::requestPage() {
    asking_ = true;
    PageReply reply;
    reply.list_ = std::static_pointer_cast<KQListViewController>(shared_from_this());
    reply.ticket_ = nextRequest();
    reply.first_ = isRefresh_;
    reply.page_ = reply.first_ && keepsPages() ? 1 : currentPage_;
    askPage(reply);
}

void KQListViewController::recordsIn(bool first, size_t count, size_t added, std::optional<bool> last) {
    asking_ = false;
    const bool waited = std::exchange(pullUpWaiting_, false);
    const bool pullUp = waited && first;
    if (first && keepsPages()) currentPage_ = 1;
    if (first && shape_.endKeptUntilFirstPage) isNoMoreData_ = false;
    if (first && shape_.loadingWordsFromFirstPage && !shape_.loadingText.empty())
        QPRefresh::setFooterRefreshingText(listTable_, shape_.loadingText);
    // A page of records already shown: the same page again, or the rows
    // moved down by as many new ones at the top (the page after it holds
    // the rows not seen yet). One page cannot tell them apart; a second in
    // a row ends the list, where its shape says so.
    const bool nothingNew = count > 0 && added == 0;
    nothingNewInRow_ = nothingNew && !first ? nothingNewInRow_ + 1 : 0;
    const bool repeated = shape_.repeatedPageEnds && nothingNewInRow_ >= 2;
    if (added > 0 || nothingNew || (count == 0 && shape_.emptyPageCounts)) ++currentPage_;
    // A short page is the last (or the list's own rule says); so is the
    // second page in a row that brings nothing new.
    if (last         ? *last || repeated
        : count == 0 ? shape_.emptyPageEnds
                     : ((shape_.shortPageEnds && count < shape_.pageSize) || repeated))
        isNoMoreData_ = true;
    pageShown(PageIn{first, count, added});
    if (shape_.footerHiddenOnOnePage && count == shape_.pageSize) setRefreshViewsHidden(false);
    if (shape_.footerHiddenUntilRows && rowsShown() > 0) setRefreshViewsHidden(false);
    // The footer of a pull-up that waited goes on loading its page.
    finishLoading(shape_.loadedTitle, true, !pullUp);
    if (pullUp) loadMoreData();
    // One that waited for a page another request replaced asks nothing:
    // its footer ends.
    else if (waited) QPRefresh::footerEndRefreshing(listTable_);
}

void KQListViewController::pageNotIn(const KQApiError& error, bool first) {
    asking_ = false;
    // A pull-up that waited for a failed first page asks nothing: the
    // failure shows, its footer ends (it armed no end of its own) and the
    // next pull goes on from the rows on screen.
    const bool waited = std::exchange(pullUpWaiting_, false);
    // The rows of the pages asked before stay: the next pull asks the page
    // after them, not page 1 again.
    if (first && !keepsPages() && rowsShown() > 0) currentPage_ = pageBeforeRefresh_;
    pageFailed(error, first);
    if (error.answered()) finishLoading(shape_.refusedTitle, true);
    else finishLoading(shape_.failedTitle, false);
    if (waited) QPRefresh::footerEndRefreshing(listTable_);
}

void KQListViewController::setRefreshViewsHidden(bool hidden) {
    QPRefresh::setHeaderHidden(listTable_, hidden);
    QPRefresh::setFooterHidden(listTable_, hidden);
}

size_t KQListViewController::rowsShown() {
    size_t rows = 0;
    auto* table = listTable_.get();
    for (int s = 0, n = numberOfSectionsInTableView(table); s < n; ++s)
        rows += static_cast<size_t>(std::max(0, numberOfRowsInSection(table, s)));
    return rows;
}

void KQListViewController::finishLoading(const std::string& headerTitle, bool reload, bool endFooter) {
    removeActivityView();
    if (refreshHeaderView_ && listTable_)
        refreshHeaderView_->ulmRefreshScrollViewDataSourceDidFinishedLoading(*listTable_, headerTitle);
    QPRefresh::headerEndRefreshing(listTable_);
    if (reload && listTable_) listTable_->reloadData();
    if (!endFooter || (reload && shape_.footerEndsAfterPull > 0)) {
        // The footer goes on loading, or ends on its own time.
    } else if (!shape_.footerEndedOnlyWhileLoading || QPRefresh::isFooterRefreshing(listTable_)) {
        QPRefresh::footerEndRefreshing(listTable_);
    }
    if (reload && shape_.footerHiddenOnOnePage && isNoMoreData_ && rowsShown() <= shape_.pageSize)
        setRefreshViewsHidden(true);
}

void KQListViewController::addPullDownHeader() {
    if (!listTable_) return;
    ULMRefreshTableHeaderView::replaceOn(refreshHeaderView_, listTable_, listTable_->frame().width(),
                                         std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(
                                             std::static_pointer_cast<KQListViewController>(shared_from_this())));
}

void KQListViewController::addFooter() { installFooter(operationOf(&KQListViewController::loadMoreData), false); }

void KQListViewController::installFooter(std::function<void()> pulled, bool asCallback) {
    if (shape_.onVenuePage) QPRefresh::isHeaderRefreshViewFatherViewControllerIsStadium(listTable_, true);
    if (asCallback) {
        QPRefresh::addFooterWithCallback(listTable_, std::move(pulled));
    } else {
        QPRefresh::addFooterWithTarget(listTable_, weak_from_this(),
                                       [pulled = std::move(pulled)](QPRefreshBaseView&) { pulled(); });
    }
    if (!shape_.pullText.empty()) QPRefresh::setFooterPullToRefreshText(listTable_, shape_.pullText);
    QPRefresh::setFooterReleaseToRefreshText(listTable_, std::string());
}

void KQListViewController::showFailure(const KQApiError& error, const std::shared_ptr<platform::View>& superView,
                                       const Rect& frame, double imageTop, bool isDeepBackground,
                                       const std::string& failedTip, const std::string& poorNetworkTip) {
    addFailureView(error, superView, frame, imageTop, isDeepBackground, failedTip, poorNetworkTip);
}

void KQListViewController::showEmpty(const Rect& frame, const std::string& text, int tag) {
    removeEmpty(tag);
    KQFailView::addTo(*view(), frame, text, tag);
}

void KQListViewController::removeEmpty(int tag) {
    if (isViewLoaded()) KQFailView::removeFrom(*view(), tag);
}

void KQListViewController::addTitleBar(const std::string& title, const Rect& titleFrame, const Rect& backFrame) {
    std::weak_ptr<KQListViewController> weak = std::static_pointer_cast<KQListViewController>(shared_from_this());
    titleBar = KQTitleBar::navigationBar(platform::Device::screenSize().width, title, titleFrame, backFrame, [weak] {
        if (auto self = weak.lock()) self->leftButtonPressed();
    });
    view()->addSubview(titleBar);
}

void KQListViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQListViewController::scrollViewDidScroll(platform::ScrollView* scrollView) {
    if (refreshHeaderView_ && scrollView) refreshHeaderView_->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQListViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool) {
    if (refreshHeaderView_ && scrollView) refreshHeaderView_->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

void KQListViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) {
    if (pullDownOperation_) pullDownOperation_();
    else headerPulled();
}
