/*
 * Turns the text of an automation script into a list of typed steps, or into the first error with
 * its line number. parseScript cuts the text into lines and sends each one that is neither blank
 * nor a comment through tokenize, which splits it into words and quoted texts, and then through
 * parseStep, which checks them against the rules of the named step and fills a ScriptStep. No
 * state is kept between lines and nothing is run here, so a mistake on the last line is known
 * before the first step acts.
 */
#include "platform/host/Script.h"

#include "platform/host/HostClient.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform {

// Finds a key by its exact, case-sensitive name; "left" gives nullopt. A key added to this table
// is accepted in scripts at once, but the key step's error text and scriptStepsHelp list the names
// separately and have to be extended by hand.
std::optional<HostKey> scriptKey(std::string_view name) {
    static constexpr std::pair<std::string_view, HostKey> keys[] = {{"RETURN", HostKey::Return},
                                                                    {"BACKSPACE", HostKey::Backspace},
                                                                    {"ESCAPE", HostKey::Escape},
                                                                    {"CTRL+C", HostKey::Copy},
                                                                    {"CTRL+X", HostKey::Cut},
                                                                    {"CTRL+V", HostKey::Paste},
                                                                    {"DELETE", HostKey::Delete},
                                                                    {"LEFT", HostKey::Left},
                                                                    {"RIGHT", HostKey::Right},
                                                                    {"UP", HostKey::Up},
                                                                    {"DOWN", HostKey::Down},
                                                                    {"HOME", HostKey::Home},
                                                                    {"END", HostKey::End},
                                                                    {"SHIFT+LEFT", HostKey::SelectLeft},
                                                                    {"SHIFT+RIGHT", HostKey::SelectRight},
                                                                    {"SHIFT+UP", HostKey::SelectUp},
                                                                    {"SHIFT+DOWN", HostKey::SelectDown},
                                                                    {"SHIFT+HOME", HostKey::SelectHome},
                                                                    {"SHIFT+END", HostKey::SelectEnd}};
    for (const auto& [keyName, key] : keys)
        if (keyName == name) return key;
    return std::nullopt;
}

namespace {

struct Token {
    std::string text;
    // Kept because the text alone does not tell the two apart: tap 10,20 is a point, while tap
    // "10,20" looks for that text on the screen.
    bool quoted = false;
};

// Splits a line into words and quoted texts; false with `error` on an
// unterminated quote or a bad escape.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the last character leaves the text open, so it is reported as
                    // not closed rather than as an unknown escape.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == 'n') t.text += '\n';
                    else if (e == '"' || e == '\\') t.text += e;
                    else {
                        error = std::string("unknown escape \\") + e + " in a quoted text";
                        return false;
                    }
                    continue;
                }
                t.text += d;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            // The first character is neither a blank nor a quote here, so at least one is taken
            // and the outer loop moves on. Stopping at a quote makes tap"OK" two tokens, just as
            // with a blank between.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"') {
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    // "X, Y" written with a blank after the comma is one point.
    std::vector<Token> merged;
    for (auto& t : out) {
        // A word is joined to the one before it when that ends in a comma: drag 1, 2 3, 4 arrives
        // as five words and leaves as drag, 1,2 and 3,4. Quoted texts are not joined on either
        // side. A blank before the comma is not mended: 1 ,2 stays two words.
        if (!merged.empty() && !t.quoted && !merged.back().quoted && !merged.back().text.empty() &&
            merged.back().text.back() == ',') {
            merged.back().text += t.text;
        } else {
            merged.push_back(std::move(t));
        }
    }
    out = std::move(merged);
    return true;
}

