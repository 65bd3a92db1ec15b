/*
 * Shows one team as a table that scrolls beneath a collapsing header, with a join bar at the
 * bottom for those who are not in the team. Loading builds the header, the join bar and the table
 * first and then sends one request, whose answer goes through handleRecordIndex into the page's
 * fields, from which the table's methods build sections, heights and cells. Because the players
 * and the description are optional, section numbers shift, and the table methods must agree on the
 * same conditions. Favourite and join requests run apart from that answer and report back through
 * weak references, so a page that has gone is left alone.
 */
#include "teams/KQMyTeamDetailViewController.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamJoinBar.h"
#include "teams/KQTeamRecordCell.h"
#include "teams/KQTeamVideosCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using kqteams::grey;

namespace {
const char* kDetailCellId = "teamDetailCell";
double detailScreenW() { return Device::screenSize().width; }
double detailScreenH() { return Device::screenSize().height; }
Font light(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }
}  // namespace

KQMyTeamDetailViewController::KQMyTeamDetailViewController() = default;
KQMyTeamDetailViewController::~KQMyTeamDetailViewController() = default;

// Only stores the id and the starting flags; nothing is sent until viewDidLoad, which already
// needs teamId_. The page has to be owned by a shared_ptr, as here, because self() relies on it.
std::shared_ptr<KQMyTeamDetailViewController> KQMyTeamDetailViewController::initWithTeamId(const std::string& id) {
    auto page = std::make_shared<KQMyTeamDetailViewController>();
    page->teamId_ = id;
    page->hasTeamSelected_ = false;
    page->canShowNoNetAlert = true;
    return page;
}

// The base class hands out its own type, so the pointer is cast down. It works only while a
// shared_ptr owns the page, so it must not be called from the constructor.
std::shared_ptr<KQMyTeamDetailViewController> KQMyTeamDetailViewController::self() {
    return std::static_pointer_cast<KQMyTeamDetailViewController>(shared_from_this());
}

std::string KQMyTeamDetailViewController::areaText(const std::string& pro, const std::string& city,
                                                   const std::string& county) {
    return KQTeamDetailHeader::areaText(pro, city, county);
}

// Empty until the record has arrived, and also for a team without a brief.
// numberOfSectionsInTableView drops the description section in both cases.
std::string KQMyTeamDetailViewController::description() const {
    if (!recordIndexModel_) return "";
    return recordIndexModel_->team().teamBrief();
}

// ---- Life cycle --------------------------------------------------------------------------

void KQMyTeamDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(grey(238));
    // The order matters: the header exists before the favourite check may report to it, and the
    // table exists before the request whose answer resizes and reloads it.
    constructTitleInterface();
    joinBar_.attach(view(), std::static_pointer_cast<KQTeamJoinBarHost>(self()));
    middleTextArray_ = {"比赛日程", "球队战绩", "球队视频", "球队球员"};
    gamesCount_ = 0;
    sportType_ = KQUtility::getCurrentSportType();
    // Height of the folded description. The row adds 84 to it, giving 120, which is where the
    // arrow button ends (76 + 44).
    LabelSize_.height = 36;
    gameModelArray_.clear();
    videoWrapperModelArray.clear();
    checkTeamhasFavorited();
    createTableView();
    getTeamsRecordIndexRequest();
}

void KQMyTeamDetailViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_info");
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    // The three observers are registered on each appearance and dropped in viewDidDisappear, so a
    // covered page does not react to another page's keyboard. They hold the page weakly, since the
    // page itself keeps their tokens.
    showObserver_ = ObserverToken(
        center.addObserver(KeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            auto page = weak.lock();
            if (!page) return;
            // Used when the notice carries no KeyboardInfo: the pointer form of any_cast then
            // yields null instead of throwing.
            double height = Keyboard::kHeight, duration = 0.25;
            if (const auto* info = std::any_cast<KeyboardInfo>(&n.object)) {
                height = info->frameEnd.height();
                duration = info->duration;
            }
            page->keyBoardShow(height, duration);
        }));
    hideObserver_ = ObserverToken(
        center.addObserver(KeyboardWillHideNotification, nullptr, [weak](const Notification&) {
            if (auto page = weak.lock()) page->keyBoardHide();
        }));
    changeObserver_ = ObserverToken(
        center.addObserver(TextFieldTextDidChangeNotification, nullptr, [weak](const Notification& n) {
            auto page = weak.lock();
            if (!page) return;
            // The field the notice names: only the reason field is ours.
            const auto& field = page->joinBar_.textField();
            if (field && n.sender == field.get()) page->textFiledEditChanged(field.get());
        }));
}

void KQMyTeamDetailViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // The input goes with its keyboard while the page still hears it, before
    // the page's view leaves the window.
    view()->endEditing(true);
}

void KQMyTeamDetailViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_info");
    showObserver_.reset();
    hideObserver_.reset();
    changeObserver_.reset();
    // A favourite change still under way is cancelled with the page. The helper can be null here,
    // hence the check.
    if (collectHelper_) {
        collectHelper_->cancelHttp(kqop::addBizFavorite);
        collectHelper_->cancelHttp(kqop::removeBizFavorite);
    }
}

void KQMyTeamDetailViewController::touchesBegan(const TouchSet& touches, const Event* event) {
    view()->endEditing(true);
    KQRootViewController::touchesBegan(touches, event);
}

// ---- Header ------------------------------------------------------------------------------

void KQMyTeamDetailViewController::constructTitleInterface() {
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    // Turns a method of the page into a button action that holds the page weakly. The header is a
    // member of the page, so a strong reference kept there would keep the page alive through
    // itself.
    auto with = [weak](void (KQMyTeamDetailViewController::*action)()) {
        return [weak, action] {
            if (auto page = weak.lock()) (page.get()->*action)();
        };
    };
    header_.build(view(), {with(&KQMyTeamDetailViewController::leftButtonPressed),
                           with(&KQMyTeamDetailViewController::shareButtonPressed),
                           with(&KQMyTeamDetailViewController::favoriteButtonPressed)});
    layoutTitleView();
}

void KQMyTeamDetailViewController::layoutTitleView() {
    // teamModel_ may be null here, so the header receives a plain pointer together with the
    // favourite state known so far.
    header_.layoutTitleView(view(), teamModel_.get(), hasTeamSelected_);
}

void KQMyTeamDetailViewController::animationHeaderWithContentOffSet(Point offset) { header_.collapse(offset); }

// ---- Table and request -----------------------------------------------------------------

void KQMyTeamDetailViewController::createTableView() {
    teamTableView_ = std::make_shared<TableView>(Rect(0, 0, detailScreenW(), detailScreenH()), TableViewStyle::Grouped);
    teamTableView_->setBackgroundColor(Color::clear());
    teamTableView_->setSeparatorColor(Color(0, 0, 0, 0.1));
    // The top 210 points are left free for the header. The inset goes with a starting offset of
    // -210, so the first section begins at y = 210, and scrolling to offset 0 brings it to the top
    // of the screen.
    teamTableView_->setContentInset(EdgeInsets(210, 0, 0, 0));
    teamTableView_->setScrollIndicatorInsets(EdgeInsets(210, 0, 0, 0));
    teamTableView_->setContentOffset(Point(0, -210));
    teamTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    teamTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(teamTableView_);
    // Behind the header and the join bar, which were added earlier and would otherwise be covered
    // by the full-screen table.
    view()->sendSubviewToBack(teamTableView_.get());
}

// Covers the page with the activity view until the answer comes. A failure only takes that view
// away, so the table goes on showing its empty rows.
void KQMyTeamDetailViewController::getTeamsRecordIndexRequest() {
    addActivityOnSuperView(view(), Rect(0, 0, detailScreenW(), detailScreenH()));
    auto helper = KQHttpHelper::create();
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    helper->send(
        kqop::getTeamsRecordIndex, Json{{"teamId", teamId_}},
        [weak](std::shared_ptr<KQTeamRecordIndexModel>& record) {
            if (auto page = weak.lock()) page->handleRecordIndex(record);
        },
        [weak](const KQApiError&) {
            if (auto page = weak.lock()) page->removeActivityView();
        });
}

