/*
 * Lays out the header that the head-to-head panels share, supplies their tables and column titles,
 * and closes the panel. buildHeader has to run before updateHeader, because it creates the labels
 * and icons that updateHeader fills. The view tree owns those views and the panel keeps weak
 * pointers to them, so the text updates check that a label is still there. Closing takes the panel
 * off its parent first and then calls the handler.
 */
#include "live/KQHeadToHeadPanel.h"

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;
using kqlive::makeLabel;

namespace {
const Color kTitleGrey = Color::rgb(153, 153, 153);
constexpr size_t kNameUnits = 6;
}  // namespace

// Lengths are those of the normal layout times the scale, while the logo's corner radius and the
// period's font size are taken from the layout unscaled. The host side sits left and the guest
// side mirrors it.
double KQHeadToHeadPanel::buildHeader(const HeaderLayout& layout) {
    const double Wp = bounds().width(), f = layout.scale;
    // Kept because updateHeader sets the period's font again and has to arrive at the same size.
    nodeFontSize_ = layout.nodeFontSize;
    setBackgroundColor(Color::rgb(29, 29, 29));
    layer()->setCornerRadius(6 * f);
    setClipsToBounds(true);

    auto title = makeLabel(Rect(40 * f, 6 * f, Wp - 80 * f, 18 * f), "",
                           KQUtility::fontWithName("PingFangSC-Regular", 12 * f), kTitleGrey, TextAlignment::Center);
    const double logo = 30 * f, top = 36 * f;
    auto hostIcon = std::make_shared<ImageView>(Rect(16 * f, top, logo, logo));
    auto guestIcon = std::make_shared<ImageView>(Rect(Wp - 16 * f - logo, top, logo, logo));
    for (auto& icon : {hostIcon, guestIcon}) {
        icon->layer()->setCornerRadius(layout.logoCornerRadius);
        icon->setClipsToBounds(true);
    }
    const Font nameFont = KQUtility::fontWithName("PingFangSC-Regular", 14 * f);
    auto hostName = makeLabel(Rect(16 * f + logo + 6 * f, top, 96 * f, logo), "", nameFont, Color::white(),
                              TextAlignment::Left);
    // Mirrors the host name: at scale 1 that one spans 52 to 148 from the left edge, this one 148
    // to 52 from the right edge.
    auto guestName = makeLabel(Rect(Wp - 16 * f - logo - 102 * f, top, 96 * f, logo), "", nameFont, Color::white(),
                               TextAlignment::Right);
    const Font scoreFont = KQUtility::fontWithName("Miso-Bold", 28 * f);
    // The scores leave the middle to the period: at scale 1 they end 36 points from the centre
    // line and the period label reaches 34 points to either side, so 2 points stay free between
    // them.
    auto hostScore = makeLabel(Rect(Wp / 2 - 86 * f, top - 2 * f, 50 * f, 34 * f), "", scoreFont,
                               Color::rgb(29, 143, 242), TextAlignment::Right);
    auto guestScore = makeLabel(Rect(Wp / 2 + 36 * f, top - 2 * f, 50 * f, 34 * f), "", scoreFont,
                                Color::rgb(248, 45, 45), TextAlignment::Left);
    auto node = makeLabel(Rect(Wp / 2 - 34 * f, top + 7 * f, 68 * f, 16 * f), "",
                          KQUtility::fontWithName("PingFangSC-Light", layout.nodeFontSize), kTitleGrey,
                          TextAlignment::Center);

    auto close = std::make_shared<Button>(Rect(Wp - 32 * f, 2 * f, 30 * f, 30 * f));
    close->setBackgroundImage(Image::named("对战数据关闭按钮.png"));
    close->addTarget(
        this, [this](Control* sender, unsigned) { closeButtonPressed(static_cast<Button*>(sender)); },
        ControlEventTouchUpInside);

    // Adding the views to the panel gives them their lasting owner. The outlets set below are
    // weak, so a view left out of this list would be gone once the function returns.
    for (const View::Ptr& v : std::initializer_list<View::Ptr>{title, hostIcon, guestIcon, hostName, guestName,
                                                               hostScore, guestScore, node, close})
        addSubview(v);
    gameNameLabel_ = title;
    hostTeamIcon_ = hostIcon;
    guestTeamIcon_ = guestIcon;
    hostTeamNameLabel_ = hostName;
    guestTeamNameLabel_ = guestName;
    hostTeamScoreLabel_ = hostScore;
    guestTeamScoreLabel_ = guestScore;
    gameNodeLabel_ = node;
    closeButton_ = close;
    // At scale 1 this is 36 + 30 + 8 = 74, the y at which a panel's own content can start.
    return top + logo + 8 * f;
}

