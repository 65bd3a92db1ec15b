// The texts of a game's share panel and the addresses they carry.

#include "game_detail/KQGameShareTexts.h"

#include <cctype>
#include <cstdio>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"

using platform::Settings;

namespace {

// Every byte but the unreserved characters of an address as %XX.
std::string percentEncoded(const std::string& text) {
    // Works byte by byte, so a UTF-8 character comes out as several escapes: "a b" gives "a%20b"
    // and "年" (bytes E5 B9 B4) gives "%E5%B9%B4". An empty text stays empty.
    std::string out;
    // The unsigned type matters twice: std::isalnum must not get a negative byte value, and a
    // sign-extended byte would print more than two digits with %02X.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for "%", two hexadecimal digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The base that gameUrl and downloadPageUrl append their paths to. Slashes at its end go because
// those paths start with one themselves; otherwise the address would hold "//game/".
std::string mobileSite() {
    std::string site = Settings::shared().string("share.mobileSite");
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, size_t count) {
    // Counts the bytes that begin a character, those not of the form 10xxxxxx, and cuts just
    // before the one after the last wanted. Seven three-byte characters with `count` 6 are cut at
    // byte 18, so no character is split; a text of six or fewer comes back whole.
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

}  // namespace

// The id is encoded so that a "/", "?" or "&" in it cannot change the path or the query.
std::string KQGameShareTexts::gameUrl(const std::string& gameId) {
    return mobileSite() + "/game/" + percentEncoded(gameId) + "?h_source=2";
}

std::string KQGameShareTexts::downloadPageUrl() { return mobileSite() + "/download"; }

// Formats the whole time, then cuts at the first space and drops the current year: "2024-05-03
// 19:30:00.0" becomes "2024年5月3日 19:30", then "2024年5月3日", and during 2024 "5月3日". When the
// formatter returns no value the result is empty.
std::string KQGameShareTexts::dateText(const std::string& startTime) {
    auto date = KQUtility::convertDateFromString(kqmodel::cutAtPoint(startTime), "yyyy-MM-dd HH:mm:ss");
    std::string text = KQUtility::stringFromDate(date, "yyyy年M月d日 HH:mm").value_or("");
    text = text.substr(0, text.find(' '));
    const std::string thisYear = KQUtility::currentYear() + "年";
    // rfind with position 0 only tests the start of the text, so a year is removed only as a
    // prefix.
    if (!text.empty() && text.rfind(thisYear, 0) == 0) text = text.substr(thisYear.size());
    return text;
}

// Gathers the names, scores and addresses first, then lets the status choose the wording. The
// lists given to filledFormat follow the order of the "%@" marks in their format, so a changed
// sentence needs its list changed with it.
KQGameShareTexts KQGameShareTexts::forGame(const std::shared_ptr<KQCompetitionModel>& game, unsigned long status,
                                           const std::string& shortUrl, const std::string& clipTitle) {
    KQGameShareTexts t;
    if (!game) return t;
    const std::string date = dateText(game->startTime());
    // A missing team gives an empty name rather than ending the work, so the sentences are still
    // written, with a gap where the name would stand.
    const std::string home = game->homeTeam() ? game->homeTeam()->teamName() : std::string();
    const std::string guest = game->guestTeam() ? game->guestTeam()->teamName() : std::string();
    const std::string a = game->teamAScore().empty() ? "0" : game->teamAScore();
    const std::string b = game->teamBScore().empty() ? "0" : game->teamBScore();
    std::string venue = game->stadiumInfo() ? game->stadiumInfo()->stadiumName() : std::string();
    // The venue is shortened once here, so every sentence below that names it uses at most six
    // characters.
    venue = firstCharacters(venue, 6);
    std::string league, section;
    if (const auto& record = game->league()) {
        league = record->leagueName();
        section = record->leagueScheduleSectionName();
    }
    // Only the league's name decides between the two wordings; a section name without a league
    // name is not used.
    const bool hasLeague = !league.empty();
    // The "&" continues a query, so the address passed in must already have one, as the result of
    // gameUrl does with "?h_source=2".
    const std::string weibo = shortUrl + "&channel=sina_weibo";
    const std::string download = downloadPageUrl();

    switch (status) {
        case 2:
        case 3:
            t.wechatTitle = KQUtility::filledFormat("%@ vs %@-青岚运动馆为您直播", {home, guest});
            t.wechatTimeLineContext = KQUtility::filledFormat("%@ %@ vs %@-青岚运动馆正在为您直播",
                                                              {venue, home, guest});
            t.wechatSessionContext = hasLeague
                                         ? KQUtility::filledFormat("%@%@ %@ vs %@,%@ 快来和我一起看！",
                                                                   {league, section, home, guest, venue})
                                         : KQUtility::filledFormat("%@ %@ vs %@ 正在青岚运动馆进行直播，快来和我一起看",
                                                                   {venue, home, guest});
            t.qqTitle = "青岚运动馆正在直播";
            t.qqContext = t.qqZoneContext = KQUtility::filledFormat("%@ %@ vs %@,快来和我一起看！",
                                                                    {venue, home, guest});
            t.sinaContext = KQUtility::filledFormat(
                "@青岚运动馆 正在直播:%@ %@ vs %@ 直播链接:%@下载青岚运动馆，关注更多精彩赛事：%@",
                {venue, home, guest, weibo, download});
            break;
        case 4:
        // Both finished states share the score line; they differ in what the reader is invited to
        // see. With 4 it is the clips, with 5 the course of the game, and `clipTitle` enters only
        // the Weibo text of 4.
        case 5: {
            const bool videos = status == 4;
            t.wechatTitle = t.wechatTimeLineContext = KQUtility::filledFormat("%@ %@－%@ %@-青岚运动馆",
                                                                              {home, a, b, guest});
            t.qqTitle = KQUtility::filledFormat("%@ %@－%@ %@", {home, a, b, guest});
            const std::string what = videos ? "点击查看比赛精彩视频" : "点击查看比赛赛况详情";
            t.wechatSessionContext = hasLeague
                                         ? KQUtility::filledFormat("%@%@ %@ vs %@,", {league, section, home, guest}) +
                                               what
                                         : KQUtility::filledFormat("%@ vs %@ ", {home, guest}) + what;
            // With a league, its name and section come before the same invitation as in the WeChat
            // session text; without one, a longer sentence stands alone.
            t.qqContext = t.qqZoneContext = hasLeague ? KQUtility::filledFormat(" %@ %@,", {league, section}) + what
                                                      : (videos ? "点击查看更多赛事详情和比赛精彩视频"
                                                                : "点击查看更多赛事详情和比赛赛况详情");
            t.sinaContext = videos
                                ? KQUtility::filledFormat(
                                      "%@ %@－%@ %@ @青岚运动馆 为您带来本场精彩视频《%@》和比赛赛况详情，点击查看:%@ "
                                      "下载青岚运动馆，关注更多精彩赛事:%@",
                                      {home, a, b, guest, clipTitle, weibo, download})
                                : KQUtility::filledFormat(
                                      "%@ %@－%@ %@ @青岚运动馆 为您带来比赛赛况详情，点击查看： %@ "
                                      "下载青岚运动馆，关注更多精彩赛事：%@ ",
                                      {home, a, b, guest, weibo, download});
            break;
        }
        default: {
            // Not started (a state of its own shares as state 0).
            const bool one = status == 1;
            t.wechatTitle = KQUtility::filledFormat(
                one ? "%@ %@ vs %@。一切精彩尽在青岚运动馆。" : "%@ %@ vs %@-青岚运动馆为您直播", {date, home, guest});
            t.wechatTimeLineContext = KQUtility::filledFormat(
                one ? "%@ %@ %@ vs %@。一切精彩尽在青岚运动馆。" : "%@ %@ %@ vs %@-青岚运动馆为您直播",
                {date, venue, home, guest});
            // The date is left out of this text. With a league, states 0 and 1 read alike, since
            // `one` only matters in the branch without a league.
            t.wechatSessionContext =
                hasLeague
                    ? KQUtility::filledFormat("快来%@看 %@%@ %@ vs %@", {venue, league, section, home, guest})
                    : KQUtility::filledFormat(one ? "快来%@看 %@ vs %@" : "快来%@看  %@ vs %@", {venue, home, guest});
            t.qqTitle = one ? "青岚运动馆为您分享比赛" : "青岚运动馆为您直播";
            t.qqContext = KQUtility::filledFormat("%@ %@ %@ vs %@", {date, venue, home, guest});
            t.qqZoneContext = KQUtility::filledFormat("%@ %@ %@ vs %@,下载青岚运动馆，关注更多精彩赛事。",
                                                      {date, venue, home, guest});
            t.sinaContext = one ? KQUtility::filledFormat(
                                      "%@ @青岚运动馆 准时开战：%@ %@ vs "
                                      "%@，更多赛事详情点击查看：%@，下载青岚运动馆，关注更多精彩赛事：%@",
                                      {date, venue, home, guest, weibo, download})
                                : KQUtility::filledFormat(
                                      "%@ @青岚运动馆 准时为你直播:%@ %@ vs %@ "
                                      "更多赛事详情点击查看：%@，下载青岚运动馆，关注更多精彩赛事：%@",
                                      {date, venue, home, guest, weibo, download});
            break;
        }
    }
    return t;
}
