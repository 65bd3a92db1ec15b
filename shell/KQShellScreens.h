#pragma once
// The screens of other subsystems that the shell opens: the four tab screens,
// the screens push messages open and the account screens of the guidance.
// Each subsystem installs its maker at start-up; until it does, a tab shows a
// plain base screen with its title and a route shows the missing-content
// page (KQNoDataViewController).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
class TableViewCell;
class View;
}  // namespace platform
class KQCachedFileModel;
class KQCommentModel;
class KQCompetitionModel;
class KQCourtStadiumModel;
class KQGameClipsModel;
class KQGameEventDescripsModel;
class KQGameFiguresModel;
class KQLeagueModel;
class KQLiveEventPoller;
class KQPlayerModel;
class KQSquadPage;
class KQTeamProfileModel;
class Model;
namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

struct KQShellScreens {
    using Screen = std::shared_ptr<platform::ViewController>;

    // KQAllCompetitonViewController initCompetitionWithIndex(index).
    static std::function<Screen(int index)>& competition();
    // KQHomeTeamsViewController init.
    static std::function<Screen()>& homeTeams();
    // KQFindViewController init, and its switchToPage(index).
    static std::function<Screen()>& find();
    static std::function<void(const Screen& find, int page)>& findSwitchToPage();
    // KQMyViewController init.
    static std::function<Screen()>& my();

    // KQCompetitionDetailViewController initWithCompetitionModel(game, isFromPush, pushWay).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&, bool isFromPush, int pushWay)>&
    competitionDetail();
    // KQCompetitionDetailViewController initWithGameId(gameId): a game known
    // only by its id, which loads the rest itself (the message list opens it).
    static std::function<Screen(const std::string& gameId)>& competitionDetailWithGameId();
    // KQPlayerDetailViewController initWithModel(player, teamDict, ownerType).
    static std::function<Screen(const std::shared_ptr<KQPlayerModel>&, const KQTeamProfileModel& teamDict,
                                int ownerType)>&
    playerDetail();
    // KQPlayerDetailViewController initWithTeamId(teamId, playerId): the
    // read-only page of a player known by ids, which fetches the player itself.
    static std::function<Screen(const std::string& teamId, const std::string& playerId)>& playerDetailWithIds();
    // KQPlayersViewController initWithPlayerType(type) with setPlayersArray,
    // setTeamDict and the opener's own manager flag; with no flag (a squad
    // the opener fetched by the team's id) the right comes from the squad's
    // own entry.
    static std::function<Screen(int playerType, const std::vector<std::shared_ptr<KQPlayerModel>>& players,
                                const KQTeamProfileModel& teamDict, std::optional<bool> isManager)>&
    playersList();
    // KQPlayersViewController initWithTeamId(teamId, teamName): a team's squad
    // fetched by the team id and titled with the team.
    static std::function<Screen(const std::string& teamId, const std::string& teamName)>& teamPlayersList();
    // KQPlayersViewController as the list of the management screen's players
    // page: the team's squad fetched by the team's id; `host` (the
    // management screen) pushes the player page. The page hears `squadShown`
    // with the squad the list shows (`loaded` after a load, not after a
    // removal) and `squadDropped` when the list drops its table to load the
    // squad again; the page keeps the invitation. A tapped row goes to the
    // page (`rowSelected`, its didSelectRowAtIndexPath), which has the list
    // open the player. The slot gives the page by its interface (KQSquadPage,
    // shell/KQSquadPage.h), which the host holds.
    struct SquadListener {
        std::function<void(const std::vector<std::shared_ptr<KQPlayerModel>>& squad, bool loaded)> squadShown;
        std::function<void()> squadDropped;
        std::function<void(platform::TableView* tableView, const platform::IndexPath& indexPath)> rowSelected;
    };
    static std::function<std::shared_ptr<KQSquadPage>(
        const KQTeamProfileModel& teamDict, std::weak_ptr<platform::ViewController> host, SquadListener listener)>&
    teamPlayersPage();
    // KQPlayerDataViewController init: the user's own record page (the
    // personal tab opens it).
    static std::function<Screen()>& playerData();
    // KQAllPlayerManagementViewController initWithTeamDict(teamDict, isFromPush).
    static std::function<Screen(const KQTeamProfileModel& teamDict, bool isFromPush)>& playerManagement();
    // KQPlayerDetailViewController initWithModel(player, teamDict, ownerType,
    // updatePlayer, delPlayer) with setPlayerIdsArray(playerIds): the player
    // page that tells its opener of a change (updated(true) as the user leaves
    // it after an edit) and of the player's removal (removed(true)).
    using PlayerChanged = std::function<void(bool)>;
    static std::function<Screen(const std::shared_ptr<KQPlayerModel>&, const KQTeamProfileModel& teamDict,
                                int ownerType, const std::vector<std::string>& playerIds, PlayerChanged updated,
                                PlayerChanged removed)>&
    playerDetailWithCallbacks();

