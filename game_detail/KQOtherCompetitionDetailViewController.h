/*
 * Declares one controller that acts as data source and delegate for both its table and its clip
 * strip, so the callbacks of the two views meet in this class. The game comes in through the
 * static factory, and comments arrive separately through reloadTableViewWithArray. Views, fonts,
 * sizes and clips are kept as private members, with accessors that let outside code look at them.
 * Messages back to the game detail go through a weakly held listener.
 */
#pragma once
// The body page of a game of sport type "other": one table whose header shows
// the match time, the description (folded to three lines), the clip strip and
// the two teams, whose one section previews the newest comments, and whose
// footer shows the venue; while the game is live a comment bar sits at the
// bottom. Every scroll of the table goes to the game detail, which moves its
// header; the comment section and bar ask it for the discussion page.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"
#include "shell/KQGameDetailPage.h"
#include "shell/KQRootViewController.h"

namespace platform {
// Forward declarations are enough here because this header only names these types inside
// shared_ptr or as pointers and references. Font, Rect and Size are held or returned by value, so
// their full definitions must be included. A source file that calls into one of the declared
// classes has to include its header itself.
class Button;
class Label;
class ImageView;
}  // namespace platform
class KQCheckNetForMediaPlay;
class KQCommentModel;
class KQCompetitionModel;
class KQGameClipsModel;
class KQTeamProfileModel;

