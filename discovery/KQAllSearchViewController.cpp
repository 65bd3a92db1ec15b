/*
 * Runs one keyword search over several kinds of records and shows the answer as a horizontal
 * pager, with the stored search history in its place until a search starts. A search text is first
 * committed to searchString, then startSearchWithKey clears the last result and sends the request.
 * handleAnswer sorts the records into one list per kind and creatSearchResultView builds a page
 * for each list that is not empty. Tab menu and pager keep each other in step through
 * currentIndex_. searchSerial_ ties each callback to its search, so whatever abandons a search
 * must raise it.
 */
#include "discovery/KQAllSearchViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQSearchResultModel.h"
#include "api/models/Model.h"
#include "discovery/KQCleanSearchHistoryCell.h"
#include "discovery/KQSearchHistoryCell.h"
#include "discovery/KQSearchViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using namespace discovery;

namespace {
double searchW() { return Device::screenSize().width; }
double searchH() { return Device::screenSize().height; }
// Maps a 0 to 255 level to an opaque grey, so 85 gives 85 / 255, about 0.33, in all three
// channels.
Color searchGrey(int level) { return Color(level / 255.0, level / 255.0, level / 255.0, 1); }

const char* const kHistoryCell = "historyCell";
const char* const kCleanCell = "cleanCell";
const char* const kFailedTip = "没有找到相关内容，请点击重试";

// Covers only the single-byte blanks; trimmed matches the multi-byte ones as whole sequences,
// because testing their bytes one at a time could cut another character in half.
bool isTrimmedSpace(unsigned char c) { return c == ' ' || c == '\t'; }
}  // namespace

KQAllSearchViewController::Ptr KQAllSearchViewController::initWithSearchType(int searchType) {
    auto screen = std::make_shared<KQAllSearchViewController>();
    screen->entryType_ = searchType;
    return screen;
}

// Needs the screen to be owned by a shared_ptr already, as initWithSearchType arranges; calling it
// from a constructor would throw.
KQAllSearchViewController::Ptr KQAllSearchViewController::self() {
    return std::static_pointer_cast<KQAllSearchViewController>(shared_from_this());
}

