#pragma once
// The device's current locale, as the phone reports it: its identifier
// ("zh_CN"), its language code ("zh") and its name written in its own
// language ("中文（中国）").
//
// The identifier is the setting "device.locale" when it names one, else the
// environment's (LC_ALL, LC_MESSAGES, LANG; "en_US.UTF-8" gives "en_US"),
// else "zh_CN" (the environment names none: unset, C or POSIX).

#include <string>

namespace platform {

class Locale {
public:
    static std::string currentIdentifier();
    static std::string languageCode();
    // From ICU's locale data, opened at the first call; the identifier
    // itself when ICU cannot be opened.
    static std::string displayName();
};

}  // namespace platform
