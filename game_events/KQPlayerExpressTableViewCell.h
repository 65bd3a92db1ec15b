#pragma once
// A row of the basketball box score. Kind 0, a player: name and number in
// the fixed name column, one column per shown statistic in a strip that
// scrolls sideways. Kind 1, a period row: the team's name, its points in
// each period in the strip and its game score at the right edge. Fade
// edges at the strip's ends show when more columns lie beyond them.
//
// When the user drags a row's strip, the row moves the strips of every
// visible row of its table and of the table's section headers to the same
// offset, and tells the table's delegate (a KQStripOffsetListener) so rows
// built later take it.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class TableView;
}  // namespace platform
class KQBasketballStatisticsModel;
class KQCompetitionModel;
class KQGameNodeScoresModel;
class KQRulesModel;

// Told when a row's strip was moved by the user (cellType 0 player rows,
// 1 period rows) to the horizontal offset x.
class KQStripOffsetListener {
public:
    virtual ~KQStripOffsetListener() = default;
    virtual void stripOffsetChanged(unsigned long cellType, double x) {}
};

class KQPlayerExpressTableViewCell : public platform::TableViewCell,
                                     public platform::CollectionViewDataSource,
                                     public platform::CollectionViewDelegate {
public:
    KQPlayerExpressTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier,
                                 unsigned long cellType);

    // Period row: {"gameModel": game, "gameNode": periods} given as values.
    void configTotalScoreWithDic(const std::shared_ptr<KQCompetitionModel>& gameModel,
                                 const std::vector<std::shared_ptr<KQGameNodeScoresModel>>& gameNode, long row);
    // Player row: the player's statistics (none: an empty row), then the
    // shown columns.
    void setDataDictionary(std::shared_ptr<KQBasketballStatisticsModel> entry) { dataDictionary_ = std::move(entry); }
    const std::shared_ptr<KQBasketballStatisticsModel>& dataDictionary() const { return dataDictionary_; }
    void confiSelfWithArray(const std::vector<std::shared_ptr<KQRulesModel>>& rules);

    void dealWithleftTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithRightTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithTotalScoreLeftTipImageView(const std::shared_ptr<platform::View>& view) const;
    void dealWithTotalScoreRightTipImageView(const std::shared_ptr<platform::View>& view) const;

    // The text and colour of a column.
    std::string columnText(size_t index) const;
    platform::Color columnColor(size_t index) const;
    // The placeholder of an empty statistic by its key ("" for none).
    static std::string placeholderForKey(const std::string& key);

    // Strip
    int numberOfItemsInSection(platform::CollectionView*, int) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    std::string typeName() const override { return "KQPlayerExpressTableViewCell"; }

    const std::shared_ptr<platform::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<platform::ImageView>& leftTipImageView() const { return leftTipImageView_; }
    const std::shared_ptr<platform::ImageView>& rightTipImageView() const { return rightTipImageView_; }

    const platform::Size& maxSize() const { return maxSize_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    std::shared_ptr<const platform::Label> scoreLabel() const { return scoreLabel_; }

private:
    void clearContent();
    double stripX() const;
    platform::TableView* table() const;

    unsigned long cellType_ = 0;
    std::shared_ptr<KQBasketballStatisticsModel> dataDictionary_;
    std::vector<std::shared_ptr<KQRulesModel>> rulesDataArray_;
    std::shared_ptr<KQCompetitionModel> gameModel_;
    std::vector<std::string> totalScoreArray_;
    std::vector<std::string> otherTotalScoreArray_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::ScrollView> nameScrollView_;
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::CollectionView> myCollectionView_;
    std::shared_ptr<platform::ImageView> leftTipImageView_;
    std::shared_ptr<platform::ImageView> rightTipImageView_;
    platform::Size maxSize_;
    double scoreLabelWidth_ = 0;
    double horizontalSpace_ = 0;
};