// The whole string has to be one finite number: 12px stops strtod early, 1e999 overflows to
// infinity, and nan or inf are read but then refused by isfinite.
std::optional<double> number(const std::string& s) {
    // strtod reads nothing from an empty string and leaves end at its start, which is also its
    // end, so without this test the empty string would pass as 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Splits at the first comma. "10," has an empty y and "1,2,3" leaves "2,3" as y; number refuses
// both. Negative coordinates pass here, and ScriptRunner checks the point against the screen when
// the step runs.
std::optional<ScriptPoint> point(const Token& t) {
    if (t.quoted) return std::nullopt;
    auto comma = t.text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = number(t.text.substr(0, comma));
    auto y = number(t.text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return ScriptPoint{*x, *y};
}

std::optional<double> seconds(const Token& t) {
    if (t.quoted) return std::nullopt;
    auto v = number(t.text);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

// Parses one step; "" on success, else why not.
std::string parseStep(const std::vector<Token>& tok, ScriptStep& step) {
    using K = ScriptStep::Kind;
    // There is at least one token: parseScript skips blank lines, and a line with anything else
    // gives a token or an error in tokenize. The step's name counts in n, so one argument means n
    // == 2.
    const std::string& verb = tok[0].text;
    size_t n = tok.size();
    if (tok[0].quoted) return "a step starts with its name, not a quoted text";

    if (verb == "wait") {
        if (n != 2) return "wait takes one number of seconds";
        auto s = seconds(tok[1]);
        if (!s) return "wait takes a number of seconds of 0 or more, not \"" + tok[1].text + "\"";
        step.kind = K::Wait;
        step.seconds = *s;
        return "";
    }
    if (verb == "tap") {
        if (n != 2) return "tap takes X,Y or a quoted text";
        if (tok[1].quoted) {
            if (tok[1].text.empty()) return "tap takes a text that is not empty";
            step.kind = K::TapText;
            step.text = tok[1].text;
            return "";
        }
        auto p = point(tok[1]);
        if (!p) return "tap takes X,Y (points) or a quoted text, not \"" + tok[1].text + "\"";
        step.kind = K::TapPoint;
        step.from = *p;
        return "";
    }
    if (verb == "drag") {
        if (n != 3 && n != 4) return "drag takes X1,Y1 X2,Y2 and optionally SECONDS";
        auto a = point(tok[1]);
        auto b = point(tok[2]);
        if (!a || !b) return "drag takes two points X1,Y1 X2,Y2";
        step.kind = K::Drag;
        step.from = *a;
        step.to = *b;
        step.seconds = kDefaultDragSeconds;
        if (n == 4) {
            auto s = seconds(tok[3]);
            // seconds lets 0 through, so drag tests for it here; the runner spreads the moves over
            // this time.
            if (!s || *s <= 0) return "drag's SECONDS must be a number above 0";
            step.seconds = *s;
        }
        return "";
    }
    if (verb == "type") {
        if (n != 2 || !tok[1].quoted) return "type takes one quoted text";
        step.kind = K::Type;
        step.text = tok[1].text;
        return "";
    }
    if (verb == "key") {
        const std::string keys =
            "RETURN, BACKSPACE, DELETE, ESCAPE, LEFT, RIGHT, UP, DOWN, HOME, END (each of the last six also "
            "after SHIFT+), CTRL+C, CTRL+X or CTRL+V";
        if (n != 2 || tok[1].quoted) return "key takes " + keys;
        const std::string& k = tok[1].text;
        // The step keeps only the name. It is looked up here so that a wrong key is reported with
        // its line before the script starts.
        if (!scriptKey(k)) return "key takes " + keys + ", not \"" + k + "\"";
        step.kind = K::Key;
        step.text = k;
        return "";
    }
    if (verb == "compose") {
        if (n != 2 || !tok[1].quoted) return "compose takes one quoted text";
        step.kind = K::Compose;
        step.text = tok[1].text;
        return "";
    }
    if (verb == "commit") {
        if (n != 1) return "commit takes nothing";
        step.kind = K::Commit;
        return "";
    }
    if (verb == "turn") {
        if (n != 2 || tok[1].quoted) return "turn takes left, right or portrait";
        const std::string& way = tok[1].text;
        if (way != "left" && way != "right" && way != "portrait") {
            return "turn takes left, right or portrait, not \"" + way + "\"";
        }
        step.kind = K::Turn;
        step.text = way;
        return "";
    }
    if (verb == "open") {
        if ((n != 2 && n != 4) || !tok[1].quoted) return "open takes a quoted address and optionally FROM \"APP\"";
        if (tok[1].text.empty()) return "open takes an address that is not empty";
        step.kind = K::Open;
        step.text = tok[1].text;
        if (n == 4) {
            // FROM has to be a bare word in capitals and the name quoted. step.kind and step.text
            // are already set when this fails; parseScript drops a step whose parse fails.
            if (tok[2].quoted || tok[2].text != "FROM" || !tok[3].quoted || tok[3].text.empty())
                return "after the address open takes FROM \"APP\"";
            step.application = tok[3].text;
        }
        return "";
    }
    if (verb == "shot" || verb == "dump") {
        const char* ext = verb == "shot" ? ".png" : ".json";
        if (n != 2 || tok[1].text.empty()) return verb + " takes one file name";
        const std::string& f = tok[1].text;
        size_t el = std::char_traits<char>::length(ext);
        // Something has to stand before the extension: .png alone has length 4, equal to el, and
        // is refused, while a.png with 5 passes. Case counts, so A.PNG is refused too. The name
        // may be bare or quoted, and needs the quotes if it holds blanks.
        if (f.size() <= el || f.compare(f.size() - el, el, ext) != 0) {
            return verb + " writes a " + ext + " file, not \"" + f + "\"";
        }
        step.kind = verb == "shot" ? K::Shot : K::Dump;
        step.text = f;
        return "";
    }
    if (verb == "expect" || verb == "expect-not") {
        if ((n != 2 && n != 4) || !tok[1].quoted) return verb + " takes a quoted text and optionally WITHIN SECONDS";
        if (tok[1].text.empty()) return verb + " takes a text that is not empty";
        step.kind = verb == "expect" ? K::Expect : K::ExpectNot;
        step.text = tok[1].text;
        if (n == 4) {
            if (tok[2].quoted || tok[2].text != "WITHIN") return "after the text " + verb + " takes WITHIN SECONDS";
            auto s = seconds(tok[3]);
            if (!s) return "WITHIN takes a number of seconds of 0 or more";
            step.seconds = *s;
        }
        return "";
    }
    if (verb == "clipboard" || verb == "expect-clipboard") {
        if (n != 2 || !tok[1].quoted) return verb + " takes one quoted text";
        step.kind = verb == "clipboard" ? K::Clipboard : K::ExpectClipboard;
        step.text = tok[1].text;
        return "";
    }
    if (verb == "quit") {
        if (n != 1) return "quit takes nothing";
        step.kind = K::Quit;
        return "";
    }
    return "unknown step \"" + verb + "\"";
}

}  // namespace

// The times are written out by hand: 0.3 s repeats kDefaultDragSeconds and 5 s repeats
// ScriptRunner::kStillScreensSeconds, so a change to either constant needs one here. A step added
// to parseStep has to be listed here as well.
std::string scriptStepsHelp() {
    return "  wait SECONDS                       let the program run that long\n"
           "  tap X,Y                            a touch at a point (window points)\n"
           "  tap \"TEXT\"                         a touch at the first visible view showing TEXT\n"
           "  drag X1,Y1 X2,Y2 [SECONDS]         a touch moving between two points (default 0.3 s)\n"
           "  type \"TEXT\"                        text into the focused field\n"
           "  key RETURN|BACKSPACE|ESCAPE        a key (ESCAPE is the back gesture)\n"
           "  key DELETE                         the character after the caret (or the selection)\n"
           "  key LEFT|RIGHT|UP|DOWN|HOME|END    the caret moved in the focused field; SHIFT+LEFT\n"
           "                                     and the like select as they move\n"
           "  key CTRL+C|CTRL+X|CTRL+V           copy, cut or paste in the focused field (the selection,\n"
           "                                     else its whole text; the desktop's clipboard)\n"
           "  clipboard \"TEXT\"                   TEXT put on the desktop's clipboard, as another\n"
           "                                     program copying it\n"
           "  expect-clipboard \"TEXT\"            the desktop's clipboard holds TEXT\n"
           "  compose \"TEXT\"                     an input method's composition in the focused field\n"
           "                                     (TEXT marked, in place of the last one)\n"
           "  commit                             the composition becomes the field's text\n"
           "  turn left|right|portrait           the phone held turned left or right, or upright\n"
           "  open \"ADDRESS\" [FROM \"APP\"]        another application opens the program with ADDRESS\n"
           "  shot FILE.png                      a snapshot of the screen\n"
           "  dump FILE.json                     the view tree as JSON\n"
           "  expect \"TEXT\" [WITHIN SECONDS]     a visible view shows TEXT (waiting up to SECONDS)\n"
           "  expect-not \"TEXT\" [WITHIN SECONDS] no visible view shows TEXT (waiting up to SECONDS)\n"
           "  quit                               end the run (status 0)\n"
           "  (tap, drag, type, key and shot first wait, up to 5 s, until no screen moves;\n"
           "  shot also until no animation that ends by itself runs)\n";
}

// Stops at the first bad line. The steps parsed before it stay in the result, so ok() has to be
// tested before they are used. An empty text gives no steps and no error.
ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNo = 0;
    size_t pos = 0;
    // pos may equal text.size(): after a final newline one more, empty line is read, and an empty
    // script is read as one empty line. The tests of end == text.size() then leave the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Skipped lines are still counted, so error lines match what an editor shows. A # may be
        // indented, but after a step it is an ordinary word: tap 1,2 # go fails for having too
        // many tokens.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::vector<Token> tokens;
        std::string error;
        ScriptStep step;
        step.line = lineNo;
        // Kept for the log and the failure messages, without the indent and without the \r that
        // CRLF line ends leave behind.
        step.source = std::string(line.substr(first));
        while (!step.source.empty() && (step.source.back() == '\r' || step.source.back() == ' '))
            step.source.pop_back();
        if (!tokenize(line, tokens, error)) {
            result.errorLine = lineNo;
            result.error = error;
            return result;
        }
        error = parseStep(tokens, step);
        if (!error.empty()) {
            result.errorLine = lineNo;
            result.error = error;
            return result;
        }
        result.steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return result;
}

}  // namespace platform