std::shared_ptr<TableView> KQHeadToHeadPanel::makeTable(const Rect& frame, Color background) {
    auto table = std::make_shared<TableView>(frame);
    // Needs a panel already owned by a shared_ptr, so this cannot be called from a constructor.
    // The table is returned without being added to the panel; that is left to the caller.
    auto self = shared_from_this();
    table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(self));
    table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(self));
    table->setBackgroundColor(background);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto footer = std::make_shared<View>(Rect(0, 0, frame.width(), 0));
    footer->setBackgroundColor(Color::clear());
    table->setTableFooterView(footer);
    return table;
}

// Shares are fractions of the frame's width and are not checked: they have to add up to 1 to fill
// it. In a frame 300 wide starting at x = 10, shares of 0.4 and 0.6 give titles at 10 (120 wide)
// and at 130 (180 wide).
void KQHeadToHeadPanel::addColumnTitles(const Rect& frame, const std::vector<std::pair<std::string, double>>& columns,
                                        double fontSize) {
    double x = frame.minX();
    for (const auto& [text, share] : columns) {
        const double w = frame.width() * share;
        addSubview(makeLabel(Rect(x, frame.minY(), w, frame.height()), text,
                             KQUtility::fontWithName("PingFangSC-Light", fontSize), kTitleGrey, TextAlignment::Center));
        x += w;
    }
}

Color KQHeadToHeadPanel::playerRowBackground(int row) { return row % 2 == 0 ? Color::rgb(39, 39, 39) : Color::clear(); }

// Either argument may be null: a missing event empties the period and scores, and a missing game
// empties the names and shows the fallback title.
void KQHeadToHeadPanel::updateHeader(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                     const std::shared_ptr<Model>& model) {
    if (auto node = gameNodeLabel()) {
        node->setFont(KQUtility::fontWithName("PingFangSC-Light", nodeFontSize_));
        node->setText(KQUtility::convertCompetitionNodeENToCN(event ? event->competitionNode() : ""));
    }
    KQUtility::setTeamIconImage(hostTeamIcon(), model ? model->homeTeamLogoUrl() : std::string(), false, true, false);
    KQUtility::setTeamIconImage(guestTeamIcon(), model ? model->guestTeamLogoUrl() : std::string(), false, false,
                                false);
    if (auto l = hostTeamNameLabel()) l->setText(kqlive::prefixUtf16(model ? model->homeTeamName() : "", kNameUnits));
    if (auto l = guestTeamNameLabel()) l->setText(kqlive::prefixUtf16(model ? model->guestTeamName() : "", kNameUnits));
    if (auto l = hostTeamScoreLabel()) l->setText(event ? event->teamAScore() : "");
    if (auto l = guestTeamScoreLabel()) l->setText(event ? event->teamBScore() : "");
    // A game without a league name has the head-to-head title; a name the
    // answer gave empty shows empty.
    const bool named = model && (model->hasLeagueName() || !model->leagueName().empty());
    if (auto l = gameNameLabel()) l->setText(named ? model->leagueName() : kNoLeagueTitle);
}

void KQHeadToHeadPanel::closeButtonPressed(Button*) {
    // Leaving the parent can drop the last other owner of the panel; this pointer keeps it alive
    // until the handler has run.
    auto keep = shared_from_this();
    removeFromSuperview();
    if (closeViewHandler) {
        // Runs a copy, so the handler may replace or clear closeViewHandler without destroying the
        // function being executed.
        auto handler = closeViewHandler;
        handler();
    }
}
