#pragma once
// One page of "我的收藏": the user's favourites of one kind (venues, games,
// videos, leagues or teams) from the service word "Favourite", 20 a page,
// pull down to refresh and pull up for more, with the kind's empty, failed
// and poor-network views. A tap opens the favourite. In edit mode every row
// shows its delete button, which removes the favourite on the service and,
// when the service agrees, from the list (found by the favourite's id when
// the answer arrives). The favourites container drives the edit mode and
// hears back through deleteCollectedCellDelegate.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "shell/KQListViewController.h"

class KQCheckNetForMediaPlay;
template <typename Answer>
struct KQOp;
namespace kqanswer {
template <typename Record>
struct Whole;
}  // namespace kqanswer
class KQCompetitionModel;
class KQDateFormatter;
class KQFavouritesModel;
class KQHttpHelper;
class KQLeagueModel;
class KQTeamProfileModel;
class Model;

// What a favourites list tells its container; both optional.
class deleteCollectedCellDelegate {
public:
    virtual ~deleteCollectedCellDelegate() = default;
    // The list left edit mode by itself (a row was tapped while editing).
    virtual void deleteCell() {}
    // A load finished; `hidden` when the list has no rows.
    virtual void hiddenEditbutton(bool hidden) {}
};

// One favourite: the record of its kind.
struct KQFavourite {
    std::shared_ptr<Model> record;  // venues and videos
    std::shared_ptr<KQCompetitionModel> game;
    std::shared_ptr<KQLeagueModel> league;
    std::shared_ptr<KQTeamProfileModel> team;
};

class KQCollectViewController : public KQListViewController {
public:
    using Ptr = std::shared_ptr<KQCollectViewController>;
    enum CollectType : unsigned long { Stadiums = 0, Games = 1, Videos = 2, Leagues = 3, Teams = 4 };
    static constexpr size_t kPageSize = 20;
    static constexpr const char* kPoorNetworkText = "您的手机网络不太顺畅\n请检查网络设置或点击重试";

    // The texts and the request of a kind; every kind's answer is read into
    // the same record.
    using Operation = KQOp<kqanswer::Whole<KQFavouritesModel>>;
    struct Kind {
        const Operation* operation;  // of the service "Favourite"
        const char* listKey;         // the list in "data"
        const char* word;            // "场馆", "比赛", ...
        const char* bizType;         // removal "bizType" (leagues: the number 5)
    };
    static Kind kindOf(unsigned long collectType);
    static std::string footerPullText(unsigned long collectType);
    static std::string noMoreText(unsigned long collectType);
    static std::string emptyText(unsigned long collectType);
    static std::string failedText(unsigned long collectType);

    static Ptr initCollection(unsigned long collectType, std::weak_ptr<platform::ViewController> superViewController);

    void setD_delegate(std::weak_ptr<deleteCollectedCellDelegate> listener) { d_delegate = std::move(listener); }

    void viewDidLoad() override;
    void ReStartRequest() override;

    // The list screen's pages: refreshData (the container on appearing; the
    // pull-down) asks for page 1, loadMoreData for the next page unless the
    // last one has arrived; the footer rests 1.0 s after asking. A page
    // shorter than 20 is the last, an empty one too except for videos.
    // Favourites are keyed by their id (`favouriteId`).
    void askPage(const PageReply& reply) override { startRequestData(reply); }
    void pageShown(const PageIn& page) override;
    void pageFailed(const KQApiError& error, bool first) override;
    // From page 1 with the list emptied (a tap on a failed view).
    void startRequest();
    // The request of `reply`'s page of the kind's favourites (the error view
    // gone, the table shown again, the loading view unless a refresh).
    void startRequestData(const PageReply& reply);
    // Enters or leaves edit mode and redraws.
    void deleteCollectCellWithEditingState(bool editing);

    // The delete buttons' actions, one per kind: each finds the row of the
    // tapped button and runs its kind's removal with the row's cell.
    void deleteCollectedStadium(const platform::View* sender);
    void deleteCollectedCompetition(const platform::View* sender);
    void deleteCollectedVideo(const platform::View* sender);
    void deleteCollectedLeagueMatch(const platform::View* sender);
    void deleteCollectedTeam(const platform::View* sender);
    // The removals, one per kind, of the favourite in the row of `cell`:
    // without a connection the alert "当前没有网络"; otherwise the removal is
    // sent (nothing for a video or league without its id, a row outside the
    // list, or a list of another kind).
    void deleteCollectStadium(const platform::TableViewCell* cell);
    void deleteCollect(const platform::TableViewCell* cell);
    void deleteWonderfulVideo(const platform::TableViewCell* cell);
    void deleteCollectLeagueMatch(const platform::TableViewCell* cell);
    void deleteTeam(const platform::TableViewCell* cell);
    // The removal's parameters for a favourite; nothing when it has no id.
    std::optional<platform::Json> removalParameters(const KQFavourite& favourite) const;
    // Sends the removal of the favourite with id `bizId` (its parameters
    // `params`); the answer removes the favourite with that id.
    void removeCollect(const platform::Json& bizId, const platform::Json& params);
    // The id a favourite is removed by ("bizId").
    platform::Json favouriteId(const KQFavourite& favourite) const;
    // "yyyy-MM-dd HH:mm:ss" as "yyyy年M月d日"; nothing when it does not match.
    std::optional<std::string> getChineseDateStringWithOldDate(const std::string& text);

    // The screen whose view holds this list (walking up the views).
    std::shared_ptr<platform::ViewController> viewController();

    int numberOfRowsInSection(platform::TableView*, int) override { return static_cast<int>(dataArray.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    KQCollectViewController();
    ~KQCollectViewController() override;

    unsigned long collectType = 0;
    std::weak_ptr<platform::ViewController> superViewController;
    std::weak_ptr<deleteCollectedCellDelegate> d_delegate;
    std::vector<std::shared_ptr<KQFavourite>> dataArray;
    bool isEdit = false;
    bool isCellCanTouch = true;
    std::string clientId;
    double LeagueNameHeight = 0;
    std::shared_ptr<KQCompetitionModel> competitionModel;
    std::shared_ptr<KQHttpHelper> heaper, collectHelper;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;
    std::shared_ptr<platform::TableView> tableView;

private:
    Ptr self();
    // The favourites of the list's kind in an answer, their display names
    // and dates as the rows show them; nothing when the answer does not
    // give the kind's data.
    std::optional<std::vector<std::shared_ptr<KQFavourite>>> favouritesIn(const KQFavouritesModel& answer);
    // The work every kind's removal shares.
    void removeFavouriteInRow(const platform::TableViewCell* cell, CollectType kind);
    // The delete-button action of the list's kind.
    void deleteButtonTapped(const platform::View* sender);
    void handleRemoval(bool removed, const platform::Json& bizId);
    void addCollectErrorViewWithErrorType(ErrorType type);
    void tellEmptiness();
    void openFavourite(const KQFavourite& favourite);
    std::unique_ptr<KQDateFormatter> dateFormatter1_, dateFormatter2_;
    // The next request shows the loading view (the first load, a retry and
    // a pull-up; a pull-down shows its header).
    bool withLoadingView_ = false;
    // The answer that failed gave no data of the list's kind.
    bool withoutData_ = false;
};
