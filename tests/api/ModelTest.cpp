// Records built from the service's answers: the copy forms, the keys that
// meet, and the fallbacks for values of unexpected form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

#include "api/KQApiContext.h"
#include "api/models/KQApplyListModel.h"
#include "api/models/KQBarrageModel.h"
#include "api/models/KQBasketballBoxScoreModel.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQBindCheckModel.h"
#include "api/models/KQCameraModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQCompetitionVideoModel.h"
#include "api/models/KQConfigModel.h"
#include "api/models/KQCountryModel.h"
#include "api/models/KQCountyModel.h"
#include "api/models/KQCourtListModel.h"
#include "api/models/KQPasterBoardsModel.h"
#include "api/models/KQStoreLookupModel.h"
#include "api/models/KQVenueFilterModel.h"
#include "api/models/KQVideoClipModel.h"
#include "api/models/KQTeamTotalsModel.h"
#include "api/models/KQEventTypeTableModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQFootballBoxScoreModel.h"
#include "api/models/KQFavouritesModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameEventListModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQGameStatisticModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQMessageModel.h"
#include "api/models/KQMyVideoModel.h"
#include "api/models/KQModelArchiving.h"
#include "api/models/KQPhoneTokenModel.h"
#include "api/models/KQPlayerCareerModel.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQPlayerTeamsAndRecordModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQPushMsgModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQRulesModel.h"
#include "api/models/KQSearchResultModel.h"
#include "api/models/KQRegistrationModel.h"
#include "api/models/KQSessionModel.h"
#include "api/models/KQSportTypeModel.h"
#include "api/models/KQStadiumInfoModel.h"
#include "api/models/KQStadiumSportTypeModel.h"
#include "api/models/KQStatisticsPageModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"
#include "api/models/KQTeamStatisticGroupModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "api/models/KQUserInfoModel.h"
#include "api/models/KQVideoPlayEventStatisticModel.h"
#include "api/models/KQVideoTransferLogModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "platform/core/Archive.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// The parse result is used without a check, so the text has to be valid JSON.
Json J(const char* text) { return platform::jsonParse(text).value(); }

// Most tests here follow one pattern: build a record from a JSON text with initWithDictionary and
// compare its getters. Stored defaults and providers influence some records, so both are reset
// before each test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        KQApiContext::resetProviders();
        // The tests that archive a record cast what comes back to its concrete class, so the
        // classes are registered for each test and no test leans on an earlier one having done it.
        KQModelArchiving::registerClasses();
    }
};

// The presence test every record's reading makes: a key that is there with a
// value that is not null, in an object.
TEST_F(ModelTest, PresenceTest) {
    using kqmodel::present;
    // The empty text, zero, false and the empty list all count as present. Reading them as missing
    // would lose a score of 0 or a flag sent as false.
    Json object = {{"empty", ""},           {"zero", 0},       {"no", false},
                   {"list", Json::array()}, {"null", nullptr}, {"text", "x"}};
    const std::pair<const char*, bool> cases[] = {{"empty", true}, {"zero", true},  {"no", true},     {"list", true},
                                                  {"text", true},  {"null", false}, {"absent", false}};
    // The three forms of the test must agree on each key, because records use them
    // interchangeably.
    for (const auto& [key, isThere] : cases) {
        EXPECT_EQ(present(object, key) != nullptr, isThere) << key;
        // The one test, by key and on the value found (as the field tables make it).
        EXPECT_EQ(kqmodel::isNotNull(object, key), isThere) << key;
        // The lookup result for "absent" goes in here too, so this form has to accept a key that
        // was not found.
        EXPECT_EQ(kqmodel::isNotNull(platform::jsonFind(object, key)), isThere) << key;
    }
    // A value that is not an object has no keys at all. The list is asked for "0" to show that a
    // position is not taken for a key.
    EXPECT_EQ(present(nullptr, "text"), nullptr);
    EXPECT_EQ(present(Json::array({1}), "0"), nullptr);
    EXPECT_EQ(present("text", "text"), nullptr);
    EXPECT_FALSE(kqmodel::isNotNull(Json("text"), "text"));
}

// A record that hears the keys naming no field of it gets each of them once,
// null or not; its fields fill as without the hook.
namespace {
// Having a setValue with this signature is what makes the table hand over the keys it has no row
// for. The record itself only notes their names in the order they come.
struct HearsUndefinedKeys {
    std::string name_;
    std::vector<std::string> undefined;
    void setValue(const Json&, std::string_view key) { undefined.emplace_back(key); }
};
}  // namespace

// The test builds its own one-row table, so that the hook is checked apart from the rows of a real
// record, and then reads one real record with an unknown key beside a known one.
TEST_F(ModelTest, KeysWithoutARowGoToTheRecordsHook) {
    static const kqmodel::FieldTable<HearsUndefinedKeys> table = {
        {"name", kqmodel::read::text<&HearsUndefinedKeys::name_>}};
    HearsUndefinedKeys r;
    // "extra" comes before "gone" both in the text and in the alphabet, so the expected order
    // holds whether or not the object keeps the order of its text.
    table.fill(r, J(R"({"extra": 1, "name": "a", "gone": null})"));
    EXPECT_EQ(r.name_, "a");
    EXPECT_EQ(r.undefined, (std::vector<std::string>{"extra", "gone"}));
    HearsUndefinedKeys none;
    // The key "name" has a row, so its null is not reported as undefined even though it fills
    // nothing.
    table.fill(none, J(R"({"name": null})"));
    EXPECT_TRUE(none.undefined.empty());
    // The unknown key holds a list and stands beside a known one; it must not keep applyState from
    // being read.
    EXPECT_EQ(KQTeamRecordIndexModel::initWithDictionary(J(R"({"nothing": [1], "applyState": "0"})"))->applyState(),
              "0");
}

// These conversions are the base for the record tests below: each field is filled through one of
// them, so a change here shows up as a changed fallback in many records.
TEST_F(ModelTest, CopyForms) {
    using namespace kqmodel;
    // Numbers become their decimal text and booleans become "1" and "0", which is why later tests
    // can compare a flag's text with "0". A list has no text form here and gives the empty text.
    EXPECT_EQ(asText(Json(3)), "3");
    EXPECT_EQ(asText(Json(-12)), "-12");
    EXPECT_EQ(asText(Json(0.5)), "0.5");
    EXPECT_EQ(asText(Json(true)), "1");
    EXPECT_EQ(asText(Json(false)), "0");
    EXPECT_EQ(asText(J("[1]")), "");
    // The value as it might be sent, and the whole number it must become.
    struct IntCase {
        Json v;
        int64_t want;
    } ints[] = {
        {Json(12), 12},  {Json("12"), 12}, {Json("  -7x"), -7},      {Json("x7"), 0},
        {Json(3.9), 3},  {Json(-3.9), -3}, {Json(1e300), INT64_MAX}, {Json("99999999999999999999"), INT64_MAX},
        {Json(true), 1}, {J("{}"), 0},
    };
    // A text is read up to the first character that does not belong to a number: "  -7x" gives -7
    // and "x7" gives 0. Reals are cut towards zero, so -3.9 gives -3, and values too large stop at
    // INT64_MAX instead of wrapping round.
    for (const auto& c : ints) EXPECT_EQ(asInteger(c.v), c.want) << c.v.dump();
    // The same idea for reals, with the forms that a general number parser would accept but this
    // one must not.
    struct RealCase {
        Json v;
        double want;
    } reals[] = {
        {Json(12.5), 12.5}, {Json("12.5abc"), 12.5}, {Json(" .5"), 0.5}, {Json("abc"), 0},
        {Json("0x10"), 0},  {Json("inf"), 0},        {Json("1e999"), 0},
    };
    // "12.5abc" keeps its leading 12.5. "0x10" stops after the 0 instead of giving 16, and "inf"
    // and "1e999" give 0, so no infinite value gets into a record.
    for (const auto& c : reals) EXPECT_DOUBLE_EQ(asReal(c.v), c.want) << c.v.dump();
    // Flags may be sent as numbers, booleans or words, so all three are listed with their negative
    // forms.
    struct FlagCase {
        Json v;
        bool want;
    } flags[] = {
        {Json(1), true},      {Json("1"), true}, {Json("yes"), true}, {Json(true), true},   {Json(" +007"), true},
        {Json("True"), true}, {Json(0), false},  {Json("no"), false}, {Json(false), false}, {Json("000"), false},
        {Json(""), false},    {J("[1]"), false}, {Json(0.25), true},
    };
    // In " +007" the space, the sign and the zeros are passed over and the 7 decides, while "000"
    // has no such digit and is false. The number 0.25 is true although it would be 0 as a whole
    // number.
    for (const auto& c : flags) EXPECT_EQ(asFlag(c.v), c.want) << c.v.dump();
    // The space, the quotes and the UTF-8 bytes of the Chinese character are escaped, while the
    // signs that give the address its structure (: / ? = &) stay as they are.
    EXPECT_EQ(escapedAddress("http://h/a b/图?x=1&y=\"2\""), "http://h/a%20b/%E5%9B%BE?x=1&y=%222%22");
    EXPECT_EQ(unescapedText("%E7%90%83%E5%91%98").value(), "球员");
    // The bytes FF FE are well-formed escapes but not valid UTF-8, so there is no text to return.
    // None is kept apart from an empty text, and each caller picks its own fallback.
    EXPECT_FALSE(unescapedText("%FF%FE").has_value());
    // A percent sign without two hex digits after it spoils the whole text.
    EXPECT_FALSE(unescapedText("100%").has_value());
    // The ideographic space U+3000 is trimmed along with the space and the tab, but a line break
    // is not, as the next case shows. Texts that must lose their line breaks need another trim.
    EXPECT_EQ(trimmed("\u3000 a b \t"), "a b");
    EXPECT_EQ(trimmed("\na\n"), "\na\n");
    // Service times may carry a fraction such as ".0"; everything from the point on is dropped,
    // and a time without a point is unchanged.
    EXPECT_EQ(cutAtPoint("2016-04-07 19:30:00.0"), "2016-04-07 19:30:00");
    EXPECT_EQ(cutAtPoint("2016-04-07 19:30:00"), "2016-04-07 19:30:00");
    // Each address is listed with its last component and the extension taken from that component.
    struct PathCase {
        const char* address;
        const char* last;
        const char* extension;
    } paths[] = {
        {"https://h/api/QueryGameData/getGames?x=1#top", "getGames", ""},
        {"https://h/v/clip.mp4?sig=a.b", "clip.mp4", "mp4"},
        {"https://h/a/b.tar.gz/", "b.tar.gz", "gz"},
        {"https://h", "", ""},
        {"https://h/", "", ""},
        {"/data/.hidden", ".hidden", ""},
        {"shot.JPG", "shot.JPG", "JPG"},
    };
    // The query and fragment are dropped first, so "clip.mp4?sig=a.b" gives mp4 and not b. A
    // trailing slash is ignored, a bare host has no component, a leading dot starts no extension,
    // and the letters keep their case.
    for (const auto& c : paths) {
        EXPECT_EQ(lastPathComponent(c.address), c.last) << c.address;
        EXPECT_EQ(pathExtension(c.address), c.extension) << c.address;
    }
    // An empty text still gives one part, the empty one. Code that counts the parts must not
    // expect zero.
    EXPECT_EQ(splitAtCommas(""), std::vector<std::string>{""});
}

