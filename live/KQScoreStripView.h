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

    const std::shared_ptr<platform::Label>& hostTeamNameLabel() const { return hostTeamNameLabel_; }
    const std::shared_ptr<platform::Label>& guestTeamNameLabel() const { return guestTeamNameLabel_; }
    const std::shared_ptr<platform::Label>& hostTeamScoreLabel() const { return hostTeamScoreLabel_; }
    const std::shared_ptr<platform::Label>& guestTeamScoreLabel() const { return guestTeamScoreLabel_; }
    std::shared_ptr<const platform::Label> gameNodeDurationLabel() const { return gameNodeDurationLabel_; }

protected:
    // Made by the layouts of the two strips.
    std::shared_ptr<platform::Label> hostTeamNameLabel_;
    std::shared_ptr<platform::Label> guestTeamNameLabel_;
    std::shared_ptr<platform::Label> hostTeamScoreLabel_;
    std::shared_ptr<platform::Label> guestTeamScoreLabel_;
    std::shared_ptr<platform::Label> gameNodeDurationLabel_;
    // The fonts of the five labels.
    void awakeFromNib();
};
