#pragma once
// What the two score strips over the live picture share: the team names,
// their scores and the period with its clock. KQPortraitScoreView (200 x 34,
// half screen and full-screen football) and KQLandscapeForBasketballScoreView
// (100 x 59, full-screen basketball) differ only in their layout.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KQGameEventDescripsModel;
class Model;

class KQScoreStripView : public platform::View {
public:
    // Team names cut to their labels (measured at 10 points), the event's scores.
    void setupVaule(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::shared_ptr<Model>& model);
    // "period clock"; the full-time event ("100") shows "全场结束" in a 7-point font.
    void setDuration(const std::shared_ptr<KQGameEventDescripsModel>& event, const std::string& duration);

    std::shared_ptr<platform::Label> hostTeamNameLabel;
    std::shared_ptr<platform::Label> guestTeamNameLabel;
    std::shared_ptr<platform::Label> hostTeamScoreLabel;
    std::shared_ptr<platform::Label> guestTeamScoreLabel;
    std::shared_ptr<platform::Label> gameNodeDurationLabel;

protected:
    // The fonts of the five labels.
    void awakeFromNib();
};
