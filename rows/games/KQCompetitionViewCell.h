#pragma once
// The table row of one game: the home team on the upper line and the guest
// team on the lower one (logo, name, score), a state column at the right
// edge and, by row type, a third line with the league. A game that has not
// started shows its start time in place of the scores.
//
// Row types: 0 a venue's games, 1 the games tab, 2 a league schedule, 3 the
// user's own games, a team's games, search results and favourites. The lists
// compute the row height themselves (rowHeight below gives the rule).

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
class View;
struct IndexPath;
}  // namespace platform
class KQCompetitionModel;

class KQCompetitionViewCell : public platform::TableViewCell {
public:
    KQCompetitionViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    // Stores the row type and the flag, then builds every view for `model`.
    void creatViewWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& model, unsigned long competitionType,
                                       bool isNeedFinishedTag);
    // Takes every view out of the row.
    void removeView();

    // Makes the table create rows of this class (grey when selected) for `identifier`.
    static void registerIn(platform::TableView& table, const std::string& identifier);
    // A row for `indexPath`, reused or new, with its views taken out.
    static std::shared_ptr<KQCompetitionViewCell> dequeue(platform::TableView& table, const std::string& identifier,
                                                          const platform::IndexPath& indexPath);

    // The state column (text, or the live / finished mark by tag 1 / 2).
    std::shared_ptr<platform::View> createStateWithString(const std::string& text, const platform::Font& font,
                                                          platform::Color textColor, bool isLiving, int tag);
    // The two scores, or (no-score case) the start time of day.
    void creatLeftScoreAndRightScoreWithModel(const std::shared_ptr<KQCompetitionModel>& model, bool isNoScore,
                                              bool isLiving);

    // Gets the rows' fonts and what every list of them shows (digits, the
    // state words, the day headers' words) ready to be drawn, in the idle
    // time while a list waits for its games, so that the frame of the
    // first answer neither matches fonts nor draws those glyphs a first
    // time (platform::prepareTextDrawing).
    static void prepareTextDrawing();
    // The height of one line of "PingFangSC-Light" 12 text.
    static double leagueLineHeight();
    // Whether the game's league has a name (not missing, not empty).
    static bool hasLeagueName(const KQCompetitionModel& model);
    // The row height of a type: 93 without a third line, 107 + L with one.
    static double rowHeight(const KQCompetitionModel& model, unsigned long competitionType);
    // The time of day shown for a game that has not started: at most five
    // characters after the first blank of the start time, "00:00" without.
    static std::string timeOfDay(const std::string& startTime);
    // Whether the start time has been reached (an unreadable one counts as reached).
    static bool isStartReached(const std::string& startTime);

    bool isNeedFinishedTag = false;
    unsigned long competitionType = 0;
    double scoreWidth = 0;
    platform::Color nameColor;
    platform::Color scoreColor;
    std::shared_ptr<platform::Button> deleteButton;
    std::shared_ptr<platform::View> bottomView;
    std::shared_ptr<platform::ImageView> leftIcon, rightIcon;
    std::shared_ptr<platform::Label> leftName, rightName;
    std::shared_ptr<platform::View> lineView;
    std::shared_ptr<platform::Label> matchName;
    // The state column and the third line of the last configuration (tests read them).
    std::shared_ptr<platform::View> stateView;
    std::shared_ptr<platform::Label> leagueLabel;

private:
    double rowHeight_ = 93;
};
