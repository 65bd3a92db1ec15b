#include "platform/kits/URLOpener.h"

#include "platform/core/Escapes.h"
#include "platform/kits/KitNotice.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

namespace {
std::shared_ptr<URLOpener>& sharedOpener() {
    static std::shared_ptr<URLOpener> opener = std::make_shared<LocalURLOpener>();
    return opener;
}

// The call log records an address's first characters only (then "…").
constexpr size_t kLoggedURLCharacters = 2048;

bool hasPrefix(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The words after what the notice names.
constexpr char kNotOpened[] = "（桌面上无法打开）";

// `text` (a number, an address) as a notice after `words` shows it: on one
// line, cut so that the words before and after it and the "…" of a cut stay
// within a notice's characters.
std::string shownInNotice(const std::string& words, const std::string& text) {
    const size_t room = kNoticeMaxCharacters - utf8Length(words) - utf8Length(kNotOpened) - 1;
    return words + oneLineText(text, room);
}

// The number as a call prompt shows it: "0571-8888101%E8%BD%AC801" reads
// "0571-8888101转801". An escape that is broken, or that makes a text no
// notice can show (not UTF-8, a control character), leaves the address's
// own text. A number of any length is cut so that the notice's words after
// it stay, and what would reorder them or start a new line is left out.
std::string shownNumber(const std::string& number) {
    const auto decoded = unescapedText(number);
    const bool shown = decoded && std::none_of(decoded->begin(), decoded->end(), [](char c) {
                           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                       });
    return shownInNotice("拨打电话 ", shown ? *decoded : number);
}
}  // namespace

URLOpener& URLOpener::shared() { return *sharedOpener(); }

void URLOpener::setShared(std::shared_ptr<URLOpener> opener) {
    sharedOpener() = opener ? std::move(opener) : std::make_shared<LocalURLOpener>();
}

bool LocalURLOpener::canOpenURL(const std::string& url) {
    log_.record("canOpenURL", {{"url", utf8Shortened(url, kLoggedURLCharacters)}});
    return false;
}

std::string LocalURLOpener::describe(const std::string& url) {
    if (hasPrefix(url, "tel://")) return shownNumber(url.substr(6));
    if (hasPrefix(url, "tel:")) return shownNumber(url.substr(4));
    if (hasPrefix(url, "mqq:")) return "打开QQ";
    if (hasPrefix(url, "itms-apps:") || hasPrefix(url, "itms:")) return "打开应用商店";
    if (hasPrefix(url, "prefs:") || hasPrefix(url, "app-settings:")) return "打开系统设置";
    return shownInNotice("打开 ", url);
}

bool LocalURLOpener::openURL(const std::string& url) {
    // The log keeps its newest calls: each address its first characters, so
    // a page's addresses of megabytes are not kept a thousand times whole.
    log_.record("openURL", {{"url", utf8Shortened(url, kLoggedURLCharacters)}});
    KitNotice::show(describe(url) + kNotOpened);
    return false;
}

}  // namespace platform
