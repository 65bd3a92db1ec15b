#pragma once
// The teams tab ("球队"): the user's home team of the current sport under a
// collapsing header (logo, name with the team switcher, share and
// favourite), a title bar with the create and manage menu, and five
// sections: the next game, the record, the videos, the players and the
// details. Without a team of the sport (or when the request fails) the
// no-team page; for the sport "other" a notice. The home team of each sport
// is stored in "homeTeam_Id_Basketball" / "homeTeam_Id_Football" when the
// user picks or creates one. The tab asks again on every appearance.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/core/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"
#include "teams/KQHomeTeamsHeader.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;
class KQNoHomeTeamCompetitionCountLabel;
class KQPlayerModel;
class KQPlayerTeamsAndRecordModel;
class KQShareView;
class KQTeamRecordIndexModel;

class KQHomeTeamsViewController : public KQRootViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::AlertViewDelegate,
                                  public platform::ActionSheetDelegate {
public:
    static std::shared_ptr<KQHomeTeamsViewController> init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Home team per sport.
    std::string getTeamId() const;
    void saveLastSelectedTeam(const std::string& teamId);
    void didTeamSelected(const std::string& teamId);

    // The record-index request and its answer.
    void getPlayerTeamsAndTeamRecordIndexWithTeamId(const std::string& teamId);
    void dispatchResponseData(const KQPlayerTeamsAndRecordModel& data);

    // View states.
    void reloadHomeTeamView();
    void reloadNoTeamView();
    void removeSubViews();
    void createOtherSportTypeView();

    // Header, switcher, favourite and share.
    void constructHeadView();
    void reloadHeadView();
    void animationHeaderWithContentOffSet(platform::Point offset);
    void teamNameButtonPressed();
    void checkIsTeamFavorited();
    void favoriteButtonPressed();
    void changeFavoriteButtonState(bool favorite);
    void shareButtonPressed();

    // No-team page.
    void createNoTeamView();
    void navigateToFindTeam();
    void contactus(int tag);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;

    // Title bar and menu.
    void constructTitleInterface();
    void createTitleBgView();
    void createTeamManagerPopView();
    void removePopImageView();
    void enableMangeTeamUserInterface();
    void addTeamButtonClicked();
    void manageTeamButtonClicked();
    void navigateToTeamCreate();
    void getUserCanCreateTeamsCount();
    void creatTeam();
    void pushToPlayerManageViewController();

    // The header of a section (0 to 4; none for another): its title, the
    // count and arrow unless hidden, and with them the tap control tagged
    // 100 + section.
    std::shared_ptr<platform::View> sectionHeaderView(int section, const std::string& headCountString,
                                                      bool isArrowHidden);

    // Navigation.
    void headerPressed(int tag);
    void pushToTeamCompetitionVC();
    void pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game);
    void pushToTeamRecordVC();
    void pushToTeamVideosVC();
    void pushToPlayersVC();

    // Table.
    int numberOfSectionsInTableView(platform::TableView*) override { return 5; }
    int numberOfRowsInSection(platform::TableView*, int) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 0.1; }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // What the tab shows (read by its tests and benchmark).
    const std::string& teamId() const { return teamId_; }
    long long teamsCount() const { return teamsCount_; }
    const std::shared_ptr<KQTeamRecordIndexModel>& recordIndexModel() const { return recordIndexModel_; }
    const KQTeamProfileModel& teamDict() const { return teamDict_; }
    bool isManager() const { return isManager_; }
    bool isPopImageViewShow() const { return isPopImageViewShow_; }

    // The collapsing header (logo, name, share and favourite).
    KQHomeTeamsHeader& header() { return header_; }

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    std::shared_ptr<const platform::View> noTeamBgView() const { return noTeamBgView_; }
    std::shared_ptr<const KQNoHomeTeamCompetitionCountLabel> competitionCountLabel() const {
        return competitionCountLabel_;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<const platform::Button> manageTeamButton() const { return manageTeamButton_; }

private:
    // The screen's size (the tab's files lay out by it).
    static double screenW();
    static double screenH();
    void initTableView();
    void showNoTeamAfterFailure();
    void clearShownTeam();
    void presentLogin(std::function<void()> then);
    std::shared_ptr<KQHomeTeamsViewController> self();

    KQHomeTeamsHeader header_;
    // State.
    std::string sportType_;
    std::string teamId_;
    std::string teamName_;
    long long teamsCount_ = 0;
    std::shared_ptr<KQTeamRecordIndexModel> recordIndexModel_;
    KQTeamProfileModel teamDict_;
    std::vector<std::shared_ptr<KQCompetitionModel>> gameModelArray_;
    bool isManager_ = false;
    std::string gamesCount_;
    bool isFavorite_ = false;
    bool isPopImageViewShow_ = false;
    std::string shortUrl_;
    std::shared_ptr<KQHttpHelper> collectHelper_;

    // Views.
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::TableView> tableView_;
    bool anotherTeam_ = false;  // the answer shows another team than the table did: it opens at its top
    std::shared_ptr<platform::View> noTeamBgView_;
    std::shared_ptr<KQNoHomeTeamCompetitionCountLabel> competitionCountLabel_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> manageTeamButton_;
    std::shared_ptr<KQShareView> shareView_;
    static constexpr double kMenuDebounce = 0.25;
    std::vector<std::shared_ptr<KQTeamProfileModel>> teamsArray;
    long long scheduleGameCount = 0;
    std::vector<std::shared_ptr<KQPlayerModel>> playerModelArray;
    std::vector<std::string> sectionTitle;
    std::shared_ptr<KQHttpHelper> playerTeamHelper;
    std::shared_ptr<KQHttpHelper> countHelper;
    std::shared_ptr<platform::ImageView> noTeamImage;
    std::shared_ptr<platform::View> popFullScreenBgView;
    std::shared_ptr<platform::ImageView> popBgImageView;
};
