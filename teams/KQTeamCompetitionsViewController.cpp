#include "teams/KQTeamCompetitionsViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTitleBar.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

namespace {
const Color kListColor(0.94, 0.94, 0.95, 1);
double competitionsScreenW() { return Device::screenSize().width; }
}  // namespace

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::init() {
    return initWithHasContactInfo(false);
}

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::initWithHasContactInfo(
    bool contact) {
    auto list = std::make_shared<KQTeamCompetitionsViewController>();
    list->canShowNoNetAlert = true;
    list->hasContactInfo_ = contact;
    return list;
}

void KQTeamCompetitionsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kListColor);
    constructTitleInterface();
    createHeadView();
    createTableView();
}

void KQTeamCompetitionsViewController::constructTitleInterface() {
    std::weak_ptr<KQTeamCompetitionsViewController> weak = std::static_pointer_cast<KQTeamCompetitionsViewController>(
        shared_from_this());
    titleBar = KQTitleBar::navigationBar(competitionsScreenW(), "比赛日程", Rect(0, 20, competitionsScreenW(), 44),
                                         Rect(5, 10, 44, 64), [weak] {
                                             if (auto self = weak.lock()) self->leftButtonPressed();
                                         });
    view()->addSubview(titleBar);
}

void KQTeamCompetitionsViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void KQTeamCompetitionsViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_competition");
}

void KQTeamCompetitionsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_competition");
}

void KQTeamCompetitionsViewController::createHeadView() {
    const double w = competitionsScreenW();
    menuBgView_ = std::make_shared<View>(Rect(0, 64, w, 48));
    view()->addSubview(menuBgView_);
    auto strip = std::make_shared<View>(Rect(0, 0, w, 45));
    menuBgView_->addSubview(strip);
    auto shadow = std::make_shared<ImageView>(Rect(0, 45, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView_->addSubview(shadow);
    auto holder = std::make_shared<View>(Rect(0, 0, w, 45));
    holder->setBackgroundColor(Color(0, 0, 0, 0.1));
    strip->addSubview(holder);
    std::weak_ptr<KQTeamCompetitionsViewController> weak = std::static_pointer_cast<KQTeamCompetitionsViewController>(
        shared_from_this());
    const char* titles[2] = {"未结束", "已结束"};
    tabButtons.clear();
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(Rect(i * w / 2, 0, w / 2, 45));
        button->setTitle(titles[i]);
        button->setTag(100 + i);
        button->titleLabel()->setFont(Font::systemFont(15));
        button->setTitleColor(i == 0 ? grey(85) : grey(136));
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock(); self && sender) self->changeState(sender->tag());
            },
            ControlEventTouchUpInside);
        holder->addSubview(button);
        tabButtons.push_back(button);
    }
    lineLabel_ = std::make_shared<View>(Rect(0, 43, w / 2, 2));
    lineLabel_->setBackgroundColor(Color(1, 60 / 255.0, 60 / 255.0, 1));
    holder->addSubview(lineLabel_);
    gameStatus_ = 1;
    if (barIndex_ == 2) {
        gameStatus_ = 2;
        tabButtons[1]->setTitleColor(grey(85));
        tabButtons[0]->setTitleColor(grey(136));
        lineLabel_->setFrame(Rect(w / 2, 43, w / 2, 2));
    }
}

void KQTeamCompetitionsViewController::createTableView() {
    auto& maker = KQShellScreens::teamGames();
    gamesPage_ = maker ? maker(teamId, hasContactInfo_, gameStatus_) : nullptr;
    const KQShellScreens::Screen page = gamesPage_ ? gamesPage_->gamesList().shared_from_this()
                                                   : KQShellScreens::plainScreen("");
    // The page covers the screen, its table under the tabs; the title bar and
    // the tabs lie over it and take their own touches.
    page->view()->setFrame(view()->bounds());
    view()->addSubview(page->view());
    if (titleBar) view()->bringSubviewToFront(titleBar.get());
    view()->bringSubviewToFront(menuBgView_.get());
}

void KQTeamCompetitionsViewController::addULMRefreshView() {
    if (gamesPage_) gamesPage_->addULMRefreshView();
}

void KQTeamCompetitionsViewController::initLoadDate() {
    if (gamesPage_) gamesPage_->initLoadDate();
}

void KQTeamCompetitionsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    if (gamesPage_) gamesPage_->gamesList().ReStartRequest();
}

void KQTeamCompetitionsViewController::getTeamCompetitions() {
    if (gamesPage_) gamesPage_->getTeamCompetitions();
}

void KQTeamCompetitionsViewController::distributeDataArrayIntoNewDictionary(
    const std::vector<std::shared_ptr<KQCompetitionModel>>& list) {
    if (gamesPage_) gamesPage_->distributeDataArrayIntoNewDictionary(list);
}

void KQTeamCompetitionsViewController::addFailView(const std::string& text) {
    if (gamesPage_) gamesPage_->addFailView(text);
}

void KQTeamCompetitionsViewController::removeFailView() {
    if (gamesPage_) gamesPage_->removeFailView();
}

void KQTeamCompetitionsViewController::pushCompetitionDetail() {
    if (gamesPage_) gamesPage_->pushCompetitionDetail();
}

void KQTeamCompetitionsViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    if (gamesPage_) gamesPage_->gamesList().didSelectRowAtIndexPath(tableView, indexPath);
}

void KQTeamCompetitionsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (gamesPage_) gamesPage_->gamesList().scrollViewDidScroll(scrollView);
}

void KQTeamCompetitionsViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {
    if (gamesPage_) gamesPage_->gamesList().scrollViewDidEndDragging(scrollView, willDecelerate);
}

std::shared_ptr<const TableView> KQTeamCompetitionsViewController::matchTableView() const {
    return gamesPage_ ? gamesPage_->gamesTableView() : nullptr;
}

void KQTeamCompetitionsViewController::changeState(int tag) {
    const double w = competitionsScreenW();
    auto line = lineLabel_;
    View::animate(0.25, [line, tag, w] { line->setFrame(Rect((tag - 100) * w / 2, 43, w / 2, 2)); });
    gameStatus_ = tag == 100 ? 1 : 2;
    tabButtons[0]->setTitleColor(tag == 100 ? grey(85) : grey(136));
    tabButtons[1]->setTitleColor(tag == 100 ? grey(136) : grey(85));
    if (gamesPage_) gamesPage_->showGamesOfStatus(gameStatus_);
}
