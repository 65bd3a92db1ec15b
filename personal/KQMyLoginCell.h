#pragma once
// The row of the personal tab for a logged-in user. The tab makes a fresh
// cell for every row (subtitle style, "IDL", never reused), empties its
// content view and calls exactly one builder:
// - createTheBaseView: a one-line row ("我的球队" with its count, or "我的视频"
//   without videos), 50 high;
// - createBaseketballFirstCell / createFootballFirstCell: the record summary
//   "我的战绩" of the sport, 210 high (a cover swallows taps while the record
//   shows no game; "更多" and an arrow otherwise);
// - createMyVideoCell: the strip of the user's videos, 180 high; a tile passes
//   the network gate and presents the replay player from the personal tab;
// - createSecondCell: the games row "我的比赛" (unfinished, finished, total),
//   120 high; createEmptyTwo its empty state with the QQ group and telephone
//   contacts, 137 high.
// The other builders (the empty rows of the other sections, the team page's
// empty states, the ring) are kept for screens that want them.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class ShapeLayer;
class ViewController;
class BezierPath;
}  // namespace platform
class KQCheckNetForMediaPlay;
class KQGameClipsModel;
class KQHttpHelper;
class KQMyViewController;
class KQPlayerModel;
class KQPlayerRecordIndexModel;
class Model;

class KQMyLoginCell : public platform::TableViewCell,
                      public platform::AlertViewDelegate,
                      public platform::ActionSheetDelegate {
public:
    static constexpr const char* kIdentifier = "IDL";
    static constexpr int kQQButtonTag = 100;
    static constexpr int kPhoneButtonTag = 101;
    static constexpr int kFirstVideoTag = 100;
    static constexpr size_t kMaxVideos = 5;

    KQMyLoginCell();

    // ---- Record summaries, header rows and the video strip ----
    // (title, count text, image name); a missing image name shows no image.
    void createTheBaseView(const std::vector<std::string>& list);
    // Rewrites the record's averages as "%.1f" ("0" when missing) and its
    // missing wins, losses and games as "0", in the record itself.
    void createBaseketballFirstCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    void createFootballFirstCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    void createMyVideoCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    void videoClick(platform::Button* tile);

    // ---- Games row and empty states ----
    void createSecondCell(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    void createEmptyTwo();
    void contactus(platform::Button* button);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;

    // ---- Builders no screen calls ----
    void createEmptycell(const platform::IndexPath& indexPath);
    void createEmptyOne();
    void createEmptyThree();
    void createEmptyFour();
    void createTeamEmptyOne();
    void createTeamEmptyTwo();
    // The team's players: the first one's photo, name and number.
    void createTeamEmptyThree(const std::vector<std::shared_ptr<KQPlayerModel>>& players);
    void morePlayers();
    // The values as texts, null as "0".
    static platform::Json filterDic(const platform::Json& dictionary);
    // "0" unchanged, any other text followed by "%".
    static std::string dealWith(const std::string& text);

    // ---- Ring drawing (no builder calls it) ----
    void drawRound(const platform::Rect& rect, platform::Color color, double percent);
    void animation(const std::shared_ptr<platform::ShapeLayer>& layer, double strokeEnd);
    static platform::BezierPath drawPathWithArcCenter(const platform::Rect& rect);

    // ---- Shared helpers ----
    // A clear button over the top `height` points whose action does nothing.
    void addCoverView(double height);
    void click() {}
    // The screen that shows the row, or the personal tab that does; null
    // outside a view tree.
    platform::ViewController* viewController() const;
    KQMyViewController* myViewController() const;

    // ---- Texts the builders show ----
    // A record count as the rows read it: 0 when absent, null or "0".
    static long long countOf(const platform::Json& count);
    // A basketball average as shown: "%.1f" of its value, "0" when missing.
    static std::string averageText(const std::string& value);

    std::string typeName() const override { return "KQMyLoginCell"; }

    std::shared_ptr<const platform::Label> middleLabel() const { return middleLabel_; }
    std::shared_ptr<const platform::ImageView> rightImageView() const { return rightImageView_; }
    const std::vector<std::shared_ptr<Model>>& videoPlayModelArray() const { return videoPlayModelArray_; }

    // Declared for the row's other looks; no builder gives them a value.
    std::shared_ptr<platform::ImageView> leftImageView, logoImageView, stateImageView;
    std::shared_ptr<platform::Button> videoButton, bottomView;
    std::shared_ptr<platform::Label> desLabel, areaLabel, nameLabel, scoreLabel;
    std::shared_ptr<KQGameClipsModel> firstModel, secondModel;
    std::string sourceIdOne, sourceIdTwo;
    std::shared_ptr<Model> competitionModel;
    std::shared_ptr<KQHttpHelper> competitionStateHelper, competitionLiveHelper;
    std::string highUrl, lowUrl;
    double strokend = 0;

private:
    void buildRecordSummary(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                            platform::Color captionColor, bool noGames);
    std::shared_ptr<platform::View> titleStrip(const std::string& title, double alpha);
    // A picture and a text under an optional title strip.
    void emptyState(double contentAlpha, const std::string& stripTitle, double titleWidth, double stripAlpha,
                    const std::string& image, const std::string& text);

    std::shared_ptr<platform::Label> middleLabel_;
    std::shared_ptr<platform::ImageView> rightImageView_;
    std::vector<std::shared_ptr<Model>> videoPlayModelArray_;
    std::vector<std::shared_ptr<KQPlayerModel>> playersArray_;
    // The gate of the last tile tap, kept until its question is answered.
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
};