std::string KQAllSearchViewController::trimmed(const std::string& text) {
    // Blanks and tabs, and the other horizontal spaces of the whitespace set
    // as whole UTF-8 characters: no-break space, ideographic space.
    auto spaceAt = [&text](size_t i, bool forward) -> size_t {
        // Returns the byte length of the blank that starts at i, or with forward false the one
        // that ends just before i, and 0 when there is none. Near the end of the text compare sees
        // a shorter piece, which simply does not match.
        if (forward) {
            if (i < text.size() && isTrimmedSpace(static_cast<unsigned char>(text[i]))) return 1;
            if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;
            if (text.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
            return 0;
        }
        if (i >= 1 && isTrimmedSpace(static_cast<unsigned char>(text[i - 1]))) return 1;
        if (i >= 2 && text.compare(i - 2, 2, "\xC2\xA0") == 0) return 2;
        if (i >= 3 && text.compare(i - 3, 3, "\xE3\x80\x80") == 0) return 3;
        return 0;
    };
    // Both ends move inwards by whole characters and blanks inside the text stay. For an
    // ideographic space, a blank, "ab", a blank and a tab (8 bytes), begin goes 0, 3, 4 and end
    // goes 8, 7, 6, leaving the two bytes "ab". A text of blanks only brings begin up to end, so
    // the second loop does not run and the result is empty.
    size_t begin = 0, end = text.size();
    while (begin < end) {
        size_t n = spaceAt(begin, true);
        if (!n) break;
        begin += n;
    }
    while (end > begin) {
        size_t n = spaceAt(end, false);
        if (!n) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

// ------------------------------------------------------------------ building

void KQAllSearchViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(searchGrey(238));
    auto me = self();

    // The history header and list.
    tipView_ = std::make_shared<View>(Rect(0, 64, searchW(), 30));
    tipView_->setBackgroundColor(searchGrey(230));
    tipLabel_ = std::make_shared<Label>(Rect(15, 0, searchW() - 30, 30));
    tipLabel_->setText("历史搜索记录");
    tipLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    tipLabel_->setTextColor(searchGrey(85));
    tipView_->addSubview(tipLabel_);
    tipView_->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, searchW(), 0.5)));
    view()->addSubview(tipView_);
    // Starts at 94, the 64 points of the top bar plus the 30 of the history header;
    // prepareHistoryData sets the same frame again and must agree with it.
    tableView_ = std::make_shared<TableView>(Rect(0, 94, searchW(), searchH() - 94), TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    view()->addSubview(tableView_);
    // Comes after the table exists, since it reloads it, and before the bar is added, so that the
    // empty-history view it may put up lies beneath the bar.
    prepareHistoryData();

    // The top bar.
    navigationBarView_ = std::make_shared<View>(Rect(0, 0, searchW(), 67));
    navigationBarView_->setBackgroundColor(Color::clear());
    auto band = std::make_shared<View>(Rect(0, 0, searchW(), 64));
    band->setBackgroundColor(Color(0, 0, 0, 0.8));
    navigationBarView_->addSubview(band);
    auto shadow = std::make_shared<ImageView>(Rect(0, 64, searchW(), 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    navigationBarView_->addSubview(shadow);

    // The search box.
    const double boxWidth = searchW() - 72;
    // On a screen 320 wide the box is 248 wide and ends at 263, which leaves 10 points before the
    // cancel button at 273.
    searchBar_ = std::make_shared<View>(Rect(15, 27, boxWidth, 30));
    searchBar_->setBackgroundColor(Color::white());
    searchBar_->layer()->setCornerRadius(5);
    auto magnifier = std::make_shared<ImageView>(Rect(10, 7.5, 15, 15));
    magnifier->setImage(Image::named("icon_Search Icon.png"));
    searchBar_->addSubview(magnifier);
    searchTextField_ = std::make_shared<TextField>(Rect(28, 0, boxWidth - 54, 30));
    searchTextField_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    searchTextField_->setTextColor(searchGrey(85));
    searchTextField_->returnKeyType = ReturnKeyType::Search;
    searchTextField_->setPlaceholder("请输入完整关键词");
    searchTextField_->placeholderColor = searchGrey(136);
    searchTextField_->delegate = std::static_pointer_cast<TextFieldDelegate>(me);
    searchBar_->addSubview(searchTextField_);
    clearButton_ = std::make_shared<Button>(Rect(boxWidth - 34, 0, 34, 30));
    clearButton_->setImage(Image::named("icon_searchClear.png"));
    clearButton_->setImageEdgeInsets(EdgeInsets(5.5, 5, 5.5, 10));
    // The button handlers hold the screen weakly: the screen owns the buttons, so a strong
    // reference inside them would keep both alive for good.
    std::weak_ptr<KQAllSearchViewController> weak = me;
    clearButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->clearButtonClicked();
        },
        ControlEventTouchUpInside);
    searchBar_->addSubview(clearButton_);
    navigationBarView_->addSubview(searchBar_);

    cancelButton_ = std::make_shared<Button>(Rect(searchW() - 47, 20, 40, 44));
    cancelButton_->setTitle("取消");
    cancelButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    cancelButton_->setTitleColor(searchGrey(221));
    cancelButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->cancelButtonPressed();
        },
        ControlEventTouchUpInside);
    navigationBarView_->addSubview(cancelButton_);
    view()->addSubview(navigationBarView_);

    // The result is kept because the field may refuse while the view is in no window yet;
    // viewDidAppear then tries again. Once it has succeeded, coming back to this screen does not
    // raise the keyboard again.
    keyboardRaised_ = searchTextField_->becomeFirstResponder();
}

void KQAllSearchViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // The field takes the keyboard as the screen opens (once it is in a window).
    if (!keyboardRaised_) keyboardRaised_ = searchTextField_->becomeFirstResponder();
}

void KQAllSearchViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    view()->endEditing(true);
}

void KQAllSearchViewController::touchesBegan(const TouchSet& touches, const Event* event) {
    view()->endEditing(true);
    KQRootViewController::touchesBegan(touches, event);
}

// Works before the views are built too, hence the null checks. The empty-history message is not
// part of this pair; startSearchWithKey takes it down through removeErrorView.
void KQAllSearchViewController::setHistoryHidden(bool hidden) {
    if (tipView_) tipView_->setHidden(hidden);
    if (tableView_) tableView_->setHidden(hidden);
}

// ------------------------------------------------------------------ the search bar

