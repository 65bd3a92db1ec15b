/*
 * Keeps a table of replaceable functions through which one part of the app opens screens, builds
 * rows and views, or notifies pages of another part without including their classes. Each accessor
 * returns a reference to its own stored function, so the same call serves to install a function,
 * to test whether one is there and to run it. The functions start empty and must be installed
 * before they are run; reset() empties them again. A few helpers at the end create simple screens
 * directly and present the replay player, which reports back through one of the stored functions.
 */
#include "shell/KQShellScreens.h"

#include "platform/ui/Application.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQRootViewController.h"

namespace {
// Returns the single object that exists for the type F. The template makes a separate static for
// each F, so the type itself is the key of the table: two accessors that name the same F share one
// function, and two that name different types can never touch each other's.
template <typename F>
F& slot() {
    // Created on the first call and kept until the program ends, so the reference stays valid and
    // there is no dependence on the start-up order of other files. The language guards only this
    // creation against several threads; later assignments and calls have no lock here.
    static F f;
    return f;
}
}  // namespace

using S = KQShellScreens::Screen;
using CompetitionMaker = std::function<S(int)>;
using PlainMaker = std::function<S()>;
using SwitchPage = std::function<void(const S&, int)>;
using DetailMaker = std::function<S(const std::shared_ptr<KQCompetitionModel>&, bool, int)>;
using PlayerMaker = std::function<S(const std::shared_ptr<KQPlayerModel>&, const KQTeamProfileModel&, int)>;
using PlayersMaker = std::function<S(int, const std::vector<std::shared_ptr<KQPlayerModel>>&, const KQTeamProfileModel&,
                                     std::optional<bool>)>;
using ManagementMaker = std::function<S(const KQTeamProfileModel&, bool)>;
using TeamMaker = std::function<S(const std::string&, bool)>;
using TwoIdsMaker = std::function<S(const std::string&, const std::string&)>;
using PlayersPageMaker = std::function<std::shared_ptr<KQSquadPage>(
    const KQTeamProfileModel&, std::weak_ptr<platform::ViewController>, KQShellScreens::SquadListener)>;
using LoginMaker = std::function<S(std::function<void(bool)>, bool)>;
using RegisterMaker = std::function<S(std::function<void(bool)>)>;
using BindMaker =
    std::function<S(std::function<void(bool)>, const std::string&, int64_t, const std::string&, const std::string&)>;
using ScreenCheck = std::function<bool(const platform::ViewController&)>;
using PhoneMaker = std::function<S(const std::string&)>;
using SportMaker = std::function<S(std::function<void(const std::string&)>)>;
using StadiumListMaker = std::function<S(const S&)>;
using AliasMaker = std::function<S(const std::string&, int, KQShellScreens::AliasSaved)>;

using GamePageMaker = std::function<S(const std::shared_ptr<KQCompetitionModel>&)>;
using EventPageMaker = std::function<S(const std::shared_ptr<KQCompetitionModel>&,
                                       const std::vector<std::shared_ptr<KQGameEventDescripsModel>>&)>;
using VideoPageMaker = std::function<S(int, const std::string&)>;
using PollerMaker = std::function<std::shared_ptr<KQLiveEventPoller>(const std::shared_ptr<KQCompetitionModel>&,
                                                                     KQShellScreens::LiveEventHandler)>;
using TeamVideoPlayerMaker = std::function<S(const std::shared_ptr<KQGameClipsModel>&, const std::string&,
                                             const std::string&, KQShellScreens::TeamVideoFavorite)>;
using DataRowMaker =
    std::function<std::shared_ptr<platform::TableViewCell>(bool, const KQGameFiguresModel*, const std::string&)>;
using DueTest = std::function<bool(const std::shared_ptr<KQGameEventDescripsModel>&, const S&)>;
using LivePlayerMaker = std::function<S(const std::shared_ptr<Model>&)>;
using PanelMaker = std::function<std::shared_ptr<platform::View>(const std::shared_ptr<KQGameEventDescripsModel>&,
                                                                 const std::shared_ptr<Model>&, bool)>;
using CommentRowMaker =
    std::function<KQShellScreens::CommentRow(const std::shared_ptr<KQCommentModel>&, const platform::IndexPath&)>;