// The wide record accepts several keys for one field. The cases send the rival keys together, then
// with one of them null, to pin down which wins and that a null does not count as sent.
TEST_F(ModelTest, WideRecordKeysThatMeet) {
    // videoId wins over id for both fields. ID holds the value as text, while videoID keeps it in
    // the JSON kind it came in, here the number 2.
    auto both = Model::initWithDictionary(J(R"({"id": 1, "videoId": 2})"));
    EXPECT_EQ(both->ID(), "2");
    EXPECT_EQ(both->videoID(), Json(2));
    // A null videoId leaves the value from id in place, and id alone fills videoID as well.
    auto idOnly = Model::initWithDictionary(J(R"({"id": 1, "videoId": null})"));
    EXPECT_EQ(idOnly->ID(), "1");
    EXPECT_EQ(idOnly->videoID(), Json(1));

    // The screenshot replaces the snapshot when both are sent. With a null screenshot the snapshot
    // stays.
    auto snap = Model::initWithDictionary(J(R"({"snapshot": "a.png", "screenshot": "b.png"})"));
    EXPECT_EQ(snap->snapshot(), "b.png");
    EXPECT_EQ(Model::initWithDictionary(J(R"({"snapshot": "a.png", "screenshot": null})"))->snapshot(), "a.png");

    // One answer mixes scores as number and text, a boolean distance and addresses with spaces, so
    // that each field's own conversion shows.
    auto m = Model::initWithDictionary(J(R"({
        "sportType": "basketball", "startTime": "2016-04-07 19:30:00.0", "teamAScore": 3, "teamBScore": "3",
        "distance": true, "livePath": "  rtmp://cam/live a  ", "favourite": 1, "gameEventRulesId": "x",
        "isMain": 1, "images": "http://h/场馆 1.png", "endTime": "2016-04-07 21:00:00.5"})"));
    // The one key sportType fills both type and sportType.
    EXPECT_EQ(m->type(), "basketball");
    EXPECT_EQ(m->sportType(), "basketball");
    // The start time loses its fraction but the end time below keeps it, so the two fields can't
    // share one reader.
    EXPECT_EQ(m->startTime(), "2016-04-07 19:30:00");
    EXPECT_EQ(m->endTime(), "2016-04-07 21:00:00.5");
    EXPECT_EQ(m->teamAScore(), "3");
    EXPECT_EQ(m->teamBScore(), "3");
    EXPECT_EQ(m->distance(), "1");
    // The outer spaces are trimmed before the inner one is escaped. In the other order they would
    // already be %20 and trimming would not find them.
    EXPECT_EQ(m->livePath(), "rtmp://cam/live%20a");
    // The value stays under the name it was sent with; isFavorite is a separate field and is not
    // filled from favourite.
    EXPECT_EQ(m->favourite(), Json(1));
    EXPECT_TRUE(m->isFavorite().is_null());
    // The key read here ends in "ID", as the next case shows. The same word ending in "Id" is a
    // different key and fills nothing.
    EXPECT_EQ(m->gameEventRulesId(), "");
    EXPECT_EQ(Model::initWithDictionary(J(R"({"gameEventRulesID": 7})"))->gameEventRulesId(), "7");
    // isMain keeps its JSON kind, so the number 1 and the text "1" differ, and a comparison with
    // Json(1) holds only for the number.
    EXPECT_EQ(m->isMain(), Json(1));
    EXPECT_NE(Model::initWithDictionary(J(R"({"isMain": "1"})"))->isMain(), Json(1));
    EXPECT_EQ(m->images(), "http://h/%E5%9C%BA%E9%A6%86%201.png");
    EXPECT_EQ(Model::initWithDictionary(J(R"({"startTime": ""})"))->startTime(), "");
}

// Several records read much the same video object with different rules. The test sets them side by
// side: which picture wins, whether an id is text or number, and whether an address is escaped.
TEST_F(ModelTest, VideoRecords) {
    // An isPack value in its possible forms, each with the flag it must give.
    struct PackCase {
        const char* json;
        bool want;
    } packs[] = {
        {R"({"isPack": 0})", false},     {R"({"isPack": "0"})", false},
        {R"({"isPack": false})", false}, {R"({"isPack": 1})", true},
        {R"({"isPack": true})", true},   {R"({"isPack": ""})", true},
        {R"({"isPack": "no"})", true},   {R"({})", false},
        {R"({"isPack": null})", false},
    };
    // A value that is present is true unless its text is "0"; false counts because its text is
    // "0". This is not the general flag rule, under which "no" and the empty text are false. A
    // null or missing key gives false.
    for (const auto& c : packs)
        EXPECT_EQ(KQVideoWrapperModel::initWithDictionary(J(c.json))->isPack(), c.want) << c.json;
    // The inner video's "title" has to come out as videoTitle, and the count, sent as a number,
    // comes out as text.
    auto wrapper = KQVideoWrapperModel::initWithDictionary(
        J(R"({"video": {"title": "T", "id": 5}, "videoPackCount": 3})"));
    ASSERT_TRUE(wrapper->video());
    EXPECT_EQ(wrapper->video()->videoTitle(), "T");
    EXPECT_EQ(wrapper->videoPackCount(), "3");
    // Something other than an object gives no video at all, not an empty one, so callers have to
    // check before they use it.
    EXPECT_FALSE(KQVideoWrapperModel::initWithDictionary(J(R"({"video": "not an object"})"))->video());

    // One of the user's own videos: the row and the clip, from one object.
    auto mine = KQMyVideoModel::initWithDictionary(
        J(R"({"id": 7, "title": "T", "isFavourite": 1, "stadiumId": "12"})"));
    // Both halves are read from the same object and must exist before the lines below look into
    // them.
    ASSERT_TRUE(mine->video() && mine->clip());
    EXPECT_EQ(mine->video()->videoID(), Json(7));
    EXPECT_EQ(mine->video()->title(), "T");
    // The row keeps the venue id as the text "12", while the clip, a few lines down, holds it as
    // the number 12.
    EXPECT_EQ(mine->video()->stadiumId(), "12");
    EXPECT_EQ(mine->clip()->videoId(), Json(7));
    EXPECT_TRUE(mine->clip()->isFavourite());
    EXPECT_EQ(mine->clip()->stadiumId(), 12);

    EXPECT_EQ(KQGameClipsModel::initWithDictionary(J(R"({"stadiumId": "12"})"))->stadiumId(), 12);
    EXPECT_EQ(KQGameClipsModel::initWithDictionary(J(R"({"stadiumId": 12})"))->stadiumId(), 12);
    // "A12" does not begin with a number, so the id falls back to 0, the same value that a missing
    // id gives.
    EXPECT_EQ(KQGameClipsModel::initWithDictionary(J(R"({"stadiumId": "A12"})"))->stadiumId(), 0);
    // A title sent as a number becomes text and fills both title fields, and the screenshot again
    // takes the place of the snapshot.
    auto clip = KQGameClipsModel::initWithDictionary(J(R"({"title": 5, "snapshot": "a", "screenshot": "b", "id": 9})"));
    EXPECT_EQ(clip->videoTitle(), "5");
    EXPECT_EQ(clip->title(), "5");
    EXPECT_EQ(clip->snapshot(), "b");
    EXPECT_EQ(clip->videoId(), Json(9));

    // Unlike isPack, the favourite flag follows the general flag rule, so "no" is false here.
    struct FavCase {
        Json v;
        bool want;
    } favs[] = {
        {Json(1), true},  {Json("1"), true},   {Json("yes"), true},  {Json(true), true},
        {Json(0), false}, {Json("no"), false}, {Json(false), false},
    };
    for (const auto& c : favs)
        EXPECT_EQ(KQVideosModel::initWithDictionary(Json{{"isFavourite", c.v}})->isFavourite(), c.want) << c.v.dump();
    // This record keeps the two pictures apart, where the clip above merges them. Its path is not
    // escaped either, so whoever opens it has to allow for spaces and Chinese characters.
    auto venueVideo = KQVideosModel::initWithDictionary(J(R"({"snapshot": "a", "screenshot": "b", "id": 4,
                                                              "path": "http://h/a b/视频.mp4"})"));
    EXPECT_EQ(venueVideo->snapshot(), "a");
    EXPECT_EQ(venueVideo->screenshot(), "b");
    EXPECT_EQ(venueVideo->ID(), "4");
    EXPECT_EQ(venueVideo->path(), "http://h/a b/视频.mp4") << "stored unchanged";

    // The id is sent with leading zeros to show where they are lost: the game video keeps the text
    // "00123", and the conversion to a clip makes it the number 123.
    auto gameVideo = KQCompetitionVideoModel::initWithDictionary(J(R"({"id": 1, "snapshot": "s", "videoId": "00123",
        "title": "精彩", "screenshot": "shot.png", "videoPaths": [{"resolution": "480p", "videoPath": "v"}]})"));
    EXPECT_EQ(gameVideo->videoId(), "00123");
    auto converted = KQGameClipsModel::fromCompetitionVideoModel(*gameVideo);
    EXPECT_EQ(converted->videoId(), Json(123));
    EXPECT_EQ(converted->title(), "精彩");
    EXPECT_EQ(converted->videoTitle(), "精彩");
    // The clip's picture is the screenshot, although the answer also had the snapshot "s".
    EXPECT_EQ(converted->snapshot(), "shot.png");
    // The items are pointers, so this equality means that the clip shares the game video's address
    // records and does not hold equal copies.
    EXPECT_EQ(converted->videoPaths(), gameVideo->videoPaths());
    ASSERT_EQ(gameVideo->videoPaths().size(), 1u);
    EXPECT_EQ(gameVideo->videoPaths()[0]->resolution(), "480p");
    EXPECT_EQ(gameVideo->videoPaths()[0]->videoPath(), std::optional<std::string>("v"));
    // The addresses: items that are not objects are passed over, an address
    // only when it is a text.
    auto paths = Model::initWithDictionary(J(R"({"videoPaths": [1, {"resolution": 720, "videoPath": 5},
        {"videoPath": "w"}]})"))
                     ->videoPaths();
    // Three items were sent and the bare 1 is dropped, so positions in this list may differ from
    // those in the answer.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->resolution(), "720");
    // The resolution 720 is turned into text but the address 5 is not. Only an address that was
    // sent as text may be opened.
    EXPECT_FALSE(paths[0]->videoPath());
    EXPECT_EQ(paths[1]->resolution(), "");
    EXPECT_EQ(paths[1]->videoPath(), std::optional<std::string>("w"));
    // An object where a list belongs gives an empty list.
    EXPECT_TRUE(KQVideosModel::initWithDictionary(J(R"({"videoPaths": {}})"))->videoPaths().empty());
    EXPECT_EQ(converted->stadiumId(), 0);
    // A text id without a leading number converts to the number 0, not to null, so code that looks
    // for null does not notice it.
    gameVideo->setVideoId("abc");
    EXPECT_EQ(KQGameClipsModel::fromCompetitionVideoModel(*gameVideo)->videoId(), Json(0));
}

// One full answer and one unknown key are read. The first mixes good, null and broken parts to
// show that a broken part leaves its neighbours alone; the second shows the defaults.
TEST_F(ModelTest, GameRecord) {
    // The list at the end holds two objects, a number and a null, so that the count below shows
    // which of them are kept.
    auto game = KQCompetitionModel::initWithDictionary(J(R"({
        "gameId": 77, "teamAScore": 0, "teamBScore": "12", "gameMixStatus": 11,
        "startTime": "2016-04-07 19:30:00.0", "playbackVideo": null, "comments": [],
        "homeTeam": {"teamName": "", "isManager": "0"}, "guestTeam": "broken",
        "league": {"leagueName": "城市联赛", "logoUrl": "http://h/l o.png"},
        "stadiumInfo": {"name": "星光球馆", "id": 3},
        "videoList": [
          {"videoId": "5", "startTime": "2016-04-07 19:30:00", "date": "2016-04-07 00:00:00"},
          {"videoId": 6, "date": "2016-04-08"}, 7, null
        ]})"));
    EXPECT_EQ(game->gameId(), "77");
    // A score of 0 becomes the text "0" and stays apart from the empty text of a score that was
    // not sent.
    EXPECT_EQ(game->teamAScore(), "0");
    EXPECT_EQ(game->teamBScore(), "12");
    EXPECT_EQ(game->gameMixStatus(), "11");
    // The game keeps its start time whole, fraction included, where the wide record cuts it.
    EXPECT_EQ(game->startTime(), "2016-04-07 19:30:00.0");
    EXPECT_FALSE(game->playbackVideo());
    EXPECT_TRUE(game->comments().empty());
    ASSERT_TRUE(game->homeTeam());
    // A name that was sent empty is replaced by the written name for an unknown team.
    EXPECT_EQ(game->homeTeam()->teamName(), "未知球队");
    EXPECT_FALSE(game->homeTeam()->isManager());
    EXPECT_FALSE(game->guestTeam()) << "a team that is not an object is skipped";
    EXPECT_EQ(game->league()->logoUrl(), "http://h/l%20o.png");
    EXPECT_EQ(game->stadiumInfo()->name(), "星光球馆");
    ASSERT_EQ(game->videoList().size(), 2u);
    // A video splits its times: startTime keeps the part after the space and date the part before
    // it, so "2016-04-07 19:30:00" gives "19:30:00" here.
    EXPECT_EQ(game->videoList()[0]->startTime(), "19:30:00");
    EXPECT_EQ(game->videoList()[0]->date(), "2016-04-07");
    // The text "5" becomes the number 5, and this id is compared as a number.
    EXPECT_EQ(game->videoList()[0]->videoId(), Json(5));
    EXPECT_EQ(game->videoList()[1]->startTime(), "");
    // A date without a time part has nothing to cut and stays whole.
    EXPECT_EQ(game->videoList()[1]->date(), "2016-04-08");

    EXPECT_FALSE(KQCompetitionModel::initWithDictionary(J(R"({})"))->playbackVideo());
    // An object that has members but no known key still gives a usable record: empty texts, no
    // teams and an empty list.
    auto empty = KQCompetitionModel::initWithDictionary(J(R"({"unknown": 1})"));
    EXPECT_EQ(empty->gameId(), "");
    EXPECT_EQ(empty->gameMixStatus(), "");
    EXPECT_FALSE(empty->homeTeam());
    EXPECT_TRUE(empty->videoList().empty());
}

