#pragma once
// One venue: a picture header with the venue's name, back and favourite,
// over one page (the introduction) or, for a venue whose live broadcasting
// is ready, three (introduction, videos, games) chosen by a tab menu.
// Scrolling a page collapses the header up to a bar under the navigation
// row, the name moving from the picture's lower left into the bar's centre.
// Loading the view records a visit of the venue (uploaded on Wi-Fi). In the
// hidden venue-live mode a play button on the picture opens the camera
// viewer of the venue's courts, and badges mark the venue's state.
//
// Nothing is cancelled on leaving: late answers change only this screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQRootViewController.h"
#include "shell/KQStadiumGamesPage.h"
#include "venues/KQStadiumIntroduceViewController.h"
#include "venues/KQStadiumVideosViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform
class KQCourtStadiumModel;
class KQHttpHelper;
class Model;

class KQStadiumDetailViewController : public KQRootViewController,
                                      public JHeaderMenuDelegate,
                                      public IntroduceDelegate,
                                      public StadiumVideosDelegate,
                                      public stadiumComeptitionDelegate {
public:
    static constexpr const char* kPageName = "stadium_info";
    static constexpr const char* kVisitRecordsKey = "visitStatistics";

    // Where the header's parts stand for one content offset of the shown
    // page (view coordinates).
    struct HeaderLayout {
        double pictureTop = 0;
        double menuTop = 0;
        platform::Rect strip;
        platform::Rect label;
        double progress = 0;  // 0 fully open ... range fully collapsed
        double range = 0;
    };

    static std::shared_ptr<KQStadiumDetailViewController> initWithStadiumModel(const std::shared_ptr<Model>& venue,
                                                                               const std::string& stadiumId,
                                                                               const std::string& stadiumName);

    // Whether the venue broadcasts live: some "直播" entry of its
    // businessList is ready ("isReady" or "hasReady" reads "1").
    static bool stadiumSupportLive(const std::shared_ptr<Model>& venue);
    // The header for a content offset: screen width W, rounded picture
    // ratio R, menu height M and the name's measured size.
    static HeaderLayout headerLayoutFor(double W, double R, double M, platform::Size name, platform::Point offset);
    // The visit record of a venue now, or nothing when a value is missing.
    static std::optional<platform::Json> visitRecordFor(const std::string& stadiumId);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- Listeners --------------------------------------------------------------
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void introduceScrollViewScrollWithContentOffSet(platform::Point offset) override;
    void requestFinishedWithResult(const std::shared_ptr<Model>& result) override;
    void stadiumVideosScrollViewScrollWithContentOffSet(platform::Point offset) override;
    void stadiumCompetitionScrollWithContentOffSet(platform::Point offset) override;
    void switchToFinishedTap() override {}

    // ---- Actions ----------------------------------------------------------------
    void backHome();
    void clickCollect();
    void playMovie();

    // ---- Steps ------------------------------------------------------------------
    void headerAnimationWithContentOfSet(platform::Point offset);
    void checkStadiumIsFavorited();
    void startRequestLive();
    void statisticsBlowseCount();
    void uploadStadiumVisitStatisticsData(const platform::Json& records);
    // The scroll view of a page (null before it exists).
    std::shared_ptr<platform::ScrollView> scrollViewOfPage(long long index) const;

    // ---- State ------------------------------------------------------------------
    // Set through the shell's slot by the screen that opens the venue.
    std::optional<std::string> pageName;
    // The pages, the courts and the favourite mark: the venue benchmark
    // waits on them.
    std::shared_ptr<KQStadiumIntroduceViewController> stadiumIntroduceViewController;
    std::shared_ptr<KQStadiumVideosViewController> stadiumVideosViewController;
    // The games page (through the shell's stadiumGames slot).
    std::shared_ptr<platform::ViewController> stadiumCompetitionViewController;
    std::vector<std::shared_ptr<Model>> stadiumArray;
    bool isCollectStadium = false;

    std::shared_ptr<const platform::ImageView> icon() const { return icon_; }
    std::shared_ptr<const platform::Button> backBtn() const { return backBtn_; }
    std::shared_ptr<const platform::Button> collectBtn() const { return collectBtn_; }
    std::shared_ptr<const platform::ScrollView> stadiumNameScrollview() const { return stadiumNameScrollview_; }
    std::shared_ptr<const platform::View> menuBgView() const { return menuBgView_; }
    std::shared_ptr<const JHeaderMenu> headerMenu() const { return headerMenu_; }
    double HeaderMenuHeight() const { return HeaderMenuHeight_; }
    double HeaderMenuShadowHeight() const { return HeaderMenuShadowHeight_; }
    std::shared_ptr<const platform::ScrollView> myScrollView() const { return myScrollView_; }
    long long currentPage() const { return currentPage_; }
    std::shared_ptr<const platform::ScrollView> lastScrollView() const { return lastScrollView_; }
    const std::shared_ptr<KQCourtStadiumModel>& stadiumDic() const { return stadiumDic_; }
    std::shared_ptr<const platform::ImageView> operationImageView() const { return operationImageView_; }
    std::shared_ptr<const platform::ImageView> enableHardwareImageView() const { return enableHardwareImageView_; }
    std::shared_ptr<const platform::Button> playButton() const { return playButton_; }
    const std::vector<std::string>& titles() const { return titles_; }

private:
    std::shared_ptr<KQStadiumDetailViewController> self();
    void initScrollView();
    void initHeaderView();
    void createVCWithIndex(long long index);
    void createSubView(const std::shared_ptr<platform::View>& page, long long index);
    void clickcoll();
    void clickquxiao();
    platform::Json favouriteParameters(const std::string& clientIdText) const;
    void showCollectState();
    void addhardwareStatusForVIP(const std::shared_ptr<Model>& record);
    void addPlayButtonFor(const std::shared_ptr<Model>& record);

    std::shared_ptr<Model> stadiumModel_;
    std::string stadiumId_;
    std::string stadiumName_;
    std::string clientId_;
    std::shared_ptr<platform::ImageView> icon_;
    std::shared_ptr<platform::View> navigationBarView_;
    std::shared_ptr<platform::Button> backBtn_;
    std::shared_ptr<platform::Button> collectBtn_;
    std::shared_ptr<platform::ScrollView> stadiumNameScrollview_;
    std::shared_ptr<platform::Label> titleLabels_;
    std::shared_ptr<platform::View> menuBgView_;
    std::shared_ptr<JHeaderMenu> headerMenu_;
    double HeaderMenuHeight_ = 0;
    double HeaderMenuShadowHeight_ = 0;
    std::shared_ptr<platform::ScrollView> myScrollView_;
    long long currentPage_ = 0;
    std::shared_ptr<platform::ScrollView> lastScrollView_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQHttpHelper> collectHelper_;
    std::shared_ptr<KQCourtStadiumModel> stadiumDic_;
    std::shared_ptr<platform::ImageView> operationImageView_;
    std::shared_ptr<platform::ImageView> enableHardwareImageView_;
    std::shared_ptr<platform::Button> playButton_;
    std::vector<std::shared_ptr<platform::View>> pageContainers_;
    std::vector<std::string> titles_;
    bool courtListRequested_ = false;
};
