#pragma once
// Constants shared by the pull-to-refresh views (QPRefresh family).

constexpr double QPRefreshViewHeight = 64.0;
constexpr double QPRefreshFastAnimationDuration = 0.25;
constexpr double QPRefreshSlowAnimationDuration = 0.4;
constexpr const char* QPRefreshBundleName = "QPRefresh.bundle";

constexpr const char* QPRefreshFooterPullToRefresh = "上拉可以加载更多内容";
constexpr const char* QPRefreshFooterReleaseToRefresh = "松开立即加载更多数据";
constexpr const char* QPRefreshFooterRefreshing = "正在加载内容...";

constexpr const char* QPRefreshHeaderPullToRefresh = "下拉可以刷新";
constexpr const char* QPRefreshHeaderReleaseToRefresh = "松开即可刷新";
constexpr const char* QPRefreshHeaderRefreshing = "正在加载内容...";

// User-defaults key of the header's last refresh time.
constexpr const char* QPRefreshHeaderTimeKey = "QPRefreshHeaderView";

// Observed key paths of the scroll view.
constexpr const char* QPRefreshContentOffset = "contentOffset";
constexpr const char* QPRefreshContentSize = "contentSize";

// Refresh states (0 only before the first change).
enum QPRefreshState : int {
    QPRefreshStatePulling = 1,         // armed: releasing starts a refresh
    QPRefreshStateNormal = 2,          // idle
    QPRefreshStateRefreshing = 3,      // the owner is loading
    QPRefreshStateWillRefreshing = 4,  // asked for without a window; starts at the next draw
};