// The event, rule and statistics records disagree on purpose about kinds: some turn texts into
// numbers and others numbers into texts. Each pair of cases fixes one direction.
TEST_F(ModelTest, EventAndStatisticsRecords) {
    // The description begins and ends with line breaks, spaces and a tab, and has one line break
    // inside. The ends are trimmed, line breaks included, and the inner one stays.
    auto e = KQGameEventDescripsModel::initWithDictionary(J(R"({"description": "\n  三分命中\n第二行 \t\n",
        "autoId": "125", "eventTime": 12.5, "teamAScore": 7, "id": 3, "groupSequenceNo": 0})"));
    EXPECT_EQ(e->eventDescription(), "三分命中\n第二行");
    EXPECT_EQ(e->autoId(), 125);
    EXPECT_DOUBLE_EQ(e->eventTime(), 12.5);
    EXPECT_EQ(e->teamAScore(), "7");
    EXPECT_EQ(e->groupSequenceNo(), "0");
    // The flag is set before copying to show that it is the one value checked here that the copy
    // does not take over; it starts again as false.
    e->setIsNeedTime(true);
    auto c = e->copyWithZone();
    EXPECT_FALSE(c->isNeedTime());
    EXPECT_EQ(c->eventDescription(), e->eventDescription());
    EXPECT_EQ(c->ID(), "3");
    EXPECT_EQ(c->autoId(), 125);
    // With nothing sent, the number fields are 0 and the text fields empty.
    auto none = KQGameEventDescripsModel::initWithDictionary(J("{}"));
    EXPECT_EQ(none->autoId(), 0);
    EXPECT_EQ(none->eventId(), "");

    using Parts = std::vector<std::string>;
    // The ids come as one text and are split at each comma; they stay texts.
    EXPECT_EQ(KQEventTypesModel::initWithDictionary(J(R"({"eventTemplateIds": "53,55,101"})"))->eventTemplateIds(),
              (Parts{"53", "55", "101"}));
    // An empty place between two commas is kept as an empty part, so the part count is the comma
    // count plus one: three commas give four parts.
    EXPECT_EQ(KQEventTypesModel::initWithDictionary(J(R"({"eventTemplateIds": "5,7,,8"})"))->eventTemplateIds(),
              (Parts{"5", "7", "", "8"}));
    EXPECT_EQ(KQEventTypesModel::initWithDictionary(J(R"({"eventTemplateIds": ""})"))->eventTemplateIds(), (Parts{""}));
    // The spaces around the comma stay in the parts, so "5 " would not equal "5" when looked up.
    EXPECT_EQ(KQEventTypesModel::initWithDictionary(J(R"({"eventTemplateIds": "5 , 7"})"))->eventTemplateIds(),
              (Parts{"5 ", " 7"}));
    EXPECT_EQ(KQEventTypesModel::initWithDictionary(J(R"({"id": "4"})"))->eventId(), 4);

    // The key starts with a small letter although the getter starts with a capital one.
    EXPECT_EQ(KQRulesModel::initWithDictionary(J(R"({"keyCnName": "得分"})"))->KeyCnName(), "得分");
    EXPECT_EQ(KQRulesModel::initWithDictionary(J(R"({})"))->show(), 0);
    // A period's score is a number even when it is sent as text, while the player's score in the
    // next line goes from number to text.
    EXPECT_EQ(KQGameNodeScoresModel::initWithDictionary(J(R"({"teamAScore": "21"})"))->teamAScore(), 21);
    EXPECT_EQ(KQBasketballStatisticsModel::initWithDictionary(J(R"({"score": 31})"))->score(), "31");
    EXPECT_EQ(KQFootballStaticsModel::initWithDictionary(J(R"({"eventName": "%E5%B0%84%E9%97%A8"})"))->eventName(),
              "射门");
    // %E5%B0 holds the first two bytes of a three-byte character. It can't be decoded, so the name
    // is empty and the raw escapes are not shown.
    EXPECT_EQ(KQFootballStaticsModel::initWithDictionary(J(R"({"eventName": "%E5%B0"})"))->eventName(), "");
}

// The answers of a game's events and statistics keep every item of their
// lists in place (an item that is not an object as an empty record), and
// tell an answer with nothing in it.
TEST_F(ModelTest, GameEventAndBoxScoreAnswers) {
    // The middle item is a bare 3. The record standing in for it has autoId 0, and the event with
    // id 5 stays at index 2.
    auto events = KQGameEventListModel::initWithDictionary(
        J(R"({"gameMixStatus": 11, "eventDescrips": [{"autoId": 7}, 3, {"autoId": "5"}]})"));
    EXPECT_EQ(events->gameMixStatus(), "11");
    ASSERT_EQ(events->eventDescrips().size(), 3u);
    EXPECT_EQ(events->eventDescrips()[0]->autoId(), 7);
    EXPECT_EQ(events->eventDescrips()[1]->autoId(), 0);
    EXPECT_EQ(events->eventDescrips()[2]->autoId(), 5);
    EXPECT_TRUE(KQGameEventListModel::initWithDictionary(J(R"({"eventDescrips": {}})"))->eventDescrips().empty());

    // Each of two lists carries an item that is not an object, and the column list has a row
    // without a key name, so the three counts below all stay 2.
    auto box = KQBasketballBoxScoreModel::initWithDictionary(J(R"({
        "nodesScore": [{"competitionNode": "B1", "teamAScore": 22}, null],
        "basketballShowColumnList": [{"show": 1, "keyEnName": "score"}, {"show": 0}],
        "statisticsList": [{"teamId": 203, "playerName": "孙强", "score": 20}, "x"]})"));
    EXPECT_TRUE(box->hasMembers());
    ASSERT_EQ(box->nodesScore().size(), 2u);
    // The score was sent as a number and is read as one; the null row beside it has an empty
    // period name.
    EXPECT_EQ(box->nodesScore()[0]->teamAScore(), 22);
    EXPECT_EQ(box->nodesScore()[1]->competitionNode(), "");
    ASSERT_EQ(box->basketballShowColumnList().size(), 2u);
    EXPECT_EQ(box->basketballShowColumnList()[0]->keyEnName(), "score");
    ASSERT_EQ(box->statisticsList().size(), 2u);
    EXPECT_EQ(box->statisticsList()[0]->teamId(), "203");
    EXPECT_EQ(box->statisticsList()[1]->playerName(), "");
    // This tells a real player row from the empty one that stands for "x", which the empty name
    // alone would not do.
    EXPECT_TRUE(box->statisticsList()[0]->hasPlayerName());
    EXPECT_FALSE(box->statisticsList()[1]->hasPlayerName());
    // The columns name their figure by key, so a row is asked with the column's keyEnName. An
    // unknown key gives the empty text and no error.
    EXPECT_EQ(box->statisticsList()[0]->statistic("score"), "20") << "a column by its key";
    EXPECT_EQ(box->statisticsList()[0]->statistic("minutes"), "");
    EXPECT_EQ(box->statisticsList()[1]->statistic("score"), "");
    // hasMembers looks at the answer and not at the fields: an unknown key is enough to make it
    // true, while an empty object and null are false.
    EXPECT_FALSE(KQBasketballBoxScoreModel::initWithDictionary(J("{}"))->hasMembers());
    EXPECT_FALSE(KQBasketballBoxScoreModel::initWithDictionary(Json())->hasMembers());
    EXPECT_TRUE(KQBasketballBoxScoreModel::initWithDictionary(J(R"({"other": 1})"))->hasMembers());

    // Each case gives an answer, whether both squads count as there, and the expected sizes. The
    // guest side is empty in each case, so it has no column of its own.
    struct Case {
        const char* answer;
        bool squads;
        size_t teamA, statistics;
    } cases[] = {
        {R"({"teamPlayer": {"teamAPlayers": [{"playerId": "1"}, {}], "teamBPlayers": []},
             "footBallEventsStatistics": [{"eventName": "%E5%B0%84%E9%97%A8"}]})",
         true, 2, 1},
        {R"({"teamPlayer": {"teamAPlayers": [{"playerId": "1"}], "teamBPlayers": null}})", false, 0, 0},
        {R"({"teamPlayer": {"teamAPlayers": [{"playerId": "1"}]}})", true, 1, 0},  // guests left out: their side empty
        {R"({"teamPlayer": null, "footBallEventsStatistics": [1, 2]})", false, 0, 2},
        {R"({"teamPlayer": {"teamAPlayers": "x", "teamBPlayers": 0}})", true, 0, 0},
    };
    // A null side makes hasBothSquads false and empties the other side too, as the second case
    // shows, while a side left out or sent as something other than a list still counts and is just
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto football = KQFootballBoxScoreModel::initWithDictionary(J(c.answer));
        EXPECT_TRUE(football->hasMembers());
        // This is independent of the statistics: the fourth case has no squads and still gives two
        // statistics rows.
        EXPECT_EQ(football->hasBothSquads(), c.squads);
        EXPECT_EQ(football->teamAPlayers().size(), c.teamA);
        EXPECT_TRUE(football->teamBPlayers().empty());
        EXPECT_EQ(football->footBallEventsStatistics().size(), c.statistics);
    }
    // The sizes above say nothing of the content, so the first case is read again to see the
    // player's id and the decoded event name.
    auto first = KQFootballBoxScoreModel::initWithDictionary(J(cases[0].answer));
    EXPECT_EQ(first->teamAPlayers()[0]->playerId(), "1");
    EXPECT_EQ(first->footBallEventsStatistics()[0]->eventName(), "射门");
}

