#pragma once
// The combined search: one keyword searches games, leagues, videos, teams
// and venues at once ("searchIndex" of the service "Search"); every kind
// found becomes a result tab (KQSearchViewController) in the fixed order
// games, leagues, videos, teams, venues, the entry type's tab shown first.
// Until a search is made the search history ("KQSearchHistory", the last ten
// texts, newest first) lists under the search bar; a tap on one searches it
// again and the last row clears it.
//
// Clearing the field forgets the committed text and abandons a search still
// loading, so the same text can be searched again and no late answer covers
// the history. A search replaced by a newer one shows nothing of its own.

#include <memory>
#include <string>
#include <vector>

#include "discovery/KQSearchRecords.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/KQRootViewController.h"
#include "widgets/JHeaderMenu.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
struct KQApiError;
class KQHttpHelper;
class KQSearchResultModel;
class KQSearchViewController;
class Model;

class KQAllSearchViewController : public KQRootViewController,
                                  public JHeaderMenuDelegate,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::TextFieldDelegate {
public:
    using Ptr = std::shared_ptr<KQAllSearchViewController>;
    static constexpr const char* kHistoryKey = "KQSearchHistory";
    static constexpr size_t kHistoryLimit = 10;

    static Ptr initWithSearchType(int searchType);

    // The text without leading and trailing blanks and tabs (and the other
    // whitespace of the whitespace set, line breaks excepted).
    static std::string trimmed(const std::string& text);
    // The stored history, newest first (empty when absent).
    static std::vector<std::string> storedHistory();
    // Puts `text` first in the stored history, without a duplicate, keeping
    // at most ten.
    static void recordHistory(const std::string& text);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void ReStartRequest() override;

    bool textFieldShouldReturn(platform::TextField* field) override;
    void clearButtonClicked();
    void cancelButtonPressed();
    void searchButtonPressed();
    void startSearchWithKey(const std::string& key);
    void startRequest();

    // The history (its rows, the clear row).
    void prepareHistoryData();
    void clearHistory();
    void cleanHistoryData();

    // Takes what a search found (none: the answer had no data object) into
    // the lists and builds the result area.
    void handleAnswer(const std::shared_ptr<KQSearchResultModel>& found);
    // Appends the videos or venues of `array` to `destArray`, each with its
    // home and guest names settled ("未知球队1", "未知球队2" for none), then
    // `title` to the result tabs; nothing for an empty list.
    void convertArrayToModelArray(const std::vector<std::shared_ptr<Model>>& array, discovery::SearchRecords& destArray,
                                  const std::string& title);
    // "yyyy-MM-dd HH:mm:ss" as "yyyy年M月d日" (a league's dates); "" when the
    // text does not read so.
    static std::string getChineseDateStringWithOldDate(const std::string& oldDate);
    // A failed, refused or malformed search: the failure view.
    void handleFailure(const KQApiError& error);
    void creatSearchResultView();
    void removeSearchResultView();

    // The pager's listener operations (the history table, a scroll view too,
    // reaches them as well and is told apart).
    void JHeaderMenuSelectedAtIndex(long long index) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    int numberOfRowsInSection(platform::TableView*, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // The searched words and the result menu; the benchmark sets them.
    std::optional<std::string> searchString;
    std::vector<std::string> headMenuTitleArray;
    bool hasSearchResult = false;

    const std::shared_ptr<platform::Button>& clearButton() const { return clearButton_; }
    long currentIndex() const { return currentIndex_; }
    const std::vector<std::string>& dataArray() const { return dataArray_; }
    int entryType() const { return entryType_; }
    std::shared_ptr<const platform::View> headView() const { return headView_; }
    const std::vector<std::shared_ptr<KQSearchViewController>>& pages() const { return pages_; }
    // The records of the last answer by kind, emptied at each search.
    const discovery::SearchRecords& gameDataArray() const { return dataArrays_[discovery::kGames]; }
    const discovery::SearchRecords& leagueDataArray() const { return dataArrays_[discovery::kLeagues]; }
    const discovery::SearchRecords& videoDataArray() const { return dataArrays_[discovery::kVideos]; }
    const discovery::SearchRecords& teamDataArray() const { return dataArrays_[discovery::kTeams]; }
    const discovery::SearchRecords& stadiumDataArray() const { return dataArrays_[discovery::kStadiums]; }
    // The result page of each kind the last answer found (null for a kind it
    // did not).
    std::shared_ptr<KQSearchViewController> gameSearchViewController() const;
    std::shared_ptr<KQSearchViewController> leagueSearchViewController() const;
    std::shared_ptr<KQSearchViewController> videoSearchViewController() const;
    std::shared_ptr<KQSearchViewController> teamSearchViewController() const;
    std::shared_ptr<KQSearchViewController> stadiumSearchViewController() const;
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<const platform::View> searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return searchTextField_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

private:
    Ptr self();
    void setHistoryHidden(bool hidden);
    std::shared_ptr<KQSearchViewController> pageOfKind(int searchType) const;

    // Each search gets a number; answers of an abandoned one are dropped.
    unsigned long searchSerial_ = 0;
    bool keyboardRaised_ = false;
    int entryType_ = 0;
    // The committed search text (none before the first search).
    // The records of the last answer, by kind (0 games ... 4 venues).
    discovery::SearchRecords dataArrays_[5];
    long currentIndex_ = 0;
    std::shared_ptr<KQHttpHelper> helper_;
    // The result pages of the last answer, in tab order.
    std::vector<std::shared_ptr<KQSearchViewController>> pages_;
    std::vector<std::string> dataArray_;  // the history shown
    bool isSearchHistory_ = false;
    std::shared_ptr<platform::View> navigationBarView_;
    std::shared_ptr<platform::View> searchBar_;
    std::shared_ptr<platform::TextField> searchTextField_;
    std::shared_ptr<platform::Button> clearButton_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::View> tipView_;
    std::shared_ptr<platform::Label> tipLabel_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> headView_;
    std::shared_ptr<JHeaderMenu> headMenu_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
