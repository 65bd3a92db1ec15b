#pragma once
// The desktop's clipboard: what a copy puts there and a paste takes, shared
// with the other programs of the desktop. While the program has a window the
// text goes through SDL's clipboard functions; headless (and in tests) it
// goes through an in-process stand-in with the same three functions, so that
// copying and pasting work, and are tested, the same way.

#include <string>

namespace platform {

class Clipboard {
public:
    // SDL_HasClipboardText, SDL_GetClipboardText and SDL_SetClipboardText,
    // or their stand-ins.
    struct Functions {
        bool (*hasText)();
        std::string (*text)();  // "" when there is none
        void (*setText)(const std::string& text);
    };
    // SDL's (they need SDL's video started: the window host's).
    static const Functions& desktop();
    // The stand-in: the text stays in the program.
    static const Functions& inProcess();
    // The functions the program uses from now on (the in-process ones until
    // the window host opens its window); the table is kept, not copied.
    static void use(const Functions& functions);

    static bool hasText();
    static std::string text();
    static void setText(const std::string& text);
};

}  // namespace platform
