#pragma once
// The count line of the no-team page: "目前已有", the number of games the
// service has recorded and "场比赛", centred on the screen as one line.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

class KQNoHomeTeamCompetitionCountLabel : public platform::View {
public:
    static std::shared_ptr<KQNoHomeTeamCompetitionCountLabel> initWithFrame(const platform::Rect& frame);

    void createView();
    // Shows the count and centres the line again.
    void setText(const std::string& text);

private:
    void layoutLine();
    std::shared_ptr<platform::Label> firstLabel, competitionCount, secondLabel;
    double firstLabelWidth = 0, competitionLabelWidth = 0, secondLabelWidth = 0, totalWidth = 0;
};
