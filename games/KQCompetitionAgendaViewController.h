#pragma once
// The schedule page of one league, shown as the first page of the league
// page: the league's introduction header (time span, type and rules, cities,
// and the introduction folded to three lines with an arrow that unfolds it),
// then the league's games, 20 per request, in sections titled by schedule
// group, round and day, with the load-more footer. An empty list shows a
// notice footer (league in preparation; load failed or poor network, which
// ask again on a tap). A tap on a game opens the game detail on the hosting
// screen's navigation stack; scrolling reports the list's offset to the host.
//
// Stands on the list screen's model (shell/KQListViewController.h): its
// pages and footer (no pull-down header). A page number is committed only when its page
// arrives: a pull-up that fails asks the same page again next time. A request
// cancelled because a newer one superseded it changes nothing on screen. A
// league without an end date shows its start date alone. A tapped row that
// finds no hosting screen leaves the list touchable.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQLeagueSchedulePage.h"
#include "shell/KQListViewController.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform
class KQCompetitionModel;
class KQHttpHelper;
class KQLeagueModel;
struct KQApiError;

class KQCompetitionAgendaViewController : public KQListViewController, public KQLeagueSchedulePage {
public:
    using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;

    static constexpr size_t kPageSize = 20;
    static constexpr double kRowHeight = 93;
    static constexpr double kSectionHeaderHeight = 30;

    static std::shared_ptr<KQCompetitionAgendaViewController> initWithLeagueModel(
        const std::shared_ptr<KQLeagueModel>& leagueModel);

    KQCompetitionAgendaViewController();
    ~KQCompetitionAgendaViewController() override;

    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;

    // The league page's view of the schedule.
    void setA_delegate(std::weak_ptr<AgendaTableViewDelegate> delegate) override;
    std::shared_ptr<platform::TableView> scheduleTableView() const override;
    std::shared_ptr<KQLeagueModel> scheduleLeagueModel() const override;

    // Loading: the first page anew (which empties the list), the next one
    // (loadMoreData).
    void initialStartRequest();
    void ReStartRequest() override;

    // Sections from `games`, in the order each title first occurs.
    void distributeDataArrayIntoNewDictionary(const Games& games);
    // The section title of a game: group, a blank and the round, then the
    // day in brackets; "" for a game without a start time.
    static std::string sectionTitle(const KQCompetitionModel& game);

    // The introduction header and its fold.
    std::shared_ptr<platform::View> getTableHeaderView();
    void showAllContents(platform::Button* sender);
    // The notice footer of an empty list (type 0 no data, 1 load failed,
    // 2 poor network).
    std::shared_ptr<platform::View> getTableFooterView(ErrorType type, const std::string& tip);
    // An info line of the header (15-point font, grey 85, one line).
    static std::shared_ptr<platform::Label> getTimeOrAddressLabelWithFrame(const platform::Rect& frame,
                                                                           const std::string& text);
    // The time line's text: "时间：start-end", or "时间：start" without an
    // end date; "" without a start date.
    static std::string timeText(const KQLeagueModel& league);

    // Row taps.
    void pushCompetitionToDetail();
    // The game of a row, or null.
    std::shared_ptr<KQCompetitionModel> gameAt(const platform::IndexPath& indexPath) const;

    // Table.
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView*, int section) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

    // The top of the list under the league page's header picture (4/9 of
    // the width) and its 44-point menu.
    static double headerTop();

    // Whether a row tap opens its game (off while one opens); tests set it.
    bool isCellCanTouch = true;

    const std::weak_ptr<AgendaTableViewDelegate>& a_delegate() const { return a_delegate_; }
    std::shared_ptr<const platform::Button> arrowButton() const { return arrowButton_; }
    const std::shared_ptr<KQCompetitionModel>& chooseCompetitionModel() const { return chooseCompetitionModel_; }
    const platform::Size& contentPerRowSize() const { return contentPerRowSize_; }
    const platform::Size& contentSize() const { return contentSize_; }
    const Games& dataArray() const { return dataArray_; }
    std::shared_ptr<const platform::Label> detailLabel() const { return detailLabel_; }
    std::shared_ptr<const platform::View> headerView() const { return headerView_; }
    bool isContentAllShow() const { return isContentAllShow_; }
    const std::vector<std::string>& keysArray() const { return keysArray_; }
    std::shared_ptr<const platform::View> line() const { return line_; }
    const std::map<std::string, Games>& rowsDictionary() const { return rowsDictionary_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

private:
    void createTableView();
    void askPage(const PageReply& reply) override { startRequest(reply); }
    void startRequest(const PageReply& reply);
    void getCompetition(const platform::Json& params, const PageReply& reply);
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    void setNoticeFooter(ErrorType type, const std::string& tip);
    // The notice footer's band (its line at the top) and the frame of the
    // view on it.
    std::shared_ptr<platform::View> noticeBand();
    static platform::Rect noticeFrame();
    platform::Rect loadingFrame() const;

    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQLeagueModel> leagueModel_;
    std::weak_ptr<AgendaTableViewDelegate> a_delegate_;
    // The list's table (listTable).
    std::shared_ptr<platform::TableView> tableView_;
    Games dataArray_;
    std::vector<std::string> keysArray_;
    std::map<std::string, Games> rowsDictionary_;
    std::string clientId_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::Button> arrowButton_;
    std::shared_ptr<platform::View> line_;
    platform::Size contentSize_;
    platform::Size contentPerRowSize_;
    bool isContentAllShow_ = false;
    std::shared_ptr<KQCompetitionModel> chooseCompetitionModel_;
    // The notice footer while the list is empty (null otherwise).
    std::shared_ptr<platform::View> noticeFooter_;
};
