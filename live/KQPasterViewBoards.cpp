// The overlay kinds no screen of this version shows: the head-to-head player
// board, the statistics boards, the corner score strips and the live badge.

#include <algorithm>
#include <vector>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPasterBoardsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "live/KQPasterView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using kqlive::makeLabel;

namespace {

const Color kGrey = Color::rgb(153, 153, 153);
const Color kFooterText = Color::rgb(102, 102, 102);
const Color kDarkRed = Color::rgb(136, 10, 10);

// "a <mark> b" with the mark in dark red.
AttributedString markedPair(const std::string& a, const std::string& mark, const std::string& b) {
    AttributedString s(a + " " + mark + " " + b);
    // Offset and length are counted in characters, not bytes, so a text with multi-byte characters
    // still colours the right place. "98", ":" and "102" give "98 : 102" with one character
    // coloured at index 3; the + 1 steps over the space.
    s.addColor(utf8Length(a) + 1, utf8Length(mark), kDarkRed);
    return s;
}

// Returns at least one part and keeps empty ones: "5v5" at 'v' gives "5" and "5", "5v" gives "5"
// and "", and an empty text gives one empty part.
std::vector<std::string> splitAt(const std::string& text, char c) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character, so the end of the text closes the last part just as a
    // separator does.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == c) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Used by the corner strips. Of the three flags only `host` varies, telling the home side from the
// guest side.
std::shared_ptr<ImageView> logoView(const Rect& frame, const std::string& url, bool host) {
    auto view = std::make_shared<ImageView>(frame);
    KQUtility::setTeamIconImage(view, url, false, host, false);
    return view;
}

}  // namespace

// Handles to the views createBoard has already placed, so that each kind can fill in its own texts
// and rows. The struct may go once the board is built, since the view tree owns the views. K is
// the panel's width, R the height of a row and L the list's width, all shares of the frame's
// width: 1000 gives 840, 104 and 710.
struct KQPasterView::Board {
    std::shared_ptr<View> panel;
    std::shared_ptr<ImageView> homeLogo, guestLogo;
    std::shared_ptr<Label> homeName, guestName, middle, title;
    std::shared_ptr<ScrollView> list;
    double K = 0, R = 0, L = 0;
};