// Teams and players share keys such as isManager but read them differently: the team as a flag
// with its text beside it, the player as text alone. A reader can't be moved from one to the other
// unchanged.
TEST_F(ModelTest, CommentTeamPlayerRecords) {
    EXPECT_EQ(KQCommentModel::initWithDictionary(J(R"({"commentId": 57})"))->commentId(), "57");
    EXPECT_EQ(KQCommentModel::initWithDictionary(J(R"({})"))->photoUrl(), "");
    // This key starts with a capital letter, and its text is turned into a number.
    auto barrage = KQBarrageModel::initWithDictionary(J(R"({"RelativeTime": "12", "isMine": true})"));
    EXPECT_EQ(barrage->RelativeTime(), 12);
    EXPECT_FALSE(barrage->isMine());

    // The written name stands in for a name that was sent empty. A null or missing name, two lines
    // on, gives the empty text.
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(J(R"({"teamName": ""})"))->teamName(), "未知球队");
    // sentName keeps what came, so code that sends a team back does not send the written name as
    // if the user had chosen it.
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(J(R"({"teamName": ""})"))->sentName(), "") << "as sent";
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(J(R"({"teamName": null})"))->teamName(), "");
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(J(R"({})"))->teamName(), "");
    // The flag is true unless the value reads "0"; its text is kept for the
    // screens that look for "1".
    struct ManagerCase {
        const char* json;
        bool want;
        const char* text;
    } managers[] = {
        {R"({"isManager": 0})", false, "0"},     {R"({"isManager": "0"})", false, "0"},
        {R"({"isManager": false})", false, "0"}, {R"({"isManager": 1})", true, "1"},
        {R"({"isManager": 2})", true, "2"},      {R"({"isManager": true})", true, "1"},
        {R"({"isManager": "no"})", true, "no"},  {R"({"isManager": ""})", true, ""},
        {R"({"isManager": null})", false, ""},   {R"({})", false, ""},
    };
    // The text column shows what was behind the flag: 2, "no" and the empty text all give true but
    // do not read "1". Null and a missing key both give false with an empty text.
    for (const auto& c : managers) {
        auto team = KQTeamProfileModel::initWithDictionary(J(c.json));
        EXPECT_EQ(team->isManager(), c.want) << c.json;
        EXPECT_EQ(team->isManagerText(), c.text) << c.json;
    }
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(J(R"({"playerCount": 12})"))->playerCount(), "12");
    // The team a screen hands on: its place and brief, and whether the short
    // name and picture were named at all (a null one is not).
    auto handed = KQTeamProfileModel::initWithDictionary(J(R"({"teamBrief": "周末打球", "proId": 31, "cityId": 310100,
        "countyId": "310115", "teamNameBrief": "", "logoUrl": null})"));
    EXPECT_EQ(handed->teamBrief(), "周末打球");
    // Place ids sent as numbers and as texts both end up as texts.
    EXPECT_EQ(handed->proId(), "31");
    EXPECT_EQ(handed->cityId(), "310100");
    EXPECT_EQ(handed->countyId(), "310115");
    // An empty short name still counts as named, because the key was there with a value. This lets
    // a screen tell "cleared" from "not mentioned".
    EXPECT_TRUE(handed->namesBrief());
    EXPECT_FALSE(handed->namesLogo());
    EXPECT_TRUE(KQTeamProfileModel::initWithDictionary(J(R"({"logoUrl": ""})"))->namesLogo());
    auto player = KQPlayerModel::initWithDictionary(J(R"({"team": {"teamId": 7, "isManager": "1"}})"));
    ASSERT_TRUE(player->team());
    // The team inside a player is read by the team's own rules, so its id becomes text and its
    // manager flag a bool.
    EXPECT_EQ(player->team()->teamId(), "7");
    EXPECT_TRUE(player->team()->isManager());
    // A team that is not an object gives a null pointer here.
    EXPECT_FALSE(KQPlayerModel::initWithDictionary(J(R"({"team": "x"})"))->team());

    // For a player the manager value stays a text, "1" or "0", and has to be compared as such.
    EXPECT_EQ(KQPlayerModel::initWithDictionary(J(R"({"isManager": 1})"))->isManager(), "1");
    EXPECT_EQ(KQPlayerModel::initWithDictionary(J(R"({"isManager": 0})"))->isManager(), "0");
    EXPECT_EQ(KQPlayerModel::initWithDictionary(J(R"({"playerName": "%E7%90%83%E5%91%98"})"))->playerName(), "球员");
    // A name without escapes passes through the decoding unchanged, so both escaped and plain
    // names may be sent.
    EXPECT_EQ(KQPlayerModel::initWithDictionary(J(R"({"playerName": "张三"})"))->playerName(), "张三");
    // A broken escape makes the whole name empty instead of showing "%ZZ".
    EXPECT_EQ(KQPlayerModel::initWithDictionary(J(R"({"playerName": "%ZZ"})"))->playerName(), "");
    EXPECT_TRUE(KQPlayerModel::initWithDictionary(J(R"({"isMe": "1"})"))->isMe());

    auto career = KQPlayerCareerModel::initWithDictionary(J(R"({"id": 35, "careerTemplateId": "2"})"));
    EXPECT_EQ(career->Id(), "35");
    EXPECT_EQ(career->careerTemplateId(), 2);
    // 4294967298 is 2 to the power of 32, plus 2. The field keeps the low 32 bits, so 2 is left,
    // and ids beyond that range do not come through whole.
    EXPECT_EQ(KQPlayerCareerModel::initWithDictionary(J(R"({"careerTemplateId": 4294967298})"))->careerTemplateId(), 2);
    EXPECT_EQ(KQApplyListModel::initWithDictionary(J(R"({"applyState": 0})"))->applyState(), "0");
}

// The player's index takes its figures from a basketball or a football part. Which part was sent
// decides whether a missing figure is "0" or empty, and the cases go through one part, the other,
// and both.
TEST_F(ModelTest, RecordIndexes) {
    auto p = KQPlayerRecordIndexModel::initWithDictionary(J(R"({"teamsCount": 3})"));
    EXPECT_EQ(p->teamsCount(), Json(3));
    // Without either part, the counts default to the number 0 but the figures to the empty text.
    EXPECT_EQ(p->videoCount(), Json(0));
    EXPECT_EQ(p->goOnSum(), "");
    EXPECT_TRUE(p->videoListArray().empty());

    auto b = KQPlayerRecordIndexModel::initWithDictionary(J(R"({"basketballCareerMax": {"scoreAvg": 12.5}})"));
    // A figure that was sent takes its decimal text; the loop below covers those that were not.
    EXPECT_EQ(b->scoreAvg(), "12.5");
    // Once the basketball part is an object, its missing figures read "0". The loop takes
    // addresses of what the getters return, so they have to return references to the fields and
    // not copies.
    for (const auto* f :
         {&b->goOnSum(), &b->scoreMax(), &b->backboardMax(), &b->assistMax(), &b->stealMax(), &b->blockingMax(),
          &b->efficiencyMax(), &b->backboardAvg(), &b->assistAvg(), &b->winRondaSum(), &b->loseRondaSum()})
        EXPECT_EQ(*f, "0");
    // The football figures stay empty, as no football part was sent.
    EXPECT_EQ(b->goalSum(), "");
    EXPECT_EQ(b->playingTimeSum(), "");

    // An empty football part is enough to set its figures to "0". playingTimeSum is the exception
    // and stays empty.
    auto f = KQPlayerRecordIndexModel::initWithDictionary(J(R"({"footballCareerSum": {}})"));
    EXPECT_EQ(f->playingTimeSum(), "");
    EXPECT_EQ(f->goalSum(), "0");
    EXPECT_EQ(f->interceptOkRate(), "0");
    EXPECT_EQ(
        KQPlayerRecordIndexModel::initWithDictionary(J(R"({"footballCareerSum": {"passBallSum": 37}})"))->passBallSum(),
        "37");
    // When both parts are sent, the football part has the last word on a shared figure. It names
    // no goOnSum, so its "0" replaces the basketball part's 10.
    auto both = KQPlayerRecordIndexModel::initWithDictionary(
        J(R"({"basketballCareerMax": {"goOnSum": 10}, "footballCareerSum": {"goalSum": 1}})"));
    EXPECT_EQ(both->goOnSum(), "0");
    // A null part counts as not sent, so the average is empty and not "0".
    EXPECT_EQ(KQPlayerRecordIndexModel::initWithDictionary(J(R"({"basketballCareerMax": null})"))->scoreAvg(), "");
    auto videos = KQPlayerRecordIndexModel::initWithDictionary(
        J(R"({"videoList": [{"id": 1}, {"id": 2}, {"id": 3}]})"));
    ASSERT_EQ(videos->videoListArray().size(), 3u);
    EXPECT_EQ(videos->videoListArray()[2]->ID(), "3");
    // Nulls become empty texts and the other values stay as they are.
    EXPECT_EQ(KQPlayerRecordIndexModel::filterDic(J(R"({"a": null, "b": 1})")), J(R"({"a": "", "b": 1})"));

    // The team's index is read from one answer that holds each of its parts once, with a key it
    // does not know in front.
    auto t = KQTeamRecordIndexModel::initWithDictionary(J(R"({"extra": 1, "players": [{"playerId": 1}, {"playerId": 2}],
        "videoTotalCount": "7", "wrappers": [{"isPack": 1}], "team": {"teamId": 5}, "teamRecordSum": {"totalRonda": 9},
        "games": [{"gameId": 1}], "isTeamIncludeMe": 1})"));
    EXPECT_EQ(t->players().size(), 2u);
    // The count is a number even though it was sent as the text "7".
    EXPECT_EQ(t->videoTotalCount(), 7);
    ASSERT_EQ(t->wrappers().size(), 1u);
    EXPECT_TRUE(t->wrappers()[0]->isPack());
    // team() gives a reference and not a pointer, so there is a team to ask even if none was sent;
    // its fields are then empty.
    EXPECT_EQ(t->team().teamId(), "5");
    EXPECT_EQ(KQTeamRecordIndexModel::initWithDictionary(J(R"({"team": 3})"))->team().teamId(), "")
        << "no team object: an empty team";
    // The value is kept as JSON and turned into text only for this comparison.
    EXPECT_EQ(platform::jsonText(t->isTeamIncludeMe()), "1");
    EXPECT_EQ(KQTeamRecordIndexModel::initWithDictionary(J(R"({"videoTotalCount": 7})"))->videoTotalCount(), 7);
    // A null and an object in the list's place both give an empty list.
    EXPECT_TRUE(KQTeamRecordIndexModel::initWithDictionary(J(R"({"players": null})"))->players().empty());
    EXPECT_TRUE(KQTeamRecordIndexModel::initWithDictionary(J(R"({"players": {"a": 1}})"))->players().empty());
}

// Each table below pairs an answer with what several getters must say about it, because the point
// is the difference between missing, null, empty and wrong kind.
TEST_F(ModelTest, CheckAndStatisticsPageRecords) {
    // A check's answer: what is new, the user a token names (a null id still
    // names one), the teams the user may still create.
    const std::tuple<const char*, std::string, bool, int64_t> checks[] = {
        {R"({})", "", false, 0},
        {R"({"hasNew": 0, "userId": null})", "0", true, 0},
        {R"({"hasNew": "1", "userId": 77, "remaindCreateTeamsCount": "2"})", "1", true, 2},
        {R"({"hasNew": null, "remaindCreateTeamsCount": 1.9})", "", false, 1},
    };
    // hasNew keeps the text that was sent, so 0 gives "0" while null and a missing key give the
    // empty text. hasUserId asks whether the key is there at all, and the count 1.9 is cut to 1.
    for (const auto& [answer, hasNew, hasUser, remaining] : checks) {
        auto r = KQResultModel::initWithDictionary(J(answer));
        EXPECT_EQ(r->hasNew(), hasNew) << answer;
        EXPECT_EQ(r->hasUserId(), hasUser) << answer;
        EXPECT_EQ(r->remaindCreateTeamsCount(), remaining) << answer;
    }
    EXPECT_EQ(KQResultModel::initWithDictionary(J(R"({"userId": 77})"))->userId(), "77");

    // A statistics page: the games as they came, the careers as records, and
    // whether the answer named careers at all.
    const std::tuple<const char*, bool, bool, size_t> careers[] = {
        {R"({})", false, false, 0},
        {R"({"careers": null})", false, false, 0},
        {R"({"careers": []})", true, false, 0},
        {R"({"careers": {"a": 1}})", true, false, 0},
        {R"({"careers": [1]})", true, true, 0},
        {R"({"careers": [{"careerDesc": "x"}, 2, {"id": 3}]})", true, true, 2},
    };
    // careersGiven needs a value that is not null, careersListed a list with at least one item,
    // and the count takes objects only. So [1] is given and listed but holds 0 records, and a
    // screen can tell it from an empty list.
    for (const auto& [answer, given, listed, count] : careers) {
        auto page = KQStatisticsPageModel::initWithDictionary(J(answer));
        EXPECT_EQ(page->careersGiven(), given) << answer;
        EXPECT_EQ(page->careersListed(), listed) << answer;
        EXPECT_EQ(page->careers().size(), count) << answer;
    }
    auto games = KQStatisticsPageModel::initWithDictionary(
        J(R"({"basketballStatisticsList": [{"gameId": "1"}, 7], "footballStatisticsList": {"gameId": "2"}})"));
    // The argument true picks the basketball list and false the football one. Both items are kept,
    // so the 7 still takes a place.
    ASSERT_EQ(games->games(true).size(), 2u);
    EXPECT_EQ(games->games(true)[0]->gameId(), "1");
    EXPECT_TRUE(games->games(true)[0]->hasMembers());
    EXPECT_FALSE(games->games(true)[1]->hasMembers()) << "every item, one that is not an object empty";
    EXPECT_TRUE(games->games(false).empty()) << "not a list";

    // The teams tab's answer.
    auto tab = KQPlayerTeamsAndRecordModel::initWithDictionary(J(
        R"({"playerTeams": {"teams": [{"teamId": "5"}]}, "teamRecordIndex": {"videoTotalCount": 3}, "gamesCount": 12})"));
    ASSERT_EQ(tab->teams().size(), 1u);
    EXPECT_EQ(tab->teams()[0]->teamId(), "5");
    ASSERT_TRUE(tab->teamRecordIndex());
    EXPECT_EQ(tab->teamRecordIndex()->videoTotalCount(), 3);
    EXPECT_EQ(tab->gamesCount(), "12");
    auto none = KQPlayerTeamsAndRecordModel::initWithDictionary(J(R"({"playerTeams": {"teams": {}}})"));
    EXPECT_TRUE(none->teams().empty());
    // A missing index is a null pointer, unlike the empty lists above, and must be checked before
    // use.
    EXPECT_FALSE(none->teamRecordIndex());
    EXPECT_EQ(KQTeamRecordIndexModel::initWithDictionary(J(R"({"applyState": 1})"))->applyState(), "1");

    // The configuration's list and the event tables, as they came.
    EXPECT_FALSE(KQConfigModel::initWithDictionary(J(R"({"keyValue": null})"))->keyValue());
    // A value that is not a list gives an empty list, while a null one, in the line before, gives
    // none. The optional keeps the two apart.
    EXPECT_EQ(KQConfigModel::initWithDictionary(J(R"({"keyValue": {}})"))->keyValue()->size(), 0u);
    // The list holds a whole item, a number, an item without a value and one without a key. The
    // number is dropped and the incomplete items stay.
    auto items = KQConfigModel::initWithDictionary(
                     J(R"({"keyValue": [{"key": "NormalDelayTime", "value": "3"}, 1, {"key": 5}, {"value": [1]}]})"))
                     ->keyValue();
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0]->key(), "NormalDelayTime");
    EXPECT_EQ((*items)[0]->value(), "3");
    // A key sent as the number 5 is turned into text, so it can be compared with the known names.
    EXPECT_EQ((*items)[1]->key(), "5");
    // The value is not converted: it is null when missing and, in the last item, the list that was
    // sent.
    EXPECT_TRUE((*items)[1]->value().is_null());
    EXPECT_EQ((*items)[2]->key(), "");
    EXPECT_EQ((*items)[2]->value(), Json::array({1}));
    auto table = KQEventTypeTableModel::initWithDictionary(J(R"({"eventTypes": [{"id": 7}, null, {"id": 8}]})"));
    // This table drops items that are not objects, so event 8 moves up to index 1.
    ASSERT_EQ(table->eventTypes().size(), 2u);
    EXPECT_EQ(table->eventTypes()[1]->eventId(), 8);
}

