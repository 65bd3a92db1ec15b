// The profile screen and its overlays: the rows from the stored record, the
// sex and birthday updates (the birthday a calendar day in every time
// zone), the photo cut, scaled and uploaded as the service expects, and the
// nickname row following "ALIAS".

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "account/KQAliasViewController.h"
#include "account/KQBindViewController.h"
#include "account/KQMyInfoViewController.h"
#include "account/KQProfileOverlays.h"
#include "foundation/KQUtility.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/kits/ImagePicker.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/MediaFiles.h"

using namespace accounttest;
using platform::Json;

namespace {

// Pins the time zone for a block and puts it back.
class ZoneScope {
public:
    // Changing TZ is not enough by itself: tzset makes the C library read it again, so that local
    // time conversions use the new zone.
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable.
        saved_ = old ? old : "";
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restoring in the destructor also covers a test body left early by a failed ASSERT.
    ~ZoneScope() {
        ::setenv("TZ", saved_.c_str(), 1);
        ::tzset();
    }

private:
    std::string saved_;
};

// Opens the profile screen for a stored user and reaches its overlays by tapping rows, as a user
// would. Tests that need a different user change the record and store it again before opening.
class ProfileTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // Runs after the base set-up and before a screen exists, since the screen fills its rows
        // from the stored record.
        KQUtility::setUseId("501");
        KQUtility::setUserInfo(record);
    }
    void TearDown() override {
        // The shared picker and these settings belong to the whole process; left in place, they
        // would carry one test's pictures into the next.
        platform::ImagePicker::setShared(nullptr);
        for (const char* key : {"imagePicker.folder", "imagePicker.choice", "device.hasCamera"}) {
            platform::Settings::shared().set(key, nullptr);
        }
        AccountTest::TearDown();
    }
    // The photo sheet's library button; the picture goes through its cut
    // off the main thread: waits for the upload or a toast (5 s at most).
    void pickFromLibrary() {
        tapRow(0);
        auto sheet = overlay<KQPhotoSelectView>();
        // A failed ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(sheet);
        // Taken before the button is pressed, so that a second pick in the same test waits for its
        // own upload and not for the earlier one.
        size_t before = requestsTo("my/setUserPhoto").size();
        sheet->buttonClick(1);
        // Up to 50 rounds of 0.1 seconds. A toast ends the wait as well, so one still showing from
        // an earlier pick would end it at once; tests have to let it disappear first.
        for (int i = 0; i < 50 && toastText(screen->view()).empty() && requestsTo("my/setUserPhoto").size() == before;
             ++i) {
            // Lets the background cut finish in real time; the advance that follows moves the test
            // clock so that the result is handled on the main thread.
            platform::waitGlobalIdle();
            advance(0.1);
        }
        settle();
    }
    void open() {
        // With code "1" the refresh brings no new record, so the rows keep showing what was stored
        // in SetUp.
        answer("my/getUserInfo", {{"code", "1"}});
        screen = std::make_shared<KQMyInfoViewController>();
        stack = pushOnStack(screen);
        settle();
    }
    void tapRow(int row) {
        // Calls the table's selection method directly, then gives the overlay or the pushed screen
        // time to finish its animation.
        screen->didSelectRowAtIndexPath(screen->tableView().get(), platform::IndexPath(0, row));
        advance(0.6);
    }
    // Finds an open overlay by its type among the direct subviews of the screen. A null result
    // means that it is closed or was not opened, which the tests use to check that an overlay has
    // gone.
    template <typename T>
    std::shared_ptr<T> overlay() {
        for (const auto& sub : screen->view()->subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(sub)) return found;
        }
        return nullptr;
    }
    std::string shown(int row) { return screen->values()[row]; }

    // The starting record. Its fields beyond the rows, such as userId and roleIdList, show that an
    // update sends the whole record back and not just the changed field.
    Json record = {{"userId", "501"},
                   {"alias", "小王"},
                   {"phone", "13800000000"},
                   {"sex", "1"},
                   {"birthday", "1995-06-18"},
                   {"photoUrl", ""},
                   {"roleIdList", Json::array({"1", "2"})}};
    std::shared_ptr<KQMyInfoViewController> screen;
    std::shared_ptr<platform::NavigationController> stack;
};