void KQMyTeamDetailViewController::handleRecordIndex(const std::shared_ptr<KQTeamRecordIndexModel>& record) {
    // An answer without data leaves the page as it is.
    if (!record) {
        removeActivityView();
        return;
    }
    recordIndexModel_ = record;
    // An empty list leaves the former games in place. The count is separate from the list: it adds
    // the two counters of the answer, for example 2 and 5 to 7, and is clamped rather than
    // overflowing.
    if (!recordIndexModel_->games().empty()) gameModelArray_ = recordIndexModel_->games();
    gamesCount_ = platform::addClamped(jsonInt(recordIndexModel_->gamesCountUnEnd()),
                                       jsonInt(recordIndexModel_->gamesCountEnd()));
    playerModelArray = recordIndexModel_->players();
    hasTeamPlayers = !playerModelArray.empty();
    // The titles are indexed by section number, so the players' title may only be there when their
    // section is. The description has no entry because its header is blank.
    middleTextArray_ = {"比赛日程", "球队战绩", "球队视频"};
    if (hasTeamPlayers) middleTextArray_.push_back("球队球员");
    videoWrapperModelArray = recordIndexModel_->wrappers();
    isMy_ = jsonText(recordIndexModel_->isTeamIncludeMe()) == "1";
    const double w = detailScreenW(), h = detailScreenH();
    if (isMy_) {
        // A member gets the full height and no join button from this answer. For others, the
        // states "0" and "1" shorten the table by 50 points to make room for the bar; with another
        // state both the frame and the bar stay as they were.
        teamTableView_->setFrame(Rect(0, 0, w, h));
    } else {
        const std::string& state = recordIndexModel_->applyState();
        if (state == "0" || state == "1") {
            teamTableView_->setFrame(Rect(0, 0, w, h - 50));
            joinBar_.showButton(state == "1");
        }
    }
    // Every answer reaches the header and the table, also that of a new team
    // without a record and with at most one player.
    header_.showTeam(recordIndexModel_->team(), playerModelArray.size());
    teamTableView_->reloadData();
    removeActivityView();
}

int KQMyTeamDetailViewController::numberOfSectionsInTableView(TableView*) {
    // Between three and five sections. The description follows the last section present: it is
    // section 4 with players and section 3 without, which is why a test for section 3 elsewhere
    // also asks hasTeamPlayers.
    return 3 + (hasTeamPlayers ? 1 : 0) + (description().empty() ? 0 : 1);
}

std::optional<double> KQMyTeamDetailViewController::heightForHeaderInSection(TableView*, int section) {
    return section < 3 || (section == 3 && hasTeamPlayers) ? 40.0 : 10.0;
}

std::shared_ptr<View> KQMyTeamDetailViewController::viewForHeaderInSection(TableView*, int section) {
    // The description gets a 10-point clear gap instead of a titled header. The condition must
    // match heightForHeaderInSection, which gives 40 points to titled sections and 10 to the rest.
    if (!(section < 3 || (section == 3 && hasTeamPlayers))) {
        auto blank = std::make_shared<View>(Rect(0, 0, detailScreenW(), 10));
        blank->setBackgroundColor(Color::clear());
        return blank;
    }
    std::string count;
    bool hidden = true;
    // Serves until a record arrives. It is a named local because the reference below stays bound
    // to it for the rest of the method.
    const KQTeamTotalsModel noRecord;
    const KQTeamTotalsModel& record = recordIndexModel_ ? recordIndexModel_->teamRecordSum() : noRecord;
    if (section == 0) {
        // Depends on the list and not on gamesCount_, so a positive count with no game listed
        // still hides the arrow.
        hidden = gameModelArray_.empty();
        count = std::to_string(gamesCount_) + "场";
    } else if (section == 1) {
        hidden = record.totalCount() < 1;
        // The total is optional, and a null one becomes empty text before the unit is appended.
        count = record.totalRonda().value_or("") + "场";
    } else if (section == 2) {
        // The videos show no number, so count stays empty and only the arrow depends on the total.
        hidden = !recordIndexModel_ || recordIndexModel_->videoTotalCount() < 1;
    } else {
        hidden = false;
        count = std::to_string(playerModelArray.size()) + "人";
    }
    return sectionHeaderView(section, count, hidden);
}