// The first step of every board: it places the panel, header, list and footer but leaves the
// logos, names, middle and title empty. The caller then fills these, adds the rows, sets the
// list's content size and ends with finishBoard.
KQPasterView::Board KQPasterView::createBoard(const Rect& frame, const std::shared_ptr<Model>& model) {
    setFrame(frame);
    // An image view lets touches through by default; without this the close button and the list
    // would get none.
    setUserInteractionEnabled(true);
    const double W = frame.width(), H = frame.height();
    Board b;
    b.K = 0.84 * W;
    b.R = 0.104 * W;
    b.L = 0.71 * W;
    const double K = b.K, R = b.R, L = b.L, logo = 0.052 * W;

    // Centred across the frame and reaching from 37 down to its bottom edge. Everything added to
    // the panel is placed relative to that corner, while the close button is placed in the frame
    // itself.
    b.panel = std::make_shared<View>(Rect((W - K) / 2, 37, K, H - 37));
    b.panel->setBackgroundColor(Color::clear());
    addSubview(b.panel);

    auto header = std::make_shared<ImageView>(Rect(0, 0, K, 0.145 * K));
    header->setImage(Image::named("对战数据.png"));
    b.panel->addSubview(header);
    b.homeLogo = std::make_shared<ImageView>(Rect(10, 10, logo, logo));
    b.guestLogo = std::make_shared<ImageView>(Rect(K - 10 - logo, 10, logo, logo));
    const Font nameFont = Font::boldSystemFont(16);
    // The header is shared out in tenths of K: home name from 0.1 to 0.4, middle text to 0.6,
    // guest name to 0.9. The columns touch, so widening one means narrowing its neighbour.
    b.homeName = makeLabel(Rect(0.1 * K, 0.05 * K, 0.3 * K, 0.075 * K), "", nameFont, Color::white(),
                           TextAlignment::Center);
    b.guestName = makeLabel(Rect(0.6 * K, 0.05 * K, 0.3 * K, 0.075 * K), "", nameFont, Color::white(),
                            TextAlignment::Center);
    b.middle = makeLabel(Rect(0.4 * K, 0.045 * K, 0.2 * K, 30), "", KQUtility::fontWithName("Miso-Bold", 29),
                         Color::white(), TextAlignment::Center);
    b.title = makeLabel(Rect(0.4 * K, 0, 0.2 * K, 0.045 * K), "", Font::systemFont(15), Color::white(),
                        TextAlignment::Center);
    for (const View::Ptr& v :
         std::initializer_list<View::Ptr>{b.homeLogo, b.guestLogo, b.homeName, b.guestName, b.middle, b.title})
        b.panel->addSubview(v);

    // Exactly five rows are visible, and more have to be scrolled to. The left edge of 0.065 W
    // centres the list in the panel, since 0.065 W + L / 2 equals K / 2. It starts 5 above the
    // header's lower edge, which also leaves a gap of 5 before the footer.
    b.list = std::make_shared<ScrollView>(Rect(0.065 * W, 0.145 * K - 5, L, 5 * R));
    // screenMove scrolls through this member, so without it the timer's ticks would do nothing.
    list_ = b.list;
    b.list->setBackgroundColor(Color::black());
    b.panel->addSubview(b.list);

    const double footerY = 0.145 * K + 5 * R;
    auto footer = makeLabel(Rect((K - 92) / 2, footerY, 92, 18), "场上球员数据", Font::systemFont(10), kFooterText,
                            TextAlignment::Center);
    footer->setBackgroundColor(Color::black());
    footer->layer()->setCornerRadius(4);
    footer->setClipsToBounds(true);
    b.panel->addSubview(footer);
    const std::string leagueName = model ? model->leagueName() : "";
    // A non-empty name also proves that model is set, because a null model gives an empty text;
    // the use of model below relies on that.
    if (!leagueName.empty()) {
        auto league = makeLabel(Rect(0.065 * W, footerY, 0.6 * L, 18),
                                leagueName + " " + model->leagueScheduleIdSectionLevel(), Font::systemFont(10),
                                kFooterText, TextAlignment::Center);
        league->setBackgroundColor(Color::black());
        league->layer()->setCornerRadius(4);
        league->setClipsToBounds(true);
        b.panel->addSubview(league);
        // The footer gives up its centred place and shares the list's width with the league: 0.6
        // L, a gap of 10, then 0.4 L - 10. For a frame 1000 wide the league spans 65 to 491 and
        // the footer 501 to 775, where the list ends too.
        footer->setFrame(Rect(0.065 * W + 0.6 * L + 10, footerY, 0.4 * L - 10, 18));
    }
    return b;
}

// The last step of a board, run on a view already owned by a shared_ptr, since shared_from_this is
// used twice. It adds the way to close the board and starts the scrolling.
void KQPasterView::finishBoard(const Rect& frame) {
    const double W = frame.width(), H = frame.height();
    // The left edge is the list's right edge in frame coordinates: 0.08 W for the panel plus 0.775
    // W inside it. A change to the panel's or the list's width must be carried over here.
    auto close = std::make_shared<Button>(Rect(0.855 * W, 0.5 * H, 40, 40));
    close->setImage(Image::named("对战数据关闭按钮.png"));
    // The board owns the button and the button owns this callback, so a strong reference would
    // form a cycle that outlives the close.
    std::weak_ptr<KQPasterView> weak = std::static_pointer_cast<KQPasterView>(shared_from_this());
    close->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->removePaster();
        },
        ControlEventTouchUpInside);
    addSubview(close);
    // The running timer keeps the board alive until its close button stops it.
    auto self = std::static_pointer_cast<KQPasterView>(shared_from_this());
    // Repeats every 6.0 s. The board holds the timer and the timer's callback holds the board, a
    // cycle which removePaster breaks. Code that takes a board off should therefore call
    // removePaster; detaching the view alone leaves the timer running.
    pasterTimer_ = Timer::scheduled(kShowSeconds, true, [self](Timer&) { self->screenMove(); });
}

