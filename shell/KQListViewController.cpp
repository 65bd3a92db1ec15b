#include "shell/KQListViewController.h"

#include "api/KQApiError.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQTitleBar.h"
#include "widgets/KQFailView.h"
#include "widgets/QPRefresh.h"

using platform::Rect;

void KQListViewController::refreshData() {
    firstPage();
    isRefresh = true;
    if (!endKeptUntilFirstPage) isNoMoreData = false;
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
    requestPage();
}

void KQListViewController::showNoMoreData() { QPRefresh::showFooterEnd(listTable, footerEndText); }

void KQListViewController::pageArrived(size_t count) {
    if (count > 0) ++currentPage;
    if (count < pageSize) isNoMoreData = true;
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