std::shared_ptr<View> KQMyTeamDetailViewController::sectionHeaderView(int section, const std::string& headCountString,
                                                                      bool isArrowHidden) {
    // Guards the title lookup: without players there are only three titles, and section 3 would
    // read past the end.
    if (section < 0 || section >= static_cast<int>(middleTextArray_.size())) return nullptr;
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    return kqteams::sectionHeaderView(
        40, middleTextArray_[section], headCountString, isArrowHidden, Color(0, 0, 0, 0.1), Color(0, 0, 0, 0.03),
        section,
        [weak](int tag) {
            // The tag comes back as 100 plus the section, which headerPressed takes off again.
            if (auto page = weak.lock()) page->headerPressed(tag);
        },
        8);
}

std::optional<double> KQMyTeamDetailViewController::heightForRowAtIndexPath(TableView*, const IndexPath& ip) {
    switch (ip.section) {
        case 0: {
            std::shared_ptr<KQCompetitionModel> first;
            if (recordIndexModel_ && !recordIndexModel_->games().empty()) first = recordIndexModel_->games()[0];
            if (!first || !first->league() || first->league()->leagueName().empty()) return 113.0;
            // The extra height is one line of the league font, measured on a sample text. The row
            // therefore has the same height for every league name, however long; without a name it
            // is 113.
            return 123.0 + KQUtility::getStringSizeWithTextFont(light(12), detailScreenW() - 48, "联赛的名字").height;
        }
        case 1: return KQTeamRecordCell::kHeight;
        case 2: return videoWrapperModelArray.empty() ? 90.0 : 150.0;
        default:
            if (ip.section == 3 && hasTeamPlayers) return 85.0;
            // Has to match the cell's layout: the text starts at 40, and the 44-point button
            // begins where the text ends once opened. A text opened to 100 points gives a row of
            // 184, and a folded one gives 120.
            return LabelSize_.height + 84;
    }
}

