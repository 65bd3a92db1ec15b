#pragma once
// QPRefresh: how screens install and drive the refresh views on a scroll
// view. The scroll view owns its header and footer as subviews and refers to
// them through values associated with it without retaining them. With no
// view installed every operation does nothing and a query answers false or
// nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "widgets/QPRefreshBaseView.h"

namespace platform {
class ScrollView;
}
class QPRefreshHeaderView;
class QPRefreshFooterView;

class QPRefresh {
public:
    using ScrollViewPtr = std::shared_ptr<platform::ScrollView>;
    using Callback = QPRefreshBaseView::Callback;
    using Action = QPRefreshBaseView::Action;

    static std::shared_ptr<QPRefreshHeaderView> header(const ScrollViewPtr& scrollView);
    static void setHeader(const ScrollViewPtr& scrollView, const std::shared_ptr<QPRefreshHeaderView>& header);
    static std::shared_ptr<QPRefreshFooterView> footer(const ScrollViewPtr& scrollView);
    static void setFooter(const ScrollViewPtr& scrollView, const std::shared_ptr<QPRefreshFooterView>& footer);

    static void addHeaderWithCallback(const ScrollViewPtr& scrollView, Callback callback);
    // The action is sent while the target is alive.
    static void addHeaderWithTarget(const ScrollViewPtr& scrollView, std::weak_ptr<void> target, Action action);
    template <typename T>
    static void addHeaderWithTarget(const ScrollViewPtr& scrollView, const std::shared_ptr<T>& target,
                                    void (T::*action)(QPRefreshBaseView&)) {
        addHeaderWithTarget(scrollView, std::weak_ptr<void>(target), bindAction(target, action));
    }
    static void removeHeader(const ScrollViewPtr& scrollView);
    static void headerBeginRefreshing(const ScrollViewPtr& scrollView);
    static void headerEndRefreshing(const ScrollViewPtr& scrollView);
    static void setHeaderHidden(const ScrollViewPtr& scrollView, bool hidden);
    static bool isHeaderHidden(const ScrollViewPtr& scrollView);
    static bool isHeaderRefreshing(const ScrollViewPtr& scrollView);

    static void addFooterWithCallback(const ScrollViewPtr& scrollView, Callback callback);
    static void addFooterWithTarget(const ScrollViewPtr& scrollView, std::weak_ptr<void> target, Action action);
    template <typename T>
    static void addFooterWithTarget(const ScrollViewPtr& scrollView, const std::shared_ptr<T>& target,
                                    void (T::*action)(QPRefreshBaseView&)) {
        addFooterWithTarget(scrollView, std::weak_ptr<void>(target), bindAction(target, action));
    }
    static void removeFooter(const ScrollViewPtr& scrollView);
    static void footerBeginRefreshing(const ScrollViewPtr& scrollView);
    static void footerEndRefreshing(const ScrollViewPtr& scrollView);
    static void setFooterHidden(const ScrollViewPtr& scrollView, bool hidden);
    static bool isFooterHidden(const ScrollViewPtr& scrollView);
    static bool isFooterRefreshing(const ScrollViewPtr& scrollView);

    static void setFooterPullToRefreshText(const ScrollViewPtr& scrollView, const std::string& text);
    static std::optional<std::string> footerPullToRefreshText(const ScrollViewPtr& scrollView);
    // A null or empty text sets "松开立即加载更多数据".
    static void setFooterReleaseToRefreshText(const ScrollViewPtr& scrollView, const std::optional<std::string>& text);
    static std::optional<std::string> footerReleaseToRefreshText(const ScrollViewPtr& scrollView);
    static void setFooterRefreshingText(const ScrollViewPtr& scrollView, const std::string& text);
    // The end of a paged list: `text` ("没有更多比赛了") as the footer's
    // refreshing text, the refreshing ended a second later while the list
    // is still there.
    static void showFooterEnd(const ScrollViewPtr& scrollView, const std::string& text);
    static std::optional<std::string> footerRefreshingText(const ScrollViewPtr& scrollView);
    static void hiddenFooterLoading(const ScrollViewPtr& scrollView, bool hidden);

    static void setHeaderPullToRefreshText(const ScrollViewPtr& scrollView, const std::string& text);
    static std::optional<std::string> headerPullToRefreshText(const ScrollViewPtr& scrollView);
    static void setHeaderReleaseToRefreshText(const ScrollViewPtr& scrollView, const std::string& text);
    static std::optional<std::string> headerReleaseToRefreshText(const ScrollViewPtr& scrollView);
    static void setHeaderRefreshingText(const ScrollViewPtr& scrollView, const std::string& text);
    static std::optional<std::string> headerRefreshingText(const ScrollViewPtr& scrollView);

    static void isHeaderRefreshViewFatherViewControllerIsStadium(const ScrollViewPtr& scrollView, bool isStadium);

private:
    template <typename T>
    static Action bindAction(const std::shared_ptr<T>& target, void (T::*action)(QPRefreshBaseView&)) {
        std::weak_ptr<T> weak = target;
        return [weak, action](QPRefreshBaseView& view) {
            if (auto t = weak.lock()) ((*t).*action)(view);
        };
    }
};