using ReplayMaker = std::function<S(const std::shared_ptr<KQGameClipsModel>&, const std::string&)>;
using StadiumMaker = std::function<S(const std::shared_ptr<Model>&, const std::string&, const std::string&)>;
using LeagueMaker = std::function<S(const std::shared_ptr<KQLeagueModel>&)>;
using ReloadPage = std::function<void(const S&)>;
using SearchMaker = std::function<S(int)>;
using PlayerPageMaker =
    std::function<S(const std::shared_ptr<KQPlayerModel>&, const KQTeamProfileModel&, int,
                    const std::vector<std::string>&, KQShellScreens::PlayerChanged, KQShellScreens::PlayerChanged)>;
using TeamFormMaker = std::function<S(int, const KQTeamProfileModel&, KQShellScreens::TeamCreated)>;
using VideoPlayerMaker =
    std::function<S(const std::shared_ptr<Model>&, KQShellScreens::VideoPlayerMode, KQShellScreens::VideoFavorite)>;
using SwitcherMaker = std::function<S(const std::vector<std::shared_ptr<KQTeamProfileModel>>&, const std::string&,
                                      KQShellScreens::TeamSelected)>;
using StripMaker = std::function<std::shared_ptr<platform::TableViewCell>(
    const std::vector<std::shared_ptr<KQPlayerModel>>&, const KQTeamProfileModel&, int, bool,
    std::weak_ptr<platform::ViewController>)>;

// Distinct tag types keep slots of the same signature apart.
template <int N, typename F>
struct Tagged {
    // Empty until something is assigned. Running an empty std::function throws
    // std::bad_function_call, so code that cannot be sure of the installation tests the slot
    // first, as presentReplayPlayer does.
    F f;
};