TEST_F(ProfileTest, RowsComeFromTheStoredRecord) {
    // A number here, where the default record has the text "1"; the row must read both forms.
    record["sex"] = 2;
    record["birthday"] = nullptr;
    // SetUp stored the record before these changes, so it has to be stored again for the screen to
    // see them.
    KQUtility::setUserInfo(record);
    open();
    // Rows in order: photo, nickname, phone, sex, birthday, password. The photo row has no text,
    // the null birthday shows as empty, and the password row is a fixed mask.
    EXPECT_EQ(screen->values(), (std::vector<std::string>{"", "小王", "13800000000", "女", "", "******"}));
    EXPECT_EQ(screen->photoImageView()->image(), platform::Image::named("球员默认头像_男.png"));
    EXPECT_EQ(requestsTo("my/getUserInfo").size(), 1u);
    EXPECT_EQ(body(requestsTo("my/getUserInfo")[0]), (Json{{"accountId", "501"}, {"accountType", "1"}}));

    tapRow(2);  // the phone row does nothing
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_FALSE(screen->presentedViewController());

    // The nickname input announces the new nickname; the row follows.
    tapRow(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQAliasViewController>(stack->topViewController()));
    // The nickname screen is on top at this moment, so the profile screen must still be listening
    // while it is covered.
    platform::NotificationCenter::defaultCenter().post("ALIAS", nullptr, std::string("新名"));
    EXPECT_EQ(shown(1), "新名");
}

// The profile and binding screens' filterDic: every null value the empty
// text, one level deep; the other values as they are; an empty dictionary
// for what is not one.
TEST(AccountFilterDic, NullsBecomeEmptyTextsOneLevelDeep) {
    // The nulls inside "c" and "e" must survive, while the one directly under "a" becomes "".
    const Json given = {{"a", nullptr}, {"b", 3}, {"c", {{"d", nullptr}}}, {"e", Json::array({nullptr})}, {"f", ""}};
    const Json expected = {{"a", ""}, {"b", 3}, {"c", {{"d", nullptr}}}, {"e", Json::array({nullptr})}, {"f", ""}};
    // Both screens have their own function with the same signature, so one loop holds them to the
    // same behaviour.
    for (auto* filterDic : {&KQMyInfoViewController::filterDic, &KQBindViewController::filterDic}) {
        EXPECT_EQ(filterDic(given), expected);
        EXPECT_EQ(filterDic(Json()), Json::object());
        EXPECT_EQ(filterDic(Json::array({nullptr})), Json::object());
        EXPECT_EQ(filterDic(Json::object()), Json::object());
    }
}

TEST_F(ProfileTest, TheSexOverlaySendsTheChoiceAndAFemaleRowStartsOnFemale) {
    open();
    answer("my/updateUserInfo", {{"code", "0"}});
    tapRow(3);
    auto sex = overlay<KQSexSelectView>();
    ASSERT_TRUE(sex);
    // The stored sex "1" is row 0 of the wheel, and "2" is row 1.
    EXPECT_EQ(sex->pickerView()->selectedRowInComponent(0), 0);
    // The row below the band, "女", by a finger.
    ASSERT_TRUE(tapWheelRow(*sex->pickerView(), sex->pickerView()->bounds().midX(), 1));
    EXPECT_EQ(sex->pickerView()->selectedRowInComponent(0), 1);
    sex->chooseSex();
    settle();
    // The request carries the complete record under "user", with the sex as the one difference.
    Json expected = record;
    expected["sex"] = "2";
    EXPECT_EQ(body(requestsTo("my/updateUserInfo").at(0)), (Json{{"user", expected}}));
    EXPECT_EQ(shown(3), "女");
    // The row and the stored record both change after the answer with code "0".
    EXPECT_EQ(KQUtility::userInfo()["sex"], "2");
    advance(0.6);
    EXPECT_FALSE(overlay<KQSexSelectView>());

    // Opened again on "女", and confirmed unchanged, it still calls back.
    tapRow(3);
    // The overlay now starts from the updated record. Confirming without a change still sends a
    // request, which brings the count to two.
    EXPECT_EQ(overlay<KQSexSelectView>()->sexStr(), "2");
    overlay<KQSexSelectView>()->chooseSex();
    settle();
    EXPECT_EQ(requestsTo("my/updateUserInfo").size(), 2u);
}

