#pragma once
// One row of a basketball game's events page: its piece of the timeline
// near the left edge and either a period title on it or the event: the
// game-clock time, an icon, the event type's name, for scoring events the
// points won and the score after the event, and the event text beneath.
// Every configuration rebuilds the row, so a reused row shows only its
// new event.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

class KQCompetitionModel;
class KQGameEventDescripsModel;

class KQCompetitionEventCell : public platform::TableViewCell {
public:
    explicit KQCompetitionEventCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                    const std::string& reuseIdentifier = "")
        : platform::TableViewCell(style, reuseIdentifier) {}

    void setEventModelData(const std::shared_ptr<KQGameEventDescripsModel>& event,
                           const std::shared_ptr<KQCompetitionModel>& gameModel, bool andIsCompetitionFinished);
    void removeContentData();

    // The row kind (0 title with the dot above it, 1 title with the dot
    // below it, 2 event) and height of an event, as the events page sizes it.
    static long kindOf(const KQGameEventDescripsModel& event, bool finished);
    static double heightOf(const KQGameEventDescripsModel& event, bool finished);
    // The period title of a "21" / "22" event or of any other event's period.
    static std::string getNodeTitleWith(const KQGameEventDescripsModel& event);
    // The icon and the points text ("" for none) of an event id.
    struct Icon {
        std::string image;
        std::string points;
    };
    static Icon iconOf(const std::string& eventId);

    // A new label with that frame, text, font and text colour.
    std::shared_ptr<platform::Label> getLabelWithFrame(const platform::Rect& frame, const std::string& text,
                                                       const platform::Font& font, platform::Color color);
    std::shared_ptr<platform::View> creatCircleViewWithCircleFrameY(double circleY, double height, double y);
    std::shared_ptr<platform::View> createScoreViewWithAscore(const std::string& a, const std::string& b,
                                                              std::optional<platform::Color> aColor,
                                                              std::optional<platform::Color> bColor);

    std::string typeName() const override { return "KQCompetitionEventCell"; }

    std::shared_ptr<const platform::View> bgView() const { return bgView_; }
    long celltype() const { return celltype_; }

private:
    long celltype_ = 0;
    std::shared_ptr<platform::View> bgView_;
};