// ---- Head-to-head player board ----------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithTwoSides(const KQTwoSidesModel& dict, const Rect& frame,
                                                             const std::shared_ptr<Model>& gameType) {
    auto view = std::make_shared<KQPasterView>();
    view->createTwoSidesUI(dict, frame, gameType);
    return view;
}

// Logos, names and players come from dict, while gameType supplies only the middle text and,
// through createBoard, the league line.
void KQPasterView::createTwoSidesUI(const KQTwoSidesModel& dict, const Rect& frame,
                                    const std::shared_ptr<Model>& gameType) {
    Board b = createBoard(frame, gameType);
    const double W = frame.width(), R = b.R, L = b.L;
    // Both teams must be present in dict, as the pointers are followed without a test; so are the
    // player entries below.
    const KQBoardTeamModel& homeTeam = *dict.homeTeam();
    const KQBoardTeamModel& guestTeam = *dict.guestTeam();

    KQUtility::setTeamIconImage(b.homeLogo, homeTeam.logoUrl(), false, true, false);
    KQUtility::setTeamIconImage(b.guestLogo, guestTeam.logoUrl(), false, false, false);
    b.homeName->setText(homeTeam.teamName());
    b.guestName->setText(guestTeam.teamName());

    auto parts = splitAt(gameType ? gameType->gameType() : "", 'v');
    // "5v5" is shown as "5 v 5" with the v in red. Without a 'v' there is a single part and the
    // middle stays empty; parts after the second are ignored.
    if (parts.size() >= 2) b.middle->setAttributedText(markedPair(parts[0], "v", parts[1]));
    b.title->setText("对战双方");
    // An exact match: a frame 480 wide gets smaller fonts, and any other width keeps the 29 and 15
    // set by createBoard.
    if (W == 480) {
        b.middle->setFont(Font::systemFont(25));
        b.title->setFont(Font::systemFont(12));
    }

    const auto& homePlayers = homeTeam.players();
    const auto& guestPlayers = guestTeam.players();
    // The longer team sets the number of rows, so neither team's players are cut off.
    const size_t rows = std::max(homePlayers.size(), guestPlayers.size());
    for (size_t i = 0; i < rows; ++i) {
        const double y = R * i;
        // Every second row gets a darker band across both halves. It is added before the row's
        // labels so that it lies behind them.
        if (i % 2 == 1) {
            auto strip = std::make_shared<View>(Rect(0, y, L, R));
            strip->setBackgroundColor(Color::rgb(24, 24, 24));
            b.list->addSubview(strip);
        }
        for (int side = 0; side < 2; ++side) {
            const auto& team = side == 0 ? homePlayers : guestPlayers;
            // The shorter team leaves its half of the row blank. It must be continue, not break:
            // when the home team is the shorter one, the guest side of this row still has to be
            // drawn.
            if (i >= team.size()) continue;
            // The guest columns are the home columns moved by half the list: numbers at 0.15 L and
            // 0.65 L, names at 0.25 L and 0.75 L.
            const double dx = side == 0 ? 0 : L / 2;
            b.list->addSubview(makeLabel(Rect(0.15 * L + dx, y, 0.1 * L, R), team[i]->playerNumber(),
                                         Font::systemFont(18), kGrey, TextAlignment::Left));
            b.list->addSubview(makeLabel(Rect(0.25 * L + dx, y, 0.225 * L, R), team[i]->playerName(),
                                         Font::systemFont(14), Color::white(), TextAlignment::Left));
        }
    }
    // Seven rows in a frame 1000 wide give 728 of content in a list 520 high, which is what
    // screenMove scrolls through. With no players the height is 0.
    b.list->setContentSize(Size(L, R * rows));
    finishBoard(frame);
}