// A standings row is built for the sport that is current when the record is read. The provider
// therefore has to be set before initWithDictionary, and a record already read keeps its columns.
TEST_F(ModelTest, LeagueRecords) {
    // The picture's address is escaped, the count becomes text, and a null city list is an empty
    // one.
    auto league = KQLeagueModel::initWithDictionary(
        J(R"({"logoUrl": "http://h/a b.png", "teamCount": 8, "citys": null})"));
    EXPECT_EQ(league->logoUrl(), "http://h/a%20b.png");
    EXPECT_EQ(league->teamCount(), "8");
    EXPECT_TRUE(league->citys().empty());

    // The rate is sent as a share of 1 and shown as a whole percentage.
    struct RateCase {
        Json rate;
        const char* want;
    } rates[] = {
        {Json(0.5), "50%"}, {Json(0.666), "67%"}, {Json(0), "0%"}, {Json(1), "100%"}, {Json("0.25"), "25%"},
    };
    // The share is multiplied by 100 and rounded, not cut: 0.666 gives 66.6 and is shown as "67%".
    // A rate sent as text is read the same way.
    for (const auto& c : rates)
        EXPECT_EQ(KQTeamStatisticModel::initWithDictionary(Json{{"winRate", c.rate}})->winRate(), c.want);

    // The figures differ enough to show the order of the columns: 10 played, 6 won, 3 lost, 1
    // drawn, and a total score of 19.
    Json row = J(R"({"totalRonda": 10, "winRonda": 6, "loseRonda": 3, "fairRonda": 1, "winRate": 0.6,
                    "totalScore": 19, "autoOrderId": "3"})");
    using Cols = std::vector<std::string>;
    KQApiContext::setCurrentSportTypeProvider([] { return std::string("basketball"); });
    auto basketball = KQTeamStatisticModel::initWithDictionary(row);
    // Basketball shows five columns and leaves the draws out: played, won, lost, rate, score.
    EXPECT_EQ(basketball->teamScoreArray(), (Cols{"10", "6", "3", "60%", "19"}));
    EXPECT_EQ(basketball->autoOrderId(), 3);
    // The draws have no column in basketball, yet the array is built only when their figure was
    // sent too. Without it there are no columns at all, rather than a shorter row.
    Json noDraws = row;
    noDraws.erase("fairRonda");
    EXPECT_TRUE(KQTeamStatisticModel::initWithDictionary(noDraws)->teamScoreArray().empty());
    KQApiContext::setCurrentSportTypeProvider([] { return std::string("football"); });
    // Football adds the draws between won and lost, which makes six columns.
    EXPECT_EQ(KQTeamStatisticModel::initWithDictionary(row)->teamScoreArray(),
              (Cols{"10", "6", "1", "3", "60%", "19"}));
    // A sport without a column order of its own gives no columns.
    KQApiContext::setCurrentSportTypeProvider([] { return std::string("other"); });
    EXPECT_TRUE(KQTeamStatisticModel::initWithDictionary(row)->teamScoreArray().empty());
    // By default the stored favourite sport decides, "basketball" when none.
    KQApiContext::resetProviders();
    // With the providers reset and nothing stored, the row has basketball's five columns; storing
    // "football" in the next line brings six.
    EXPECT_EQ(KQTeamStatisticModel::initWithDictionary(row)->teamScoreArray().size(), 5u);
    platform::UserDefaults::standard().setString("FAVORITESPORT", "football");
    EXPECT_EQ(KQTeamStatisticModel::initWithDictionary(row)->teamScoreArray().size(), 6u);

    EXPECT_EQ(KQPlayerLeagueDataModel::initWithDictionary(J(R"({"rankingValue": 25})"))->rankingValue(), "25");
}

// Places nest: a province holds cities and a city holds counties. The test reads them, hands
// values down from the province, and sends both levels through the archive and back.
TEST_F(ModelTest, PlaceRecords) {
    // cityId wins when both keys are sent, id stands in when it is alone, and 0 means that neither
    // came.
    EXPECT_EQ(KQCityModel::initWithDictionary(J(R"({"id": 12, "cityId": 34})"))->cityId(), 34);
    EXPECT_EQ(KQCityModel::initWithDictionary(J(R"({"id": 12})"))->cityId(), 12);
    EXPECT_EQ(KQCityModel::initWithDictionary(J(R"({})"))->cityId(), 0);
    EXPECT_EQ(KQCityModel::initWithDictionary(J(R"({"name": "杭州"})"))->cityName(), "杭州");

    // The city claims province 9 and name "X", unlike the province that holds it.
    auto province = KQProvinceModel::initWithDictionary(J(R"({"proId": 5, "proName": "浙江",
        "citys": [{"cityId": 1, "provinceId": 9, "provinceName": "X", "countys": [{"countyId": 3, "countyName": "西湖区"}]}]})"));
    EXPECT_EQ(province->proId(), "5");
    ASSERT_TRUE(province->citys().has_value());
    ASSERT_EQ(province->citys()->size(), 1u);
    // The province writes its own id and name over what the city was sent with, so the two levels
    // can't contradict each other.
    EXPECT_EQ((*province->citys())[0]->provinceId(), "5");
    EXPECT_EQ((*province->citys())[0]->provinceName(), "浙江");
    // A missing city list is none and not an empty list, so the getter returns an optional that
    // must be checked before it is opened.
    EXPECT_FALSE(KQProvinceModel::initWithDictionary(J(R"({"proId": 5})"))->citys().has_value());

    auto city = KQCityModel::initWithDictionary(J(R"({"cityId": 7, "cityName": "杭州", "pinyin": "hangzhou",
        "countys": [{"countyId": 3, "countyName": "西湖区"}]})"));
    // The cast gives null if the archive brings back another class or nothing, which the ASSERT
    // catches before the fields are read.
    auto back = std::dynamic_pointer_cast<KQCityModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*city)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cityName_pinyin(), "hangzhou");
    EXPECT_EQ(back->cityId(), 7);
    ASSERT_EQ(back->countys().size(), 1u);
    // The counties have to survive the round trip as records with both id and name, not just as a
    // count.
    EXPECT_EQ(back->countys()[0]->idText(), "3");
    EXPECT_EQ(back->countys()[0]->nameText(), "西湖区");
    // The quotes are searched for with a backslash before each one, because the counties are
    // stored as a JSON text inside the archive's own JSON.
    EXPECT_NE(platform::Archiver::toJson(*city).dump().find(R"([{\"countyId\":3,)"), std::string::npos)
        << "the counties archived as they were sent";
    // City ids beyond 32 bits survive the archive.
    city->setCityId(8589934593LL);
    auto wide = std::dynamic_pointer_cast<KQCityModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*city)));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->cityId(), 8589934593LL);
    // The archive's key is "pinyin", although the getter has a longer name. Archives already
    // stored on a device depend on it.
    EXPECT_NE(platform::Archiver::toJson(*city).dump().find("\"pinyin\""), std::string::npos);
    auto provinceBack = std::dynamic_pointer_cast<KQProvinceModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*province)));
    // Both the record and its optional list are checked first, as the next line goes through city
    // and county.
    ASSERT_TRUE(provinceBack && provinceBack->citys());
    EXPECT_EQ((*provinceBack->citys())[0]->countys()[0]->nameText(), "西湖区");

    // The two ids go opposite ways: the city's text becomes a number and the county's number a
    // text.
    auto location = KQLocationModel::initWithDictionary(J(R"({"cityId": "7", "countyId": 3})"));
    EXPECT_EQ(location->cityId(), 7);
    EXPECT_EQ(location->countyId(), "3");
    EXPECT_EQ(KQCountryModel::initWithDictionary(J(R"({"id": 4, "name": "西湖区"})"))->countryId(), 4);

    // The stored venue filter: whole numbers from numbers or texts, each
    // only when present; the counties' ids as they were stored.
    auto filter = KQVenueFilterModel::initWithDictionary(J(R"({"cityName": "杭州市", "cityId": "330100",
        "countriesNameArray": ["西湖区", 7], "countriesIdArray": [1000, "1001"], "isLive": 2, "countyId": null})"));
    EXPECT_EQ(filter->cityName(), std::optional<std::string>("杭州市"));
    EXPECT_EQ(filter->cityId(), std::optional<long long>(330100));
    // The names are texts, so the 7 becomes "7", while the ids in the next check keep the kinds
    // they had.
    EXPECT_EQ(filter->countriesNameArray(), (std::vector<std::string>{"西湖区", "7"}));
    EXPECT_EQ(filter->countriesIdArray(), J(R"([1000, "1001"])"));
    // isLive is read as a whole number and not as a flag, so 2 stays 2.
    EXPECT_EQ(filter->isLive(), std::optional<long long>(2));
    EXPECT_FALSE(filter->countyId());
    auto odd = KQVenueFilterModel::initWithDictionary(J(R"({"cityName": 5, "isLive": "x", "countriesIdArray": {}})"));
    EXPECT_FALSE(odd->cityName()) << "a city name that is not a text is none";
    // The value "x" is present but has no number in it, so the result is 0 and not none. None is
    // kept for keys that are missing or null.
    EXPECT_EQ(odd->isLive(), std::optional<long long>(0));
    EXPECT_EQ(odd->countriesIdArray(), Json::array());
    // A filter that was never stored is null, and reading it gives a record whose optional values
    // are none.
    EXPECT_FALSE(KQVenueFilterModel::initWithDictionary(nullptr)->isLive());

    // The position the venue page stored, as texts.
    auto position = KQSavedPositionModel::initWithDictionary(
        J(R"({"loactionLat": "30.25", "locationLng": 120.5, "locationDate": "2026-12-15 10:00:00"})"));
    EXPECT_EQ(position->loactionLat(), "30.25");
    EXPECT_EQ(position->locationLng(), "120.5");
    EXPECT_EQ(position->locationDate(), "2026-12-15 10:00:00");
    EXPECT_EQ(KQSavedPositionModel::initWithDictionary(Json::object())->locationDate(), "");

    // A venue's hours and features: every item a record, the hours' texts
    // only when they are texts.
    auto venue = Model::initWithDictionary(J(R"({"businessHours": [{"whatDay": "星期一", "startTime": "09:00",
        "endTime": 22}, 5], "stadiumFeatures": [{"feature": "免费停车位"}, {"feature": 3}, null]})"));
    // The bare 5 still takes a place as hours without a day.
    ASSERT_EQ(venue->businessHours().size(), 2u);
    EXPECT_EQ(venue->businessHours()[0]->whatDay(), std::optional<std::string>("星期一"));
    EXPECT_EQ(venue->businessHours()[0]->startTime(), std::optional<std::string>("09:00"));
    // The end time was sent as the number 22 and counts as none.
    EXPECT_FALSE(venue->businessHours()[0]->endTime());
    EXPECT_FALSE(venue->businessHours()[1]->whatDay());
    ASSERT_EQ(venue->stadiumFeatures().size(), 3u);
    EXPECT_EQ(venue->stadiumFeatures()[0]->feature(), "免费停车位");
    // A feature is converted to text, so its 3 is shown, unlike the number in the hours above. The
    // null item gives an empty feature.
    EXPECT_EQ(venue->stadiumFeatures()[1]->feature(), "3");
    EXPECT_EQ(venue->stadiumFeatures()[2]->feature(), "");
    EXPECT_TRUE(Model::initWithDictionary(J(R"({"businessHours": {}})"))->businessHours().empty());
}

