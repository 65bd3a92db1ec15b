#pragma once
// One row of a football game's events page: its piece of a timeline down
// the middle of the screen. Starts and ends of the halves, extra time and
// the shoot-out are centred titles on the line; any other event is a badge
// on the line with its icon and type name, its time and text on the home
// team's (left) or the guest team's (right) half, and, for goals, own goals
// and scored penalties, the score beside the badge facing away from the
// text with the scoring team's number in red.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

class KQCompetitionModel;
class KQGameEventDescripsModel;

class KQFootballEventCell : public platform::TableViewCell {
public:
    explicit KQFootballEventCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                 const std::string& reuseIdentifier = "")
        : platform::TableViewCell(style, reuseIdentifier) {}

    void setEventModelData(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::shared_ptr<KQCompetitionModel>& gameModel, bool andIsCompetitionFinished);
    void removeContentData();

    // Row kind (0 title with the dot above, 1 title with the dot below,
    // 2 event) and height, as the events page sizes the row.
    static unsigned long kindOf(const KQGameEventDescripsModel& event, bool finished);
    static double heightOf(const KQGameEventDescripsModel& event, bool finished);
    static std::string getNodeTitleWith(const KQGameEventDescripsModel& event);
    static std::string iconOf(const std::string& eventId);
    // Goals, own goals and scored penalties show the score.
    static bool showsScore(const std::string& eventId);

    // A new label with that frame, text, font and text colour.
    std::shared_ptr<platform::Label> getLabelWithFrame(const platform::Rect& frame, const std::string& text,
                                                       const platform::Font& font, platform::Color color);
    std::shared_ptr<platform::View> getLineViewWithFrame(const platform::Rect& frame);
    std::shared_ptr<platform::View> getCircleViewWithY(double y);
    std::shared_ptr<platform::View> createScoreViewWithAscore(const std::string& a, const std::string& b,
                                                              platform::Color aColor, platform::Color bColor,
                                                              bool isLeftGetPoint);

    std::string typeName() const override { return "KQFootballEventCell"; }

    std::shared_ptr<const platform::View> bgView() const { return bgView_; }
    unsigned long cellType() const { return cellType_; }

private:
    unsigned long cellType_ = 0;
    std::shared_ptr<platform::View> bgView_;
};
