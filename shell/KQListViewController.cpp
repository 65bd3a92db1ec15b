#include "shell/KQListViewController.h"

#include <algorithm>

#include "api/KQApiError.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQTitleBar.h"
#include "widgets/KQFailView.h"
#include "widgets/QPRefresh.h"

using platform::Rect;

void KQListViewController::refreshData() {
    pageBeforeRefresh_ = currentPage;
    if (!keepsPages()) firstPage();
    isRefresh = true;
    if (!endKeptUntilFirstPage) isNoMoreData = false;
    if (!footerLoadingText.empty() && !shape_.loadingWordsFromFirstPage)
        QPRefresh::setFooterRefreshingText(listTable, footerLoadingText);
    requestPage();
}

void KQListViewController::loadMoreData() {
    if (isNoMoreData) {
        showNoMoreData();
        return;
    }
    nextPage();
    isRefresh = false;
    if (usesModel_ && shape_.footerEndsAfterPull > 0) {
        std::weak_ptr<platform::TableView> table = listTable;
        platform::dispatchMainAfter(shape_.footerEndsAfterPull, [table] {
            if (auto t = table.lock()) QPRefresh::footerEndRefreshing(t);
        });
    }
    requestPage();
}

void KQListViewController::showNoMoreData() { QPRefresh::showFooterEnd(listTable, footerEndText); }

void KQListViewController::pageArrived(size_t count) {
    if (count > 0) ++currentPage;
    if (count < pageSize) isNoMoreData = true;
}

void KQListViewController::setShape(ListShape shape) {
    shape_ = std::move(shape);
    usesModel_ = true;
    pageSize = shape_.pageSize;
    footerEndText = shape_.endText;
    footerLoadingText = shape_.loadingText;
    endKeptUntilFirstPage = shape_.endKeptUntilFirstPage;
}

void KQListViewController::startOver() {
    shownKeys_.clear();
    if (shape_.footerHiddenUntilRows) QPRefresh::setFooterHidden(listTable, true);
}

void KQListViewController::loadFirstPage() {
    pageBeforeRefresh_ = currentPage;
    if (!keepsPages()) firstPage();
    isRefresh = true;
    if (!endKeptUntilFirstPage) isNoMoreData = false;
    requestPage();
}

void KQListViewController::loadFromStart(bool loadingWords) {
    shownKeys_.clear();
    firstPage();
    isNoMoreData = false;
    if (loadingWords && !footerLoadingText.empty()) QPRefresh::setFooterRefreshingText(listTable, footerLoadingText);
    isRefresh = true;
    requestPage();
}

void KQListViewController::askAgain() {
    if (!footerLoadingText.empty()) QPRefresh::setFooterRefreshingText(listTable, footerLoadingText);
    isRefresh = false;
    requestPage();
}

void KQListViewController::requestPage() {
    if (!usesModel_) return;
    PageReply reply;
    reply.list_ = std::static_pointer_cast<KQListViewController>(shared_from_this());
    reply.ticket_ = nextRequest();
    reply.first_ = isRefresh;
    reply.page_ = reply.first_ && keepsPages() ? 1 : currentPage;
    askPage(reply);
}

void KQListViewController::recordsIn(bool first, size_t count, size_t added) {
    if (first && keepsPages()) currentPage = 1;
    if (first && shape_.endKeptUntilFirstPage) isNoMoreData = false;
    if (first && shape_.loadingWordsFromFirstPage && !footerLoadingText.empty())
        QPRefresh::setFooterRefreshingText(listTable, footerLoadingText);
    if (added > 0 || (count == 0 && shape_.emptyPageCounts)) ++currentPage;
    // A short page is the last; so is one that brings nothing new (the same
    // page again).
    if (count == 0 ? shape_.emptyPageEnds : ((shape_.shortPageEnds && count < pageSize) || added == 0))
        isNoMoreData = true;
    pageShown(PageIn{first, count, added});
    if (shape_.footerHiddenOnOnePage && count == pageSize) QPRefresh::setFooterHidden(listTable, false);
    if (shape_.footerHiddenUntilRows && rowsShown() > 0) QPRefresh::setFooterHidden(listTable, false);
    const bool still = shape_.stillWhenNothingNew && !first && added == 0 && rowsShown() > 0;
    finishLoading(shape_.loadedTitle, !still);
}

void KQListViewController::pageNotIn(const KQApiError& error, bool first) {
    // The rows of the pages asked before stay: the next pull asks the page
    // after them, not page 1 again.
    if (first && !keepsPages() && rowsShown() > 0) currentPage = pageBeforeRefresh_;
    pageFailed(error, first);
    if (error.answered()) finishLoading(shape_.refusedTitle, true);
    else finishLoading(shape_.failedTitle, false);
}

size_t KQListViewController::rowsShown() {
    size_t rows = 0;
    auto* table = listTable.get();
    for (int s = 0, n = numberOfSectionsInTableView(table); s < n; ++s)
        rows += static_cast<size_t>(std::max(0, numberOfRowsInSection(table, s)));
    return rows;
}

void KQListViewController::finishLoading(const std::string& headerTitle, bool reload) {
    removeActivityView();
    if (refreshHeaderView && listTable)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*listTable, headerTitle);
    if (reload && listTable) listTable->reloadData();
    if (reload && shape_.footerEndsAfterPull > 0) {
        // The footer ends on its own time.
    } else if (!shape_.footerEndedOnlyWhileLoading || QPRefresh::isFooterRefreshing(listTable)) {
        QPRefresh::footerEndRefreshing(listTable);
    }
    if (reload && shape_.footerHiddenOnOnePage && isNoMoreData && rowsShown() <= pageSize)
        QPRefresh::setFooterHidden(listTable, true);
}

void KQListViewController::onFooter(QPRefreshBaseView&) { loadMoreData(); }

void KQListViewController::addPullDownHeader() {
    if (!listTable) return;
    ULMRefreshTableHeaderView::replaceOn(refreshHeaderView, listTable, listTable->frame().width(),
                                         std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(
                                             std::static_pointer_cast<KQListViewController>(shared_from_this())));
}

void KQListViewController::addFooter(const std::string& pullText, const std::string& releaseText) {
    auto self = std::static_pointer_cast<KQListViewController>(shared_from_this());
    QPRefresh::addFooterWithTarget(listTable, self, &KQListViewController::onFooter);
    QPRefresh::setFooterPullToRefreshText(listTable, pullText);
    QPRefresh::setFooterReleaseToRefreshText(listTable, releaseText);
}

void KQListViewController::addFooter() {
    auto self = std::static_pointer_cast<KQListViewController>(shared_from_this());
    QPRefresh::addFooterWithTarget(listTable, self, &KQListViewController::onFooter);
    if (!shape_.pullText.empty()) QPRefresh::setFooterPullToRefreshText(listTable, shape_.pullText);
    QPRefresh::setFooterReleaseToRefreshText(listTable, std::string());
}

void KQListViewController::endLoading(const std::string& headerTitle) {
    if (listTable) listTable->reloadData();
    removeActivityView();
    QPRefresh::footerEndRefreshing(listTable);
    if (refreshHeaderView && listTable)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*listTable, headerTitle);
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
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQListViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool) {
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

void KQListViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) { refreshData(); }