    // The team and squad screens (team_management/).
    // KQCreatTeamViewController initWithOperateType(type, teamDict, handler):
    // the team form, pushed. Type 0 creates a team (teamDict is ignored; the
    // handler gets the new team's id when the form closes after a creation),
    // 1 edits a team the user manages, 2 shows a team the user belongs to and
    // offers to leave it (types 1 and 2 take the team page's team: its id,
    // names, brief, picture, province, city and county; no handler).
    using TeamCreated = std::function<void(const std::string& teamId)>;
    static std::function<Screen(int type, const KQTeamProfileModel& teamDict, TeamCreated handler)>& teamForm();
    // KQSelectTeamViewController initWithArray(teams) with teamId and
    // s_delegate: the team switcher, presented modally. `teams` are the
    // user's teams (id, name, picture), two or more; `teamId` the team shown
    // now (it gets the tick). A tap on a team calls selected(its id)
    // (didTeamSelected) and dismisses the sheet;
    // the close button dismisses it and reports nothing.
    using TeamSelected = std::function<void(const std::string& teamId)>;
    static std::function<Screen(const std::vector<std::shared_ptr<KQTeamProfileModel>>& teams,
                                const std::string& teamId, TeamSelected selected)>&
    teamSwitcher();
    // KQTeamPlayersCell createContentView(players, teamDict, type, isManager)
    // with superViewController: the player strip, a table row 85 points high
    // built afresh for each request of the host's table. Type 0 is the teams
    // tab's interactive strip (isManager adds the invitation tile), type 1 the
    // team page's display-only strip. `host` receives the pushed player pages
    // and the share panel; the row does not keep it alive.
    static std::function<std::shared_ptr<platform::TableViewCell>(
        const std::vector<std::shared_ptr<KQPlayerModel>>& players, const KQTeamProfileModel& teamDict, int type,
        bool isManager, std::weak_ptr<platform::ViewController> host)>&
    teamPlayersStrip();

    // KQMyTeamDetailViewController initWithTeamId(teamId) with setIsMy(isMy).
    static std::function<Screen(const std::string& teamId, bool isMy)>& teamDetail();

    // KQRecoderViewController initWitheClipModelForTeamVideo(clip, gameId,
    // teamId, favoriteHandler): the shared player on a team video. The
    // handler is told the video's id (as text) when the user's favourite
    // change of it succeeded.
    using TeamVideoFavorite = std::function<void(const std::string& videoId, bool isFavorite)>;
    static std::function<Screen(const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId,
                                const std::string& teamId, TeamVideoFavorite handler)>&
    teamVideoPlayer();
    // KQMyDataTableViewCell as the team record page fills it: the header row
    // (game null) or the row of one game's team statistics, basketball or
    // football, with the team's name. While the slot is empty the rows stay
    // empty.
    static std::function<std::shared_ptr<platform::TableViewCell>(bool basketball, const KQGameFiguresModel* game,
                                                                  const std::string& teamName)>&
    teamDataRow();
    // KQTeamViewController initWithSuperViewController(host): the all-teams
    // page of the discovery tab; allTeamsReload starts it over for the
    // current sport when its sport differs (reloadTeamsData, addULMRefreshView).
    static std::function<Screen(const Screen& host)>& allTeams();
    static std::function<void(const Screen& allTeams)>& allTeamsReload();
    // KQMyTeamsViewController init: the user's teams.
    static std::function<Screen()>& myTeams();