// ---- Statistics boards -------------------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithTeamEventModel(
    const KQTeamEventsBoardModel& dict, const Rect& frame, const std::shared_ptr<Model>& model,
    const std::shared_ptr<KQGameEventDescripsModel>& eventModel) {
    auto view = std::make_shared<KQPasterView>();
    // The choice follows the app's current sport type, not anything in dict or the models. An
    // empty or unknown type also gets the football layout.
    if (KQUtility::getCurrentSportType() == "basketball") {
        view->createbasketballEventUI(dict, frame, model, eventModel);
    } else {
        view->createFootballEventUI(dict, frame, model, eventModel);
    }
    return view;
}

namespace {

// The parameter is auto because Board is private to KQPasterView and a free function cannot name
// it; deduction avoids the need. A null model gives empty names and empty logo addresses.
void fillTeams(const auto& b, const std::shared_ptr<Model>& model) {
    b.homeName->setText(model ? model->homeTeamName() : "");
    b.guestName->setText(model ? model->guestTeamName() : "");
    KQUtility::setTeamIconImage(b.homeLogo, model ? model->homeTeamLogoUrl() : std::string(), false, true, false);
    KQUtility::setTeamIconImage(b.guestLogo, model ? model->guestTeamLogoUrl() : std::string(), false, false, false);
}

// Reads the scores as they stand in the event, so a caller that wants "0" for an empty score has
// to write it there first. A null event leaves only the red colon.
void fillScoreAndPeriod(const auto& b, const std::shared_ptr<KQGameEventDescripsModel>& event) {
    const std::string a = event ? event->teamAScore() : "", c = event ? event->teamBScore() : "";
    b.middle->setAttributedText(markedPair(a, ":", c));
    b.title->setText(KQUtility::convertCompetitionNodeENToCN(event ? event->competitionNode() : ""));
}

}  // namespace

// Each entry of dict is one kind of event: team A's count on the left, the event's name in the
// middle, team B's count on the right. The entries must not be null.
void KQPasterView::createFootballEventUI(const KQTeamEventsBoardModel& dict, const Rect& frame,
                                         const std::shared_ptr<Model>& model,
                                         const std::shared_ptr<KQGameEventDescripsModel>& eventModel) {
    Board b = createBoard(frame, model);
    const double K = b.K, R = b.R, L = b.L;
    fillTeams(b, model);
    fillScoreAndPeriod(b, eventModel);

    const auto& rows = dict.footBallEventsStatistics();
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = R * i;
        const KQBoardEventRowModel& row = *rows[i];
        // Positions are shares of L but widths are shares of the larger K, so neighbouring labels
        // overlap. At L = 710 and K = 840 they span 0 to 277, 234 to 486 and 469 to 754.
        auto a = makeLabel(Rect(0, y, 0.33 * K, R), row.teamAEventsCount(), Font::systemFont(18), Color::white(),
                           TextAlignment::Center);
        auto name = makeLabel(Rect(0.33 * L, y, 0.3 * K, R), row.eventName(), Font::systemFont(14), kGrey,
                              TextAlignment::Center);
        auto c = makeLabel(Rect(0.66 * L, y, 0.34 * K, R), row.teamBEventsCount(), Font::systemFont(18), Color::white(),
                           TextAlignment::Center);
        for (auto& label : {a, name, c}) {
            // The dark band is painted on the labels themselves, with no strip behind them as on
            // the player board. It has no breaks only because the labels overlap; widths taken
            // from L would leave a gap between 0.63 L and 0.66 L.
            if (i % 2 == 1) label->setBackgroundColor(Color::rgb(23, 23, 23));
            b.list->addSubview(label);
        }
    }
    b.list->setContentSize(Size(L, R * rows.size()));
    finishBoard(frame);
}

