#pragma once
// One tab of the combined search's results: the records of one kind (games,
// leagues, videos, teams or venues) found for the keyword, drawn with the
// row of the kind's own lists. It starts with the first page the combined
// search hands over, asks for the next page itself when the user pulls up
// at the end, and opens a record's page on a tap on the combined search's
// navigation stack (a video through the network gate, presented).
//
// A list on the list screen's model (shell/KQListViewController.h): the
// handed-over page is the first, so the first pull asks for page 2. The page
// to ask moves on whenever a page arrives, an empty one too, and only then:
// after a failed or refused pull the next one asks for the same page again.
// Each kind has its own rule for the last page (`isLastPage`); the footer
// ends a second after each pull.

#include <memory>
#include <string>

#include "discovery/KQSearchRecords.h"
#include "shell/KQListViewController.h"

class KQCheckNetForMediaPlay;
class KQCompetitionModel;
class KQHttpHelper;
class KQSearchResultModel;

class KQSearchViewController : public KQListViewController {
public:
    using Ptr = std::shared_ptr<KQSearchViewController>;

    static Ptr initWithSearchType(int searchType, const std::string& searchString,
                                  const discovery::SearchRecords& dataArray,
                                  const std::shared_ptr<platform::ViewController>& superViewController);

    void viewDidLoad() override;

    // The list's model: the next page of the kind's search (startRequestData).
    void askPage(const PageReply& reply) override { startRequestData(reply); }
    void pageFailed(const KQApiError& error, bool first) override;
    // Builds the request of `reply`'s page (the keyword, the sport type now,
    // the page, 20 a page) and sends it (getRequestData).
    void startRequestData(const PageReply& reply);
    // Sends `dict` to the search `operation` (the list's earlier search
    // cancelled first) and hands the kind's records of the answer to `reply`.
    void getRequestData(const discovery::SearchOperation& operation, const platform::Json& dict,
                        const PageReply& reply);
    // The parameters of the request for page `pageIndex`.
    platform::Json requestParameters(long long pageIndex) const;
    // Whether what a page found (none: no data object) is the last page of a
    // kind.
    static bool isLastPage(int searchType, const KQSearchResultModel* found);

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void pushToNoDataViewController();
    // A game's tap: the no-data page for a deleted game, else the game page.
    void pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game);
    // A league's date, "yyyy-MM-dd HH:mm:ss", as "yyyy年M月d日" ("" when it
    // does not read).
    static std::string getChineseDateStringWithOldDate(const std::string& oldDate);

    // The kind and rows of the page; tests set them.
    int searchType = 0;
    discovery::SearchRecords dataArray;

    double leagueNameHeight() const { return leagueNameHeight_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    const std::string& searchString() const { return searchString_; }

private:
    Ptr self();
    void openVideo(const std::shared_ptr<Model>& video);

    std::string searchString_;
    std::weak_ptr<platform::ViewController> superViewController_;
    double leagueNameHeight_ = 0;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer_;
};