    // KQStadiumViewController initWithStadiumDataArray(no venues, host): the
    // discovery tab's venue page (a KQStadiumListPage, shell/KQStadiumListPage.h).
    static std::function<Screen(const Screen& host)>& stadiumList();

    // KQLoginViewController initWithDismissHandler(handler, isFromGuidance).
    static std::function<Screen(std::function<void(bool)> handler, bool isFromGuidance)>& login();
    // KQRegisterViewController initWithDismissHandler(handler); the handler
    // gets YES once the user has a session.
    static std::function<Screen(std::function<void(bool)> handler)>& registration();
    // KQRegisterViewController initWithLandscapeDismissHandler(handler): the
    // same screen for an opener that stood in landscape (the replay player).
    static std::function<Screen(std::function<void(bool)> handler)>& landscapeRegistration();
    // KQBindViewController initWithDismissHandler(handler) with userPhoneUrl,
    // plateform (1 QQ, 2 WeChat), plateAccount and unionId.
    static std::function<Screen(std::function<void(bool)> handler, const std::string& userPhoneUrl, int64_t plateform,
                                const std::string& plateAccount, const std::string& unionId)>&
    bind();
    // KQMyInfoViewController init: the user's profile, opened from the personal tab.
    static std::function<Screen()>& myInfo();
    // Whether a screen is the login screen (KQLoginViewController).
    static std::function<bool(const platform::ViewController& screen)>& isLoginScreen();
    // KQModifyPswViewController init.
    static std::function<Screen()>& modifyPassword();
    // KQFindBackPswNextViewController init with phoneNumber.
    static std::function<Screen(const std::string& phoneNumber)>& findBackPswNext();
    // KQSetFavoriteSportViewController initWithSelectedSportTypeHandler(handler).
    static std::function<Screen(std::function<void(const std::string&)> handler)>& favoriteSport();
    // KQAliasViewController initWithInputContent(content, type, saveClicked):
    // the one-line input screen (1 team name, 2 short name, 3 player name,
    // 4 player number); its "完成" calls saveClicked(type, text) and pops the
    // screen, except for a player's name, where it only closes the keyboard.
    using AliasSaved = std::function<void(int type, const std::string& text)>;
    static std::function<Screen(const std::string& content, int type, AliasSaved saveClicked)>& aliasInput();