TEST_F(ProfileTest, SexThenBirthdaySendsTheNewSexToo) {
    open();
    answer("my/updateUserInfo", {{"code", "0"}});
    // Calls the overlay's callback directly, since the subject here is the record and not the
    // wheel.
    screen->selectSex("2");
    settle();
    screen->setBirth("1996-07-01");
    settle();
    auto sent = requestsTo("my/updateUserInfo");
    ASSERT_EQ(sent.size(), 2u);
    // The second update is built on the record that the first one changed. Built on the record
    // from the time of opening, it would set the sex back to "1".
    EXPECT_EQ(body(sent[1])["user"]["sex"], "2");
    EXPECT_EQ(body(sent[1])["user"]["birthday"], "1996-07-01");
    EXPECT_EQ(shown(4), "1996-07-01");

    // A failed update changes nothing and says so; another code says nothing.
    fail("my/updateUserInfo", platform::kURLErrorTimedOut);
    screen->selectSex("1");
    settle();
    EXPECT_EQ(toastText(screen->view()), "网络出错");
    // The row changes after a successful answer, not when the choice is made, so a failed request
    // leaves "女" in place.
    EXPECT_EQ(shown(3), "女");
    answer("my/updateUserInfo", {{"code", "5"}});
    screen->setBirth("2001-01-01");
    settle();
    EXPECT_EQ(shown(4), "1996-07-01");
    EXPECT_EQ(KQUtility::userInfo()["birthday"], "1996-07-01");
}

// The day the wheel shows, read from its columns.
std::string wheelDay(const platform::DatePicker& wheel) {
    // Filled by the kind of each column, in the order year, month, day, so the result does not
    // depend on how the wheel arranges its columns.
    int parts[3] = {0, 0, 0};
    const auto& columns = wheel.columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        // A row number becomes a value through the column's first value and step: in a column that
        // starts at 1 with step 1, row 5 is 6.
        int value = columns[c].first +
                    wheel.pickerView()->selectedRowInComponent(static_cast<int>(c)) * columns[c].step;
        if (columns[c].kind == platform::DatePicker::Column::Year) parts[0] = value;
        if (columns[c].kind == platform::DatePicker::Column::Month) parts[1] = value;
        if (columns[c].kind == platform::DatePicker::Column::Day) parts[2] = value;
    }
    char text[16];
    // Padded with zeros to the form of the stored birthday, so that the two can be compared as
    // text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts[0], parts[1], parts[2]);
    return text;
}

TEST_F(ProfileTest, TheBirthdayIsACalendarDayInEveryTimeZone) {
    // Keeps the days it is given in order, so the test can check both the value and the number of
    // calls.
    struct Sent : birthSelectDelegate {
        void setBirth(const std::string& birth) override { days.push_back(birth); }
        std::vector<std::string> days;
    };
    // One zone ahead of UTC, UTC itself, and one behind it. Midnight on 1 January in Shanghai is
    // still 31 December in UTC, so mixing zones between reading and writing a day would shift it
    // by one.
    for (const char* zone : {"Asia/Shanghai", "UTC", "America/New_York"}) {
        ZoneScope pinned(zone);
        // An empty birthday starts the wheel on 1990-01-01; 2000-02-29 checks a leap day.
        for (const std::string day : {"", "1990-01-01", "1995-06-18", "2000-02-29"}) {
            SCOPED_TRACE(std::string(zone) + " " + day);
            auto listener = std::make_shared<Sent>();
            auto wheel = KQBirthSelectView::initWithFrame(root->view()->bounds(), day);
            wheel->delegate = listener;
            root->view()->addSubview(wheel);
            std::string expected = day.empty() ? "1990-01-01" : day;
            EXPECT_EQ(wheelDay(*wheel->datePick()), expected);
            wheel->finished();
            // Comparing the whole list shows that finishing calls the delegate once, with the day
            // unchanged.
            EXPECT_EQ(listener->days, std::vector<std::string>{expected});
            advance(0.6);
            EXPECT_FALSE(wheel->superview());

            // Moving the day column one row on gives the next day.
            auto again = KQBirthSelectView::initWithFrame(root->view()->bounds(), "1990-01-01");
            again->delegate = listener;
            root->view()->addSubview(again);
            advance(0.6);
            auto& columns = again->datePick()->columns();
            for (size_t c = 0; c < columns.size(); ++c) {
                // The day column is found by its kind, as its position is not fixed by the test.
                if (columns[c].kind != platform::DatePicker::Column::Day) continue;
                const auto& picker = again->datePick()->pickerView();
                const int column = static_cast<int>(c);
                // Taps in the middle of the day column, one row below the selected one, and so
                // moves from the 1st to the 2nd.
                ASSERT_TRUE(tapWheelRow(*picker, picker->rectForComponent(column).midX(), 1,
                                        picker->rowHeightForComponent(column)));
            }
            again->finished();
            // The listener already holds the day from the first wheel, so the last entry is the
            // one to check.
            EXPECT_EQ(listener->days.back(), "1990-01-02");
            advance(0.6);
        }
    }
}

