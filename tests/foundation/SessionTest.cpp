/*
 * Checks the login session that KQUtility keeps across two stores, a general one and a secure one,
 * along with the values, hooks and keys around it. Most tests write through the setters, then read
 * back through the getters or straight from the store files. Calling restart() in between leaves
 * only what reached the disk, which separates persistent values from those held in memory. The
 * fixture resets the state around each test, so each begins logged out and with empty hooks.
 */
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/UsageStatistics.h"
#include "tests/foundation/FoundationTestSupport.h"

using platform::Json;
using platform::UserDefaults;

namespace {

// Adds a simulated restart and a complete login to the shared fixture; its SetUp and TearDown
// still do the cleaning.
class SessionTest : public kqfoundation::FoundationTest {
protected:
    // What a new start of the program reads: both stores from their files.
    static void restart() {
        // Reloading replaces what the stores hold in memory, so a value that was set but never
        // written would be lost here and the test would notice. The memory reset then drops state
        // kept outside the stores.
        UserDefaults::standard().reload();
        UserDefaults::secure().reload();
        kqstate::resetAllMemory();
    }

    // Fills each value that logout must clear, plus the sport and phone token that must outlive
    // it. The texts are distinctive so that they can be searched for in the raw files.
    static void logIn() {
        KQUtility::setLogined("1");
        KQUtility::setUseId("u-42");
        KQUtility::setToken("secret-token-123");
        KQUtility::setUserInfo(Json{{"nickName", "阿球"}, {"photoUrl", ""}});
        KQUtility::savePhoto(platform::Bytes{0x89, 'P', 'N', 'G'});
        KQUtility::setFavoriteSport("football");
        KQUtility::setValidatePhonetoken("phone-token-9");
        KQUtility::setFilterDic(Json{{"isLive", 1}, {"countyId", 310101}});
    }
};

TEST_F(SessionTest, LoggedOutReadsAsEmptyTextsOrNothing) {
    // Absence has three forms that callers must tell apart: an empty optional for the login mark
    // and photo, an empty text for ids and tokens, and a JSON null for user info and filter. The
    // sport is never absent, as it falls back to basketball.
    EXPECT_FALSE(KQUtility::isLogined().has_value());
    EXPECT_EQ(KQUtility::userId(), "");
    EXPECT_EQ(KQUtility::token(), "");
    EXPECT_EQ(KQUtility::validatePhonetoken(), "");
    EXPECT_TRUE(KQUtility::userInfo().is_null());
    EXPECT_FALSE(KQUtility::photoData().has_value());
    EXPECT_TRUE(KQUtility::filterDic().is_null());
    EXPECT_EQ(KQUtility::getFavoriteSport(), "basketball");
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");
}

TEST_F(SessionTest, LoginSurvivesARestart) {
    logIn();
    restart();
    EXPECT_EQ(KQUtility::isLogined(), std::optional<std::string>("1"));
    EXPECT_EQ(KQUtility::userId(), "u-42");
    EXPECT_EQ(KQUtility::token(), "secret-token-123");
    EXPECT_EQ(KQUtility::userInfo()["nickName"], "阿球");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(KQUtility::photoData(), (platform::Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");
    EXPECT_EQ(KQUtility::validatePhonetoken(), "phone-token-9");
    EXPECT_EQ(KQUtility::filterDic()["countyId"], 310101);
}

TEST_F(SessionTest, SecretsLiveOnlyInTheSecureStore) {
    logIn();
    // Both stores are flushed first so that the files read below are current.
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    ASSERT_TRUE(UserDefaults::secure().synchronize());
    auto general = platform::readFile(UserDefaults::standard().path());
    auto secure = platform::readFile(UserDefaults::secure().path());
    ASSERT_TRUE(general && secure);
    for (const char* secret : {"secret-token-123", "phone-token-9", "阿球"}) {
        EXPECT_EQ(general->find(secret), std::string::npos) << secret;
        EXPECT_NE(secure->find(secret), std::string::npos) << secret;
    }
    for (const char* key : {"TOKEN", "PHONETOKEN", "USERINFO"}) {
        EXPECT_FALSE(UserDefaults::standard().has(key)) << key;
        EXPECT_TRUE(UserDefaults::secure().has(key)) << key;
    }
    struct stat st {};
    ASSERT_EQ(::stat(UserDefaults::secure().path().c_str(), &st), 0);
    // The mask removes the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SessionTest, LogoutClearsTheSessionButKeepsSportAndRecoveryToken) {
    logIn();
    KQUtility::quitLogin();
    // Restarting after the logout proves that the removal reached the files; otherwise the reload
    // would bring the old session back.
    restart();
    EXPECT_FALSE(KQUtility::isLogined().has_value());
    EXPECT_EQ(KQUtility::userId(), "");
    EXPECT_EQ(KQUtility::token(), "");
    EXPECT_TRUE(KQUtility::userInfo().is_null());
    EXPECT_FALSE(KQUtility::photoData().has_value());
    EXPECT_TRUE(KQUtility::filterDic().is_null());
    EXPECT_EQ(KQUtility::validatePhonetoken(), "phone-token-9");
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");
}

TEST_F(SessionTest, ValuesAreOnDiskAsSoonAsTheSetterReturns) {
    // Every session setter flushes at once; a fresh reader of the files sees
    // them without any later save.
    KQUtility::setUseId("u-7");
    KQUtility::setToken("t-7");
    // The files are parsed directly, without synchronize(), and also show the split: the user id
    // is in the general store, the token in the secure one.
    Json general = platform::jsonParse(*platform::readFile(UserDefaults::standard().path())).value();
    Json secure = platform::jsonParse(*platform::readFile(UserDefaults::secure().path())).value();
    EXPECT_EQ(general["USERID"], "u-7");
    EXPECT_EQ(secure["TOKEN"], "t-7");
}

TEST_F(SessionTest, FavoriteSportResetsTheTeamsTabIcon) {
    std::vector<int> calls;
    // The lambda refers to the local vector, so it must not run once this test body has ended;
    // TearDown empties the hook.
    KQFoundationHooks::resetToolbarIconForTeam() = [&](int index) { calls.push_back(index); };
    // Matching is exact and case-sensitive: "Basketball" gets index 2 like the unknown "tennis",
    // yet the text is still stored as given.
    const std::pair<const char*, int> cases[] = {
        {"basketball", 1}, {"football", 0}, {"other", 2}, {"tennis", 2}, {"Basketball", 2}};
    for (const auto& [sport, index] : cases) {
        calls.clear();
        KQUtility::setCurrentSportType(sport);
        EXPECT_EQ(KQUtility::getFavoriteSport(), sport);
        // Comparing with a one-element vector also proves that the hook ran exactly once per
        // change.
        EXPECT_EQ(calls, std::vector<int>{index}) << sport;
    }
}

TEST_F(SessionTest, EmptyStoredSportReadsAsBasketball) {
    KQUtility::setFavoriteSport("");
    EXPECT_EQ(KQUtility::getFavoriteSport(), "basketball");
}

TEST_F(SessionTest, FilterIsRemovedByNothing) {
    KQUtility::setFilterDic(Json{{"isLive", 0}, {"countyId", 1}});
    // nullptr becomes a JSON null, which makes the setter remove the key rather than store a null
    // under it.
    KQUtility::setFilterDic(nullptr);
    EXPECT_TRUE(KQUtility::filterDic().is_null());
    EXPECT_FALSE(UserDefaults::standard().has("FILTERDIC"));
}

TEST_F(SessionTest, ClientIdIsTheVendorIdentifierAndStaysTheSame) {
    std::string id = KQUtility::clientId();
    EXPECT_EQ(id, platform::Device::vendorIdentifier());
    // A UUID text has 32 hex digits and 4 hyphens. The push alias swaps each hyphen for an
    // underscore, so its length stays the same.
    EXPECT_EQ(id.size(), 36u);
    std::string alias = KQUtility::uniqueIdForjPush();
    EXPECT_EQ(alias.size(), id.size());
    EXPECT_EQ(alias.find('-'), std::string::npos);
    std::string expected = id;
    std::replace(expected.begin(), expected.end(), '-', '_');
    EXPECT_EQ(alias, expected);
    restart();  // kept per installation, so the same after a new start
    EXPECT_EQ(KQUtility::clientId(), id);
    // The id belongs to the installation and not to the user, so logging out must leave it alone.
    KQUtility::quitLogin();
    EXPECT_EQ(KQUtility::clientId(), id);
}

TEST_F(SessionTest, EachPageVisitQueuesTwoMonitoringEventsWithoutBody) {
    // The test keeps its own pointer to the kit so that it can inspect what the utility reported
    // to it.
    auto kit = std::make_shared<platform::LocalUsageStatistics>();
    platform::UsageStatistics::setShared(kit);
    std::vector<std::pair<std::string, Json>> monitor;
    KQFoundationHooks::addEventLogs() = [&](const std::string& t, const Json& d) { monitor.emplace_back(t, d); };
    KQUtility::pageStatisticsBeginLogPageView("赛事列表");
    EXPECT_EQ(kit->openViews("赛事列表"), 1);
    KQUtility::pageStatisticsEndLogPageView("赛事列表");
    EXPECT_EQ(kit->openViews("赛事列表"), 0);
    EXPECT_EQ(kit->log().names(), (std::vector<std::string>{"beginLogPageView", "endLogPageView"}));
    // Begin and end each send one event with the page name as its type, so the two are alike; the
    // fatal check guards the count before the contents are compared.
    ASSERT_EQ(monitor.size(), 2u);
    for (const auto& [type, body] : monitor) {
        EXPECT_EQ(type, "赛事列表");
        EXPECT_TRUE(body.is_null());
    }
}

// Without a usage kit or a monitoring hook installed, a page visit reaches
// the stand-in kit alone: it stays unstarted, no view of the page stays open,
// and the empty hook stays empty.
TEST_F(SessionTest, PageStatisticsWithoutKitsInstalledDoNothing) {
    platform::UsageStatistics::setShared(nullptr);
    KQFoundationHooks::addEventLogs() = nullptr;
    KQUtility::pageStatisticsBeginLogPageView("x");
    KQUtility::pageStatisticsEndLogPageView("x");
    auto* standIn = dynamic_cast<platform::LocalUsageStatistics*>(&platform::UsageStatistics::shared());
    // The cast gives null if the shared kit is of another class, so this must stop the test before
    // the pointer is used.
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(standIn->isStarted());
    EXPECT_EQ(standIn->openViews("x"), 0);
    EXPECT_EQ(standIn->log().names(), (std::vector<std::string>{"beginLogPageView", "endLogPageView"}));
    EXPECT_FALSE(KQFoundationHooks::addEventLogs());
}

TEST_F(SessionTest, SharedFlagsAndScreenLiveInMemoryOnly) {
    EXPECT_FALSE(KQUtility::shouldOrientationAll());
    EXPECT_FALSE(KQUtility::competitionTabSelected());
    EXPECT_EQ(KQUtility::videoViewController(), nullptr);
    KQUtility::setShouldOrientationAll(true);
    KQUtility::setCompetitionTabSelected(true);
    EXPECT_TRUE(KQUtility::shouldOrientationAll());
    EXPECT_TRUE(KQUtility::competitionTabSelected());
    // The flags aren't written to either store, so a restart returns them to false.
    restart();
    EXPECT_FALSE(KQUtility::shouldOrientationAll());
    EXPECT_FALSE(KQUtility::competitionTabSelected());
}

TEST_F(SessionTest, PublicKeyIsA1024BitPemThatTheDevelopmentKeyDecrypts) {
    // The documented default, as the program applies it at start.
    auto document = platform::jsonParse(*platform::readFile(kqtest::sourceDir() + "/resources/settings.defaults.json"));
    ASSERT_TRUE(document);
    // SetUp has cleared the settings, so the key has to be put back before getPublicKey() is
    // called.
    platform::Settings::shared().set("rsa.publicKey", (*document)["rsa.publicKey"]["default"]);
    std::string pem = KQUtility::getPublicKey();
    EXPECT_EQ(pem.size(), 268u);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(pem.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    // The BIO reads from pem without copying it, so the string must stay alive until the key is
    // parsed. The parsed key is independent of both, and the BIO can be freed at once.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* pub = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(EVP_PKEY_get_bits(pub), 1024);

    std::string privPem = *platform::readFile(kqtest::sourceDir() + "/tests/foundation/fixtures/dev_rsa_private.pem");
    bio = BIO_new_mem_buf(privPem.data(), static_cast<int>(privPem.size()));
    EVP_PKEY* priv = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(priv, nullptr);

    const std::string message = "password1";
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pub, nullptr);
    ASSERT_EQ(EVP_PKEY_encrypt_init(ctx), 1);
    size_t outLen = 0;
    // With a null output the call only reports the buffer size needed, 128 bytes for a 1024-bit
    // key; the second call does the encryption.
    EVP_PKEY_encrypt(ctx, nullptr, &outLen, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    std::vector<unsigned char> cipher(outLen);
    ASSERT_EQ(EVP_PKEY_encrypt(ctx, cipher.data(), &outLen, reinterpret_cast<const unsigned char*>(message.data()),
                               message.size()),
              1);
    EVP_PKEY_CTX_free(ctx);
    ctx = EVP_PKEY_CTX_new(priv, nullptr);
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx), 1);
    size_t plainLen = 0;
    EVP_PKEY_decrypt(ctx, nullptr, &plainLen, cipher.data(), outLen);
    std::vector<unsigned char> plain(plainLen);
    ASSERT_EQ(EVP_PKEY_decrypt(ctx, plain.data(), &plainLen, cipher.data(), outLen), 1);
    EVP_PKEY_CTX_free(ctx);
    // The size reported beforehand is an upper bound. The real call sets plainLen to the actual
    // length, 9 for this message, and only that part is compared.
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + static_cast<long>(plainLen)), message);
    EVP_PKEY_free(pub);
    EVP_PKEY_free(priv);
}

TEST_F(SessionTest, PublicKeyComesFromTheSettingsWhenGiven) {
    // The body "AAAA" is no usable key, so this also shows that the setting is returned as it
    // stands, without being parsed.
    platform::Settings::shared().set("rsa.publicKey", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----");
    EXPECT_EQ(KQUtility::getPublicKey(), "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----");
}

}  // namespace
