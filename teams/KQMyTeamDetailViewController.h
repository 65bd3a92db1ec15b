#pragma once
// Any team's page: a collapsing header (logo, name, area, player count,
// back, share and favourite) over the sections schedule, record, videos,
// players (when the team has any) and description (when it has one); each
// section header with something behind it opens that section's full list.
// A viewer outside the team applies to join through the bottom bar, with a
// reason of at most 20 UTF-16 units typed in a bar above the keyboard.
//
// The page keeps the team's answer and the table; its parts draw: the header
// (KQTeamDetailHeader) builds itself, shows the team and collapses from the
// table's offset, and the join bar (KQTeamJoinBar) shows its button and the
// reason bar over the keyboard. The join is the page's: the join button's
// tap reaches it (applyforJoin), it is the reason field's listener (the
// limit, the Send key) and it sends the application. Tests read a part
// through its accessor (`header()`, `joinBar()`).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"
#include "teams/KQTeamDetailHeader.h"
#include "teams/KQTeamJoinBar.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;
class KQPlayerModel;
class KQShareView;
class KQTeamProfileModel;
class KQTeamRecordIndexModel;
class KQVideoWrapperModel;

class KQMyTeamDetailViewController : public KQRootViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::TextFieldDelegate,
                                     public KQTeamJoinBarHost {
public:
    KQMyTeamDetailViewController();
    ~KQMyTeamDetailViewController() override;

    static std::shared_ptr<KQMyTeamDetailViewController> initWithTeamId(const std::string& teamId);
    void setIsMy(bool my) { isMy_ = my; }
    bool isMy() const { return isMy_; }
    void setTeamModel(std::shared_ptr<KQTeamProfileModel> model) { teamModel_ = std::move(model); }
    const std::shared_ptr<KQTeamProfileModel>& teamModel() const { return teamModel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Leaving the page closes an open reason input (its keyboard hides).
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    void leftButtonPressed();
    void headerPressed(int tag);
    // The header of a title section (none for another): its title, the count
    // and arrow unless hidden, and with them the tap control tagged
    // 100 + section.
    std::shared_ptr<platform::View> sectionHeaderView(int section, const std::string& headCountString,
                                                      bool isArrowHidden);
    void stretch();
    void getTeamsRecordIndexRequest();
    void animationHeaderWithContentOffSet(platform::Point offset);
    void pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game);
    void pushToTeamCompetitionVC();
    void pushToTeamRecordVC();
    void pushToTeamVideosVC();
    void pushToPlayersVC();

    // Join, favourite and share.
    // The join button's tap: a new reason bar below the screen whose field,
    // with the page as its listener, takes the focus.
    void applyforJoin() override;
    // The keyboard comes or goes: the bar rises above it with the cover over
    // the page, or both go (the reason is not kept).
    void keyBoardShow(double keyboardHeight, double duration);
    void keyBoardHide();
    // The reason changed: a text past 20 UTF-16 units is cut to them, unless
    // a Chinese composition is still pending.
    void textFiledEditChanged(platform::TextField* field);
    // An insertion that would make the reason longer than 20 units is
    // refused whole; a deletion always goes.
    bool shouldChangeCharactersInRange(platform::TextField* field, size_t location, size_t length,
                                       const std::string& replacement) override;
    // The Send key: the field gives up the focus and the application goes.
    bool textFieldShouldReturn(platform::TextField* field) override;
    // Sends the application with the reason (emoji replaced); a sent one
    // turns the button to the waiting look, which takes no touches.
    void requestJoin();
    void checkTeamhasFavorited();
    void changeFavoriteButtonState(bool favorite);
    void favoriteButtonPressed();
    void shareButtonPressed();

    // The header's area text from a province, a city and a county.
    static std::string areaText(const std::string& pro, const std::string& city, const std::string& county);

    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 0.1; }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // What the page shows (read by its tests and benchmark).
    const std::vector<std::shared_ptr<KQCompetitionModel>>& gameModelArray() const { return gameModelArray_; }
    const std::vector<std::string>& middleTextArray() const { return middleTextArray_; }
    bool hasTeamSelected() const { return hasTeamSelected_; }
    const std::string& shortUrl() const { return shortUrl_; }
    const std::shared_ptr<platform::TableView>& teamTableView() const { return teamTableView_; }
    std::shared_ptr<const platform::Label> teamDesLabel() const { return teamDesLabel_; }
    std::shared_ptr<const platform::Button> stretchButton() const { return stretchButton_; }
    std::shared_ptr<const KQShareView> shareView() const { return shareView_; }

    // ---- The parts (each owns its views) ----
    const KQTeamDetailHeader& header() const { return header_; }
    const KQTeamJoinBar& joinBar() const { return joinBar_; }

private:
    std::string description() const;
    int descriptionSection() const { return hasTeamPlayers ? 4 : 3; }
    // The header's band, then its widgets (layoutTitleView).
    void constructTitleInterface();
    // The header's buttons, logo, name, area and count, with what the opener
    // knew of the team.
    void layoutTitleView();
    void createTableView();
    void handleRecordIndex(const std::shared_ptr<KQTeamRecordIndexModel>& record);
    std::shared_ptr<KQMyTeamDetailViewController> self();
    platform::ObserverToken showObserver_, hideObserver_, changeObserver_;
    KQTeamDetailHeader header_;
    KQTeamJoinBar joinBar_;
    std::string teamId_;
    std::shared_ptr<KQTeamProfileModel> teamModel_;
    std::string sportType_;
    std::shared_ptr<KQTeamRecordIndexModel> recordIndexModel_;
    std::vector<std::shared_ptr<KQCompetitionModel>> gameModelArray_;
    long long gamesCount_ = 0;
    std::vector<std::string> middleTextArray_;
    platform::Size LabelSize_{0, 36};
    bool hasTeamSelected_ = false;
    std::string shortUrl_;
    std::shared_ptr<KQHttpHelper> collectHelper_;

    std::shared_ptr<platform::TableView> teamTableView_;
    std::shared_ptr<platform::Label> teamDesLabel_;
    std::shared_ptr<platform::Button> stretchButton_;
    std::shared_ptr<KQShareView> shareView_;
    bool isMy_ = false;
    std::vector<std::shared_ptr<KQPlayerModel>> playerModelArray;
    bool hasTeamPlayers = false;
    std::vector<std::shared_ptr<KQVideoWrapperModel>> videoWrapperModelArray;
    bool isStretch = false;
};
