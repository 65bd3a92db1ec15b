#pragma once
// The venue's recorded videos, the second page of the venue screen: 20 to a
// page, later pages appended by the load-more footer; a tap passes the
// network gate and opens the replay player. The list starts under the venue
// screen's header and reports its scrolling.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

namespace platform {
struct URLError;
}  // namespace platform
class KQCheckNetForMediaPlay;
class KQHttpHelper;
class KQVideosModel;
class Model;

class StadiumVideosDelegate {
public:
    virtual ~StadiumVideosDelegate() = default;
    virtual void stadiumVideosScrollViewScrollWithContentOffSet(platform::Point offset) {}
};

class KQStadiumVideosViewController : public KQListViewController {
public:
    static constexpr int kPageSize = 20;
    static constexpr const char* kCellId = "KQStadiumVIdeoViewCell";

    static std::shared_ptr<KQStadiumVideosViewController> initWithStadiumId(const std::string& stadiumId,
                                                                            double headerHeight);
    // The replay player's record of a listed video.
    static std::shared_ptr<Model> playerModelFor(const KQVideosModel& video, const std::string& stadiumId);

    void viewDidLoad() override;
    void createTableView();
    void ReStartRequest() override;
    void startRequestStadiumVideo(const PageReply& reply);
    void askPage(const PageReply& reply) override { startRequestStadiumVideo(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // Set by the venue screen.
    std::weak_ptr<StadiumVideosDelegate> v_delegate;
    // The rows and their table: the venue benchmark fills the list itself.
    std::vector<std::shared_ptr<KQVideosModel>> dataArray;
    std::shared_ptr<platform::TableView> myTableView;

    double headerHeight() const { return headerHeight_; }
    const std::shared_ptr<KQVideosModel>& currentModel() const { return currentModel_; }

private:
    std::shared_ptr<KQStadiumVideosViewController> self();
    platform::Rect tipFrame() const;
    void play(const std::shared_ptr<Model>& record);

    std::string stadiumId_;
    double headerHeight_ = 0;
    std::shared_ptr<KQHttpHelper> stadiumVideoHelper_;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
    std::shared_ptr<KQVideosModel> currentModel_;
};
