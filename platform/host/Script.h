#pragma once
// Automation scripts: one step a line, run against the program's window (or
// its headless stand-in) by ScriptRunner.
//
//   wait SECONDS                       let the run loop run that long
//   tap X,Y                            a touch at a point (window points)
//   tap "TEXT"                         a touch at the centre of the first visible,
//                                      hit-testable view showing TEXT, on top first
//   drag X1,Y1 X2,Y2 [SECONDS]         a touch moving from one point to another
//   type "TEXT"                        text into the focused field
//   key RETURN|BACKSPACE|ESCAPE        a key (ESCAPE is the back gesture; like the
//                                      gesture it does nothing while screens move)
//   key DELETE                         the character after the caret (or the selection)
//   key LEFT|RIGHT|UP|DOWN|HOME|END    the caret moved in the focused field; with
//                                      SHIFT+ before them (SHIFT+LEFT) it selects
//   key CTRL+C|CTRL+X|CTRL+V           copy, cut or paste in the focused field
//   clipboard "TEXT"                   TEXT put on the desktop's clipboard (as another
//                                      program copying it)
//   expect-clipboard "TEXT"            the desktop's clipboard holds TEXT
//   compose "TEXT"                     an input method's composition in the focused
//                                      field: TEXT shown marked in place of the last one
//   commit                             the composition becomes the field's text
//   turn left|right|portrait           the phone held turned a quarter to the left
//                                      (anticlockwise), to the right, or upright
//   open "ADDRESS" [FROM "APP"]        another application opens the program with
//                                      ADDRESS (FROM names that application)
//   shot FILE.png                      a snapshot of the window
//   dump FILE.json                     the view tree
//   expect "TEXT" [WITHIN SECONDS]     a visible view shows TEXT (waiting up to SECONDS)
//   expect-not "TEXT" [WITHIN SECONDS] no visible view shows TEXT (waiting up to SECONDS)
//   quit                               end the run (status 0)
//
// Blank lines and lines starting with "#" are skipped. In quoted texts \" is
// a quote, \\ a backslash and \n a new line. Files are relative to the
// current folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ScriptPoint& o) const { return x == o.x && y == o.y; }
};

struct ScriptStep {
    enum class Kind {
        Wait,
        TapPoint,
        TapText,
        Drag,
        Type,
        Key,
        Compose,
        Commit,
        Turn,
        Open,
        Shot,
        Dump,
        Expect,
        ExpectNot,
        Clipboard,
        ExpectClipboard,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;                            // 1-based
    std::string source;                      // the line as written
    double seconds = 0;                      // wait; drag duration; expect's WITHIN (0: look once)
    ScriptPoint from;                        // tap point; drag start
    ScriptPoint to;                          // drag end
    std::string text;                        // tap, type, compose, clipboard and expect text; key name; turn; file;
                                             // the address opened
    std::optional<std::string> application;  // open: the application that opened it, when named
};

struct ScriptParseResult {
    std::vector<ScriptStep> steps;
    int errorLine = 0;  // 0 when the script is sound
    std::string error;
    bool ok() const { return errorLine == 0; }
};

ScriptParseResult parseScript(std::string_view text);
// The largest script file read (--script): scripts are a few hundred lines.
inline constexpr size_t kMaxScriptBytes = 1024 * 1024;

// The steps' syntax, one step a line as in the list above, for --help.
std::string scriptStepsHelp();

// Default length of a drag without SECONDS.
inline constexpr double kDefaultDragSeconds = 0.3;

}  // namespace platform
