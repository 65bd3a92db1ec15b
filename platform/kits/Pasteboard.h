#pragma once
// The general pasteboard: what the screens copy (a group number, an
// address) lands on the desktop's clipboard (platform::Clipboard), where the
// fields' Ctrl+V and the other programs of the desktop find it.

#include <string>

#include "platform/kits/KitCallLog.h"

namespace platform {

class Pasteboard {
public:
    static Pasteboard& general();

    void setString(const std::string& text);
    // The text on the pasteboard; "" when none.
    std::string string();

    KitCallLog& log() { return log_; }

private:
    KitCallLog log_;
};

}  // namespace platform