    // What the game detail opens or hosts. Pages (events, statistics, clips,
    // discussion) may also implement KQGameDetailPage (shell/KQGameDetailPage.h)
    // to hear from the detail screen; an empty page slot gives an empty page.
    // KQCompetitionEventViewController initWithGameModel(game, events).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&,
                                const std::vector<std::shared_ptr<KQGameEventDescripsModel>>&)>&
    competitionEventPage();
    // KQBasketballStatisticsViewController initWithCompetition(game).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&)>& basketballStatisticsPage();
    // KQFootballStatisticsViewController initWithCompetiton(game).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&)>& footballStatisticsPage();
    // KQCommonVideoViewController initWithVideoType(type, id).
    static std::function<Screen(int type, const std::string& id)>& commonVideoPage();
    // KQHotLineViewController initWithCompetitionModel(game).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&)>& hotLinePage();
    // KQOtherCompetitionDetailViewController initOtherCompetitionDetailWithCompetitionModel(game).
    static std::function<Screen(const std::shared_ptr<KQCompetitionModel>&)>& otherCompetitionPage();
    // KQGetAppGameEventDescripsEngine initWithCompetitionModel(game, handler):
    // no poller while the slot is empty.
    using LiveEvents = std::vector<std::shared_ptr<KQGameEventDescripsModel>>;
    using LiveEventHandler =
        std::function<void(const LiveEvents& all, const LiveEvents& fresh, const LiveEvents& future)>;
    static std::function<std::shared_ptr<KQLiveEventPoller>(const std::shared_ptr<KQCompetitionModel>&,
                                                            LiveEventHandler)>&
    liveEventPoller();
    // KQMovieViewController doesEventShouldDisplay(event, mediaPlayer): whether
    // the live player's displayed picture has reached the event. While the
    // slot is empty, or no player is attached, every event is due.
    static std::function<bool(const std::shared_ptr<KQGameEventDescripsModel>&, const Screen& mediaPlayer)>&
    eventShouldDisplay();
    // KQMovieViewController initCompetitionVideoWithModel(player record): the live player.
    static std::function<Screen(const std::shared_ptr<Model>&)>& livePlayer();
    // KQPasterView initWithHalfscreenTeamEvent(event, player record, hide by
    // itself): the full-time panel over the header; none while the slot is empty.
    static std::function<std::shared_ptr<platform::View>(const std::shared_ptr<KQGameEventDescripsModel>&,
                                                         const std::shared_ptr<Model>&, bool hideBySelf)>&
    fullTimePanel();
    // KQCommentCell initWithStyle(default, "commentCell") filled by
    // createViewWithModel(comment, indexPath): a comment row and its bottom
    // separator (lineView).
    struct CommentRow {
        std::shared_ptr<platform::TableViewCell> cell;
        std::shared_ptr<platform::View> lineView;
    };
    static std::function<CommentRow(const std::shared_ptr<KQCommentModel>&, const platform::IndexPath&)>& commentRow();
    // KQRecoderViewController initWithPlaybackModel(replay, gameId): the replay player.
    static std::function<Screen(const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId)>& replayPlayer();
    // KQRecoderViewController initWithClipModelForCompetition(clip, gameId): a clip of a game.
    static std::function<Screen(const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId)>& clipPlayer();
    // KQRecoderViewController presentFinished: the replay player (made by
    // any of the makers of the replay player) starts playing; its presenter
    // calls it once the presentation has completed (nothing while the slot
    // is empty).
    static std::function<void(const Screen& player)>& replayPresented();
    // Presents the replay player from `host`, animated; the presentation's
    // completion hides the status bar, then tells the player
    // (replayPresented). Every screen of another folder that plays a video
    // presents the player so.
    static void presentReplayPlayer(const Screen& host, const Screen& player);
    // KQStadiumDetailViewController initWithStadiumModel(venue, stadiumId, stadiumName).
    static std::function<Screen(const std::shared_ptr<Model>&, const std::string& stadiumId,
                                const std::string& stadiumName)>&
    stadiumDetail();
    // KQStadiumDetailViewController setPageName(pageName): the page name of
    // the screen that opens it (nothing while the slot is empty).
    static std::function<void(const Screen& stadiumDetail, const std::string& pageName)>& stadiumDetailPageName();
    // KQCommonCompetitionViewController initStadiumCompetition(0, host,
    // stadiumId, "all"): the venue screen's games page (a KQStadiumGamesPage,
    // shell/KQStadiumGamesPage.h). While the slot is empty the page is blank.
    static std::function<Screen(const Screen& host, const std::string& stadiumId)>& stadiumGames();
    // VNMovieViewController initWithCourtArray(courts, stadiumName,
    // mainLivePath, stadium): the venue's camera viewer, which the venue
    // screen presents modally; cameraViewerPresented(viewer) once the
    // presentation has completed (presentFinished).
    static std::function<Screen(const std::vector<std::shared_ptr<Model>>& courts, const std::string& stadiumName,
                                const std::string& mainLivePath, const KQCourtStadiumModel& stadium)>&
    cameraViewer();
    static std::function<void(const Screen& viewer)>& cameraViewerPresented();
    // KQLeagueMatchDetailViewController initWithLeagueModel(league).
    static std::function<Screen(const std::shared_ptr<KQLeagueModel>&)>& leagueDetail();
    // KQCompetitionAgendaViewController initWithLeagueModel(league): the
    // league page's schedule tab (a KQLeagueSchedulePage,
    // shell/KQLeagueSchedulePage.h).
    static std::function<Screen(const std::shared_ptr<KQLeagueModel>&)>& leagueSchedule();

    // What the games tab hosts and opens.
    // KQLeagueMatchViewController init: the league page (the tab's page 1).
    static std::function<Screen()>& leagueList();
    // KQLeagueMatchViewController reloadAllData: starts the league page over
    // for the current sport (nothing while the slot is empty).
    static std::function<void(const Screen& leagueList)>& leagueListReload();
    // KQAllSearchViewController initWithSearchType(type): 0 opens the games
    // results first, 1 the leagues results.
    static std::function<Screen(int searchType)>& allSearch();

    // KQTeamTableViewCell: a free row of `table` under `identifier` (or a new
    // one), cleared (removeView) and built with creatContentView(team,
    // needTeamerCount, teamType). While the slot is empty the lists that show
    // teams make a plain row with the team's name.
    using TeamRowMaker = std::function<std::shared_ptr<platform::TableViewCell>(
        platform::TableView& table, const std::string& identifier, const std::shared_ptr<KQTeamProfileModel>& team,
        bool needTeamerCount, int teamType)>;
    static TeamRowMaker& teamRow();
    // The video lists of the offline cache and of the service: the user's own
    // videos (KQMyVideoViewController initWithVideoType 0), a team's videos
    // (type 2 with setTeamId) and the local videos screen
    // (KQLocalVideoViewControllerManager init).
    static std::function<Screen()>& myVideos();
    static std::function<Screen(const std::string& teamId)>& teamVideos();
    static std::function<Screen()>& localVideos();
    // KQBothMyCompetitionsViewController init with setBarIndex(barIndex): the
    // user's games on its unfinished (1) or finished (2) page.
    static std::function<Screen(int barIndex)>& myCompetitions();
    // KQRecoderViewController initWithModel(video, favoriteHandler): the
    // shared replay player on one video, in the mode of the screen that opens
    // it. The presenter presents it modally; it starts playing once it is on
    // screen.
    enum class VideoPlayerMode {
        // A listed video (the personal tab's video strip, a venue's videos,
        // the user's own videos).
        Listed,
        // A saved video alone, without a related list (setCollectRecoderFlag(1)):
        // the favourites.
        Favourite,
        // A found video, without a related list (fromSearch); the handler is
        // not used: the combined search.
        Search,
    };
    using VideoFavorite = std::function<void(const std::string& videoId, bool isFavorite)>;
    static std::function<Screen(const std::shared_ptr<Model>& video, VideoPlayerMode mode, VideoFavorite handler)>&
    videoPlayer();
    // KQRecoderViewController initWithLocalFileInfo(entry, favoriteHandler)
    // with setCollectRecoderFlag(1): the shared replay player on a cached
    // file, without a related list. Presented as videoPlayer's.
    static std::function<Screen(const std::shared_ptr<KQCachedFileModel>& entry, VideoFavorite handler)>&
    cachedVideoPlayer();

    // What the discovery tab and the combined search reach of other folders.
    // KQCommonVideoChartViewController initWithChartType(chartType, host): a
    // video chart page (0 three days, 1 seven days); videoChartReload starts
    // it over for the current sport when its sport differs (reloadVideoData).
    static std::function<Screen(int chartType, const Screen& host)>& videoChart();
    static std::function<void(const Screen& chart)>& videoChartReload();

    // KQCollectLeagueCell: a free row of `table` under `identifier` (or a new
    // one) built with createCellWithModel(league). While the slot is empty
    // the search makes a plain row with the league's name and dates.
    using LeagueRowMaker = std::function<std::shared_ptr<platform::TableViewCell>(
        platform::TableView& table, const std::string& identifier, const std::shared_ptr<KQLeagueModel>& league)>;
    static LeagueRowMaker& collectLeagueRow();

    // Forgets every installed maker (tests).
    static void reset();

    // A plain base screen titled `title`: the stand-in of a tab screen.
    static Screen plainScreen(const std::string& title);
    // The missing-content page: the stand-in of a screen not built yet.
    static Screen missingScreen();
};
