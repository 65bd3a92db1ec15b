#pragma once
// The personal tab ("我的"): a title bar with the sport button and the
// settings button; a header with the guest's "登录/注册" or the user's avatar
// and nickname, and three entries (messages with the unread badge, local
// videos, favourites); below it the guest's four buttons to the login screen
// or, for a logged-in user, the table of the user's record in the current
// sport (record, games, teams and videos rows; games and videos for
// "other"). Every appearance rebuilds it from the session and asks again for
// the record index, the unread count and the favourites flag.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "personal/KQMyVCSportSelectView.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform
class KQCheckNetForMediaPlay;
class KQHttpHelper;
class KQImageView;
class KQMyLoginCell;
class KQPlayerRecordIndexModel;
class KQSportSelectButton;

class KQMyViewController : public KQRootViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public MyVCSportSelectDelegate {
public:
    static constexpr int kMessageTag = 200;
    static constexpr int kLocalVideoTag = 201;
    static constexpr int kFavoriteTag = 202;
    static constexpr int kShadowTag = 400;
    static constexpr double kMenuAnimation = 0.4;

    static std::shared_ptr<KQMyViewController> init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The header's height on a screen `screenHeight` points high.
    static double topViewHeight(double screenHeight);

    // ---- Refresh ----
    void reloadMyViewController();
    void refreshVc();
    void layoutUI();

    // ---- Parts of the screen ----
    void constructTitleInterface();
    void createNologinTopView();
    void createLoginUserInfo();
    void createFourButtons();
    void createMiddleView();
    void createTableView();

    // ---- Unread messages and favourites ----
    void getMyUnreadMsg();
    void setMessageButtonWithCount(long long count);
    // The badge's text and width for a count other than 0.
    static std::string badgeText(long long count);
    static double badgeWidth(const std::string& text);
    void checkIsfavorite();

    // ---- Sport menu ----
    void showSportSelctView();
    void selectSport(const std::string& sportType) override;
    void removeSportSelectView() override;
    void updateFavoriteSport();

    // ---- What the controls open ----
    void rightButtonPressed();
    void goUserInfo();
    void videoORfavorite(int tag);
    void presentLogin();

    // ---- Record table ----
    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView*, int) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 10; }
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void createBasketballViewWith(KQMyLoginCell& cell, const platform::IndexPath& indexPath,
                                  const std::shared_ptr<KQPlayerRecordIndexModel>& model);
    void createFootballViewWith(KQMyLoginCell& cell, const platform::IndexPath& indexPath,
                                const std::shared_ptr<KQPlayerRecordIndexModel>& model);
    void createOthersViewWith(KQMyLoginCell& cell, const platform::IndexPath& indexPath,
                              const std::shared_ptr<KQPlayerRecordIndexModel>& model);
    bool myVideoIsExist() const;
    void tapFootballOrBasketballCellWith(const platform::IndexPath& indexPath,
                                         const std::shared_ptr<KQPlayerRecordIndexModel>& playerModel);
    void tapOtherCellWith(const platform::IndexPath& indexPath,
                          const std::shared_ptr<KQPlayerRecordIndexModel>& playerModel);
    // The games list's first page for a record: 2 (finished) when it has
    // finished games and no unfinished ones, else 1.
    static int gamesBarIndex(const std::shared_ptr<KQPlayerRecordIndexModel>& record);
    // A row's height for a sport, a record and whether the games row is empty.
    static double rowHeight(const std::string& sportType, int section, bool emptyGames, bool hasListedVideos);

    // The network gate of the last video tile tapped, kept until its
    // question on mobile data is answered; the video strip's row hands it
    // over, as the rows are rebuilt at every refresh.
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;

    std::shared_ptr<const platform::Button> rightItem() const { return rightItem_; }
    std::shared_ptr<const KQSportSelectButton> sportSelectButton() const { return sportSelectButton_; }
    std::shared_ptr<const KQMyVCSportSelectView> sportSelectView() const { return sportSelectView_; }
    std::shared_ptr<const platform::View> topImageView() const { return topImageView_; }
    std::shared_ptr<const platform::View> buttonsBGView() const { return buttonsBGView_; }
    std::shared_ptr<const KQImageView> userImageView() const { return userImageView_; }
    const std::shared_ptr<platform::TableView>& userTableView() const { return userTableView_; }
    std::shared_ptr<const platform::View> redIconView() const { return redIconView_; }
    std::shared_ptr<const platform::Label> numLabel() const { return numLabel_; }

private:
    std::shared_ptr<KQMyViewController> self();
    void closeSportMenu(bool clearReference);
    void push(const std::shared_ptr<platform::ViewController>& screen);

    // ---- State ----
    bool isLogin_ = false;
    double TopViewHeight_ = 0;
    std::shared_ptr<KQPlayerRecordIndexModel> currentSportModel_;
    bool hasVideo_ = false;
    bool hasFavorite_ = false;
    bool isEmptySecondSection_ = false;
    std::vector<std::string> middleTextArray_;
    std::shared_ptr<KQHttpHelper> helper_;
    // ---- Views ----
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> rightItem_;
    std::shared_ptr<KQSportSelectButton> sportSelectButton_;
    std::shared_ptr<KQMyVCSportSelectView> sportSelectView_;
    std::shared_ptr<platform::View> topImageView_;
    std::shared_ptr<platform::View> buttonsBGView_;
    std::shared_ptr<KQImageView> userImageView_;
    std::shared_ptr<platform::TableView> userTableView_;
    std::shared_ptr<platform::View> redIconView_;
    std::shared_ptr<platform::Label> numLabel_;
};
