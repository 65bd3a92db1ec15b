#pragma once
// One team's line of the league standings: the rank, the name in a
// fixed-width strip that can be dragged sideways, and the values in 44-point
// columns that scroll sideways from x 120, with a fade at each end. Every
// sideways scroll of the columns is told to the listener, which brings every
// other standings list to the same offset and decides the fades.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform
class KQTeamStatisticModel;

class TeamTableViewCellScrollDelegate {
public:
    virtual ~TeamTableViewCellScrollDelegate() = default;
    virtual void teamTableViewCellScrollWithContentOffSet(platform::Point offset) {}
};

class KQTeamStatisticTableViewCell : public platform::TableViewCell,
                                     public platform::CollectionViewDataSource,
                                     public platform::CollectionViewDelegate {
public:
    static constexpr const char* kColumnIdentifier = "teamStatisticCell";
    static constexpr double kRowHeight = 40;
    static constexpr double kColumnWidth = 44;
    static constexpr double kColumnsX = 120;

    KQTeamStatisticTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Rebuilds the whole row from a team's line.
    void configureCell(const std::shared_ptr<KQTeamStatisticModel>& model);
    void clearCell();

    int numberOfItemsInSection(platform::CollectionView*, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    std::weak_ptr<TeamTableViewCellScrollDelegate> t_delegate;
    std::shared_ptr<const platform::ScrollView> nameScrollView() const { return nameScrollView_; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::vector<std::string>& teamScoreArray() const { return teamScoreArray_; }
    const std::shared_ptr<platform::ImageView>& rightTipImageView() const { return rightTipImageView_; }
    const std::shared_ptr<platform::ImageView>& leftTipImageView() const { return leftTipImageView_; }

    std::string typeName() const override { return "KQTeamStatisticTableViewCell"; }
    std::shared_ptr<const platform::Label> rankLabel() const { return rankLabel_; }
    std::shared_ptr<const platform::Label> teamNameLabel() const { return teamNameLabel_; }

private:
    std::shared_ptr<platform::Label> rankLabel_;
    std::shared_ptr<platform::ScrollView> nameScrollView_;
    std::shared_ptr<platform::Label> teamNameLabel_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::vector<std::string> teamScoreArray_;
    std::shared_ptr<platform::ImageView> rightTipImageView_;
    std::shared_ptr<platform::ImageView> leftTipImageView_;
};
