/*
 * Checks the smaller kits that take the place of a phone's services on the desktop: usage logs,
 * the pasteboard, notifications, opening of addresses, the picture picker and the store sheet.
 * Most tests follow one pattern: set the state through Settings, call the kit, let the run loop or
 * the log writer finish, then compare the callback, the recorded calls or the files on disk.
 * Presenters, the clipboard's functions and Settings are shared by the process, so a test that
 * changes them puts them back before its locals go away. The picker and the store sheet answer on
 * a later run loop pass, so their results are read only after advance(0).
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Clipboard.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/ImagePicker.h"
#include "platform/kits/KitNotice.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/kits/Pasteboard.h"
#include "platform/kits/SettingsKeys.h"
#include "platform/kits/StoreProduct.h"
#include "platform/kits/URLOpener.h"
#include "platform/kits/UsageAnalytics.h"
#include "platform/kits/UsageStatistics.h"
#include "platform/render/ImageEncode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

TEST(UsageStatistics, RecordsStartPagesAndEvents) {
    LocalUsageStatistics kit;
    kit.startWithAppkey("57b67a3901785d20878bf2a0", 7, "");
    kit.setLogEnabled(false);
    kit.beginLogPageView("favorite");
    kit.beginLogPageView("login");
    kit.endLogPageView("login");
    // An end without a begin is still logged, but its count stays at 0 and does not go to -1, as
    // the last check shows.
    kit.endLogPageView("never-begun");
    kit.event("share", {{"to", "qq"}});
    EXPECT_TRUE(kit.isStarted());
    EXPECT_EQ(kit.log().names(),
              (std::vector<std::string>{"startWithAppkey", "setLogEnabled", "beginLogPageView", "beginLogPageView",
                                        "endLogPageView", "endLogPageView", "event"}));
    EXPECT_EQ(kit.log().calls("startWithAppkey")[0].args["reportPolicy"], 7);
    // "favorite" was begun and not ended, so one view stays open; "login" had one begin and one
    // end and is back at 0.
    EXPECT_EQ(kit.openViews("favorite"), 1);
    EXPECT_EQ(kit.openViews("login"), 0);
    EXPECT_EQ(kit.openViews("never-begun"), 0);
}

TEST(UsageAnalytics, RecordsErrorReportsAndStops) {
    auto client = std::make_shared<LocalUsageAnalytics>();
    // The static calls below go through this shared instance, so it has to be in place before
    // them. The test keeps its own pointer to read the log afterwards.
    UsageAnalytics::setShared(client);
    UsageAnalytics::sharedInstance().reportError("AppDelegate", "Uncaught", nullptr, "std::runtime_error: boom");
    UsageAnalytics::sharedInstance().stop();
    auto calls = client->log().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args["screenName"], "AppDelegate");
    EXPECT_EQ(calls[0].args["eventName"], "Uncaught");
    EXPECT_EQ(calls[0].args["exception"], "std::runtime_error: boom");
    EXPECT_EQ(calls[1].name, "stop");
    // Takes this test's client out of the shared slot, so that calls made by later tests are not
    // recorded in it.
    UsageAnalytics::setShared(nullptr);
}

// It sits outside the test because the lambdas that read and write it capture nothing.
std::string gDesktopClipboard;  // the desktop's clipboard, in the test below

TEST(Pasteboard, KeepsTheTextOnTheDesktopsClipboard) {
    auto& pb = Pasteboard::general();
    pb.setString("123456789");
    EXPECT_EQ(pb.string(), "123456789");
    EXPECT_EQ(Clipboard::text(), "123456789") << "headless, the in-process clipboard holds it";
    // The text is set past the pasteboard on purpose: string() has to read the clipboard each time
    // and not return what setString last stored.
    Clipboard::setText("pasted by a field");
    EXPECT_EQ(pb.string(), "pasted by a field");

    // In a window the clipboard's functions are the desktop's.
    static const Clipboard::Functions desktop = {[] { return !gDesktopClipboard.empty(); },
                                                 [] { return gDesktopClipboard; },
                                                 [](const std::string& t) { gDesktopClipboard = t; }};
    Clipboard::use(desktop);
    pb.setString("QQ群 5566");
    EXPECT_EQ(gDesktopClipboard, "QQ群 5566");
    gDesktopClipboard = "copied elsewhere";
    EXPECT_EQ(pb.string(), "copied elsewhere");
    // Going back to the in-process clipboard shows that it kept its own text while the desktop's
    // functions were in use. It also keeps later tests away from the desktop variable.
    Clipboard::use(Clipboard::inProcess());
    EXPECT_EQ(pb.string(), "pasted by a field");
    EXPECT_EQ(pb.log().last("setString")["text"], "QQ群 5566");
}

TEST(LocalNotifications, EachIsRecordedAsOneJsonLineAndPresented) {
    // Lines are written apart from the call that presents them. Without this wait a line still
    // pending from an earlier test could land in the log after it is removed, and the count of two
    // below would be wrong.
    LocalNotifications::waitUntilRecorded();
    std::remove(LocalNotifications::logPath().c_str());
    EXPECT_EQ(LocalNotifications::logPath(), joinPath(Paths::dataDir(), "notices.log"));
    LocalNotifications::presentNow({"All files have been downloaded!"});  // no presenter: the log only
    std::vector<std::string> presented;
    // The presenter holds a reference to a local vector, so it has to be taken off before the test
    // ends.
    LocalNotifications::setPresenter([&](const LocalNotification& n) { presented.push_back(n.alertBody); });
    // The quotes and the line break in the body test the escaping: written raw, the break would
    // split the entry over two lines and the parsing below would fail.
    LocalNotifications::presentNow({"第二条 \"通知\"\n"});
    LocalNotifications::setPresenter(nullptr);
    EXPECT_EQ(presented, (std::vector<std::string>{"第二条 \"通知\"\n"}));

    LocalNotifications::waitUntilRecorded();

    auto text = readFile(LocalNotifications::logPath());
    ASSERT_TRUE(text);
    std::vector<Json> lines;
    // Steps from one line break to the next and parses what lies between. Text after the last
    // break is not looked at, so an entry counts only when its line is ended.
    for (size_t at = 0, end; (end = text->find('\n', at)) != std::string::npos; at = end + 1) {
        auto line = jsonParse(text->substr(at, end - at));
        ASSERT_TRUE(line) << text->substr(at, end - at);
        lines.push_back(*line);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["alertBody"], "All files have been downloaded!");
    EXPECT_EQ(lines[1]["alertBody"], "第二条 \"通知\"\n");
    // The local time, as the virtual clock gives it.
    EXPECT_EQ(jsonText(lines[1]["time"]).size(), std::string("2026-06-13 08:00:00").size());
}

// The log is appended to, never read or written whole, and starts anew as
// notices.log.1 once it reaches its bound (scaled down to 4 KB); a line cut
// short by a kill is ended before the next.
TEST(LocalNotifications, TheLogIsAppendedToAndRotatedAtItsBound) {
    const std::string path = LocalNotifications::logPath();
    LocalNotifications::waitUntilRecorded();
    std::remove((path + ".1").c_str());
    // The bound is read from Settings, so a few kilobytes are enough to reach it. No fixture
    // clears Settings for this test, hence the null at its end.
    Settings::shared().set("notices.maxLogBytes", 4096);
    // 3,000 characters, a line break and 19 more characters make 3,020 bytes. The next short entry
    // therefore still fits under 4,096, and the file ends in the middle of a line, as after a
    // kill.
    const std::string earlier = std::string(3000, 'x') + "\n" + R"({"time": "cut short)";
    ASSERT_TRUE(writeFileAtomic(path, earlier));
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    LocalNotifications::presentNow({"第一条"});
    LocalNotifications::waitUntilRecorded();
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A file written anew and renamed over the old one would have another inode number; the same
    // number means that the existing file was extended.
    EXPECT_EQ(after.st_ino, before.st_ino) << "appended in place, not written anew";
    auto text = readFile(path).value_or("");
    // The added line break is what ends the cut line. Without it the new entry would be glued to
    // the broken one and neither could be parsed.
    ASSERT_EQ(text.rfind(earlier + "\n", 0), 0u) << "the earlier lines stay as they were: " << text.substr(0, 80);
    EXPECT_EQ(jsonParse(text.substr(earlier.size() + 1)).value_or(Json())["alertBody"], "第一条");

    // Past 4 KB the log starts anew; the full one is kept as notices.log.1.
    const std::string full = text;
    // The log already holds over 3,020 bytes, and 1,500 more would take it past 4,096, so this
    // entry has to open a new file.
    LocalNotifications::presentNow({std::string(1500, 'y')});
    LocalNotifications::waitUntilRecorded();
    // The kept file equals the earlier text byte for byte, so the entry that caused the change is
    // in the new log only.
    EXPECT_EQ(readFile(path + ".1"), std::optional(full));
    text = readFile(path).value_or("");
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    EXPECT_EQ(jsonParse(text).value_or(Json())["alertBody"], std::string(1500, 'y'));
    Settings::shared().set("notices.maxLogBytes", nullptr);
    std::remove((path + ".1").c_str());
}

TEST(URLOpener, RecordsShowsANoticeAndSaysNothingWasOpened) {
    // The list of shown notices belongs to the class and not to the opener, so it may hold notices
    // from earlier tests that would upset the count below.
    KitNotice::clearShown();
    std::vector<std::string> presented;
    KitNotice::setPresenter([&](const std::string& t) { presented.push_back(t); });
    LocalURLOpener opener;
    const std::pair<const char*, const char*> cases[] = {
        {"tel://4001234567", "拨打电话 4001234567"},
        {"mqq://", "打开QQ"},
        {"itms-apps://itunes.apple.com/app/id1", "打开应用商店"},
        {"prefs:root=WIFI", "打开系统设置"},
    };
    for (const auto& [url, text] : cases) {
        // False although a notice was shown: the caller must be able to tell that no other program
        // took the address.
        EXPECT_FALSE(opener.openURL(url));
        ASSERT_FALSE(presented.empty());
        // Only the beginning is compared, because the notice goes on after the described action
        // with words saying that it cannot be opened on the desktop.
        EXPECT_EQ(presented.back().rfind(text, 0), 0u) << presented.back();
    }
    EXPECT_EQ(opener.log().count("openURL"), std::size(cases));
    EXPECT_EQ(KitNotice::shown().size(), std::size(cases));
    EXPECT_FALSE(opener.canOpenURL("mqq://"));
    KitNotice::setPresenter(nullptr);
}

TEST(URLOpener, ShowsATelephoneNumberDecodedAsACallPromptWould) {
    // Long enough that an uncut copy in a notice or in the log would show at once in the
    // comparisons below.
    const std::string longNumber = "0571-8888" + std::string(200000, '9');
    const std::pair<std::string, std::string> cases[] = {
        {"tel://0571-8888101%E8%BD%AC801", "拨打电话 0571-8888101转801"},
        {"tel:0571-8888101%e8%bd%ac801", "拨打电话 0571-8888101转801"},
        {"tel:+86%20(21)%205555%201234", "拨打电话 +86 (21) 5555 1234"},
        {"tel://10086", "拨打电话 10086"},
        // What decodes to no text a notice can show keeps the address's own.
        {"tel://100%FF86", "拨打电话 100%FF86"},
        {"tel://%E8%BD", "拨打电话 %E8%BD"},
        {"tel://100%2", "拨打电话 100%2"},
        {"tel://100%zz", "拨打电话 100%zz"},
        {"tel://100%0A86", "拨打电话 100%0A86"},
        {"tel://100%0086", "拨打电话 100%0086"},
        // What would turn the notice's words around is left out, escaped or
        // not (a right-to-left mark, an override, an isolate).
        {"tel:10086%E2%80%8F", "拨打电话 10086"},
        {"tel:\u202E10086\u2067", "拨打电话 10086"},
        {"tel:%D8%9C100%E2%80%AA86", "拨打电话 10086"},
        // What would start a new line or paragraph is left out too.
        {"tel:0571-8888%E2%80%A9%D8%B9%D8%B1%D8%A84567", "拨打电话 0571-8888عرب4567"},
        {"tel:0571-8888\u2028עברית\u00854567", "拨打电话 0571-8888עברית4567"},
        {"https://a.example/\u2029x", "打开 https://a.example/x"},
        // A number no one reads whole is cut, as much as leaves the notice's
        // words within a notice's 500 characters.
        {"tel:" + longNumber, "拨打电话 " + longNumber.substr(0, 485) + "…"},
        {"https://a.example/" + std::string(1000, 'x'), "打开 https://a.example/" + std::string(469, 'x') + "…"},
    };
    for (const auto& [url, text] : cases) EXPECT_EQ(LocalURLOpener::describe(url), text) << url.substr(0, 40);
    // The notice keeps its own words after the number, within a notice's
    // characters, however long the number (about 500 digits included).
    LocalURLOpener opener;
    // The lengths lie on both sides of the cut at 485: 480 digits give a notice of 5 + 480 + 9 =
    // 494 characters with the number whole, and the longer ones must end in the ellipsis and still
    // fit.
    for (const size_t digits : {size_t(480), size_t(486), size_t(500), size_t(200000)}) {
        KitNotice::clearShown();
        opener.openURL("tel:" + std::string(digits, '9'));
        ASSERT_EQ(KitNotice::shown().size(), 1u);
        const std::string notice = KitNotice::shown()[0];
        EXPECT_EQ(notice, "拨打电话 " + noticeText(std::string(digits, '9'), 485) + "（桌面上无法打开）");
        // Passing the finished notice through the cutting function again must change nothing; if
        // it were over the limit, its closing words would be the part lost.
        EXPECT_EQ(noticeText(notice), notice) << digits << " digits: a notice's cut leaves it whole";
    }
    // Its log keeps the address's first characters.
    opener.openURL("tel:" + longNumber);
    // The logged address is cut after 2,048 characters, the 4 of "tel:" and 2,044 digits, and then
    // gets the ellipsis.
    EXPECT_EQ(opener.log().last("openURL")["url"], "tel:" + longNumber.substr(0, 2044) + "…");
}

// Gives each test an empty temporary folder as the picture library, so what the picker finds is
// exactly what the test wrote.
class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Settings::shared().clear();
        folder = kqtest::makeTempDir("pictures");
        Settings::shared().set(keys::kImagePickerFolder, folder);
    }
    void TearDown() override { Settings::shared().clear(); }
    ImagePickerResult pick(ImagePickerSource source) {
        ImagePickerResult got;
        bool called = false;
        // The callback refers to locals of this method. That holds because the answer is awaited
        // right here, by the advance below, before they go out of scope.
        picker.pickImage(source, true, [&](const ImagePickerResult& r) {
            got = r;
            called = true;
        });
        // The answer must not come from inside pickImage, so callers can rely on their own code
        // after the call running first.
        EXPECT_FALSE(called);
        RunLoop::main().advance(0);
        EXPECT_TRUE(called);
        return got;
    }
    // A small picture file in the library; its bytes.
    std::string writePicture(const std::string& name, Color color) {
        // The picture is 4 x 3 pixels. If encoding fails the bytes stay empty, and an empty file
        // is written under the name.
        auto png = encodePNG(*Image::withColor(color, {4, 3}));
        std::string bytes = png ? std::string(png->begin(), png->end()) : std::string();
        EXPECT_TRUE(writeFileAtomic(folder + "/" + name, bytes));
        return bytes;
    }
    std::string folder;
    LocalImagePicker picker;
};

TEST_F(ImagePickerTest, ChoosesFromTheFolder) {
    writePicture("b.png", Color::rgb(255, 0, 0));
    // Written second but first by name: with no choice set, the picker takes the first picture in
    // name order. The capital extension must count as a picture too, and notes.txt must not.
    const std::string a = writePicture("a.JPG", Color::rgb(0, 0, 255));
    writeFileAtomic(folder + "/notes.txt", "x");
    EXPECT_TRUE(picker.isSourceTypeAvailable(ImagePickerSource::PhotoLibrary));
    auto r = pick(ImagePickerSource::PhotoLibrary);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.path, folder + "/a.JPG");
    EXPECT_EQ(std::string(r.data.begin(), r.data.end()), a);

    Settings::shared().set(keys::kImagePickerChoice, "b.png");
    r = pick(ImagePickerSource::PhotoLibrary);
    EXPECT_EQ(r.path, folder + "/b.png");

    // A choice that names no file ends in a cancelled result with a reason; the picker does not
    // fall back to the first picture.
    Settings::shared().set(keys::kImagePickerChoice, "missing.png");
    r = pick(ImagePickerSource::PhotoLibrary);
    EXPECT_TRUE(r.cancelled);
    EXPECT_NE(r.error.find("missing.png"), std::string::npos);
    EXPECT_EQ(picker.log().last("pickImage")["allowsEditing"], true);
}

// The chosen file's size and header are checked before it is read whole:
// a file of gigabytes, a picture announcing too many pixels and a file that
// is no picture are refused with the reason.
TEST_F(ImagePickerTest, FilesPastThePictureBoundsAreRefusedBeforeTheyAreRead) {
    const std::string small = writePicture("small.png", Color::rgb(0, 128, 0));
    // A PNG header announcing 16000 x 16000 pixels.
    std::string huge = small.substr(0, 24);
    // 16,000 is 0x3E80, stored as four bytes with the highest first. In a PNG file the width lies
    // at byte 16 and the height at byte 20, after the 8-byte signature and the length and type of
    // the first chunk.
    const unsigned char side[4] = {0, 0, 0x3e, 0x80};
    huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    writeFileAtomic(folder + "/pixels.png", huge + small.substr(24));
    writeFileAtomic(folder + "/text.jpg", "not a picture");
    // Past the file bound: a picture with a valid header padded by zeros,
    // and a sparse file of 2 GB.
    std::string padded = small + std::string(LocalImagePicker::kMaxFileBytes + 1 - small.size(), '\0');
    // The file is exactly one byte over the bound, so a check that let it through would be off by
    // one.
    writeFileAtomic(folder + "/padded.png", padded);
    {
        int fd = ::open((folder + "/2gb.jpg").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // The file starts with a complete valid picture, so its size is the only ground for
        // refusing it.
        ASSERT_EQ(::pwrite(fd, small.data(), small.size(), 0), static_cast<ssize_t>(small.size()));
        // Extends the file without writing the data. 2LL << 30 is 2,147,483,648, one more than a
        // 32-bit int can hold, hence the LL.
        ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
        ::close(fd);
    }
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"2gb.jpg", "larger than 32 MB"}, Case{"padded.png", "larger than 32 MB"},
                          Case{"pixels.png", "not a picture"}, Case{"text.jpg", "not a picture"}}) {
        SCOPED_TRACE(c.file);
        Settings::shared().set(keys::kImagePickerChoice, c.file);
        auto r = pick(ImagePickerSource::PhotoLibrary);
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(r.data.empty());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
    // After four refusals the same picker still gives the small picture whole, so a refused file
    // leaves nothing behind that spoils the next pick.
    Settings::shared().set(keys::kImagePickerChoice, "small.png");
    auto r = pick(ImagePickerSource::PhotoLibrary);
    EXPECT_FALSE(r.cancelled) << r.error;
    EXPECT_EQ(std::string(r.data.begin(), r.data.end()), small);
}

TEST_F(ImagePickerTest, NoCameraAndEmptyOrMissingFolderGiveClearAnswers) {
    EXPECT_FALSE(picker.isSourceTypeAvailable(ImagePickerSource::Camera));
    auto r = pick(ImagePickerSource::Camera);
    EXPECT_TRUE(r.cancelled);
    EXPECT_NE(r.error.find("camera"), std::string::npos);

    // The folder exists but holds nothing. That shows only when a picture is asked for, while a
    // folder that does not exist makes the source unavailable from the start.
    r = pick(ImagePickerSource::PhotoLibrary);
    EXPECT_TRUE(r.cancelled);
    EXPECT_NE(r.error.find("no picture"), std::string::npos);

    Settings::shared().set(keys::kImagePickerFolder, folder + "/nowhere");
    EXPECT_FALSE(picker.isSourceTypeAvailable(ImagePickerSource::PhotoLibrary));
    Settings::shared().set(keys::kDeviceHasCamera, true);
    EXPECT_TRUE(picker.isSourceTypeAvailable(ImagePickerSource::Camera));
}

}  // namespace

namespace {

// Notes which product the sheet names at the moment it reports that it is finished.
class Finished : public StoreProductViewControllerDelegate {
public:
    void productViewControllerDidFinish(StoreProductViewController& sheet) override {
        finished.push_back(sheet.productIdentifier());
    }
    std::vector<std::string> finished;
};

TEST(StoreProduct, TheSheetLoadsAProductByItsDigitsLaterAndItsDoneTellsTheListener) {
    kqtest::resetState();
    Settings::shared().set(keys::kStoreHost, "store.example");
    struct Case {
        Json identifier;
        const char* loadError;
        bool loaded;
    };
    // An identifier may come as text or as a number, and both end up as the same digits. Letters,
    // an empty text or no identifier at all fail, and so does a good identifier while the settings
    // hold a load error.
    const Case cases[] = {
        {"1046273519", "", true}, {Json(1046273519), "", true}, {"12ab", "", false},
        {"", "", false},          {nullptr, "", false},         {"1046273519", "无法连接到 App Store", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier.dump() + " / " + c.loadError);
        Settings::shared().set(keys::kStoreProductLoadError, c.loadError);
        auto sheet = std::make_shared<StoreProductViewController>();
        std::vector<std::pair<bool, std::string>> answers;
        Json parameters = Json::object();
        // A null stands for parameters without the key, not for a key with a null value.
        if (!c.identifier.is_null()) parameters[StoreProductViewController::kITunesItemIdentifier] = c.identifier;
        sheet->loadProductWithParameters(
            parameters, [&](bool loaded, const std::string& error) { answers.emplace_back(loaded, error); });
        EXPECT_TRUE(answers.empty()) << "the answer comes later";
        RunLoop::main().advance(0);
        // Exactly one answer per load, whether it succeeded or failed.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.loaded);
        EXPECT_EQ(answers[0].second.empty(), c.loaded) << "a failure gives its reason";
        // A reason set in the settings must come through word for word. For a bad identifier the
        // check above asks only that there is some reason.
        if (*c.loadError) EXPECT_EQ(answers[0].second, c.loadError);
        EXPECT_EQ(sheet->productIdentifier(), c.loaded ? "1046273519" : "");
    }

    // The loaded sheet shows the product; "完成" tells the listener.
    Settings::shared().set(keys::kStoreProductLoadError, "");
    auto sheet = std::make_shared<StoreProductViewController>();
    auto listener = std::make_shared<Finished>();
    sheet->delegate = listener;
    // The completion may be null; the sheet still loads the product and can be read after the next
    // pass.
    sheet->loadProductWithParameters({{StoreProductViewController::kITunesItemIdentifier, "1046273519"}}, nullptr);
    RunLoop::main().advance(0);
    auto view = sheet->view();
    std::string shown;
    // Collects the texts of the labels directly in the view; labels nested deeper would not be
    // seen here.
    for (const auto& sub : view->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(sub)) shown += label->text();
    EXPECT_NE(shown.find("1046273519"), std::string::npos) << shown;
    EXPECT_NE(shown.find("store.example"), std::string::npos) << shown;
    ASSERT_TRUE(sheet->doneButton());
    // Sends the button's action directly, with no touch or window needed.
    sheet->doneButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(listener->finished, (std::vector<std::string>{"1046273519"}));
    // The log belongs to the class and counts every sheet's finish. The sheets in the loop above
    // were never finished, so only this tap is in it.
    EXPECT_EQ(StoreProductViewController::log().count("finish"), 1u);
    Settings::shared().clear();
    RunLoop::main().reset();
}

}  // namespace