// For example, `competition() = maker` stores into the object of Tagged<0, CompetitionMaker>, and
// a later `competition()(1)` finds that same object and runs `maker` with 1. Assigning again
// replaces the earlier maker.
std::function<S(int)>& KQShellScreens::competition() { return slot<Tagged<0, CompetitionMaker>>().f; }
// Shares the type PlainMaker with find(), my() and several others; only the tag number separates
// them. If this one and find() both used 1, installing one would silently replace the other.
std::function<S()>& KQShellScreens::homeTeams() { return slot<Tagged<1, PlainMaker>>().f; }
std::function<S()>& KQShellScreens::find() { return slot<Tagged<2, PlainMaker>>().f; }
// Not a maker: it acts on a screen that already exists, which is passed as the first argument, and
// returns nothing.
SwitchPage& KQShellScreens::findSwitchToPage() { return slot<Tagged<3, SwitchPage>>().f; }
std::function<S()>& KQShellScreens::my() { return slot<Tagged<4, PlainMaker>>().f; }
DetailMaker& KQShellScreens::competitionDetail() { return slot<Tagged<5, DetailMaker>>().f; }
PlayerMaker& KQShellScreens::playerDetail() { return slot<Tagged<6, PlayerMaker>>().f; }
PlayersMaker& KQShellScreens::playersList() { return slot<Tagged<7, PlayersMaker>>().f; }
// The tag numbers have no order or gaps to respect. A new slot needs only a number not yet used
// with its signature, and one unused in the whole list is the simplest choice.
PhoneMaker& KQShellScreens::competitionDetailWithGameId() { return slot<Tagged<1861, PhoneMaker>>().f; }
// Both arguments are plain strings, so the compiler cannot notice when a caller swaps them. The
// same holds for teamPlayersList().
TwoIdsMaker& KQShellScreens::playerDetailWithIds() { return slot<Tagged<1862, TwoIdsMaker>>().f; }
TwoIdsMaker& KQShellScreens::teamPlayersList() { return slot<Tagged<1863, TwoIdsMaker>>().f; }
// The controller is handed over as a weak_ptr, so a page that keeps it does not own it and has to
// lock it before use. The result is a page object held by shared_ptr, not a Screen.
PlayersPageMaker& KQShellScreens::teamPlayersPage() { return slot<Tagged<1864, PlayersPageMaker>>().f; }
ManagementMaker& KQShellScreens::playerManagement() { return slot<Tagged<8, ManagementMaker>>().f; }
TeamMaker& KQShellScreens::teamDetail() { return slot<Tagged<9, TeamMaker>>().f; }
// The callback is an argument of each call, not part of the slot, so one installed maker can serve
// callers that each pass their own.
LoginMaker& KQShellScreens::login() { return slot<Tagged<10, LoginMaker>>().f; }
RegisterMaker& KQShellScreens::registration() { return slot<Tagged<11, RegisterMaker>>().f; }
// Same signature as registration(), told apart by the tag; installing one does not provide the
// other.
RegisterMaker& KQShellScreens::landscapeRegistration() { return slot<Tagged<1105, RegisterMaker>>().f; }
SportMaker& KQShellScreens::favoriteSport() { return slot<Tagged<12, SportMaker>>().f; }
EventPageMaker& KQShellScreens::competitionEventPage() { return slot<Tagged<13, EventPageMaker>>().f; }
GamePageMaker& KQShellScreens::basketballStatisticsPage() { return slot<Tagged<14, GamePageMaker>>().f; }
GamePageMaker& KQShellScreens::footballStatisticsPage() { return slot<Tagged<15, GamePageMaker>>().f; }
VideoPageMaker& KQShellScreens::commonVideoPage() { return slot<Tagged<16, VideoPageMaker>>().f; }
GamePageMaker& KQShellScreens::hotLinePage() { return slot<Tagged<17, GamePageMaker>>().f; }
GamePageMaker& KQShellScreens::otherCompetitionPage() { return slot<Tagged<18, GamePageMaker>>().f; }
// Hands back a poller rather than a screen. The shared_ptr is the caller's to keep or to drop.
PollerMaker& KQShellScreens::liveEventPoller() { return slot<Tagged<19, PollerMaker>>().f; }
LivePlayerMaker& KQShellScreens::livePlayer() { return slot<Tagged<20, LivePlayerMaker>>().f; }
ReplayMaker& KQShellScreens::replayPlayer() { return slot<Tagged<21, ReplayMaker>>().f; }
// Has the signature of replayPlayer() but its own slot, so the two players can be installed and
// replaced separately.
ReplayMaker& KQShellScreens::clipPlayer() { return slot<Tagged<41, ReplayMaker>>().f; }
// A notification rather than a maker. presentReplayPlayer runs it once the player is on screen,
// and it may stay empty.
ReloadPage& KQShellScreens::replayPresented() { return slot<Tagged<185, ReloadPage>>().f; }
PanelMaker& KQShellScreens::fullTimePanel() { return slot<Tagged<42, PanelMaker>>().f; }
CommentRowMaker& KQShellScreens::commentRow() { return slot<Tagged<43, CommentRowMaker>>().f; }
StadiumMaker& KQShellScreens::stadiumDetail() { return slot<Tagged<22, StadiumMaker>>().f; }
using PageNameSetter = std::function<void(const S&, const std::string&)>;
PageNameSetter& KQShellScreens::stadiumDetailPageName() { return slot<Tagged<181, PageNameSetter>>().f; }
using StadiumGamesMaker = std::function<S(const S&, const std::string&)>;
StadiumGamesMaker& KQShellScreens::stadiumGames() { return slot<Tagged<182, StadiumGamesMaker>>().f; }
using CameraViewerMaker = std::function<S(const std::vector<std::shared_ptr<Model>>&, const std::string&,
                                          const std::string&, const KQCourtStadiumModel&)>;