void KQPasterView::createbasketballEventUI(const KQTeamEventsBoardModel& dict, const Rect& frame,
                                           const std::shared_ptr<Model>& model,
                                           const std::shared_ptr<KQGameEventDescripsModel>& eventModel) {
    Board b = createBoard(frame, model);
    const double R = b.R, L = b.L;
    fillTeams(b, model);
    if (eventModel) {
        // Writes into the caller's event, so everyone sharing that object sees "0" in place of an
        // empty score. It must come before fillScoreAndPeriod, which reads the scores back.
        eventModel->setTeamAScore(fiterObj(eventModel->teamAScore()));
        eventModel->setTeamBScore(fiterObj(eventModel->teamBScore()));
    }
    fillScoreAndPeriod(b, eventModel);

    std::vector<std::shared_ptr<KQBoardPlayerStatsModel>> home, guest;
    const std::string homeTeamId = model ? model->homeTeamId() : "";
    // An entry whose team id is not the home team's goes to the guests, whatever that id is. With
    // a null model the home id is empty, so entries that carry an id all land on the guest side.
    // The list's order is kept within each team.
    for (const auto& entry : dict.statisticsList()) (entry->teamId() == homeTeamId ? home : guest).push_back(entry);

    // Each half has four columns, the first 15 wider for number and name. For L = 710, c is 83.5
    // and a row is 98.5 + 3 x 83.5 = 349 wide.
    const double c = (L - 42) / 8;
    // Draws half a row, one team's side, from its left edge x. `texts` must hold four entries, as
    // they are read by fixed index. Titles are small and grey, while a player's figures are larger
    // and white.
    auto addRow = [&](double x, double y, const std::vector<std::string>& texts, bool titles) {
        b.list->addSubview(
            makeLabel(Rect(x, y, c + 15, R), texts[0], Font::systemFont(12), kGrey, TextAlignment::Left));
        for (int k = 1; k < 4; ++k)
            b.list->addSubview(makeLabel(Rect(x + c + 15 + c * (k - 1), y, c, R), texts[k],
                                         Font::systemFont(titles ? 12 : 18), titles ? kGrey : Color::white(),
                                         TextAlignment::Center));
    };
    // Row 0 holds the column titles, once for each team. They are ordinary content of the list and
    // scroll away with the players.
    for (double x : {12.0, L / 2}) addRow(x, 0, {"球号/姓名", "得分", "助攻", "篮板"}, true);
    for (int side = 0; side < 2; ++side) {
        const auto& players = side == 0 ? home : guest;
        for (size_t i = 0; i < players.size(); ++i) {
            const KQBoardPlayerStatsModel& p = *players[i];
            // The + 1 leaves room for the title row, so player 0 stands at y = R.
            addRow(side == 0 ? 12.0 : L / 2, R * (i + 1),
                   {p.playerNumber() + " " + p.playerName(), p.score(), p.assist(), p.backboard()}, false);
        }
    }
    // One title row plus the longer team: 6 and 8 players make 9 rows. Without any statistics the
    // titles alone remain, R high.
    b.list->setContentSize(Size(L, R * (1 + std::max(home.size(), guest.size()))));
    finishBoard(frame);
}

// ---- Corner score strips -----------------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithScreen(const std::string& state,
                                                           const std::shared_ptr<Model>& model, const Rect& frame) {
    auto view = std::make_shared<KQPasterView>();
    if (KQUtility::getCurrentSportType() == "basketball") {
        view->createScreenBasketballUI(state, model, frame);
    } else {
        view->createScreenFootballUI(state, model, frame);
    }
    // Scaling comes last, after the frame and children have been laid out in unscaled points. The
    // basketball strip's 131 x 54 then shows as 91.7 x 37.8, so sizes in the create methods are
    // not what half screen displays.
    if (state != "fullScreen") view->setTransform(AffineTransform::makeScale(0.7, 0.7));
    return view;
}

