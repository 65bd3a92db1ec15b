#pragma once
// "消息": the signed-in user's messages, newest first as the service sends
// them, 20 at a time by the "id" cursor (the id of the last message shown;
// "0" for the newest page), with pull-down refresh and pull-up paging.
// Opening the screen marks every message read once. A message opens the
// game, team, player or squad screen it is about.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/KQListViewController.h"

class KQHttpHelper;
class KQMessageModel;

// The list screen (shell/KQListViewController.h) keeps its header, footer and
// the end of its pages; the cursor takes the place of the page number.
class KQMyMessageViewController : public KQListViewController {
public:
    static constexpr size_t kPageSize = 20;
    static constexpr const char* kNoMessages = "暂无消息";
    static constexpr const char* kLoadFailed = "消息内容加载失败了\n请点击重试";
    static constexpr const char* kPoorNetwork = "您的手机网络不太顺畅\n请检查网络设置或点击重试";

    static std::shared_ptr<KQMyMessageViewController> init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void ReStartRequest() override;

    void createNavigationBar();
    void createTableView();
    // Sends the page after `messageId`, the last message shown ("0" for
    // the first page).
    void loadData(const PageReply& reply);
    void askPage(const PageReply& reply) override { loadData(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void setMessageReaded();
    // From the newest message again (the pull-down header's release; a tap
    // on a failed view).
    void loadMessageData() { refreshData(); }
    // The footer's pull-up: the page after the last message shown, unless
    // the last page has come.
    void loadMoreMessageDate() { loadMoreData(); }

    // The screen a message opens; none for a kind that opens nothing.
    static std::shared_ptr<platform::ViewController> screenForMessage(const KQMessageModel& message);

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(dataArray.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return 100.0;
    }
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    std::vector<std::shared_ptr<KQMessageModel>> dataArray;
    // Mutable: the list's benchmark scrolls it to exact offsets.
    const std::shared_ptr<platform::TableView>& messageTableView() const { return messageTableView_; }

private:
    platform::Rect contentFrame() const;

    std::string messageId_ = "0";
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<platform::TableView> messageTableView_;
};
