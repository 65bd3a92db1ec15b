/*
 * Tests a password against the key's size limit before encrypting it. Each failure leaves the text
 * unset and fills the problem, so callers can go by the text alone.
 */
#include "account/KQPasswordCipher.h"

#include "account/KQRSAHelper.h"
#include "foundation/KQUtility.h"

KQPasswordCipher::Result KQPasswordCipher::encrypt(const std::string& password) {
    Result result;
    std::string key = KQUtility::getPublicKey();
    std::size_t limit = KQRSAHelper::maxPlainBytes(key);
    if (limit == 0) {
        result.problem = "密码无法加密，请稍后再试";
        return result;
    }
    // Compares bytes, not characters: a Chinese character in UTF-8 counts as three.
    if (password.size() > limit) {
        result.problem = "密码过长";
        return result;
    }
    result.text = KQRSAHelper::encryptString(password, key);
    if (!result.text) result.problem = "密码无法加密，请稍后再试";
    return result;
}