TEST_F(ProfileTest, ThePickedPhotoGoesUpAsASquarePngInBase64Lines) {
    std::string folder = kqtest::makeTempDir("profile-pictures");
    // A picture wider than high, so a square result shows that it was cut and not merely scaled.
    auto picture = platform::Image::withColor(platform::Color::rgb(200, 30, 30), {800, 600});
    ASSERT_TRUE(platform::writeImagePNG(*picture, platform::joinPath(folder, "a.png")));
    platform::Settings::shared().set("imagePicker.folder", folder);
    platform::ImagePicker::setShared(std::make_shared<platform::LocalImagePicker>());
    open();
    // Kept to show that a refused upload leaves the stored photo as it was.
    auto before = KQUtility::photoData();

    // The refusal comes first, so the same screen also has to manage a second pick after a failed
    // upload.
    answer("my/setUserPhoto", {{"code", "1"}, {"message", "图片太大"}});
    pickFromLibrary();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "图片太大");
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(KQUtility::photoData(), before);
    EXPECT_FALSE(screen->activity);

    answer("my/setUserPhoto", {{"code", "0"}});
    pickFromLibrary();
    auto sent = requestsTo("my/setUserPhoto");
    // Both uploads were recorded, the refused one and the accepted one; the second is examined
    // below.
    ASSERT_EQ(sent.size(), 2u);
    Json params = body(sent[1]);
    EXPECT_EQ(params["userId"], "501");
    EXPECT_EQ(params["fileExtension"], "png");
    std::string lines = params["photoData"].get<std::string>();
    std::string flat;
    size_t start = 0;
    // Splits the Base64 text at its line breaks. A line followed by a break must have exactly 76
    // characters, and the last may be shorter: 200 characters would make lines of 76, 76 and 48.
    while (true) {
        size_t end = lines.find("\r\n", start);
        std::string line = lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(line.size(), 76u);
        if (end != std::string::npos) {
            EXPECT_EQ(line.size(), 76u);
        }
        flat += line;
        if (end == std::string::npos) break;
        // Steps over both characters of the break.
        start = end + 2;
    }
    auto png = platform::base64Decode(flat);
    ASSERT_TRUE(png);
    auto uploaded = platform::Image::withData(*png);
    ASSERT_TRUE(uploaded);
    // The 800 by 600 picture becomes a square and is scaled to 375 pixels a side.
    EXPECT_EQ(uploaded->pixelWidth(), 375);
    EXPECT_EQ(uploaded->pixelHeight(), 375);
    // The stored photo is byte for byte the PNG that was uploaded, not a second encoding of the
    // picture.
    EXPECT_EQ(KQUtility::photoData(), *png);
    EXPECT_FALSE(screen->activity);
}

