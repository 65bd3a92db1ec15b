/*
 * Hosts the schedule page beneath a header that slides up as the list scrolls. viewDidLoad makes
 * the schedule, registers this page as its scroll delegate, and then builds the header over it.
 * From then on the schedule's reports move the header, while the last offset and the number of
 * reports are kept for inspection.
 */
#include "games/stand_ins/KQLeagueMatchDetailViewController.h"

#include <algorithm>

#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

using namespace platform;

std::shared_ptr<KQLeagueMatchDetailViewController> KQLeagueMatchDetailViewController::initWithLeagueModel(
    const std::shared_ptr<KQLeagueModel>& leagueModel) {
    auto page = std::make_shared<KQLeagueMatchDetailViewController>();
    page->leagueModel = leagueModel;
    return page;
}

void KQLeagueMatchDetailViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double W = Device::screenSize().width;
    const double pictureHeight = W * 4 / 9;
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    // A null league is accepted and gives an empty title.
    setTitle(leagueModel ? leagueModel->leagueName() : std::string());

    agendaViewController = KQCompetitionAgendaViewController::initWithLeagueModel(leagueModel);
    // Set before view() is called below, so no report made while the schedule's view loads is
    // lost.
    agendaViewController->a_delegate =
        std::static_pointer_cast<KQLeagueMatchDetailViewController>(shared_from_this());
    view()->addSubview(agendaViewController->view());

    headerView = std::make_shared<View>(Rect(0, 0, W, pictureHeight + 44));
    headerView->setBackgroundColor(Color::clear());
    auto picture = std::make_shared<View>(Rect(0, 0, W, pictureHeight));
    picture->setBackgroundColor(Color::rgb(46, 46, 48));
    headerView->addSubview(picture);
    auto name = std::make_shared<Label>(Rect(15, pictureHeight - 50, W - 30, 30));
    name->setText(leagueModel ? leagueModel->leagueName() : std::string());
    name->setFont(KQUtility::fontWithName("PingFangSC-Regular", 18));
    name->setTextColor(Color::white());
    picture->addSubview(name);

    auto menu = std::make_shared<View>(Rect(0, pictureHeight, W, 44));
    menu->setBackgroundColor(Color::rgb(37, 37, 37));
    headerView->addSubview(menu);
    auto tab = std::make_shared<Label>(Rect(0, 0, W / 4, 44));
    tab->setText("赛程");
    tab->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    tab->setTextColor(Color::white());
    tab->setTextAlignment(TextAlignment::Center);
    menu->addSubview(tab);
    // Centres the 30-point bar under the tab: at a width of 360 the tab is 90 wide, its middle is
    // 45, and the bar runs from 30 to 60.
    auto indicator = std::make_shared<View>(Rect(W / 8 - 15, 41, 30, 3));
    indicator->setBackgroundColor(Color::rgb(255, 60, 60));
    menu->addSubview(indicator);
    // Added after the schedule's view so that the header lies over the list.
    view()->addSubview(headerView);
}

void KQLeagueMatchDetailViewController::agendaTableViewScrollWithContentOffSet(Point offset) {
    lastOffset = offset;
    ++scrollReports;
    // A report can come before viewDidLoad has made the header; it is still counted above.
    if (!headerView) return;
    const double pictureHeight = Device::screenSize().width * 4 / 9;
    // The header rests at an offset of -headerTop() and rises point for point with the list. At a
    // width of 360 it stops after 160, when the picture is gone and the menu is at the top.
    const double moved = std::clamp(offset.y + KQCompetitionAgendaViewController::headerTop(), 0.0, pictureHeight);
    Rect frame = headerView->frame();
    frame.origin.y = -moved;
    headerView->setFrame(frame);
}