class KQOtherCompetitionDetailViewController : public KQRootViewController,
                                               public KQGameDetailPage,
                                               public platform::TableViewDataSource,
                                               public platform::TableViewDelegate,
                                               public platform::CollectionViewDataSource,
                                               public platform::CollectionViewDelegate {
public:
    static std::shared_ptr<KQOtherCompetitionDetailViewController> initOtherCompetitionDetailWithCompetitionModel(
        const std::shared_ptr<KQCompetitionModel>& game);

    void viewDidLoad() override;

    // ---- What the game detail says to the page ------------------------------------
    void setPageListener(std::weak_ptr<KQGameDetailPageListener> listener) override { o_delegate = listener; }
    std::shared_ptr<platform::ScrollView> pageScrollView() override;
    void reloadTableViewWithArray(const std::vector<std::shared_ptr<KQCommentModel>>& comments) override;

    // ---- Building ---------------------------------------------------------------------
    void createMainTableView();
    void createHeaderView();
    double createMatchTime();
    double createMatchDes();
    double createMatchVideos();
    double createMatchTeams();
    std::shared_ptr<platform::View> getTeamCellWith(const std::shared_ptr<KQTeamProfileModel>& team, bool isHost,
                                                    double y);
    void createFooterView();
    double createMatchStadium();
    void createTextField();
    std::shared_ptr<platform::Label> createIntroduceTipTitleLabelWithString(const std::string& text,
                                                                            const platform::Rect& frame,
                                                                            const platform::Font& font);
    void reloadViewsFrame();

    // ---- Taps ------------------------------------------------------------------------------
    void showAllContent();
    // The tap handlers without parameters match the member pointer type that tapButton takes.
    // pushToTeamDetailWithTeamId needs an id and so cannot be passed there, which is why host and
    // guest each have an entry point of their own.
    void showCompetitionVideoList();
    void pushToHostTeamDetail();
    void pushToGuestTeamDetail();
    void pushToTeamDetailWithTeamId(const std::string& teamId);
    void pushToStadiumDetail();
    void showAllCommensList();
    void startInput();

    // ---- Table ---------------------------------------------------------------------------------
    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    // An empty optional is a different answer from 0.0: the first gives no height at all, the
    // second gives a height of zero. Keep the two apart when changing the height methods.
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView* tableView, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // ---- Clip strip ------------------------------------------------------------------------------
    int numberOfItemsInSection(platform::CollectionView* cv, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView* cv,
                                                                         const platform::IndexPath& ip) override;
    void didSelectItemAtIndexPath(platform::CollectionView* cv, const platform::IndexPath& ip) override;

    // A plain public field: assigning another game here runs no code of this class, so views
    // already built from the old game are not refreshed by the assignment alone.
    std::shared_ptr<KQCompetitionModel> competitionModel;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;

    bool isDesOpend() const { return isDesOpend_; }
    // Unlike the view accessors below, this one hands out a table the caller can modify. It
    // returns a reference to the member itself, so copy the shared_ptr if the table must outlive
    // this controller.
    const std::shared_ptr<platform::TableView>& detailTableView() const { return detailTableView_; }
    // Converting to a pointer to const makes a new shared_ptr, hence the return by value. The
    // caller shares ownership of the view but can only use its const methods, and the result is
    // null as long as the member is unset.
    std::shared_ptr<const platform::View> headerView() const { return headerView_; }
    std::shared_ptr<const platform::View> footerView() const { return footerView_; }
    std::shared_ptr<const platform::View> matchDesItem() const { return matchDesItem_; }
    std::shared_ptr<const platform::View> matchVideoItem() const { return matchVideoItem_; }
    std::shared_ptr<const platform::View> matchTeamItem() const { return matchTeamItem_; }
    std::shared_ptr<const platform::View> matchStadiumItem() const { return matchStadiumItem_; }
    std::shared_ptr<const platform::Label> contentLabel() const { return contentLabel_; }
    std::shared_ptr<const platform::Button> showAllButton() const { return showAllButton_; }
    std::shared_ptr<const platform::CollectionView> videoStrip() const { return videoStrip_; }
    const platform::Font& font_15() const { return font_15_; }
    const platform::Size& size_12() const { return size_12_; }
    const platform::Size& size_15() const { return size_15_; }
    // Refers to the live vector, not a snapshot: a later change to the clips shows through it, and
    // may invalidate iterators a caller has kept.
    const std::vector<std::shared_ptr<KQGameClipsModel>>& videosArray() const { return videosArray_; }
    std::shared_ptr<const platform::View> textFieldBgView() const { return textFieldBgView_; }
    std::shared_ptr<const platform::View> normalContentView() const { return normalContentView_; }
    const platform::Rect& normalTipRect() const { return normalTipRect_; }
    const std::shared_ptr<KQGameClipsModel>& currentVideoModel() const { return currentVideoModel_; }

private:
    // Starts false and has no setter, so outside code can read the state but only this class can
    // change it.
    bool isDesOpend_ = false;
    // These view pointers have no initializer and are therefore null in a newly constructed
    // controller. Code that may run before the views are built has to check them.
    std::shared_ptr<platform::TableView> detailTableView_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<platform::View> matchTimeItem_, matchDesItem_, matchVideoItem_, matchTeamItem_, matchStadiumItem_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Button> showAllButton_;
    std::shared_ptr<platform::CollectionView> videoStrip_;
    platform::Font font_12_, font_15_;
    platform::Size size_12_, size_15_;
    std::vector<std::shared_ptr<KQGameClipsModel>> videosArray_;
    std::shared_ptr<platform::View> textFieldBgView_, normalContentView_;
    platform::Rect normalTipRect_;
    std::shared_ptr<KQGameClipsModel> currentVideoModel_;

    // The action is a pointer to a member function of this class that takes no arguments and
    // returns nothing. The controller owns some of its buttons, so a stored tap closure that held
    // an owning pointer back to the controller would form a cycle and keep both alive.
    std::shared_ptr<platform::Button> tapButton(const platform::Rect& frame,
                                                void (KQOtherCompetitionDetailViewController::*action)(),
                                                bool highlight = true);
    void push(const std::shared_ptr<platform::ViewController>& screen);
    // The height of the description measured in the 15-point font.
    double descriptionHeight() const;
    bool isLiving = false;
    // Weak, so the page does not keep its listener alive. It must be locked for each use, and
    // lock() gives null once the listener is gone or if none was set. Setting a new listener
    // replaces the earlier one.
    std::weak_ptr<KQGameDetailPageListener> o_delegate;
    std::vector<std::shared_ptr<KQCommentModel>> commensArray;
    std::shared_ptr<platform::Label> openOrCloseLabel;
    std::shared_ptr<platform::ImageView> openOrCloseImageView;
    std::shared_ptr<platform::View> desLineView;
};