CameraViewerMaker& KQShellScreens::cameraViewer() { return slot<Tagged<183, CameraViewerMaker>>().f; }
ReloadPage& KQShellScreens::cameraViewerPresented() { return slot<Tagged<184, ReloadPage>>().f; }
LeagueMaker& KQShellScreens::leagueDetail() { return slot<Tagged<23, LeagueMaker>>().f; }
LeagueMaker& KQShellScreens::leagueSchedule() { return slot<Tagged<63, LeagueMaker>>().f; }
BindMaker& KQShellScreens::bind() { return slot<Tagged<24, BindMaker>>().f; }
// Lets code ask about a screen without knowing the login class. It takes a reference, so the
// caller needs an existing screen and must rule out null beforehand.
ScreenCheck& KQShellScreens::isLoginScreen() { return slot<Tagged<25, ScreenCheck>>().f; }
std::function<S()>& KQShellScreens::modifyPassword() { return slot<Tagged<26, PlainMaker>>().f; }
PhoneMaker& KQShellScreens::findBackPswNext() { return slot<Tagged<27, PhoneMaker>>().f; }
StadiumListMaker& KQShellScreens::stadiumList() { return slot<Tagged<28, StadiumListMaker>>().f; }
AliasMaker& KQShellScreens::aliasInput() { return slot<Tagged<29, AliasMaker>>().f; }
TeamVideoPlayerMaker& KQShellScreens::teamVideoPlayer() { return slot<Tagged<135, TeamVideoPlayerMaker>>().f; }
// The figures come as a raw pointer, which carries no ownership and can be null; a row that needs
// them after the call cannot rely on the pointer to keep them alive.
DataRowMaker& KQShellScreens::teamDataRow() { return slot<Tagged<136, DataRowMaker>>().f; }
// The alias StadiumListMaker stands only for the signature, a screen made from another screen; the
// slot has nothing else in common with stadiumList().
StadiumListMaker& KQShellScreens::allTeams() { return slot<Tagged<137, StadiumListMaker>>().f; }
ReloadPage& KQShellScreens::allTeamsReload() { return slot<Tagged<138, ReloadPage>>().f; }
std::function<S()>& KQShellScreens::myTeams() { return slot<Tagged<139, PlainMaker>>().f; }
std::function<S()>& KQShellScreens::myInfo() { return slot<Tagged<77, PlainMaker>>().f; }
DueTest& KQShellScreens::eventShouldDisplay() { return slot<Tagged<40, DueTest>>().f; }
std::function<S()>& KQShellScreens::leagueList() { return slot<Tagged<60, PlainMaker>>().f; }
ReloadPage& KQShellScreens::leagueListReload() { return slot<Tagged<61, ReloadPage>>().f; }
SearchMaker& KQShellScreens::allSearch() { return slot<Tagged<62, SearchMaker>>().f; }
// The return type is written with KQShellScreens:: because it comes before the qualified function
// name; inside the body the scope is already known and the short name is enough.
KQShellScreens::TeamRowMaker& KQShellScreens::teamRow() { return slot<Tagged<70, TeamRowMaker>>().f; }
std::function<S()>& KQShellScreens::playerData() { return slot<Tagged<71, PlainMaker>>().f; }
PlayerPageMaker& KQShellScreens::playerDetailWithCallbacks() { return slot<Tagged<72, PlayerPageMaker>>().f; }
TeamFormMaker& KQShellScreens::teamForm() { return slot<Tagged<73, TeamFormMaker>>().f; }
SwitcherMaker& KQShellScreens::teamSwitcher() { return slot<Tagged<74, SwitcherMaker>>().f; }
// The last argument is weak for the same reason as in teamPlayersPage(): a cell that keeps the
// controller does not prolong its life.
StripMaker& KQShellScreens::teamPlayersStrip() { return slot<Tagged<75, StripMaker>>().f; }
std::function<S()>& KQShellScreens::myVideos() { return slot<Tagged<240, PlainMaker>>().f; }
PhoneMaker& KQShellScreens::teamVideos() { return slot<Tagged<241, PhoneMaker>>().f; }
std::function<S()>& KQShellScreens::localVideos() { return slot<Tagged<242, PlainMaker>>().f; }
// Has the same type as competition(), so here too the tag alone keeps the two makers apart.
CompetitionMaker& KQShellScreens::myCompetitions() { return slot<Tagged<1830, CompetitionMaker>>().f; }
VideoPlayerMaker& KQShellScreens::videoPlayer() { return slot<Tagged<1831, VideoPlayerMaker>>().f; }
using CachedPlayerMaker = std::function<S(const std::shared_ptr<KQCachedFileModel>&, KQShellScreens::VideoFavorite)>;
CachedPlayerMaker& KQShellScreens::cachedVideoPlayer() { return slot<Tagged<1832, CachedPlayerMaker>>().f; }

using ChartMaker = std::function<S(int, const S&)>;
ChartMaker& KQShellScreens::videoChart() { return slot<Tagged<340, ChartMaker>>().f; }
// Takes the screen to act on, like the other slots of type ReloadPage, and gives nothing back.
ReloadPage& KQShellScreens::videoChartReload() { return slot<Tagged<341, ReloadPage>>().f; }
KQShellScreens::LeagueRowMaker& KQShellScreens::collectLeagueRow() { return slot<Tagged<343, LeagueRowMaker>>().f; }