// Each case is checked for the number of releases and the version of the last one, so a release
// that can't be read shows as none and does not let an older version stand in for it.
TEST_F(ModelTest, StoreLookupRecord) {
    // The latest release is the list's last item; its version only when a text.
    struct Case {
        const char* answer;
        size_t releases;
        std::optional<std::string> latest;
    };
    // In the second case the last item is a bare 3. It keeps its place as an empty release, so the
    // latest version is none although 2.5 stands before it.
    const Case cases[] = {
        {R"({"results": [{"version": "1.0"}, {"version": "2.5"}]})", 2, "2.5"},
        {R"({"results": [{"version": "2.5"}, 3]})", 2, std::nullopt},
        {R"({"results": [{"version": 2}]})", 1, std::nullopt},
        {R"({"results": [{"version": null}]})", 1, std::nullopt},
        {R"({"results": []})", 0, std::nullopt},
        {R"({"results": {"version": "9"}})", 0, std::nullopt},
        {R"({})", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        auto lookup = KQStoreLookupModel::initWithDictionary(J(c.answer));
        ASSERT_EQ(lookup->results().size(), c.releases) << c.answer;
        // back() on an empty vector is undefined, so cases without releases stop at the size.
        if (c.releases) EXPECT_EQ(lookup->results().back()->version(), c.latest) << c.answer;
    }
}

TEST_F(ModelTest, LiveBoardRecords) {
    // Every item of a list is a row, an item that is not an object an empty
    // one; a team that is not an object is an empty team.
    auto sides = KQTwoSidesModel::initWithDictionary(J(R"({"homeTeam": {"teamName": "主队", "logoUrl": "a.png",
        "players": [{"playerNumber": 7, "playerName": "甲"}, 1]}, "guestTeam": [1]})"));
    EXPECT_EQ(sides->homeTeam()->teamName(), "主队");
    EXPECT_EQ(sides->homeTeam()->logoUrl(), "a.png");
    ASSERT_EQ(sides->homeTeam()->players().size(), 2u);
    EXPECT_EQ(sides->homeTeam()->players()[0]->playerNumber(), "7");
    EXPECT_EQ(sides->homeTeam()->players()[1]->playerName(), "");
    // Both sides exist whatever was sent, so the live board may use them without a null check.
    ASSERT_TRUE(sides->guestTeam());
    // This is unlike the team profile, which writes a name in for an empty one.
    EXPECT_EQ(sides->guestTeam()->teamName(), "") << "never a written name";
    EXPECT_TRUE(sides->guestTeam()->players().empty());
    ASSERT_TRUE(KQTwoSidesModel::initWithDictionary(nullptr)->homeTeam());

    // Some figures are sent as an object, a list and a null, to show what a cell displays when the
    // value is not a plain one.
    auto boards = KQTeamEventsBoardModel::initWithDictionary(J(R"({
        "footBallEventsStatistics": [{"eventName": "射门", "teamAEventsCount": 3, "teamBEventsCount": "5"}, null],
        "statisticsList": [{"teamId": 11, "score": {"a": 1}, "assist": [2], "backboard": null}, "x"]})"));
    ASSERT_EQ(boards->footBallEventsStatistics().size(), 2u);
    EXPECT_EQ(boards->footBallEventsStatistics()[0]->teamAEventsCount(), "3");
    EXPECT_EQ(boards->footBallEventsStatistics()[0]->eventName(), "射门");
    EXPECT_EQ(boards->footBallEventsStatistics()[1]->eventName(), "");
    ASSERT_EQ(boards->statisticsList().size(), 2u);
    // The reference points into the record that boards holds, so it stays valid until the end of
    // the test.
    const auto& player = *boards->statisticsList()[0];
    EXPECT_EQ(player.teamId(), "11");
    EXPECT_EQ(player.score(), R"({"a":1})") << "a list or an object as its JSON text";
    EXPECT_EQ(player.assist(), "[2]");
    // Null gives the empty text and not the word "null".
    EXPECT_EQ(player.backboard(), "");
    EXPECT_EQ(boards->statisticsList()[1]->teamId(), "");
}

// Messages carry their details in an inner "extras" object, which exists even when it was not
// sent. The log records after them are built by setters and defaults, and checked through their
// dictionary or an archive.
TEST_F(ModelTest, MessageAndLogRecords) {
    auto message = KQMessageModel::initWithDictionary(
        J(R"({"id": 120, "extras": {"bizId": "gameStart", "gameId": 5}})"));
    EXPECT_EQ(message->messageId(), "120");
    EXPECT_EQ(message->extras().bizId(), "gameStart");
    EXPECT_EQ(message->extras().gameId(), "5");
    auto joined = KQMessageModel::initWithDictionary(
        J(R"({"extras": {"bizId": "quitTeam", "teamId": 8, "teamName": "红队", "playerId": "p2", "other": 1}})"));
    EXPECT_EQ(joined->extras().teamId(), "8");
    EXPECT_EQ(joined->extras().teamName(), "红队");
    EXPECT_EQ(joined->extras().playerId(), "p2");
    // With no extras sent, the inner record is still there and its texts are empty.
    EXPECT_TRUE(KQMessageModel::initWithDictionary(J(R"({})"))->extras().bizId().empty());
    EXPECT_EQ(KQMessageModel::initWithDictionary(J(R"({})"))->messageId(), "");
    // The system's own "aps" part is passed over, and a null name is an empty text.
    auto push = KQPushMsgModel::initWithDictionary(J(R"({"teamId": 8, "teamName": null, "aps": {"alert": "x"}})"));
    EXPECT_EQ(push->teamId(), "8");
    EXPECT_EQ(push->teamName(), "");

    // The buffer type given here becomes the single key of the dictionary below.
    auto event = KQVideoPlayEventStatisticModel::initWithBufferType("K");
    event->setDefinition("标清");
    event->setVideoType("直播");
    event->setGameId("g1");
    event->setProgramId("p1");
    Json first = event->convertSelfToDictionary();
    ASSERT_EQ(first.size(), 1u);
    std::string line = first["K"];
    // rfind with position 0 matches only at the start of the line, so this checks the prefix: the
    // video type, then the game id.
    EXPECT_EQ(line.rfind("直播,g1,", 0), 0u) << line;
    // The text after the last comma is the definition. The word set above comes out as "480P" the
    // first time.
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "480P");
    // The same record is converted again without any setter between, and its definition now reads
    // "720P". Converting therefore changes the record, so the result should be taken once and
    // kept.
    std::string again = event->convertSelfToDictionary()["K"];
    EXPECT_EQ(again.substr(again.rfind(',') + 1), "720P");

    // The provider is set before the log is made, because the log has taken its client id from it
    // by the time it is first read.
    KQApiContext::setClientIdProvider([] { return std::string("CID"); });
    KQVideoTransferLogModel log;
    // Version, level and app id are there without being set.
    EXPECT_EQ(log.version(), "1");
    EXPECT_EQ(log.logLevel(), "3");
    EXPECT_EQ(log.appId(), "1000000");
    EXPECT_EQ(log.clientId(), "CID");
    log.setStreamSpped("512");
    log.setVideoStd("2");
    log.setTimestamp("2026-12-12T10:00:00+0800");
    // The round trip covers values that were set and the client id that was filled in by default.
    auto logBack = std::dynamic_pointer_cast<KQVideoTransferLogModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(log)));
    ASSERT_TRUE(logBack);
    EXPECT_EQ(logBack->streamSpped(), "512");
    EXPECT_EQ(logBack->videoStd(), "2");
    EXPECT_EQ(logBack->timestamp(), "2026-12-12T10:00:00+0800");
    EXPECT_EQ(logBack->clientId(), "CID");

    // The two sport records hold the same kind of data but store it under different keys, so that
    // one can't be read as the other.
    KQSportTypeModel sport;
    sport.setSportType_EN("football");
    sport.setSportType_CN("足球");
    std::string stored = platform::Archiver::toJson(sport).dump();
    // The key is part of what is already stored, so renaming it would leave older archives unread.
    EXPECT_NE(stored.find("SportType_EN_Key"), std::string::npos);
    auto sportBack = std::dynamic_pointer_cast<KQSportTypeModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(sport)));
    ASSERT_TRUE(sportBack);
    EXPECT_EQ(sportBack->sportType_CN(), "足球");
    KQStadiumSportTypeModel venueSport;
    venueSport.setSportType_EN("swim");
    EXPECT_NE(platform::Archiver::toJson(venueSport).dump().find("StadiumSportType_EN_Key"), std::string::npos);
}

// The account's records: the session a sign-in opens, the bind check, the
// registration read whole (its roles beside the data), the user's record as
// it is stored, the phone's token and the unread count.
TEST_F(ModelTest, AccountRecords) {
    // The id is sent as a number and kept as text, as the other account records do.
    auto session = KQSessionModel::initWithDictionary(J(R"({"token": "T-1", "userId": 90001})"));
    EXPECT_EQ(session->token(), "T-1");
    EXPECT_EQ(session->userId(), "90001");

    // An answer, whether the account counts as bound, and the user of the session that came with
    // it.
    struct Bound {
        const char* answer;
        bool bound;
        std::string userId;  // of the session, "-" for none
    } bindCases[] = {
        {R"({"isBound": 1, "token": {"token": "T", "userId": "7"}})", true, "7"},
        {R"({"isBound": "1", "token": "T"})", true, "-"},
        {R"({"isBound": true})", true, "-"},
        {R"({"isBound": 0, "token": {"userId": "7"}})", false, "7"},
        {R"({"isBound": "yes"})", false, "-"},
        {R"({"isBound": null})", false, "-"},
        {R"({})", false, "-"},
    };
    // Only 1, "1" and true bind. "yes" does not, unlike the general flag rule. The session is read
    // on its own: the fourth case is not bound and still has one.
    for (const auto& c : bindCases) {
        auto check = KQBindCheckModel::initWithDictionary(J(c.answer));
        EXPECT_EQ(check->isBound(), c.bound) << c.answer;
        // The dash stands for a null session, which an empty user id could not show. A token sent
        // as a plain text gives no session.
        EXPECT_EQ(check->token() ? check->token()->userId() : "-", c.userId) << c.answer;
    }

    // The answers are whole, with code, data and roles, because this record needs more than the
    // data part.
    struct Registered {
        const char* answer;
        bool player;
        std::string token;  // of the session, "-" for none
    } registerCases[] = {
        {R"({"code": "0", "data": {"token": "T"}, "roleList": ["1", "2"]})", true, "T"},
        {R"({"code": "0", "data": {"token": "T"}, "roleList": [2]})", true, "T"},
        {R"({"code": "0", "data": {"roleList": ["2"]}})", false, ""},
        {R"({"code": "0", "roleList": ["1"]})", false, "-"},
        {R"({"code": "0", "data": "T", "roleList": "2"})", false, "-"},
    };
    // The role 2 makes a player, as text or number, but only in a list that stands beside the
    // data. Inside the data, or sent as the bare text "2", it does not count.
    for (const auto& c : registerCases) {
        auto registered = KQRegistrationModel::initWithDictionary(J(c.answer));
        EXPECT_EQ(registered->isPlayer(), c.player) << c.answer;
        // The third case gives an empty token, as its data is an object without one. The last two
        // have no data object, so they have no session.
        EXPECT_EQ(registered->session() ? registered->session()->token() : "-", c.token) << c.answer;
    }

    // One answer has nulls among its values, so the stored profile can be compared whole.
    auto user = KQUserInfoModel::initWithDictionary(
        J(R"({"alias": "小王", "email": null, "photoUrl": null, "favoriteSportType": "football", "cityId": 1})"));
    EXPECT_EQ(user->profile(), J(R"({"alias": "小王", "email": "", "photoUrl": "", "favoriteSportType": "football",
                                    "cityId": 1})"))
        << "stored whole, every null as the empty text";
    EXPECT_TRUE(user->namesPhoto()) << "a null photo address is named";
    EXPECT_EQ(user->photoUrl(), "");
    EXPECT_EQ(user->favoriteSportType(), "football");
    // Here the photo key is missing, and that is what namesPhoto tells apart from a null.
    auto bare = KQUserInfoModel::initWithDictionary(J(R"({"alias": "x"})"));
    EXPECT_FALSE(bare->namesPhoto());
    EXPECT_EQ(bare->favoriteSportType(), "");
    // Even a list gives an empty object as profile, so what is stored is an object in either case.
    EXPECT_EQ(KQUserInfoModel::initWithDictionary(J("[1]"))->profile(), Json::object());
    // What the profile screens show of it.
    const struct UserCase {
        const char* answer;
        std::string alias;
        bool namesAlias;
        std::string sex;
        bool player;
    } users[] = {
        {R"({"alias": "小王", "sex": 1, "roleIdList": [1, "2"], "phone": "139"})", "小王", true, "1", true},
        {R"({"alias": null, "sex": "2", "roleIdList": [1]})", "", false, "2", false},
        {R"({"roleIdList": "2"})", "", false, "", false},
    };
    // The role 2 has to be in a list, in either kind; the bare text "2" does not count. A null
    // alias is not named, whereas a null photo address above is.
    for (const auto& c : users) {
        auto read = KQUserInfoModel::initWithDictionary(J(c.answer));
        EXPECT_EQ(read->alias(), c.alias) << c.answer;
        EXPECT_EQ(read->namesAlias(), c.namesAlias) << c.answer;
        EXPECT_EQ(read->sex(), c.sex) << c.answer;
        EXPECT_EQ(read->isPlayer(), c.player) << c.answer;
    }
    // A phone number sent as a number comes out digit for digit, without an exponent or a decimal
    // point.
    EXPECT_EQ(KQUserInfoModel::initWithDictionary(J(R"({"phone": 13900000000, "birthday": "1990-01-01",
        "userName": "wang"})"))
                  ->phone(),
              "13900000000");

    // The key with a null is enough, as the question is whether the answer held anything. Only an
    // empty object says no.
    EXPECT_TRUE(KQPhoneTokenModel::initWithDictionary(J(R"({"validatePhonetoken": null})"))->holdsAnything());
    EXPECT_FALSE(KQPhoneTokenModel::initWithDictionary(J(R"({})"))->holdsAnything());
    EXPECT_EQ(KQPhoneTokenModel::initWithDictionary(J(R"({"validatePhonetoken": "P"})"))->validatePhonetoken(), "P");

    // The unread count may come as a number, a text or a boolean, and 0 covers whatever can't be
    // read.
    struct Count {
        const char* answer;
        long long count;
    } counts[] = {
        {R"({"totalCount": 3})", 3},    {R"({"totalCount": "12"})", 12}, {R"({"totalCount": 2.7})", 2},
        {R"({"totalCount": true})", 1}, {R"({"totalCount": "x"})", 0},   {R"({})", 0},
    };
    // 2.7 is cut to 2, and "x" and a missing key both give 0.
    for (const auto& c : counts)
        EXPECT_EQ(KQResultModel::initWithDictionary(J(c.answer))->totalCount(), c.count) << c.answer;
}

