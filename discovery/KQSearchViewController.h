#pragma once
// One tab of the combined search's results: the records of one kind (games,
// leagues, videos, teams or venues) found for the keyword, drawn with the
// row of the kind's own lists. It starts with the first page the combined
// search hands over, asks for the next page itself when the user pulls up
// at the end, and opens a record's page on a tap on the combined search's
// navigation stack (a video through the network gate, presented).
//
// The page number advances only when a page arrives: after a failed or
// refused pull the next one asks for the same page again.

#include <memory>
#include <string>

#include "discovery/KQSearchRecords.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"

class KQCheckNetForMediaPlay;
class KQHttpHelper;
class QPRefreshBaseView;

class KQSearchViewController : public KQRootViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    using Ptr = std::shared_ptr<KQSearchViewController>;

    static Ptr initWithSearchType(int searchType, const std::string& searchString,
                                  const discovery::SearchRecords& dataArray,
                                  const std::shared_ptr<platform::ViewController>& superViewController);

    void viewDidLoad() override;

    // The load-more footer's action.
    void loadMoreData();
    void startRequestData();
    // The parameters of the request for page `pageIndex`.
    platform::Json requestParameters(long pageIndex) const;
    // Reads one answer for a further page.
    void handleAnswer(const platform::Json& answer);
    void handleFailure();
    // Whether an answer shows the last page of a kind.
    static bool isLastPage(int searchType, const platform::Json& answer);

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void pushToNoDataViewController();

    int searchType = 0;
    std::string searchString;
    discovery::SearchRecords dataArray;
    std::weak_ptr<platform::ViewController> superViewController;
    std::shared_ptr<KQHttpHelper> helper;
    // The last page that arrived (1, the page handed over, at creation).
    long page = 1;
    bool isNoMoreData = false;
    double leagueNameHeight = 0;
    std::shared_ptr<KQCheckNetForMediaPlay> checkNetForMediaPlayer;
    std::shared_ptr<platform::TableView> tableView;

private:
    Ptr self();
    void endFooterLater();
    void openVideo(const std::shared_ptr<Model>& video);
};