// Empties every slot defined above, which also destroys the stored functions and whatever they
// captured. Nothing links this list to the accessors: a new slot has to be added here by hand, or
// its old function survives the reset. The order does not matter, since each line touches one slot
// only. Afterwards the makers must be installed again before they are run.
void KQShellScreens::reset() {
    competition() = nullptr;
    homeTeams() = nullptr;
    find() = nullptr;
    findSwitchToPage() = nullptr;
    my() = nullptr;
    competitionDetail() = nullptr;
    playerDetail() = nullptr;
    playersList() = nullptr;
    competitionDetailWithGameId() = nullptr;
    playerDetailWithIds() = nullptr;
    teamPlayersList() = nullptr;
    teamPlayersPage() = nullptr;
    playerData() = nullptr;
    aliasInput() = nullptr;
    myInfo() = nullptr;
    playerManagement() = nullptr;
    playerDetailWithCallbacks() = nullptr;
    teamForm() = nullptr;
    teamSwitcher() = nullptr;
    teamPlayersStrip() = nullptr;
    teamDetail() = nullptr;
    login() = nullptr;
    registration() = nullptr;
    landscapeRegistration() = nullptr;
    favoriteSport() = nullptr;
    competitionEventPage() = nullptr;
    basketballStatisticsPage() = nullptr;
    footballStatisticsPage() = nullptr;
    commonVideoPage() = nullptr;
    hotLinePage() = nullptr;
    otherCompetitionPage() = nullptr;
    liveEventPoller() = nullptr;
    livePlayer() = nullptr;
    replayPlayer() = nullptr;
    clipPlayer() = nullptr;
    // A replay presentation still under way reads this slot only when it finishes, so after a
    // reset it simply skips the notification.
    replayPresented() = nullptr;
    fullTimePanel() = nullptr;
    commentRow() = nullptr;
    stadiumDetail() = nullptr;
    stadiumDetailPageName() = nullptr;
    stadiumGames() = nullptr;
    cameraViewer() = nullptr;
    cameraViewerPresented() = nullptr;
    leagueDetail() = nullptr;
    leagueSchedule() = nullptr;
    bind() = nullptr;
    isLoginScreen() = nullptr;
    modifyPassword() = nullptr;
    findBackPswNext() = nullptr;
    stadiumList() = nullptr;
    eventShouldDisplay() = nullptr;
    leagueList() = nullptr;
    leagueListReload() = nullptr;
    allSearch() = nullptr;
    teamVideoPlayer() = nullptr;
    teamDataRow() = nullptr;
    allTeams() = nullptr;
    allTeamsReload() = nullptr;
    myTeams() = nullptr;
    teamRow() = nullptr;
    myVideos() = nullptr;
    teamVideos() = nullptr;
    localVideos() = nullptr;
    videoChart() = nullptr;
    videoChartReload() = nullptr;
    collectLeagueRow() = nullptr;
    myCompetitions() = nullptr;
    videoPlayer() = nullptr;
    cachedVideoPlayer() = nullptr;
}

// Makes a new base screen with nothing but a title on each call, without going through a slot, so
// it works even before anything is installed.
S KQShellScreens::plainScreen(const std::string& title) {
    auto screen = std::make_shared<KQRootViewController>();
    screen->setTitle(title);
    return screen;
}

// Also independent of the slots. Each call returns a fresh screen, so the result can be shown in
// several places without sharing state.
S KQShellScreens::missingScreen() { return std::make_shared<KQNoDataViewController>(); }

// Takes a finished player and does not make one; the caller gets it first, for instance from
// replayPlayer(). A null host or player ends the call quietly, so the result of a maker that
// returned null can be passed straight in.
void KQShellScreens::presentReplayPlayer(const S& host, const S& player) {
    if (!host || !player) return;
    // The completion holds its own strong pointer to the player, because it runs after this
    // function may have returned and the caller may have let go of the player.
    host->presentViewController(player, true, [player] {
        platform::Application::shared().setStatusBarHidden(true);
        // The slot is looked up when the presentation completes, not when it starts, so a function
        // installed or removed in between counts. The reference avoids copying the stored
        // function, and the test lets an empty slot pass. The status bar is already hidden when it
        // runs.
        if (auto& presented = replayPresented()) presented(player);
    });
}