std::shared_ptr<TableViewCell> KQMyTeamDetailViewController::cellForRowAtIndexPath(TableView*, const IndexPath& ip) {
    const double w = detailScreenW();
    const KQTeamTotalsModel noRecord;
    if (ip.section == 0) {
        auto cell = std::make_shared<KQCompetitionScheduleTableViewCell>(TableViewCellStyle::Default, kDetailCellId);
        cell->setBackgroundColor(Color::clear());
        if (!gameModelArray_.empty()) cell->creatViewWithCompetitionModel(gameModelArray_.front(), 1);
        else cell->createNoDataView(1);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    if (ip.section == 1) {
        auto cell = std::make_shared<KQTeamRecordCell>();
        const KQTeamTotalsModel& record = recordIndexModel_ ? recordIndexModel_->teamRecordSum() : noRecord;
        if (sportType_ == "basketball") cell->createBasketballRecord(record, 1);
        else cell->createFootballRecord(record, 1);
        cell->setBackgroundColor(Color(0, 0, 0, 0.01));
        // Without a total the row takes no touches, so a tap on it cannot reach
        // didSelectRowAtIndexPath and open the record page.
        if (!record.namesTotalRonda()) cell->setUserInteractionEnabled(false);
        return cell;
    }
    if (ip.section == 2) {
        auto cell = std::make_shared<KQTeamVideosCell>();
        cell->superViewController = self();
        cell->teamId = teamId_;
        cell->createContentView(videoWrapperModelArray, recordIndexModel_ ? recordIndexModel_->videoTotalCount() : 0,
                                1);
        cell->setBackgroundColor(Color(0, 0, 0, 0.01));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    if (ip.section == 3 && hasTeamPlayers) {
        // The strip is built by a registered maker, which may be unset or return null; a plain
        // cell then fills the row. The record can be dereferenced because handleRecordIndex sets
        // hasTeamPlayers in the same call that stores it.
        auto& maker = KQShellScreens::teamPlayersStrip();
        std::shared_ptr<TableViewCell> cell = maker ? maker(recordIndexModel_->players(), recordIndexModel_->team(), 1,
                                                            false, weak_from_this())
                                                    : nullptr;
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kDetailCellId);
        cell->setUserInteractionEnabled(true);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    // The description: folded to two lines above its arrow, or whole above
    // the arrow turned up once the arrow opened it.
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kDetailCellId);
    cell->setBackgroundColor(Color(0, 0, 0, 0.01));
    auto title = std::make_shared<Label>(Rect(15, 15, w - 30, 15));
    title->setText("球队简介");
    title->setFont(light(12));
    title->setTextColor(grey(136));
    cell->contentView()->addSubview(title);
    const std::string text = description();
    teamDesLabel_ = std::make_shared<Label>(Rect(15, 40, w - 30, 70));
    teamDesLabel_->setNumberOfLines(0);
    teamDesLabel_->setFont(light(15));
    teamDesLabel_->setTextColor(grey(85));
    teamDesLabel_->setText(text);
    cell->contentView()->addSubview(teamDesLabel_);
    stretchButton_ = std::make_shared<Button>(Rect((w - 60) / 2, 76, 60, 44));
    stretchButton_->setImage(Image::named("icon_downarrow.png"));
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    stretchButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto page = weak.lock()) page->stretch();
        },
        ControlEventTouchUpInside);
    cell->contentView()->addSubview(stretchButton_);
    // A text below 70 points fits the label as created, so the arrow is hidden. One of 100 points
    // is cut to 36 when folded; when open it takes the height from LabelSize_, and the arrow moves
    // to y = 140 and turns by half a circle.
    const double h = KQUtility::getStringSizeWithTextFont(light(15), w - 30, text).height;
    if (h < 70) {
        stretchButton_->setHidden(true);
    } else {
        const double height = isStretch ? LabelSize_.height : 36;
        teamDesLabel_->setFrame(Rect(15, 40, w - 30, height));
        if (isStretch) {
            stretchButton_->setFrame(Rect((w - 60) / 2, height + 40, 60, 44));
            stretchButton_->setTransform(AffineTransform::makeRotation(M_PI));
        }
    }
    return cell;
}

// LabelSize_ must be settled before the reload, since both the row's height and the new cell read
// it. The text is measured with the same font and width as in the cell, otherwise the opened row
// would clip it or leave a gap.
void KQMyTeamDetailViewController::stretch() {
    isStretch = !isStretch;
    const double w = detailScreenW();
    LabelSize_ = KQUtility::getStringSizeWithTextFont(light(15), w - 30, description());
    if (!isStretch) LabelSize_.height = 36;
    const IndexPath row{descriptionSection(), 0};
    // Kept to tell whether the reload really built a new label. Holding it also keeps the old one
    // alive, so a new label cannot turn up at the same address.
    const auto shown = teamDesLabel_;
    teamTableView_->reloadSections({row.section}, TableViewRowAnimation::None);
    // The table builds the row again at its layout, as the arrow left it:
    // build the row on screen now, and let its text open over half a second.
    teamTableView_->layoutIfNeeded();
    if (auto label = teamDesLabel_; isStretch && label && label != shown) {
        const Rect open = label->frame();
        label->setFrame(Rect(open.x(), open.y(), open.width(), 36));
        View::animate(0.5, [label, open] { label->setFrame(open); });
    }
    // Brings the end of the row into view, since opening it can push the text and its arrow below
    // the screen.
    teamTableView_->scrollToRowAtIndexPath(row, TableViewScrollPosition::Bottom, true);
}

void KQMyTeamDetailViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& ip) {
    // Only the first game is shown, so the row opens that one, and does nothing while there is
    // none. Taps on the videos row and the description are not handled here.
    if (ip.section == 0 && !gameModelArray_.empty()) pushCompetitionToDetail(gameModelArray_.front());
    else if (ip.section == 1) pushToTeamRecordVC();
    else if (ip.section == 3 && hasTeamPlayers) pushToPlayersVC();
}

void KQMyTeamDetailViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (scrollView) animationHeaderWithContentOffSet(scrollView->contentOffset());
}

// ---- Navigation ------------------------------------------------------------------------

void KQMyTeamDetailViewController::leftButtonPressed() {
    // Goes back when another page lies beneath in the stack. As the first page, or without a
    // stack, there is nothing to pop, so the page is dismissed.
    auto* stack = navigationController();
    if (stack && stack->viewControllers().size() > 1) stack->popViewControllerAnimated(true);
    else dismissViewControllerAnimated(true);
}

void KQMyTeamDetailViewController::headerPressed(int tag) {
    switch (tag - 100) {
        case 0: pushToTeamCompetitionVC(); break;
        case 1: pushToTeamRecordVC(); break;
        case 2: pushToTeamVideosVC(); break;
        case 3:
            if (hasTeamPlayers) pushToPlayersVC();
            break;
        default: break;
    }
}

void KQMyTeamDetailViewController::pushCompetitionToDetail(const std::shared_ptr<KQCompetitionModel>& game) {
    // Screens of other areas come from registered makers, and missingScreen() is pushed when none
    // is set. The other pushes below that use a maker follow the same pattern.
    auto& maker = KQShellScreens::competitionDetail();
    auto detail = maker ? maker(game, false, 0) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
}

