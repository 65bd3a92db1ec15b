#pragma once
// The replay player's related-video list: one row per video of the shared
// list, the playing one marked; taps on a row's lines reach the screen.

#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "replay/KQRecoderViewCell.h"

namespace platform {
class Label;
}
class Model;
class KQRecoderTableView;

// List to screen; every operation is optional.
class NSVideoTableViewDelegate {
public:
    virtual ~NSVideoTableViewDelegate() = default;
    virtual void videoTableViewDidSelectModel(const std::shared_ptr<Model>& model, int tag) {}
    virtual void clickRecored(const std::shared_ptr<KQVideoClipModel>& clip, int tag) {}
    virtual void draggingView(KQRecoderTableView* view) {}
};

class KQRecoderTableView : public platform::TableView,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public playVideoDelegate {
public:
    using Models = std::vector<std::shared_ptr<Model>>;

    KQRecoderTableView(const platform::Rect& frame, platform::TableViewStyle style);
    // The list shows `dataArray` (shared with the related list that makes
    // it) and tells `delegate` of taps and drags; the id given here is not
    // kept: the screen names the playing video with ButtonID.
    static std::shared_ptr<KQRecoderTableView> initWithFrame(const platform::Rect& frame,
                                                             platform::TableViewStyle style,
                                                             std::shared_ptr<Models> dataArray,
                                                             const platform::Json& buttonID,
                                                             std::weak_ptr<NSVideoTableViewDelegate> delegate = {});

    using platform::TableView::cellForRowAtIndexPath;
    using platform::TableView::numberOfRowsInSection;

    void ButtonID(const platform::Json& buttonID) { buttonID_ = buttonID; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;

    void clickPlayVideo(const std::shared_ptr<Model>& model, int tag) override;
    void clickPlayCutVideo(const std::shared_ptr<KQVideoClipModel>& clip, int tag) override;

    const platform::Json& buttonID() const { return buttonID_; }
    std::shared_ptr<const platform::Label> headerLabel() const { return headerLabel_; }

private:
    std::shared_ptr<Models> dataArray_;
    std::weak_ptr<NSVideoTableViewDelegate> selectDelegate_;
    platform::Json buttonID_;
    std::shared_ptr<platform::Label> headerLabel_;
};