bool KQAllSearchViewController::textFieldShouldReturn(TextField* field) {
    // Compares with the committed text, so pressing Search twice on "abc" sends one request. An
    // empty text is committed but not searched, which also means that "abc" typed again afterwards
    // counts as new.
    const std::string text = trimmed(field->text());
    if (searchString && *searchString == text) return true;
    searchString = text;
    if (text.empty()) return true;
    removeSearchResultView();
    searchButtonPressed();
    return true;
}

void KQAllSearchViewController::searchButtonPressed() {
    // Recorded before the request goes out, so a text whose search fails or finds nothing is in
    // the history as well.
    if (searchString) recordHistory(*searchString);
    setHistoryHidden(true);
    startSearchWithKey(searchString.value_or(""));
    searchTextField_->resignFirstResponder();
}

void KQAllSearchViewController::clearButtonClicked() {
    searchTextField_->setText("");
    // Forget the committed text and abandon a search still loading.
    searchString.reset();
    // Raised in addition to the cancel below: a callback that still arrives carries the old number
    // and returns at once.
    ++searchSerial_;
    if (helper_) helper_->cancelHttp(kqop::searchIndex);
    // The result area goes first: it takes the error view with it, and the
    // history may show its own (an empty history).
    removeSearchResultView();
    prepareHistoryData();
    setHistoryHidden(false);
}

void KQAllSearchViewController::cancelButtonPressed() {
    if (searchTextField_->isFirstResponder()) searchTextField_->resignFirstResponder();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void KQAllSearchViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    startRequest();
}

// Repeats the committed text, not what the field holds at the moment, so edits not yet confirmed
// play no part in a retry.
void KQAllSearchViewController::startRequest() { startSearchWithKey(searchString.value_or("")); }

// ------------------------------------------------------------------ searching

void KQAllSearchViewController::startSearchWithKey(const std::string&) {
    hasSearchResult = false;
    // From here numberOfRowsInSection answers 0, until prepareHistoryData turns the history on
    // again.
    isSearchHistory_ = false;
    if (!helper_) helper_ = KQHttpHelper::create();
    addActivityOnSuperView(view(), Rect(0, 64, searchW(), searchH() - 64));
    removeErrorView();
    if (headView_) {
        headView_->removeFromSuperview();
        headView_.reset();
    }
    // handleAnswer only appends titles, so without this the tabs of the last search would stay in
    // front of the new ones.
    headMenuTitleArray.clear();
    for (auto& list : dataArrays_) list.clear();
    if (scrollView_) {
        scrollView_->removeFromSuperview();
        scrollView_.reset();
    }
    // Keep the overlays above the area the answer fills.
    view()->bringSubviewToFront(navigationBarView_.get());

    // If search 4 is still loading when another starts, the counter becomes 5 and the callback
    // holding 4 returns before it touches anything, including the activity view that now belongs
    // to search 5.
    const unsigned long serial = ++searchSerial_;
    Json params = {{"keyword", searchString.value_or("")},
                   {"sportType", KQUtility::getCurrentSportType()},
                   {"pageIndex", 1},
                   {"pageSize", 20}};
    // The callbacks hold the screen until they have run.
    auto me = self();
    helper_->send(
        kqop::searchIndex, params,
        [me, serial](std::shared_ptr<KQSearchResultModel>& found) {
            if (serial != me->searchSerial_) return;
            me->handleAnswer(found);
        },
        [me, serial](const KQApiError& error) {
            if (serial != me->searchSerial_) return;
            me->handleFailure(error);
        });
}

// Expects the state startSearchWithKey leaves: hasSearchResult false and no titles. A null answer
// goes through the same path, adds nothing and so ends in the no-data view.
void KQAllSearchViewController::handleAnswer(const std::shared_ptr<KQSearchResultModel>& found) {
    // The answer's records take the place of any earlier ones.
    for (auto& list : dataArrays_) list.clear();
    if (found) {
        // For the sport "other" leagues and teams are left out even if the answer holds some;
        // their lists stay empty and get neither tab nor page.
        const bool ballSport = KQUtility::getCurrentSportType() != "other";
        // Stores the records of one kind and adds its title, but only when there are some. The
        // calls below must keep the order of the kind constants, because creatSearchResultView
        // builds pages in that order and tab n has to belong to page n.
        auto take = [this](int type, SearchRecords records) {
            if (records.empty()) return;
            hasSearchResult = true;
            dataArrays_[type] = std::move(records);
            headMenuTitleArray.push_back(searchKind(type).title);
        };
        take(kGames, searchRecords(kGames, *found));
        if (ballSport) {
            SearchRecords leagues;
            for (const auto& league : found->leagueList()) {
                // The dates are rewritten in the league record itself, so the result page gets the
                // converted text and this pass must meet each record only once.
                league->setStartDate(getChineseDateStringWithOldDate(league->startDate()));
                league->setEndDate(getChineseDateStringWithOldDate(league->endDate()));
                leagues.emplace_back(league);
            }
            take(kLeagues, std::move(leagues));
        }
        convertArrayToModelArray(found->videoList(), dataArrays_[kVideos], searchKind(kVideos).title);
        if (ballSport) take(kTeams, searchRecords(kTeams, *found));
        convertArrayToModelArray(found->stadiumList(), dataArrays_[kStadiums], searchKind(kStadiums).title);
    }
    // The result area is built while the activity view is still up, and that view is removed last.
    creatSearchResultView();
    removeActivityView();
}