// Lays three pieces side by side, home name, score box and guest name, with positions that follow
// from the measured names. It sets no node_, so this strip shows the clock but not the period.
void KQPasterView::createScreenFootballUI(const std::string& state, const std::shared_ptr<Model>& model,
                                          const Rect& frame) {
    const double W = frame.width();
    setFrame(state == "fullScreen" ? Rect(0, 26, 0.7 * W, 50) : Rect(0, 16, 0.6 * W, 40));
    if (model) {
        // The "0" is stored in the shared model, not just shown, and must be in place before the
        // score labels read it below. Their own "0" covers the other case, a null model.
        model->setTeamAScore(fiterObj(model->teamAScore()));
        model->setTeamBScore(fiterObj(model->teamBScore()));
    }
    const std::string homeName = model ? model->homeTeamName() : "", guestName = model ? model->guestTeamName() : "";
    const Font nameFont = Font::systemFont(16);
    // The pieces meet without gaps because each start is built from these widths. With a = 48 and
    // b = 32 the home piece spans 10 to 83, the box 83 to 113 and the guest piece 113 to 170.
    const double a = KQUtility::getStringSizeWithTextFont(nameFont, W, homeName).width;
    const double b = KQUtility::getStringSizeWithTextFont(nameFont, W, guestName).width;
    auto piece = [](const Rect& r, const char* name, int capX, int capY) {
        auto v = std::make_shared<ImageView>(r);
        // A missing picture leaves the piece without a background but keeps its place and its
        // texts. The caps keep the left and top edges unstretched when the picture is drawn wider
        // than it is.
        if (auto image = Image::named(name)) v->setImage(image->stretchableImage(capX, capY));
        return v;
    };

    auto home = piece(Rect(10, 0, a + 25, 21), "足球贴片_01.png", 3, 2);
    home->addSubview(logoView(Rect(6, 4, 13, 13), model ? model->homeTeamLogoUrl() : "", true));
    home->addSubview(makeLabel(Rect(25, 0, a, 21), homeName, nameFont, Color::white(), TextAlignment::Left));
    addSubview(home);

    // Starting at -2 with a height of 25, the box stands out by 2 above and below its neighbours,
    // which are 21 high.
    auto box = piece(Rect(a + 35, -2, 30, 25), "足球贴片_02.png", 0, 0);
    auto scoreA = makeLabel(Rect(0, 0, 15, 12), model ? model->teamAScore() : "0", Font::systemFont(11), Color::white(),
                            TextAlignment::Center);
    // Kept as a member so that reloadPasterView can change the text later; teamBScore_ serves the
    // same way, and nodeDuration_ serves refreshNodeDuration.
    teamAScore_ = scoreA;
    auto scoreB = makeLabel(Rect(15, 0, 15, 12), model ? model->teamBScore() : "0", Font::systemFont(11),
                            Color::white(), TextAlignment::Center);
    teamBScore_ = scoreB;
    auto clock = makeLabel(Rect(0, 12, 30, 13), "00:00", Font::systemFont(8), Color::white(), TextAlignment::Center);
    nodeDuration_ = clock;
    box->addSubview(scoreA);
    box->addSubview(scoreB);
    box->addSubview(clock);
    addSubview(box);

    auto guest = piece(Rect(a + 65, 0, b + 25, 21), "足球贴片_03.png", 2, 2);
    guest->addSubview(makeLabel(Rect(0, 0, b, 21), guestName, nameFont, Color::white(), TextAlignment::Left));
    // Mirrors the home piece: the name comes first and the logo last, with 6 between them and 6
    // left at the outer edge.
    guest->addSubview(logoView(Rect(b + 6, 4, 13, 13), model ? model->guestTeamLogoUrl() : "", false));
    addSubview(guest);
}