// A favourites page, read whole, tells whether its data was there, and
// whether it held anything.
TEST_F(ModelTest, FavouritesPages) {
    // "given" is whether data was there and not null, "filled" whether it had any member; the
    // sizes follow.
    struct Page {
        const char* answer;
        bool given, filled;
        size_t stadiums, games, teams;
    } pages[] = {
        {R"({"code": "0"})", false, false, 0, 0, 0},
        {R"({"code": "0", "data": null})", false, false, 0, 0, 0},
        {R"({"code": "0", "data": {}})", true, false, 0, 0, 0},
        {R"({"code": "0", "data": []})", true, false, 0, 0, 0},
        {R"({"code": "0", "data": {"teams": null}})", true, true, 0, 0, 0},
        {R"({"code": "0", "data": {"stadiums": [{"id": 1}, 2, {"id": 3}], "games": [{"gameId": "9"}],
             "teams": [{"teamId": 4}]}})",
         true, true, 2, 1, 1},
    };
    // A member that is null still fills the data, so {"teams": null} is filled with no rows. In
    // the last case the bare 2 among the venues is dropped, which leaves two.
    for (const auto& c : pages) {
        auto page = KQFavouritesModel::initWithDictionary(J(c.answer));
        EXPECT_EQ(page->dataGiven(), c.given) << c.answer;
        EXPECT_EQ(page->dataFilled(), c.filled) << c.answer;
        EXPECT_EQ(page->stadiums().size(), c.stadiums) << c.answer;
        EXPECT_EQ(page->games().size(), c.games) << c.answer;
        EXPECT_EQ(page->teams().size(), c.teams) << c.answer;
    }
    // Videos and leagues are not in the table above, so they are checked here by their ids.
    auto videos = KQFavouritesModel::initWithDictionary(
        J(R"({"data": {"videos": [{"id": "v1"}], "leagues": [{"leagueId": "l1"}]}})"));
    ASSERT_EQ(videos->videos().size(), 1u);
    EXPECT_EQ(videos->videos()[0]->ID(), "v1");
    ASSERT_EQ(videos->leagues().size(), 1u);
    EXPECT_EQ(videos->leagues()[0]->leagueId(), "l1");
}