void KQAllSearchViewController::convertArrayToModelArray(const std::vector<std::shared_ptr<Model>>& array,
                                                         SearchRecords& destArray, const std::string& title) {
    if (array.empty()) return;
    hasSearchResult = true;
    for (const auto& record : array) {
        // Null entries are skipped; the others are changed in place and shared with the answer,
        // not copied.
        if (!record) continue;
        record->setHomeTeamName(KQUtility::getHomeTeamName(record->homeTeamName(), std::string()));
        record->setGuestTeamName(KQUtility::getGuestTeamName(record->guestTeamName(), std::string()));
        destArray.emplace_back(record);
    }
    headMenuTitleArray.push_back(title);
}

std::string KQAllSearchViewController::getChineseDateStringWithOldDate(const std::string& oldDate) {
    return chineseDate(oldDate);
}

// Shown in the area below the 64-point bar, so the search box and the cancel button stay in reach
// after a failure.
void KQAllSearchViewController::handleFailure(const KQApiError& error) {
    // A refused or malformed answer shows "load failed" too.
    addFailureView(error, view(), Rect(0, 64, searchW(), searchH() - 64), 55, false, kFailedTip);
    removeActivityView();
}

void KQAllSearchViewController::creatSearchResultView() {
    // Without a result no pager is built, so scrollView_ stays null and the tab and scroll
    // handlers return early.
    if (!hasSearchResult) {
        addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 64, searchW(), searchH() - 64), 55, false,
                             "抱歉，没有找到和\"" + searchString.value_or("") + "\"相关的内容");
        return;
    }
    const size_t count = headMenuTitleArray.size();
    const bool withTabs = count >= 2;
    // A single kind needs no menu, so its pager starts right under the bar at 64; with two or more
    // it starts at 108, below the 44 points of tabs.
    const Rect frame = withTabs ? Rect(0, 108, searchW(), searchH() - 108) : Rect(0, 64, searchW(), searchH() - 64);
    scrollView_ = std::make_shared<ScrollView>(frame);
    scrollView_->pagingEnabled = true;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->bounces = false;
    scrollView_->setBackgroundColor(Color::clear());
    scrollView_->setDelegate(
        std::static_pointer_cast<ScrollViewDelegate>(std::static_pointer_cast<TableViewDelegate>(self())));
    // One screen width per title: three kinds on a width of 320 give a content width of 960.
    scrollView_->setContentSize(Size(searchW() * static_cast<double>(count), frame.height()));
    view()->addSubview(scrollView_);

    // The entry type is looked up by title because tab positions shift when a kind is missing.
    // With games and teams found and teams as the entry type, the index is 1 and the pager opens
    // at offset 320 on a width of 320; an entry type without records falls back to the first tab.
    const std::string entryTitle = searchKind(entryType_).title;
    auto found = std::find(headMenuTitleArray.begin(), headMenuTitleArray.end(), entryTitle);
    currentIndex_ = found == headMenuTitleArray.end() ? 0 : static_cast<long>(found - headMenuTitleArray.begin());

    pages_.clear();
    for (int type = kGames; type <= kStadiums; ++type) {
        if (dataArrays_[type].empty()) continue;
        // Only the page's view goes into the pager, so pages_ is what keeps the page object itself
        // alive. Its size before the push gives the slot: the first page lands at 0, the second
        // one screen width further.
        auto page = KQSearchViewController::initWithSearchType(type, searchString.value_or(""), dataArrays_[type],
                                                               shared_from_this());
        page->view()->setFrame(Rect(searchW() * static_cast<double>(pages_.size()), 0, searchW(), frame.height()));
        scrollView_->addSubview(page->view());
        pages_.push_back(page);
    }
    scrollView_->setContentOffset(Point(searchW() * static_cast<double>(currentIndex_), 0));

    if (withTabs) {
        // Three points taller than the menu: the shadow strip hangs over the top of the pager,
        // which is why this view is added after it.
        headView_ = std::make_shared<View>(Rect(0, 64, searchW(), 47));
        headView_->setBackgroundColor(Color::clear());
        headMenu_ = JHeaderMenu::initWithFrame(Rect(0, 0, searchW(), 44), headMenuTitleArray, currentIndex_, 1, false);
        headMenu_->setJ_delegate(std::static_pointer_cast<JHeaderMenuDelegate>(self()));
        headView_->addSubview(headMenu_);
        auto shadow = std::make_shared<ImageView>(Rect(0, 44, searchW(), 3));
        shadow->setImage(Image::named("bg_主导航阴影"));
        headView_->addSubview(shadow);
        view()->addSubview(headView_);
    }
    // The views just added start at 64 while the bar reaches 67, so the bar is raised again to
    // keep its shadow visible.
    view()->bringSubviewToFront(navigationBarView_.get());
}

