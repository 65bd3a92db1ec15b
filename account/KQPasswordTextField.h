#pragma once
// A field that holds a password. It may show its text while it is edited
// (the registration's does), yet it never puts it on the clipboard: it takes
// no copy or cut, and the keyboard's panel names none.

#include <string>

#include "platform/ui/TextField.h"

class KQPasswordTextField : public platform::TextField {
public:
    using platform::TextField::TextField;

    bool canPerformAction(const std::string& action) const override;
};
