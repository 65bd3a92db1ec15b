#pragma once
// The first row of a team page: the team's next game (a date line above the
// two teams, their logos, names, scores or start time and the state column,
// then the league line), or the empty-schedule row when the team has no game.
//
// Styles: 0 on the dark home-team page (white names on a dim panel), 1 on a
// team's page (grey names on a light panel); any other value is drawn as 1.
// The empty-schedule row has two variants: 0 with the service's QQ group and
// telephone buttons, any other the plain notice, which takes no touches.
//
// Callers make a fresh row for every table request, clear its background,
// switch its selection off and call one builder once; they give it the height
// of rowHeight below (113 for the empty-schedule row).

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform
class KQCompetitionModel;

class KQCompetitionScheduleTableViewCell : public platform::TableViewCell,
                                           public platform::AlertViewDelegate,
                                           public platform::ActionSheetDelegate {
public:
    static constexpr int kQQButtonTag = 100;
    static constexpr int kPhoneButtonTag = 101;
    // Height of the empty-schedule row and of a game row without a league line.
    static constexpr double kPlainHeight = 113;

    KQCompetitionScheduleTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Builds the row of a game in a style (0 or 1).
    void creatViewWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& model, unsigned long competitionType);
    // Builds the empty-schedule row: variant 0 with the contact buttons, any
    // other the plain notice.
    void createNoDataView(unsigned long type);

    // The action of the two contact buttons (by tag).
    void contactus(const platform::View& sender);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;

    // The state column (tag 0 not started, 1 live, 2 finished).
    std::shared_ptr<platform::View> createStateWithString(const std::string& text, const platform::Font& font,
                                                          platform::Color textColor, bool isLiving, int tag);
    // The two scores, or (no-score mode) the start time of day.
    void creatLeftScoreAndRightScoreWithModel(const std::shared_ptr<KQCompetitionModel>& model, bool isNoScore,
                                              bool isLiving);

    // The panel's height for a game: 113, or 123 + one league line with a
    // league name.
    static double rowHeight(const KQCompetitionModel& model);

    unsigned long competitionType = 0;
    double scoreWidth = 0;
    platform::Color nameColor;
    platform::Color scoreColor;
    std::shared_ptr<platform::View> bottomView;
    std::shared_ptr<platform::Label> competitionDateLabel;
    std::shared_ptr<platform::ImageView> leftIcon, rightIcon;
    std::shared_ptr<platform::Label> leftName, rightName;
    // Built by the last builder (tests read them).
    std::shared_ptr<platform::View> stateView;
    std::shared_ptr<platform::View> timeView;  // no-score mode
    std::shared_ptr<platform::Label> leftScore, rightScore;
    std::shared_ptr<platform::Label> leagueLabel;
    std::shared_ptr<platform::Label> noDataLabel;
    std::shared_ptr<platform::Button> qqButton, phoneButton;

private:
    double panelHeight_ = kPlainHeight;
};