void KQAllSearchViewController::removeSearchResultView() {
    removeActivityView();
    removeErrorView();
    if (scrollView_) {
        // Loops over a copy of the list, since each removal changes the pager's own.
        auto subviews = scrollView_->subviews();
        for (auto& v : subviews) v->removeFromSuperview();
        scrollView_->removeFromSuperview();
        scrollView_.reset();
    }
    if (headView_) {
        auto subviews = headView_->subviews();
        for (auto& v : subviews) v->removeFromSuperview();
        headView_->removeFromSuperview();
    }
}

// ------------------------------------------------------------------ tabs

void KQAllSearchViewController::JHeaderMenuSelectedAtIndex(long long index) {
    // The animation holds the pager itself, so a new search that drops scrollView_ meanwhile
    // leaves it valid. currentIndex_ changes only in the completion, whether or not the animation
    // ran to its end.
    if (!scrollView_) return;
    std::weak_ptr<KQAllSearchViewController> weak = self();
    auto scroll = scrollView_;
    View::animate(
        0.1, [scroll, index] { scroll->setContentOffset(Point(searchW() * static_cast<double>(index), 0)); },
        [weak, index](bool) {
            if (auto me = weak.lock()) me->currentIndex_ = static_cast<long>(index);
        });
}

void KQAllSearchViewController::scrollViewDidScroll(ScrollView* scroll) {
    // The history table reports here too, and a result with one kind may have no menu. The offset
    // is passed in points over the whole content: halfway from the first to the second tab on a
    // width of 320 is 160.
    if (scroll != scrollView_.get() || !headMenu_) return;
    headMenu_->JheaderChangeTipViewWith(scroll->contentOffset().x);
}

void KQAllSearchViewController::scrollViewDidEndDecelerating(ScrollView* scroll) {
    if (scroll != scrollView_.get()) return;
    // Paging stops on whole screens, so an offset of 640 on a width of 320 gives index 2. This is
    // how a swipe, unlike a tap on a tab, reaches currentIndex_ and the menu.
    currentIndex_ = static_cast<long>(scroll->contentOffset().x / searchW());
    if (headMenu_) headMenu_->changeSelectedItemWithIndex(currentIndex_);
}

// ------------------------------------------------------------------ the history

std::vector<std::string> KQAllSearchViewController::storedHistory() {
    std::vector<std::string> out;
    const Json stored = UserDefaults::standard().object(kHistoryKey);
    // A missing key or a value of another shape reads as an empty history, and entries that are
    // not strings are passed over.
    if (!stored.is_array()) return out;
    for (const auto& entry : stored)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

void KQAllSearchViewController::recordHistory(const std::string& text) {
    auto history = storedHistory();
    // Removing the text before putting it first avoids a duplicate: "a" searched on b, a, c gives
    // a, b, c. A new text on a full list makes eleven, and the resize drops the last, which is the
    // oldest. Texts match byte for byte, so a different case is another entry.
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
    if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
    auto& defaults = UserDefaults::standard();
    defaults.set(kHistoryKey, Json(history));
    defaults.synchronize();
}

void KQAllSearchViewController::prepareHistoryData() {
    // Old messages go first, because an empty history puts up its own just below. The reload at
    // the end must follow the changes to dataArray_ and isSearchHistory_, as the row count is
    // worked out from both.
    removeErrorView();
    removeActivityView();
    dataArray_ = storedHistory();
    isSearchHistory_ = true;
    if (dataArray_.empty())
        addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 164, searchW(), searchH() - 164), 55, false,
                             "暂无历史搜索记录");
    if (tableView_) {
        tableView_->setFrame(Rect(0, 94, searchW(), searchH() - 94));
        tableView_->reloadData();
    }
}

