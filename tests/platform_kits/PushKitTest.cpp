/*
 * Tests the local push kit, which treats JSON files dropped into an inbox folder as incoming
 * messages. A test drops files, sets the kit up with a key and lets time pass; a timed look then
 * reads the files in the background, and the messages reach the handler on the main run loop in
 * order of file name. Delivered files leave the inbox, while files that are broken, too large or
 * links are moved to its "rejected" folder without stopping the rest. Nothing is taken before the
 * kit is set up, and bounds held in Settings limit each look and what "rejected" keeps.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/SettingsKeys.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

unsigned long long fileSize(const std::string& path) {
    // lstat measures a link itself and not its target. The result 0 stands for a missing file as
    // well as an empty one, so it cannot show that a file exists.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_size) : 0;
}

class PushKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Settings::shared().clear();
        inbox = kqtest::makeTempDir("inbox");
        // The inbox is pointed at a fresh folder before the kit is made, so the kit has no moment
        // in which it could look elsewhere.
        Settings::shared().set(keys::kPushInboxDir, inbox);
        kit = std::make_shared<LocalPushKit>();
        kit->setMessageHandler([this](const Json& m) { messages.push_back(m); });
    }
    void TearDown() override { Settings::shared().clear(); }

    // Differs from SetUp by one capital: SetUp leaves the kit without a key, and each test calls
    // this one when looks may begin, often after placing its files.
    void setUp() { kit->setupWithOption(nullptr, "5f05420fd6ef888a259727d7", "Publish channel", true); }
    void drop(const std::string& name, const std::string& text) {
        // The atomic write keeps a look from meeting half a message. ASSERT leaves only this
        // helper when it fails, so the calling test goes on.
        ASSERT_TRUE(writeFileAtomic(joinPath(inbox, name), text));
    }
    // Lets the timer look into the inbox and the look's messages arrive.
    void settle(double seconds = 0.6) {
        // The order matters: advancing the clock fires the timer, the wait lets the background
        // reading finish, and the last pass runs the deliveries that the reading handed to the
        // main loop. The default time has to cover at least one interval of the timer.
        RunLoop::main().advance(seconds);
        waitGlobalIdle();
        RunLoop::main().advance(0);
    }

    std::string inbox;
    std::shared_ptr<LocalPushKit> kit;
    std::vector<Json> messages;
};

TEST_F(PushKitTest, RecordsRegistrationAndSetUpAndDeliversTheDeviceTokenLater) {
    std::optional<Bytes> token;
    kit->setDeviceTokenHandler([&](const Bytes& t) { token = t; });
    kit->registerForRemoteNotificationTypes(PushKit::kTypeAlert | PushKit::kTypeSound, nullptr);
    setUp();
    EXPECT_FALSE(token) << "the token comes on a later pass, as the system reports it";
    RunLoop::main().advance(0);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 16u);
    EXPECT_EQ(*token, LocalPushKit::localDeviceToken());

    auto reg = kit->log().last("registerForRemoteNotificationTypes");
    // The types are bit flags; alert and sound combined are logged as the single number 6.
    EXPECT_EQ(reg["types"], 6);
    auto setup = kit->log().last("setupWithOption");
    EXPECT_EQ(setup["appKey"], "5f05420fd6ef888a259727d7");
    EXPECT_EQ(setup["channel"], "Publish channel");
    EXPECT_EQ(setup["apsForProduction"], true);
    EXPECT_TRUE(kit->isSetUp());
}

TEST_F(PushKitTest, AliasCompletionCodes) {
    struct Case {
        bool setUp;
        std::optional<std::string> alias;
        int code;
    };
    const Case cases[] = {
        {false, "0A1B2C3D_0000_4000_8000_00AABBCCDDEE", PushKit::kResultNotSetUp},
        {true, "0A1B2C3D_0000_4000_8000_00AABBCCDDEE", PushKit::kResultOK},
        {true, "has space", PushKit::kResultInvalidAlias},
        {true, std::string(41, 'a'), PushKit::kResultInvalidAlias},
        {true, std::nullopt, PushKit::kResultOK},
    };
    for (const auto& c : cases) {
        // A new kit for each case, so that neither the set-up state, the alias nor the log carries
        // over; the count of one setTags call below relies on it.
        kit = std::make_shared<LocalPushKit>();
        if (c.setUp) setUp();
        // A value that none of the expected codes has, so a completion that never came cannot pass
        // for a result.
        int got = -1;
        PushKit::Alias gotAlias;
        kit->setTags(std::nullopt, c.alias, [&](int code, PushKit::Tags, PushKit::Alias alias) {
            got = code;
            gotAlias = alias;
        });
        EXPECT_EQ(got, -1) << "completion comes later";
        RunLoop::main().advance(0);
        EXPECT_EQ(got, c.code) << (c.alias ? *c.alias : "(none)");
        // The completion hands the alias back as it was given, even when it was refused.
        EXPECT_EQ(gotAlias, c.alias);
        // The kit keeps an alias only after success. The last case succeeds without one, and the
        // kit then has none.
        EXPECT_EQ(kit->alias().has_value(), c.code == PushKit::kResultOK && c.alias.has_value());
        EXPECT_EQ(kit->log().count("setTags"), 1u);
    }
}

TEST_F(PushKitTest, InboxMessagesReachTheApplicationInNameOrderAndLeaveTheInbox) {
    // Written in reverse, so that the order of arrival can only come from the names.
    drop("002.json", R"({"aps": {"alert": "第二"}, "bizId": "gameAdd", "gameId": "7"})");
    drop("001.json", R"({"aps": {"alert": "第一"}, "bizId": "gameStart", "gameId": "6"})");
    // A name that does not end in .json is left alone, so a sender can write under such a name and
    // rename the file when it is complete.
    drop("003.json.part", R"({"not": "yet"})");
    settle(2);
    EXPECT_TRUE(messages.empty()) << "nothing is taken before the kit is set up";

    setUp();
    settle();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["gameId"], "6");
    EXPECT_EQ(messages[1]["bizId"], "gameAdd");
    EXPECT_FALSE(fileExists(joinPath(inbox, "001.json")));
    EXPECT_TRUE(fileExists(joinPath(inbox, "003.json.part")));
    EXPECT_EQ(kit->log().count("deliverMessage"), 2u);

    // Dropped after the first delivery, to show that the timer keeps looking and does not stop
    // once it has found something.
    drop("004.json", R"({"bizId": "joinTeam", "teamId": "3"})");
    settle();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2]["teamId"], "3");
}

TEST_F(PushKitTest, BrokenMessageIsSetAsideAndTheRestStillArrive) {
    setUp();
    drop("001.json", "{\"aps\": ");
    // This one is valid JSON, but a message has to be an object, so an array is set aside like
    // broken text.
    drop("002.json", "[1, 2]");
    drop("003.json", R"({"bizId": "videoOnShelf", "videoId": "9"})");
    settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["videoId"], "9");
    EXPECT_TRUE(fileExists(joinPath(inbox, "rejected/001.json")));
    EXPECT_TRUE(fileExists(joinPath(inbox, "rejected/002.json")));
}

// A sender's texts in Latin-1 (or any bytes that are not UTF-8) arrive as
// U+FFFD instead of setting the whole message aside.
TEST_F(PushKitTest, TextThatIsNotUtf8ArrivesMadeValid) {
    setUp();
    // The bytes E9 and FF are each invalid where they stand. Each becomes one U+FFFD, EF BF BD in
    // UTF-8, and the space between them stays.
    drop("001.json", "{\"aps\": {\"alert\": \"caf\xE9 \xFF\"}, \"bizId\": \"gameStart\", \"gameId\": \"6\"}");
    settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["aps"]["alert"], "caf\xEF\xBF\xBD \xEF\xBF\xBD");
    EXPECT_FALSE(fileExists(joinPath(inbox, "rejected/001.json")));
}

TEST_F(PushKitTest, DeepMessageIsSetAsideWithoutHarm) {
    setUp();
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Only 606 bytes long, so here the depth of 301 levels and not the size is the reason for
    // refusal. The list above is 200,000 bytes, and a parser calling itself for each level could
    // run out of stack on it.
    std::string nested = "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
    drop("001.json", deep);
    drop("002.json", nested);
    drop("003.json", R"({"bizId": "gameAdd", "gameId": "7"})");
    settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["gameId"], "7");
    EXPECT_TRUE(fileExists(joinPath(inbox, "rejected/001.json")));
    EXPECT_TRUE(fileExists(joinPath(inbox, "rejected/002.json")));
}

TEST_F(PushKitTest, LinksInTheInboxAreNeverFollowed) {
    namespace fs = std::filesystem;
    std::string outside = kqtest::makeTempDir("outside");
    std::string secret = joinPath(outside, "secret.json");
    ASSERT_TRUE(writeFileAtomic(secret, R"({"bizId": "gameAdd", "gameId": "666"})"));
    // A message that is a link to a file elsewhere, and a "rejected" that is
    // a link to a folder elsewhere.
    fs::create_symlink(secret, joinPath(inbox, "001.json"));
    // With "rejected" leading elsewhere, moving a refused file into it would put that file outside
    // the inbox. The broken 002.json below forces such a move.
    fs::create_directory_symlink(outside, joinPath(inbox, "rejected"));
    drop("002.json", "not json");
    drop("003.json", R"({"bizId": "gameAdd", "gameId": "7"})");
    // Set up only after the files and links are in place, so that the first look meets them
    // together.
    setUp();
    settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["gameId"], "7");
    // The linked file is untouched where it is; nothing was put outside.
    EXPECT_TRUE(fileExists(secret));
    EXPECT_FALSE(fileExists(joinPath(outside, "002.json")));
    EXPECT_FALSE(fileExists(joinPath(outside, "001.json")));
    std::error_code ec;
    // symlink_status does not follow links, so this holds only if the link named "rejected" has
    // given way to a real folder.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(joinPath(inbox, "rejected"), ec)));
    EXPECT_TRUE(fileExists(joinPath(inbox, "rejected/002.json")));
    // The link itself was moved aside, still a link, and its target was neither read nor moved.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(joinPath(inbox, "rejected/001.json"), ec)));
}

TEST_F(PushKitTest, MessagesPastTheBoundAreSetAsideUnread) {
    // A valid message just past the bound, and a sparse file of 20 GB that
    // would take all memory if it were read.
    std::string padded = R"({"bizId": "gameAdd", "gameId": "8", "pad": ")";
    // The 2 leaves room for the closing quote and brace, which brings the message to exactly the
    // allowed size.
    padded += std::string(LocalPushKit::kMaxMessageBytes - padded.size() - 2, 'x') + "\"}";
    ASSERT_EQ(padded.size(), LocalPushKit::kMaxMessageBytes);
    drop("001.json", padded);
    // One space more is still valid JSON, so only its length can get this message refused.
    drop("002.json", padded + " ");
    {
        std::string huge = joinPath(inbox, "003.json");
        int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Sets the length without writing data. The LL is needed because 20 << 30 does not fit a
        // 32-bit int.
        ASSERT_EQ(::ftruncate(fd, 20LL << 30), 0);
        ::close(fd);
    }
    drop("004.json", R"({"bizId": "gameAdd", "gameId": "7"})");
    setUp();
    settle();
    ASSERT_EQ(messages.size(), 2u) << "the message at the bound and the small one";
    EXPECT_EQ(messages[0]["gameId"], "8");
    EXPECT_EQ(messages[1]["gameId"], "7");
    // The sizes show that refused files are moved whole and not cut or replaced by a note.
    EXPECT_EQ(fileSize(joinPath(inbox, "rejected/002.json")), padded.size() + 1);
    EXPECT_EQ(fileSize(joinPath(inbox, "rejected/003.json")), 20ULL << 30);
    EXPECT_FALSE(fileExists(joinPath(inbox, "003.json")));
}

TEST_F(PushKitTest, AnInboxThatIsALinkIsNotRead) {
    namespace fs = std::filesystem;
    std::string elsewhere = kqtest::makeTempDir("elsewhere");
    ASSERT_TRUE(writeFileAtomic(joinPath(elsewhere, "001.json"), R"({"bizId": "gameAdd", "gameId": "666"})"));
    ASSERT_TRUE(writeFileAtomic(joinPath(elsewhere, "002.json"), "not json"));
    std::string linked = joinPath(kqtest::makeTempDir("linked"), "push-inbox");
    fs::create_directory_symlink(elsewhere, linked);
    // Replaces the inbox set by the fixture, before the kit is set up and starts to look.
    Settings::shared().set(keys::kPushInboxDir, linked);
    setUp();
    // Long enough for several looks, so that a later one cannot follow the link either.
    settle(2);
    EXPECT_TRUE(messages.empty());
    // What the link points at is untouched: nothing taken, nothing made there.
    EXPECT_TRUE(fileExists(joinPath(elsewhere, "001.json")));
    EXPECT_TRUE(fileExists(joinPath(elsewhere, "002.json")));
    // The broken 002.json would have led to a "rejected" folder here if the link had been
    // followed.
    EXPECT_FALSE(fileExists(joinPath(elsewhere, "rejected")));
}

// A message asking for a background fetch goes to the fetch handler, whose
// completion the kit records; the others, and that one while no fetch
// handler listens, to the message handler.
TEST_F(PushKitTest, AFetchMessageGoesToTheFetchHandlerWithItsCompletion) {
    std::vector<Json> fetched;
    setUp();
    drop("001.json", R"({"aps": {"content-available": 1}, "bizId": "gameStart", "gameId": "1"})");
    settle();
    ASSERT_EQ(messages.size(), 1u) << "no fetch handler yet";
    // Here the handler calls its completion at once, from inside the call; the kit must record it
    // in that case too.
    kit->setFetchMessageHandler([&](const Json& m, const PushKit::FetchCompletion& done) {
        fetched.push_back(m);
        done(PushKit::FetchResult::NewData);
    });
    drop("002.json", R"({"aps": {"content-available": 1, "alert": "x"}, "gameId": "2"})");
    drop("003.json", R"({"aps": {"alert": "y", "content-available": 0}, "gameId": "3"})");
    // Only the number 1 asks for a fetch. The text "1" here and the 0 above leave their messages
    // to the message handler, which ends up with games 1, 3 and 4.
    drop("004.json", R"({"aps": {"content-available": "1"}, "gameId": "4"})");
    settle();
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]["gameId"], "2");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1]["gameId"], "3");
    EXPECT_EQ(messages[2]["gameId"], "4");
    EXPECT_EQ(kit->log().count("fetchCompleted"), 1u);
    EXPECT_EQ(kit->log().last("fetchCompleted")["result"], "newData");
}

TEST_F(PushKitTest, MessagesBeforeAnyListenerAreKeptForIt) {
    // Replaces the fixture's kit, which already has a message handler, by one that has none.
    kit = std::make_shared<LocalPushKit>();
    setUp();
    drop("001.json", R"({"bizId": "gameStart", "gameId": "1"})");
    settle();
    EXPECT_TRUE(messages.empty());
    // Setting the handler hands over the kept messages at once: no run loop pass lies between this
    // line and the check.
    kit->setMessageHandler([this](const Json& m) { messages.push_back(m); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["gameId"], "1");
}

TEST_F(PushKitTest, SetUpWithoutKeyTakesNoMessages) {
    // An empty key is refused. The call returns normally, but the kit counts as not set up and its
    // inbox stays untouched.
    kit->setupWithOption(nullptr, "", "Publish channel", true);
    drop("001.json", R"({"bizId": "gameStart"})");
    settle(1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(kit->isSetUp());
}

}  // namespace

namespace {

size_t filesIn(const std::string& dir) {
    size_t n = 0;
    std::error_code ec;
    // Counts regular files directly in the folder, so "rejected" and its contents do not add to
    // the inbox's count. The error code overloads do not throw; a missing folder gives 0.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        n += it->is_regular_file();
    }
    return n;
}

TEST_F(PushKitTest, EachLookReadsABoundedShareOfTheInboxAndLeavesTheRestForLater) {
    // Messages of 1,000 bytes; a look takes at most 4 files and 2,500 bytes.
    struct Case {
        double most;
        double bytes;
        size_t firstLook;
    };
    // With 2,500 bytes two messages fit, as a third would make 3,000. With 500 bytes not even one
    // fits, yet one is still taken; otherwise a message larger than the share would block the
    // inbox for good.
    const Case cases[] = {{4, 1e9, 4}, {100, 2500, 2}, {100, 500, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "most " << c.most << ", bytes " << c.bytes);
        std::filesystem::remove_all(inbox);
        std::filesystem::create_directories(inbox);
        Settings::shared().set(keys::kPushMaxMessagesPerLook, c.most);
        Settings::shared().set(keys::kPushMaxBytesPerLook, c.bytes);
        // The kit from the previous case is already set up; a new one starts to look only when
        // told to below.
        kit = std::make_shared<LocalPushKit>();
        messages.clear();
        kit->setMessageHandler([this](const Json& m) { messages.push_back(m); });
        for (int i = 9; i >= 0; --i) {
            std::string text = R"({"bizId": "gameAdd", "gameId": ")" + std::to_string(i) + R"(", "pad": ")";
            // Filled up to exactly 1,000 bytes, with 2 kept for the closing quote and brace, so
            // the byte shares above can be worked out.
            text += std::string(1000 - text.size() - 2, 'x') + "\"}";
            drop("00" + std::to_string(i) + ".json", text);
        }
        setUp();
        // Asks for one look directly. The clock does not move, so the timer cannot add a second
        // look before the counts are checked.
        kit->pollInbox();
        waitGlobalIdle();
        RunLoop::main().advance(0);
        ASSERT_EQ(messages.size(), c.firstLook);
        for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i]["gameId"], std::to_string(i));
        EXPECT_EQ(filesIn(inbox), 10 - c.firstLook) << "the rest waits in the inbox";
        // Later looks take the rest, in order.
        for (int look = 0; look < 12 && messages.size() < 10; ++look) settle();
        // The slowest case takes one message per look and needs nine more looks after the first;
        // the limit of twelve ends the loop if messages stop coming.
        ASSERT_EQ(messages.size(), 10u);
        EXPECT_EQ(messages[9]["gameId"], "9");
        EXPECT_EQ(filesIn(inbox), 0u);
    }
}

TEST_F(PushKitTest, TheCallLogKeepsNeitherTheMessagesNorMoreThanItsBound) {
    Settings::shared().set(keys::kPushMaxMessagesPerLook, 1000);
    setUp();
    std::string zeros = "0";
    // Gives a list of 2,000 zeros, 3,999 characters of text, so 1,200 kept messages would weigh
    // heavily on memory.
    for (int i = 1; i < 2000; ++i) zeros += ",0";
    for (int i = 0; i < 1200; ++i) {
        char name[16];
        // Five digits with leading zeros make name order the same as number order. A name such as
        // "01199.json" is 10 characters and fits the buffer with its end mark.
        std::snprintf(name, sizeof name, "%05d.json", i);
        drop(name, R"({"bizId": "gameAdd", "list": [)" + zeros + "]}");
    }
    // The limit of 1,000 messages per look means that 1,200 need at least two looks.
    for (int look = 0; look < 40 && messages.size() < 1200; ++look) settle();
    ASSERT_EQ(messages.size(), 1200u);
    auto calls = kit->log().calls();
    EXPECT_LE(calls.size(), 1000u) << "the newest 1,000 calls only";
    for (const auto& call : calls) {
        // The log names the file a message came from and leaves out the message itself.
        EXPECT_FALSE(call.args.contains("userInfo")) << call.name << " keeps the message for the program's life";
    }
    // When the log is full the oldest calls go, so the last message's call must still be there.
    EXPECT_EQ(kit->log().last("deliverMessage")["file"], "01199.json");
}

TEST_F(PushKitTest, RejectedKeepsOnlyTheNewestMessages) {
    Settings::shared().set(keys::kPushMaxRejectedFiles, 5);
    // Raised together with the number of messages, so that one look can take each batch and only
    // the limits on "rejected" are tested.
    Settings::shared().set(keys::kPushMaxBytesPerLook, 1e9);
    Settings::shared().set(keys::kPushMaxMessagesPerLook, 1000);
    // What an earlier run left in rejected/ is trimmed at the first look.
    std::string rejected = joinPath(inbox, "rejected");
    std::filesystem::create_directories(rejected);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(writeFileAtomic(joinPath(rejected, "old" + std::to_string(i) + ".json"), "x"));
    setUp();
    settle();
    // The trimming took place although no message had been refused yet: 8 old files became 5.
    EXPECT_EQ(filesIn(rejected), 5u);
    // Twelve refused messages later, the newest five stay.
    for (int i = 10; i < 22; ++i) drop(std::to_string(i) + ".json", "not json");
    settle();
    EXPECT_EQ(filesIn(rejected), 5u);
    EXPECT_TRUE(fileExists(joinPath(rejected, "21.json")));
    // The five newest are all from this run, 17 to 21, so even the last of the old files has gone.
    EXPECT_FALSE(fileExists(joinPath(rejected, "old7.json")));

    // And by bytes: 150 KB kept, messages of 100 KB each (refused unread as
    // too large): one stays.
    Settings::shared().set(keys::kPushMaxRejectedFiles, 100);
    // 150 KB are 153,600 bytes. One message takes 102,400 and two would take 204,800, so one is
    // left; the file limit of 100 plays no part. The kit is still the same one, so it picks up
    // changed limits while running.
    Settings::shared().set(keys::kPushMaxRejectedBytes, 150 * 1024);
    for (int i = 30; i < 34; ++i) drop(std::to_string(i) + ".json", std::string(100 * 1024, '['));
    settle();
    EXPECT_EQ(filesIn(rejected), 1u);
    // The one kept is the last refused, so files are dropped from the oldest on under the byte
    // limit too.
    EXPECT_TRUE(fileExists(joinPath(rejected, "33.json")));
}

}  // namespace