// Every key that any record reads, taken from the records' sources.
std::set<std::string> knownKeys() {
    // A set, because many records read the same key and each needs to be tried just once.
    std::set<std::string> keys;
    // Matches calls of the form present(object, "key") and captures the key. A call whose first
    // argument holds a comma is not matched.
    std::regex pattern(R"re(present\([^,]+, "([^"]+)"\))re");
    // Matches code that compares a key with a literal.
    std::regex indexKeys(R"re(key == "([^"]+)")re");
    // A field table's rows: {"key", reader}, the reader on the same line or the next.
    std::regex tableKeys(R"re(\{"([^"]+)",\s)re");
    // The sources are read from disk while the test runs, so a key added to a record in one of
    // these forms is tried without touching this test.
    for (const auto& entry : std::filesystem::directory_iterator(kqtest::sourceDir() + "/api/models")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator keep the compiler from taking the line
        // for a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto* re : {&pattern, &indexKeys, &tableKeys}) {
            // The default iterator marks the end, and group 1 is the key without its quotes.
            for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it) keys.insert((*it)[1]);
        }
    }
    // Keys read through a lambda in the personal record index.
    for (const char* k : {"teamsCount", "videoCount", "gamesCountUnEnd", "gamesCountEnd", "goOnSum", "scoreAvg",
                          "playingTimeSum", "winRondaSum"})
        keys.insert(k);
    // A key that is read in some other way than the three patterns has to be added to the list
    // above, or the test of malformed answers passes it by.
    return keys;
}

using Builder = std::function<void(const Json&)>;

// Each entry reads one value as one record and drops the result, since the caller only watches for
// exceptions. Some go further, into a copy, a conversion, an archive or a lookup, so that those
// steps meet broken values too. A new record has to be added here by hand.
std::vector<Builder> everyRecord() {
    return {
        [](const Json& v) { Model::initWithDictionary(v); },
        [](const Json& v) { KQVideosModel::initWithDictionary(v); },
        [](const Json& v) { KQGameClipsModel::initWithDictionary(v); },
        [](const Json& v) {
            // The record is first read as a game video and then converted, so the conversion gets
            // whatever the reading let through.
            KQGameClipsModel::fromCompetitionVideoModel(*KQCompetitionVideoModel::initWithDictionary(v));
        },
        [](const Json& v) { KQVideoWrapperModel::initWithDictionary(v); },
        [](const Json& v) { KQMyVideoModel::initWithDictionary(v); },
        [](const Json& v) { KQCompetitionModel::initWithDictionary(v); },
        [](const Json& v) { KQGameEventDescripsModel::initWithDictionary(v)->copyWithZone(); },
        [](const Json& v) { KQEventTypesModel::initWithDictionary(v); },
        [](const Json& v) { KQGameNodeScoresModel::initWithDictionary(v); },
        [](const Json& v) { KQRulesModel::initWithDictionary(v); },
        [](const Json& v) { KQBasketballStatisticsModel::initWithDictionary(v); },
        [](const Json& v) { KQFootballStaticsModel::initWithDictionary(v); },
        [](const Json& v) { KQGameEventListModel::initWithDictionary(v); },
        [](const Json& v) { KQBasketballBoxScoreModel::initWithDictionary(v); },
        [](const Json& v) { KQFootballBoxScoreModel::initWithDictionary(v); },
        [](const Json& v) { KQGameStatisticModel::initWithDictionary(v); },
        [](const Json& v) { KQCommentModel::initWithDictionary(v); },
        [](const Json& v) { KQBarrageModel::initWithDictionary(v); },
        [](const Json& v) { KQTeamProfileModel::initWithDictionary(v); },
        [](const Json& v) { KQPlayerModel::initWithDictionary(v); },
        [](const Json& v) { KQApplyListModel::initWithDictionary(v); },
        [](const Json& v) { KQPlayerCareerModel::initWithDictionary(v); },
        [](const Json& v) { KQPlayerRecordIndexModel::initWithDictionary(v); },
        [](const Json& v) { KQTeamRecordIndexModel::initWithDictionary(v); },
        [](const Json& v) { KQLeagueModel::initWithDictionary(v); },
        [](const Json& v) { KQTeamStatisticModel::initWithDictionary(v); },
        [](const Json& v) { KQPlayerLeagueDataModel::initWithDictionary(v); },
        [](const Json& v) { platform::Archiver::archive(*KQCityModel::initWithDictionary(v)); },
        [](const Json& v) { platform::Archiver::archive(*KQProvinceModel::initWithDictionary(v)); },
        [](const Json& v) { KQLocationModel::initWithDictionary(v); },
        [](const Json& v) { KQCountryModel::initWithDictionary(v); },
        [](const Json& v) { KQMessageModel::initWithDictionary(v); },
        [](const Json& v) { KQPushMsgModel::initWithDictionary(v); },
        [](const Json& v) { KQResultModel::initWithDictionary(v); },
        [](const Json& v) { KQConfigModel::initWithDictionary(v); },
        [](const Json& v) { KQVenueFilterModel::initWithDictionary(v); },
        [](const Json& v) { KQCourtListModel::initWithDictionary(v); },
        [](const Json& v) { KQSavedPositionModel::initWithDictionary(v); },
        [](const Json& v) { KQStoreLookupModel::initWithDictionary(v); },
        [](const Json& v) { KQTwoSidesModel::initWithDictionary(v); },
        [](const Json& v) { KQTeamEventsBoardModel::initWithDictionary(v); },
        [](const Json& v) { KQEventTypeTableModel::initWithDictionary(v); },
        [](const Json& v) { KQStatisticsPageModel::initWithDictionary(v); },
        [](const Json& v) { KQPlayerTeamsAndRecordModel::initWithDictionary(v); },
        [](const Json& v) { KQSessionModel::initWithDictionary(v); },
        [](const Json& v) { KQBindCheckModel::initWithDictionary(v); },
        [](const Json& v) { KQRegistrationModel::initWithDictionary(v); },
        [](const Json& v) { KQUserInfoModel::initWithDictionary(v); },
        [](const Json& v) { KQPhoneTokenModel::initWithDictionary(v); },
        [](const Json& v) { KQFavouritesModel::initWithDictionary(v); },
        [](const Json& v) { KQResultModel::initWithDictionary(v); },
        [](const Json& v) { KQCameraModel::initWithDictionary(v); },
        [](const Json& v) { KQVideoClipModel::initWithDictionary(v); },
        [](const Json& v) { KQTeamTotalsModel::initWithDictionary(v); },
        [](const Json& v) { KQBasketballStatisticsModel::initWithDictionary(v)->statistic("score"); },
    };
}

// The rows the wide record no longer holds as JSON: a court's cameras, a
// video's clips; a team's totals and games; a league's cities.
TEST_F(ModelTest, CamerasClipsTotalsAndCities) {
    // The list holds an address with spaces, a bare text and a camera without an address.
    auto court = Model::initWithDictionary(
        J(R"({"name": "1号场", "cameraList": [{"livePath": " http://h/a b.m3u8 "}, "x", {"name": "机位"}]})"));
    // The list is optional, so it is checked before it is opened.
    ASSERT_TRUE(court->cameraList());
    ASSERT_EQ(court->cameraList()->size(), 3u) << "every item is a page";
    EXPECT_EQ((*court->cameraList())[0]->livePath(), "http://h/a%20b.m3u8") << "trimmed and escaped";
    // The bare text became a camera with no address, and it keeps its place between the other two.
    EXPECT_EQ((*court->cameraList())[1]->livePath(), "");
    EXPECT_FALSE(Model::initWithDictionary(J(R"({"cameraList": null})"))->cameraList()) << "none";
    // Something that is not a list gives an empty list, while a null, in the check before, gives
    // none. A page can tell "no cameras" from "not said".
    ASSERT_TRUE(Model::initWithDictionary(J(R"({"cameraList": "x"})"))->cameraList());
    EXPECT_TRUE(Model::initWithDictionary(J(R"({"cameraList": "x"})"))->cameraList()->empty()) << "not a list";

    // The ids are sent once as a number and once as a text to show that neither is converted.
    auto video = Model::initWithDictionary(
        J(R"({"id": 7, "clips": [{"id": 71, "title": "上半场", "isFavourite": 1}, 3, {"id": "72"}]})"));
    ASSERT_EQ(video->clips().size(), 3u);
    EXPECT_EQ(video->clips()[0]->id(), Json(71)) << "as sent";
    EXPECT_EQ(video->clips()[0]->title(), "上半场");
    EXPECT_EQ(video->clips()[0]->isFavourite(), Json(1));
    // The 3 became an empty clip, whose id is null and not 0.
    EXPECT_TRUE(video->clips()[1]->id().is_null());
    EXPECT_EQ(video->clips()[2]->id(), Json("72"));
    // The clips are a plain list, so a null gives an empty one, unlike the cameras.
    EXPECT_TRUE(Model::initWithDictionary(J(R"({"clips": null})"))->clips().empty());

    // One sum, with what each getter must say about it.
    struct TotalsCase {
        const char* sum;
        bool members;
        // The total as text, or none when it is null or missing.
        std::optional<std::string> total;
        // Whether the key was there at all, which stays true for a null.
        bool namesTotal;
        long long count;
        std::string win;
        double rate;
    };
    // The second case is the telling one: a null total is named, has no text and counts as 0. In
    // the third, the text is kept for show while its leading 3 is used for counting.
    const TotalsCase totals[] = {
        {R"({"totalRonda": 12, "winRonda": 7, "winRate": 58.3})", true, "12", true, 12, "7", 58.3},
        {R"({"totalRonda": null, "winRonda": null, "winRate": "40"})", true, std::nullopt, true, 0, "0", 40},
        {R"({"totalRonda": "3场"})", true, "3场", true, 3, "0", 0},
        {R"({"loseRonda": 1})", true, std::nullopt, false, 0, "0", 0},
        {R"({})", false, std::nullopt, false, 0, "0", 0},
        {R"("x")", false, std::nullopt, false, 0, "0", 0},
    };
    // Missing wins read "0" and not empty. The rate is taken as sent, so 58.3 stays 58.3 and is
    // not scaled like the rate in a standings row.
    for (const auto& c : totals) {
        auto t = KQTeamTotalsModel::initWithDictionary(J(c.sum));
        EXPECT_EQ(t->hasMembers(), c.members) << c.sum;
        EXPECT_EQ(t->totalRonda(), c.total) << c.sum;
        EXPECT_EQ(t->namesTotalRonda(), c.namesTotal) << c.sum;
        EXPECT_EQ(t->totalCount(), c.count) << c.sum;
        EXPECT_EQ(t->winRonda(), c.win) << c.sum;
        EXPECT_DOUBLE_EQ(t->winRate(), c.rate) << c.sum;
    }
    // The page hands out its sum by reference, so there is one to ask even when none was sent;
    // hasMembers, three checks on, tells the two apart.
    auto page = KQTeamRecordIndexModel::initWithDictionary(
        J(R"({"teamRecordSum": {"totalRonda": 2}, "games": [{"gameId": "9"}, 1]})"));
    EXPECT_EQ(page->teamRecordSum().totalRonda(), "2");
    // The bare 1 counts as a game here, whereas a game's own video list drops such items.
    ASSERT_EQ(page->games().size(), 2u) << "every item is a game";
    EXPECT_EQ(page->games()[0]->gameId(), "9");
    EXPECT_FALSE(KQTeamRecordIndexModel::initWithDictionary(J("{}"))->teamRecordSum().hasMembers());

    auto league = KQLeagueModel::initWithDictionary(
        J(R"({"citys": [{"cityId": 330100, "cityName": "杭州市"}, "x", {"cityName": "宁波市"}]})"));
    // Of three items the text is dropped, so the second city stands at index 1.
    ASSERT_EQ(league->citys().size(), 2u) << "items that are not objects are passed over";
    EXPECT_EQ(league->citys()[1]->cityName(), "宁波市");
}

// Each record is read from whole answers of the wrong kind, then from an object in which all known
// keys hold the same wrong value. The main demand is that nothing throws; the last lines look at
// some of the fallbacks.
TEST_F(ModelTest, MalformedAnswersGiveFallbacksForEveryRecord) {
    auto keys = knownKeys();
    // If the patterns stopped matching the sources, the set would shrink and the loops below would
    // pass without trying anything. This floor makes that a failure.
    ASSERT_GT(keys.size(), 150u);
    // Null, numbers outside the range of whole numbers, broken escapes, separators alone, and
    // lists and objects with mixed or nested content. 18446744073709551615 is the largest unsigned
    // 64-bit number and does not fit a signed one.
    const Json hostile[] = {
        nullptr,        Json(0),
        Json(-1),       Json(1e308),
        Json(-1e308),   Json(18446744073709551615ULL),
        Json(true),     Json(""),
        Json("%"),      Json("%E5"),
        Json(" . , "),  Json("\u3000"),
        Json::array(),  J("[null, 1, \"x\", [], {}]"),
        Json::object(), J(R"({"id": [1], "title": {}})"),
    };
    auto builders = everyRecord();
    // Whole answers of the wrong kind.
    for (const auto& v : hostile) {
        // EXPECT, not ASSERT, lets the run go on, so one pass reports each value that breaks a
        // record.
        for (auto& build : builders) EXPECT_NO_THROW(build(v)) << v.dump();
    }
    // Every known key with every wrong kind of value.
    for (const auto& v : hostile) {
        // All the keys sit in one object, so keys that meet in one field are tried together as
        // well.
        Json object = Json::object();
        for (const auto& k : keys) object[k] = v;
        // A record ignores the keys it does not know, so the same object serves them all.
        for (auto& build : builders) EXPECT_NO_THROW(build(object)) << v.dump();
    }
    // A few fallbacks a reader sees.
    Json lists = Json::object();
    // Each key holds a list with a number in it: wrong for a text, a number or an object, and a
    // list with no usable item for the rest.
    for (const auto& k : keys) lists[k] = J("[1]");
    auto game = KQCompetitionModel::initWithDictionary(lists);
    EXPECT_EQ(game->gameId(), "");
    EXPECT_FALSE(game->homeTeam());
    EXPECT_TRUE(game->videoList().empty()) << "list items that are not objects are passed over";
    auto wide = Model::initWithDictionary(lists);
    // A list has no text form, so the id is empty, while videoID in the next line passes it on.
    EXPECT_EQ(wide->ID(), "");
    EXPECT_EQ(wide->videoID(), J("[1]")) << "as received";
    EXPECT_EQ(wide->startTime(), "");
    // The name was present but has no text, so it is treated like a name sent empty and gets the
    // written name.
    EXPECT_EQ(KQTeamProfileModel::initWithDictionary(lists)->teamName(), "未知球队");
    // The list was a real one, but its only item is not an object.
    EXPECT_EQ(KQTeamRecordIndexModel::initWithDictionary(lists)->players().size(), 0u);
}

// Search results, counties, courts and standings all have to say whether something was sent or
// not, and each does it in its own way: a flag, an optional, an empty record or isEmpty.
TEST_F(ModelTest, SearchVenueAndStandingsRecords) {
    // What a search found: each kind's list, whether anything was there and
    // whether the league list was.
    auto found = KQSearchResultModel::initWithDictionary(
        J(R"({"gameList": [{"gameId": "1"}, 2], "leagueList": [], "teamList": null, "stadiumList": "x"})"));
    EXPECT_EQ(found->gameList().size(), 1u);
    // An empty league list still counts as there. The null and the text two checks on do not,
    // since neither is a list.
    EXPECT_TRUE(found->hasLeagueList());
    EXPECT_TRUE(found->teamList().empty());
    EXPECT_TRUE(found->stadiumList().empty());
    EXPECT_FALSE(found->isEmpty());
    EXPECT_TRUE(KQSearchResultModel::initWithDictionary(J("{}"))->isEmpty());
    EXPECT_FALSE(KQSearchResultModel::initWithDictionary(J(R"({"leagueList": null})"))->hasLeagueList());
    EXPECT_FALSE(KQSearchResultModel::initWithDictionary(J(R"({"leagueList": "x"})"))->hasLeagueList());

    // A county keeps its id as sent; a missing name or id stays missing.
    auto county = KQCountyModel::initWithDictionary(J(R"({"id": 7, "name": "西湖区"})"));
    // The name is optional, and value_or turns a missing one into a visible mark instead of an
    // exception.
    EXPECT_EQ(county->name().value_or("?"), "西湖区");
    EXPECT_EQ(county->countyId(), Json(7));
    // The id keeps its kind, so 7 and "7" are different ids when compared.
    EXPECT_EQ(KQCountyModel::initWithDictionary(J(R"({"id": "7"})"))->countyId(), Json("7"));
    EXPECT_FALSE(KQCountyModel::initWithDictionary(J(R"({"id": 7, "name": null})"))->name());
    EXPECT_TRUE(KQCountyModel::initWithDictionary(J(R"({"name": "a"})"))->countyId().is_null());

    // The courts: the venue's record, an empty one when it is missing or not
    // an object.
    auto courts = KQCourtListModel::initWithDictionary(J(R"({"stadium": {"name": "场馆", "mainLivePath": "rtmp://a",
        "networkType": "光纤", "realityUplink": 100, "realityDownlink": null}, "courtList": [{"id": "3", "cameraList": [{}]}]})"));
    ASSERT_TRUE(courts->stadium());
    EXPECT_EQ(courts->stadium()->name(), "场馆");
    EXPECT_EQ(courts->stadium()->mainLivePath(), "rtmp://a");
    EXPECT_EQ(courts->stadium()->networkType(), "光纤");
    // The uplink is sent as the number 100 and read as text; the null downlink is empty.
    EXPECT_EQ(courts->stadium()->realityUplink(), "100");
    EXPECT_EQ(courts->stadium()->realityDownlink(), "");
    ASSERT_EQ(courts->courtList().size(), 1u);
    EXPECT_EQ(courts->courtList()[0]->ID(), "3");
    // In both answers the venue is unusable, yet stadium() must not be null, so the page can read
    // its texts without a check.
    for (const char* text : {R"({"stadium": [1]})", "{}"}) {
        auto none = KQCourtListModel::initWithDictionary(J(text));
        ASSERT_TRUE(none->stadium()) << text;
        EXPECT_EQ(none->stadium()->name(), "") << text;
        EXPECT_EQ(none->stadium()->networkType(), "") << text;
    }

    // The introduction: empty unless its object has a member.
    EXPECT_TRUE(KQStadiumInfoModel::initWithDictionary(J("{}"))->isEmpty());
    EXPECT_TRUE(KQStadiumInfoModel::initWithDictionary(J("[1]"))->isEmpty());
    // One member is enough, and the same object is then read as the venue's record.
    auto info = KQStadiumInfoModel::initWithDictionary(J(R"({"name": "场馆"})"));
    EXPECT_FALSE(info->isEmpty());
    EXPECT_EQ(info->stadium()->name(), "场馆");

    // A standings group: its id as sent, its name, its lines.
    auto group = KQTeamStatisticGroupModel::initWithDictionary(
        J(R"({"groupId": 2, "groupName": "A组", "teamStatistics": [{"teamName": "甲"}, 1]})"));
    EXPECT_EQ(group->groupId(), Json(2));
    EXPECT_EQ(group->groupName(), "A组");
    EXPECT_EQ(group->teamStatistics().size(), 1u);
    // A null name is an empty text, so the heading can be shown without a check.
    EXPECT_EQ(KQTeamStatisticGroupModel::initWithDictionary(J(R"({"groupName": null})"))->groupName(), "");
}

}  // namespace