void KQAllSearchViewController::clearHistory() { cleanHistoryData(); }

void KQAllSearchViewController::cleanHistoryData() {
    auto& defaults = UserDefaults::standard();
    defaults.remove(kHistoryKey);
    // The list is read again only when the store reports success; otherwise the rows on screen
    // stay as they are.
    if (defaults.synchronize()) prepareHistoryData();
}

int KQAllSearchViewController::numberOfRowsInSection(TableView*, int) {
    // Three texts give four rows, row 3 being the clear row. An empty history gives none, so the
    // clear row never stands alone.
    if (!isSearchHistory_ || dataArray_.empty()) return 0;
    return static_cast<int>(dataArray_.size()) + 1;
}

std::optional<double> KQAllSearchViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) { return 44; }

std::shared_ptr<TableViewCell> KQAllSearchViewController::cellForRowAtIndexPath(TableView* table,
                                                                                const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row < dataArray_.size()) {
        // The cast gives null both when no cell is waiting and when one of another type comes
        // back; either way a new one is made.
        auto cell = std::dynamic_pointer_cast<KQSearchHistoryCell>(table->dequeueReusableCell(kHistoryCell));
        if (!cell) cell = std::make_shared<KQSearchHistoryCell>(TableViewCellStyle::Default, kHistoryCell);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->createUI(indexPath);
        cell->setTitle(dataArray_[row]);
        cell->setBackgroundColor(searchGrey(235));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<KQCleanSearchHistoryCell>(table->dequeueReusableCell(kCleanCell));
    if (!cell) {
        cell = std::make_shared<KQCleanSearchHistoryCell>(TableViewCellStyle::Default, kCleanCell);
        std::weak_ptr<KQAllSearchViewController> weak = self();
        // The handler is attached only when the cell is made, since a reused cell still carries
        // it.
        cell->clearButton()->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto me = weak.lock()) me->clearHistory();
            },
            ControlEventTouchUpInside);
    }
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(searchGrey(238));
    return cell;
}

void KQAllSearchViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray_.size()) return;  // the clear row outside its button
    // Taking a text from the history does not go through recordHistory, so the stored order stays
    // as it was. There is no check for a repeat either: a tap searches even if the text equals the
    // committed one.
    const std::string text = dataArray_[row];
    searchTextField_->setText(text);
    searchTextField_->resignFirstResponder();
    setHistoryHidden(true);
    // Must be set before the call below, which sends searchString and ignores its argument.
    searchString = trimmed(text);
    startSearchWithKey(text);
}

// Looks at each page's own searchType, because a position in pages_ is a tab index and not a kind:
// with games and venues alone, venues are at 1.
std::shared_ptr<KQSearchViewController> KQAllSearchViewController::pageOfKind(int searchType) const {
    for (const auto& page : pages_)
        if (page && page->searchType == searchType) return page;
    return nullptr;
}

std::shared_ptr<KQSearchViewController> KQAllSearchViewController::gameSearchViewController() const {
    return pageOfKind(discovery::kGames);
}

std::shared_ptr<KQSearchViewController> KQAllSearchViewController::leagueSearchViewController() const {
    return pageOfKind(discovery::kLeagues);
}

std::shared_ptr<KQSearchViewController> KQAllSearchViewController::videoSearchViewController() const {
    return pageOfKind(discovery::kVideos);
}

std::shared_ptr<KQSearchViewController> KQAllSearchViewController::teamSearchViewController() const {
    return pageOfKind(discovery::kTeams);
}

std::shared_ptr<KQSearchViewController> KQAllSearchViewController::stadiumSearchViewController() const {
    return pageOfKind(discovery::kStadiums);
}