void KQPasterView::createScreenBasketballUI(const std::string& state, const std::shared_ptr<Model>& model,
                                            const Rect& frame) {
    const double W = frame.width(), H = frame.height();
    // In full screen the strip ends 10 from the right and 30 from the bottom of the frame.
    // Otherwise it touches the right edge and ends 20 above the bottom of a 16:9 picture: W = 320
    // gives a picture 180 high and a strip from 106 to 160. W comes first in the product so that
    // the division is done in floating point; 9 / 16 alone would be 0.
    setFrame(state == "fullScreen" ? Rect(W - 141, H - 84, 131, 54) : Rect(W - 131, W * 9 / 16 - 74, 131, 54));
    setImage(Image::named("篮球贴片.png"));
    layer()->setCornerRadius(2);
    // Needed for the rounded corners to cut the background picture and the child views as well.
    setClipsToBounds(true);
    if (model) {
        // Changes the shared model in the same way as the football strip does, before the labels
        // read it.
        model->setTeamAScore(fiterObj(model->teamAScore()));
        model->setTeamBScore(fiterObj(model->teamBScore()));
    }
    addSubview(logoView(Rect(6, 2, 13, 13), model ? model->homeTeamLogoUrl() : "", true));
    addSubview(makeLabel(Rect(25, 0, 70, 20), model ? model->homeTeamName() : "", Font::systemFont(11), Color::white(),
                         TextAlignment::Left));
    addSubview(logoView(Rect(6, 22, 13, 13), model ? model->guestTeamLogoUrl() : "", false));
    addSubview(makeLabel(Rect(25, 20, 70, 20), model ? model->guestTeamName() : "", Font::systemFont(11),
                         Color::white(), TextAlignment::Left));
    auto period = makeLabel(Rect(0, 42, 95, 14), "", Font::systemFont(8), Color::white(), TextAlignment::Center);
    // The period starts empty and appears with the first reloadPasterView; the initialiser has no
    // event to take it from.
    node_ = period;
    addSubview(period);
    // As on the player board, only a width of exactly 480 selects the smaller fonts.
    const double scoreSize = W == 480 ? 14 : 16, clockSize = W == 480 ? 7 : 8;
    // The right-hand column stacks 21 for each score and 12 for the clock, which adds up to the
    // strip's height of 54.
    auto scoreA = makeLabel(Rect(100, 0, 30, 21), model ? model->teamAScore() : "0", Font::systemFont(scoreSize),
                            Color::white(), TextAlignment::Center);
    teamAScore_ = scoreA;
    auto scoreB = makeLabel(Rect(100, 21, 30, 21), model ? model->teamBScore() : "0", Font::systemFont(scoreSize),
                            Color::white(), TextAlignment::Center);
    teamBScore_ = scoreB;
    // Shows "00:00" until refreshNodeDuration supplies a time.
    auto clock = makeLabel(Rect(100, 42, 30, 12), "00:00", Font::systemFont(clockSize), Color::white(),
                           TextAlignment::Center);
    nodeDuration_ = clock;
    addSubview(scoreA);
    addSubview(scoreB);
    addSubview(clock);
}

// ---- Live badge --------------------------------------------------------------------

std::shared_ptr<KQPasterView> KQPasterView::initWithLiveIcon(const std::string& state, const Rect& frame) {
    auto view = std::make_shared<KQPasterView>();
    view->createLiveIcon(state, frame);
    return view;
}

// Sets neither a timer nor a removal request, so the badge stays until it is taken off from
// outside. Only the frame's width is used, to align it to the right.
void KQPasterView::createLiveIcon(const std::string& state, const Rect& frame) {
    const double W = frame.width();
    setUserInteractionEnabled(true);
    if (state == "fullScreen") {
        // The button takes the first 50 and the badge the next 143, leaving 10 free at the right
        // edge. The half-screen badge keeps the same margin, as W - 81 + 71 is W - 10.
        setFrame(Rect(W - 203, 5, 203, 40));
        auto badge = std::make_shared<ImageView>(Rect(50, 10, 143, 20));
        badge->setImage(Image::named("直播标签.png"));
        addSubview(badge);
        auto button = std::make_shared<Button>(Rect(0, 0, 50, 40));
        button->setImage(Image::named("battleinfo.png"));
        // Weak for the same reason as the boards' close button: the view owns the button, which
        // owns the callback. A tap goes through showPlayers to the delegate, and without a
        // delegate it has no effect.
        std::weak_ptr<KQPasterView> weak = std::static_pointer_cast<KQPasterView>(shared_from_this());
        button->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto self = weak.lock()) self->showPlayers();
            },
            ControlEventTouchUpInside);
        addSubview(button);
    } else {
        setFrame(Rect(W - 81, 15, 71, 10));
        auto badge = std::make_shared<ImageView>(Rect(0, 0, 71, 10));
        badge->setImage(Image::named("直播标签.png"));
        addSubview(badge);
    }
}