void KQMyTeamDetailViewController::pushToTeamCompetitionVC() {
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(false);
    list->teamId = teamId_;
    if (recordIndexModel_) {
        const Json& unEnd = recordIndexModel_->gamesCountUnEnd();
        const Json& end = recordIndexModel_->gamesCountEnd();
        // Opens the list at bar 2 when the first counter is null or 0 and the second is neither:
        // null and 4 select it, while 3 and 4 keep the list's own starting bar. Before the record
        // arrives that bar is kept too.
        if ((unEnd.is_null() || jsonText(unEnd) == "0") && !end.is_null() && jsonText(end) != "0") list->setBarIndex(2);
    }
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

void KQMyTeamDetailViewController::pushToTeamRecordVC() {
    // The record may still be null at this point. When no page comes back, the tap has no effect.
    auto page = KQTeamCompsDetailViewController::forRecord(recordIndexModel_, teamId_, header_.teamNameText());
    if (!page) return;
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}

void KQMyTeamDetailViewController::pushToTeamVideosVC() {
    auto& maker = KQShellScreens::teamVideos();
    auto list = maker ? maker(teamId_) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

void KQMyTeamDetailViewController::pushToPlayersVC() {
    auto& maker = KQShellScreens::playersList();
    auto list = maker ? maker(1, playerModelArray, recordIndexModel_ ? recordIndexModel_->team() : KQTeamProfileModel(),
                              false)
                      : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(list, true);
}

// ---- Join -------------------------------------------------------------------------------

namespace {
// Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, uses two of
// the twenty.
constexpr size_t kReasonLimit = 20;
}  // namespace

void KQMyTeamDetailViewController::applyforJoin() {
    // The page becomes the field's delegate, which routes the length check and the return key to
    // the methods below.
    joinBar_.open(std::static_pointer_cast<TextFieldDelegate>(self()));
}

void KQMyTeamDetailViewController::keyBoardShow(double k, double duration) { joinBar_.keyboardShown(k, duration); }

void KQMyTeamDetailViewController::keyBoardHide() { joinBar_.keyboardHidden(); }

bool KQMyTeamDetailViewController::shouldChangeCharactersInRange(TextField* field, size_t, size_t,
                                                                 const std::string& replacement) {
    // An empty replacement is a deletion and is allowed even at the limit. Other input is measured
    // as if added to the present text: with 18 units typed, 2 more pass and 3 are refused.
    if (replacement.empty() || !field) return true;
    return utf16Length(field->text() + replacement) <= kReasonLimit;
}

void KQMyTeamDetailViewController::textFiledEditChanged(TextField* field) {
    if (!field) return;
    // A Chinese composition runs on until it is committed.
    if (field->textInputModePrimaryLanguage() == "zh-Hans" && field->hasMarkedText()) return;
    // Second check, made after the change, for text that got in without passing the first, such as
    // a committed composition. The text is set only when it is too long, so normal typing does not
    // disturb the cursor.
    if (utf16Length(field->text()) > kReasonLimit) field->setText(utf16Prefix(field->text(), kReasonLimit));
}

bool KQMyTeamDetailViewController::textFieldShouldReturn(TextField* field) {
    // The keyboard is dismissed before the request puts its activity view over the page.
    if (field) field->resignFirstResponder();
    requestJoin();
    return true;
}

void KQMyTeamDetailViewController::requestJoin() {
    addActivityOnSuperView(view(), view()->bounds());
    const auto& field = joinBar_.textField();
    // The reason goes out through the emoji filter, and is empty text when the bar has no field
    // yet.
    const std::string memo = KQUtility::disable_emoji(field ? field->text() : "");
    Json params = {{"userId", KQUtility::userId()}, {"teamId", teamId_}, {"memo", memo}};
    auto helper = KQHttpHelper::create();
    std::weak_ptr<KQMyTeamDetailViewController> weak = self();
    helper->send(
        kqop::applyForAddTeam, params,
        [weak](std::string&) {
            auto page = weak.lock();
            if (!page) return;
            page->removeActivityView();
            // Only a successful answer changes the bar. After a failure it stays as it was, and
            // just the toast reports the outcome.
            page->joinBar_.showApplicationSent();
            ToastInfo::showJoinTeam(page->view(), "发送成功");
        },
        [weak](const KQApiError&) {
            auto page = weak.lock();
            if (!page) return;
            page->removeActivityView();
            ToastInfo::showJoinTeam(page->view(), "发送失败");
        });
}

// ---- Favourite and share ---------------------------------------------------------------

namespace {

// Shows a favourite state on the page, which keeps it.
void showDetailFavorite(platform::ViewController& host, bool favorite) {
    // The cast holds because both callers in this section pass this page as the host; another kind
    // of controller must not be handed to it.
    static_cast<KQMyTeamDetailViewController&>(host).changeFavoriteButtonState(favorite);
}

}  // namespace

void KQMyTeamDetailViewController::checkTeamhasFavorited() {
    kqteams::checkFavorite(teamId_, weak_from_this(), showDetailFavorite);
}

void KQMyTeamDetailViewController::changeFavoriteButtonState(bool favorite) {
    // The flag and the header's mark change together here. favoriteButtonPressed passes the flag
    // on as the current state, so setting only one of them would make the next tap start from a
    // state the user does not see.
    hasTeamSelected_ = favorite;
    header_.showFavourite(favorite);
}

void KQMyTeamDetailViewController::favoriteButtonPressed() {
    // The helper is a member rather than a local, so viewDidDisappear can cancel the request.
    kqteams::changeFavorite(collectHelper_, teamId_, hasTeamSelected_, weak_from_this(), showDetailFavorite);
}

void KQMyTeamDetailViewController::shareButtonPressed() {
    // An empty profile takes the record's place before the answer. The name then falls back to
    // teamModel_, if there is one, and may remain empty.
    const KQTeamProfileModel team = recordIndexModel_ ? recordIndexModel_->team() : KQTeamProfileModel();
    std::string name = team.sentName();
    if (name.empty() && teamModel_) name = teamModel_->teamName();
    // shareView_ is replaced only when a panel was really opened; a null result keeps the previous
    // one.
    if (auto panel = kqteams::openTeamShare(*this, teamId_, name, team.logoUrl(), shortUrl_)) shareView_ = panel;
}
