#include "platform/core/Locale.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace platform {

namespace {

constexpr const char* kFallback = "zh_CN";

// "zh_CN.UTF-8@pinyin" -> "zh_CN"; nothing for C, POSIX and what is not a
// locale name (letters, digits, '_' and '-' only, at most 32 of them).
std::string identifierFrom(std::string_view text) {
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX" || text.size() > 32) return "";
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return "";
    }
    return std::string(text);
}

// ICU's common library is opened at the first display name, not when the
// program starts: nothing but the monitoring header needs it. Its functions
// carry the library's version in their names (uloc_getDisplayName_72); the
// headers' renaming gives those names.
#define KQ_ICU_NAME2(x) #x
#define KQ_ICU_NAME(x) KQ_ICU_NAME2(x)

struct Icu {
    decltype(&uloc_getDisplayName) displayName = nullptr;
    decltype(&u_strToUTF8) toUtf8 = nullptr;

    Icu() {
        const std::string soname = "libicuuc.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM);
        void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            logWarning("cannot open " + soname + ": " + (why ? why : "unknown reason"));
            return;
        }
        displayName = reinterpret_cast<decltype(displayName)>(dlsym(handle, KQ_ICU_NAME(uloc_getDisplayName)));
        toUtf8 = reinterpret_cast<decltype(toUtf8)>(dlsym(handle, KQ_ICU_NAME(u_strToUTF8)));
        if (!displayName || !toUtf8) logWarning(soname + " lacks the locale display names");
    }
};

const Icu& icu() {
    static const Icu opened;
    return opened;
}

}  // namespace

std::string Locale::currentIdentifier() {
    if (auto set = identifierFrom(Settings::shared().string("device.locale")); !set.empty()) return set;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first variable that is set decides, as for the C library.
        auto id = identifierFrom(value);
        return id.empty() ? kFallback : id;
    }
    return kFallback;
}

std::string Locale::languageCode() {
    std::string id = currentIdentifier();
    return id.substr(0, id.find_first_of("_-"));
}

std::string Locale::displayName() {
    const std::string id = currentIdentifier();
    const Icu& lib = icu();
    if (!lib.displayName || !lib.toUtf8) return id;
    UChar wide[128];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = lib.displayName(id.c_str(), id.c_str(), wide, 128, &status);
    if (U_FAILURE(status) || length <= 0 || length > 128) return id;
    char text[512];
    int32_t bytes = 0;
    lib.toUtf8(text, sizeof text, &bytes, wide, length, &status);
    if (U_FAILURE(status) || bytes <= 0 || bytes > static_cast<int32_t>(sizeof text)) return id;
    return std::string(text, static_cast<size_t>(bytes));
}

}  // namespace platform