TEST_F(ProfileTest, ACameraJpegIsCutFromItsMiddleAndAnUnreadablePictureIsRefused) {
    std::string folder = kqtest::makeTempDir("profile-jpegs");
    // Red on the left half, blue on the right: the square from the middle has both.
    ASSERT_TRUE(platform::writeFileAtomic(platform::joinPath(folder, "camera.jpg"),
                                          kqtest::jpegOfHalves(1600, 1200, false, {1, 0, 0, 1}, {0, 0, 1, 1})));
    // Starts with the bytes of a JPEG but holds no picture data, so the failure comes when it is
    // decoded. The explicit length of 11 is three marker bytes plus the eight characters of "
    // garbage".
    ASSERT_TRUE(
        platform::writeFileAtomic(platform::joinPath(folder, "broken.jpg"), std::string("\xff\xd8\xff garbage", 11)));
    platform::Settings::shared().set("imagePicker.folder", folder);
    platform::ImagePicker::setShared(std::make_shared<platform::LocalImagePicker>());
    answer("my/setUserPhoto", {{"code", "0"}});
    open();
    // The folder holds two pictures, so the setting names the one to pick.
    platform::Settings::shared().set("imagePicker.choice", "broken.jpg");
    pickFromLibrary();
    EXPECT_EQ(toastText(screen->view()), "图片无法读取");
    EXPECT_TRUE(requestsTo("my/setUserPhoto").empty());
    // Lets the toast disappear; otherwise pickFromLibrary would take it for the outcome of the
    // next pick and stop waiting at once.
    advance(3.5);

    platform::Settings::shared().set("imagePicker.choice", "camera.jpg");
    pickFromLibrary();
    auto sent = requestsTo("my/setUserPhoto");
    ASSERT_EQ(sent.size(), 1u);
    std::string lines = body(sent[0])["photoData"].get<std::string>();
    std::string flat;
    // Drops the line breaks without checking their places, which the PNG test does.
    for (char c : lines) {
        if (c != '\r' && c != '\n') flat += c;
    }
    auto png = platform::base64Decode(flat);
    ASSERT_TRUE(png);
    auto uploaded = platform::Image::withData(*png);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->pixelWidth(), 375);
    EXPECT_EQ(uploaded->pixelHeight(), 375);
    // The middle square of a 1600 by 1200 picture runs from x = 200 to 1400, and the colours meet
    // at 800, which becomes about 187 after scaling to 375. A point near the left edge must be red
    // and one near the right edge blue; a square cut from either end would move that border.
    EXPECT_GT(uploaded->pixelColor(5, 187).r, 0.9);
    EXPECT_GT(uploaded->pixelColor(369, 187).b, 0.9);
}

TEST_F(ProfileTest, WithoutACameraAnAlertShowsAndCancelCloses) {
    platform::ImagePicker::setShared(std::make_shared<platform::LocalImagePicker>());
    open();
    tapRow(0);
    // Button 0 is the camera, 1 the library and 2 cancel.
    overlay<KQPhotoSelectView>()->buttonClick(0);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "Error");
    EXPECT_EQ(alerts()[0]->message, "你没有摄像头");
    EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "Drat!");
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    advance(0.6);
    // The photo sheet is closed once the alert has been dismissed.
    EXPECT_FALSE(overlay<KQPhotoSelectView>());

    // Opening the sheet a second time shows that the camera failure left the row usable.
    tapRow(0);
    overlay<KQPhotoSelectView>()->buttonClick(2);
    advance(0.6);
    EXPECT_FALSE(overlay<KQPhotoSelectView>());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(ProfileTest, ARefreshStoresTheRecordAndItsPhoto) {
    // Set before the screen is created, because the refresh starts when it opens. The open helper
    // is not used here, as it would replace this answer with code "1".
    answer("my/getUserInfo", {{"code", "0"},
                              {"data",
                               {{"alias", "新昵称"},
                                {"sex", "1"},
                                {"phone", nullptr},
                                {"photoUrl", "http://pics/me.png"},
                                {"favoriteSportType", "football"}}}});
    platform::TableURLLoader::Answer photo;
    // Not a real picture: the bytes are stored as they arrive, without being decoded first.
    photo.body = "PNGBYTES";
    answerUrl("http://pics/me.png", photo);
    screen = std::make_shared<KQMyInfoViewController>();
    stack = pushOnStack(screen);
    settle();
    EXPECT_EQ(shown(1), "新昵称");
    // The null phone becomes empty text both in the row and in the stored record, so it also
    // replaces the old number.
    EXPECT_EQ(shown(2), "");
    EXPECT_EQ(KQUtility::userInfo()["phone"], "");
    EXPECT_EQ(KQUtility::photoData(), platform::Bytes({'P', 'N', 'G', 'B', 'Y', 'T', 'E', 'S'}));
    // One field of the answer sets both the favourite sport and the current sport type.
    EXPECT_EQ(KQUtility::getFavoriteSport(), "football");
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");
}

}  // namespace
