// The password cipher: one RSA PKCS #1 v1.5 block under the public key, in
// Base64 without line breaks, that the private key turns back into the text.

#include <gtest/gtest.h>

#include "account/KQPasswordCipher.h"
#include "account/KQRSAHelper.h"
#include "platform/core/Settings.h"
#include "tests/account/AccountTestSupport.h"

using accounttest::decrypt;
using accounttest::publicKey;

// The sizes follow from a 128-byte cipher block: 128 bytes fill 42 groups of three and leave two
// over, so Base64 needs 43 groups of four characters, 172 in all, and ends in one '='. A one-byte
// text and a full 117-byte text give the same length.
TEST(PasswordEncryptionTest, OneBlockOfBase64ThatTheKeyDecrypts) {
    for (const std::string& password :
         {std::string("abc123"), std::string("a"), std::string("密码123"), std::string(117, 'x')}) {
        auto cipher = KQRSAHelper::encryptString(password, publicKey());
        ASSERT_TRUE(cipher) << password;
        EXPECT_EQ(cipher->size(), 172u);
        EXPECT_EQ(cipher->find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(cipher->back(), '=');
        EXPECT_EQ(decrypt(*cipher), password);
    }
}

// Because of the random padding, two ciphers can't be compared to tell whether their passwords are
// equal; both have to be decrypted first.
TEST(PasswordEncryptionTest, TheRandomPaddingMakesEveryCipherNew) {
    auto a = KQRSAHelper::encryptString("abc123", publicKey());
    auto b = KQRSAHelper::encryptString("abc123", publicKey());
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(decrypt(*a), decrypt(*b));
}

// PKCS #1 v1.5 takes at least 11 bytes of the 128-byte block, which leaves 117. A longer text is
// refused as a whole, neither cut nor spread over a second block.
TEST(PasswordEncryptionTest, OneBlockHoldsAtMost117BytesOfUtf8) {
    EXPECT_EQ(KQRSAHelper::maxPlainBytes(publicKey()), 117u);
    EXPECT_TRUE(KQRSAHelper::encryptString(std::string(117, 'a'), publicKey()));
    EXPECT_FALSE(KQRSAHelper::encryptString(std::string(118, 'a'), publicKey()));
    // 39 Chinese characters are 117 bytes; 40 are 120.
    std::string chinese;
    for (int i = 0; i < 39; ++i) chinese += "码";
    EXPECT_TRUE(KQRSAHelper::encryptString(chinese, publicKey()));
    EXPECT_FALSE(KQRSAHelper::encryptString(chinese + "码", publicKey()));
}

TEST(PasswordEncryptionTest, KeysItCannotRead) {
    std::string pem = publicKey();
    std::string bare = pem;  // without header and footer lines, in one line
    bare.erase(0, bare.find('\n') + 1);
    bare.erase(bare.find("-----END"));
    // With the line breaks gone, the key body can be split at a place of the test's choosing, here
    // after 60 characters.
    std::string oneLine;
    for (char c : bare) {
        if (c != '\n') oneLine += c;
    }
    // Blanks, tabs and carriage returns inside the key are ignored.
    std::string spaced = "-----BEGIN PUBLIC KEY-----\r\n " + oneLine.substr(0, 60) + "\t\r\n" + oneLine.substr(60) +
                         "\r\n-----END PUBLIC KEY-----\r\n";
    auto fromSpaced = KQRSAHelper::encryptString("abc123", spaced);
    ASSERT_TRUE(fromSpaced);
    EXPECT_EQ(decrypt(*fromSpaced), "abc123");

    // Empty text, a header and footer with nothing between, plain words, and a PEM cut in half:
    // encryptString returns an empty result for them, and maxPlainBytes returns 0.
    for (std::string broken : {std::string(), std::string("-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----"),
                               std::string("not a key at all"), pem.substr(0, pem.size() / 2)}) {
        EXPECT_FALSE(KQRSAHelper::encryptString("abc123", broken)) << broken;
        EXPECT_EQ(KQRSAHelper::maxPlainBytes(broken), 0u);
    }
}

TEST(PasswordEncryptionTest, TheCipherTakesTheKeyFromTheSettings) {
    platform::Settings::shared().set("rsa.publicKey", publicKey());
    auto ok = KQPasswordCipher::encrypt("abc123");
    ASSERT_TRUE(ok.text);
    EXPECT_EQ(decrypt(*ok.text), "abc123");

    auto tooLong = KQPasswordCipher::encrypt(std::string(118, 'a'));
    EXPECT_FALSE(tooLong.text);
    EXPECT_EQ(tooLong.problem, "密码过长");

    // The changed setting takes effect at the next encrypt call, so the cipher must not hold on to
    // the key it read before.
    platform::Settings::shared().set("rsa.publicKey", "garbage");
    auto noKey = KQPasswordCipher::encrypt("abc123");
    EXPECT_FALSE(noKey.text);
    EXPECT_FALSE(noKey.problem.empty());
    // The settings are shared and outlive this test, so the unreadable key must not stay in them.
    platform::Settings::shared().set("rsa.publicKey", nullptr);
}
