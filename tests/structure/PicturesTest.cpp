// Every picture the product code names in its text is in resources/: a name
// with no file draws nothing where a button's icon or a menu's background
// should be. The names are read wherever the code can write one:
//  - any text that ends in a picture's extension ("pop.png"), whether it is
//    passed, held in a variable, an array or a table, or chosen by a condition;
//  - the argument of `Image::named(...)`, each branch of a conditional, and
//    the constants and arrays a branch names (`Image::named(kOnImage)`);
//  - what is given to a variable or field whose name says it holds a
//    picture (`backImageName = dark ? "icon_back_white" : "icon_back"`);
//  - the arguments given to a parameter that holds a picture (a function's
//    `placeholderImageName`, a lambda's `image`);
//  - what a function whose name says it gives a picture returns
//    (`errorImageName`, `iconForKind`).
// A piece of a name built at run time ("_140.png", "%02d.png") is not a name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct SourceText {
    std::string where;  // "teams/KQX.cpp"
    std::string text;   // comments blanked, string literals kept
};

using Names = std::map<std::string, std::string>;  // name -> one place that writes it

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end (one past the closing quote) of the literal opening at `i`.
size_t literalEnd(const std::string& t, size_t i) {
    const char quote = t[i];
    size_t j = i + 1;
    while (j < t.size() && t[j] != quote && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
    return std::min(j + 1, t.size());
}

std::string blankComments(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        if (t.compare(i, 2, "//") == 0) {
            i = std::min(t.find('\n', i), t.size());
        } else if (t.compare(i, 2, "/*") == 0) {
            const size_t end = t.find("*/", i + 2);
            i = end == std::string::npos ? t.size() : end + 2;
            out += ' ';
        } else if (t[i] == '"' || (t[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
            const size_t end = literalEnd(t, i);
            out.append(t, i, end - i);
            i = end;
        } else {
            out += t[i++];
        }
    }
    return out;
}

// The index of the bracket closing the one at `open` (literals skipped), or
// the text's end.
size_t closing(const std::string& t, size_t open) {
    int depth = 0;
    for (size_t j = open; j < t.size(); ++j) {
        const char c = t[j];
        if (c == '"') {
            j = literalEnd(t, j) - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return j;
        }
    }
    return t.size();
}

// Splits at `sep` outside brackets and literals.
std::vector<std::string> splitTop(const std::string& e, char sep) {
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t j = 0; j < e.size(); ++j) {
        const char c = e[j];
        if (c == '"') j = literalEnd(e, j) - 1;
        else if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == sep && depth == 0) {
            parts.push_back(e.substr(start, j - start));
            start = j + 1;
        }
    }
    parts.push_back(e.substr(start));
    return parts;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// What an expression can come to: the branches of its conditionals, nested
// ones too ("a ? x : b ? y : z" gives x, y, z).
std::vector<std::string> branches(const std::string& e) {
    int depth = 0;
    size_t question = std::string::npos;
    for (size_t j = 0; j < e.size(); ++j) {
        const char c = e[j];
        if (c == '"') j = literalEnd(e, j) - 1;
        else if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (depth == 0 && c == '?' && question == std::string::npos) question = j;
        else if (depth == 0 && c == ':' && question != std::string::npos && e[j - 1] != ':' &&
                 (j + 1 == e.size() || e[j + 1] != ':')) {
            auto out = branches(e.substr(question + 1, j - question - 1));
            for (auto& b : branches(e.substr(j + 1))) out.push_back(std::move(b));
            return out;
        }
    }
    return {trim(e)};
}

// The text of an expression that is one literal and nothing else.
std::optional<std::string> wholeLiteral(const std::string& e) {
    const std::string s = trim(e);
    if (s.size() < 2 || s.front() != '"' || literalEnd(s, 0) != s.size()) return std::nullopt;
    return s.substr(1, s.size() - 2);
}

// A piece of a name built at run time, or no name at all.
bool piece(const std::string& s) {
    return s.empty() || s.find_first_of("_.@/", 0) == 0 || s.find('%') != std::string::npos;
}

bool hasPictureExtension(const std::string& s) {
    static const std::regex ext(R"re(.*\.(png|jpe?g|gif)$)re");
    return std::regex_match(s, ext);
}

// Every literal in `e` (for an initialiser that holds names only).
std::vector<std::string> literalsIn(const std::string& e) {
    std::vector<std::string> out;
    for (size_t j = 0; j < e.size(); ++j) {
        if (e[j] != '"') continue;
        const size_t end = literalEnd(e, j);
        out.push_back(e.substr(j + 1, end - j - 2));
        j = end - 1;
    }
    return out;
}

// Literals only, with no call or joining among them: `"a"`, `{"a", "b"}`,
// `on ? "a" : "b"`.
bool holdsNamesOnly(const std::string& e) {
    for (size_t j = 0; j < e.size(); ++j) {
        if (e[j] == '"') j = literalEnd(e, j) - 1;
        else if (e[j] == '(' || e[j] == '+') return false;
    }
    return true;
}

// The initialiser given where a name ends at `j`: `= ...;`, `[4] = {...};`
// or `{...}`.
std::optional<std::string> initialiserAt(const std::string& t, size_t j) {
    auto skipSpace = [&] {
        while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
    };
    skipSpace();
    while (j < t.size() && t[j] == '[') {
        j = closing(t, j) + 1;
        skipSpace();
    }
    if (j >= t.size()) return std::nullopt;
    if (t[j] == '{') return t.substr(j, closing(t, j) - j + 1);
    if (t[j] != '=' || (j + 1 < t.size() && t[j + 1] == '=')) return std::nullopt;
    const size_t start = j + 1;
    int depth = 0;
    for (; j < t.size() && !(depth == 0 && t[j] == ';'); ++j) {
        if (t[j] == '"') j = literalEnd(t, j) - 1;
        else if (t[j] == '(' || t[j] == '[' || t[j] == '{') ++depth;
        else if (t[j] == ')' || t[j] == ']' || t[j] == '}') --depth;
    }
    return t.substr(start, j - start);
}

// The initialisers given to `name` in `t`: `name = ...;`, `name[4] = {...};`,
// `name{...}`.
std::vector<std::string> initialisersOf(const std::string& t, const std::string& name) {
    std::vector<std::string> out;
    for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
        if (at > 0 && (wordChar(t[at - 1]) || t[at - 1] == '.' || t[at - 1] == '>')) continue;
        if (at + name.size() < t.size() && wordChar(t[at + name.size()])) continue;
        if (auto init = initialiserAt(t, at + name.size())) out.push_back(std::move(*init));
    }
    return out;
}

// The identifier ending just before `end` (spaces skipped), and where it starts.
std::pair<std::string, size_t> wordBefore(const std::string& t, size_t end) {
    size_t j = end;
    while (j > 0 && std::isspace(static_cast<unsigned char>(t[j - 1]))) --j;
    const size_t stop = j;
    while (j > 0 && wordChar(t[j - 1])) --j;
    return {t.substr(j, stop - j), j};
}

bool namesPicture(std::string identifier) {
    for (auto& c : identifier) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return identifier.find("image") != std::string::npos || identifier.find("picture") != std::string::npos ||
           identifier.find("icon") != std::string::npos;
}

// A function or lambda declared with text parameters: its name, the file's
// stem ("KQUtility" for foundation/KQUtility.h), the positions of the
// parameters that hold a picture and, for a lambda, the one file it is known in.
struct Declaration {
    std::string function;
    std::string stem;
    std::set<size_t> pictures;
    std::string onlyIn;
};

std::vector<Declaration> declarations(const std::vector<SourceText>& sources) {
    static const std::regex parameter(
        R"re(\s*(?:const\s+)?(?:char\s*\*|(?:std::)?string\s*&?)\s*(?:const\s+)?(\w+)\s*(?:=[\s\S]*)?)re");
    std::vector<Declaration> out;
    for (const auto& source : sources) {
        const std::string& t = source.text;
        const std::string stem = fs::path(source.where).stem().string();
        for (size_t open = t.find('('); open != std::string::npos; open = t.find('(', open + 1)) {
            Declaration d{{}, stem, {}, {}};
            if (auto word = wordBefore(t, open).first; !word.empty()) {
                d.function = word;
            } else {
                // auto put = [&t](const char* image, ...)
                size_t j = open;
                while (j > 0 && std::isspace(static_cast<unsigned char>(t[j - 1]))) --j;
                if (j == 0 || t[j - 1] != ']') continue;
                const size_t bracket = t.rfind('[', j - 1);
                if (bracket == std::string::npos) continue;
                size_t k = bracket;
                while (k > 0 && std::isspace(static_cast<unsigned char>(t[k - 1]))) --k;
                if (k == 0 || t[k - 1] != '=') continue;
                d.function = wordBefore(t, k - 1).first;
                d.onlyIn = source.where;
            }
            if (d.function.empty()) continue;
            const std::string list = t.substr(open + 1, closing(t, open) - open - 1);
            if (list.find("string") == std::string::npos && list.find("char") == std::string::npos) continue;
            const auto parameters = splitTop(list, ',');
            bool typed = false;
            for (size_t i = 0; i < parameters.size(); ++i) {
                std::smatch m;
                if (!std::regex_match(parameters[i], m, parameter)) continue;
                typed = true;
                if (namesPicture(m[1])) d.pictures.insert(i);
            }
            if (typed) out.push_back(std::move(d));
        }
    }
    return out;
}

void add(Names& names, const std::string& name, const std::string& where) {
    if (!piece(name)) names.emplace(name, where);
}

void addBranches(Names& names, const std::string& expression, const std::string& where) {
    for (const auto& branch : branches(expression))
        if (auto name = wholeLiteral(branch)) add(names, *name, where);
}

// The picture names read from `sources` (the code's files, comments blanked).
Names picturesNamedIn(const std::vector<SourceText>& sources) {
    Names names;
    static const std::regex holder(R"re(\w*(Image|Picture|Icon)s?(Name)?s?)re");
    static const std::regex giver(R"re((std::string\s+|const\s+char\s*\*\s*)(\w+::)*$)re");
    static const std::regex constant(R"re((\w+)\s*(\[[\s\S]*\])?)re");
    for (const auto& [where, t] : sources) {
        // Texts with a picture's extension, wherever they stand; one with a
        // folder is an address's path ("style/img/72_72.png").
        for (const auto& literal : literalsIn(t))
            if (hasPictureExtension(literal) && literal.find('/') == std::string::npos) add(names, literal, where);

        for (size_t at = t.find("Image::named("); at != std::string::npos; at = t.find("Image::named(", at + 1)) {
            const size_t open = at + std::string("Image::named").size();
            for (const auto& branch : branches(t.substr(open + 1, closing(t, open) - open - 1))) {
                if (auto name = wholeLiteral(branch)) {
                    add(names, *name, where);
                    continue;
                }
                std::smatch m;
                if (!std::regex_match(branch, m, constant)) continue;
                for (const auto& init : initialisersOf(t, m[1]))
                    if (holdsNamesOnly(init))
                        for (const auto& literal : literalsIn(init)) add(names, literal, where);
            }
        }

        for (size_t j = 0; j < t.size(); ++j) {
            if (t[j] == '"') {
                j = literalEnd(t, j) - 1;
                continue;
            }
            if (!wordChar(t[j]) || (j > 0 && wordChar(t[j - 1]))) continue;
            size_t end = j;
            while (end < t.size() && wordChar(t[end])) ++end;
            const std::string word = t.substr(j, end - j);
            if (!namesPicture(word)) {
                j = end - 1;
                continue;
            }
            if (std::regex_match(word, holder)) {
                // Variables and fields that hold a picture's name.
                if (auto init = initialiserAt(t, end); init && holdsNamesOnly(*init))
                    for (const auto& literal : literalsIn(*init)) add(names, literal, where);
            }
            size_t k = end;
            while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
            if (k < t.size() && t[k] == '(') {
                // A function that gives a picture's name: what it returns.
                std::smatch m;
                const std::string before = t.substr(j >= 80 ? j - 80 : 0, j >= 80 ? 80 : j);
                if (!std::regex_search(before, m, giver)) {
                    j = end - 1;
                    continue;
                }
                size_t body = closing(t, k) + 1;
                while (body < t.size() && std::isspace(static_cast<unsigned char>(t[body]))) ++body;
                if (t.compare(body, 5, "const") == 0) body += 5;
                while (body < t.size() && std::isspace(static_cast<unsigned char>(t[body]))) ++body;
                if (body < t.size() && t[body] == '{') {
                    const std::string text = t.substr(body, closing(t, body) - body);
                    static const std::regex returned(R"re(\breturn\b([^;]*);)re");
                    for (std::sregex_iterator r(text.begin(), text.end(), returned), stop; r != stop; ++r)
                        addBranches(names, (*r)[1], where);
                }
            }
            j = end - 1;
        }
    }

    // What is given to a picture parameter. A call written `Q::f(...)`
    // takes the parameters of the `f` declared in Q's files when there is
    // one ("RoundButton::make" is not "KQAccountTitleBar::make"), of every
    // `f` otherwise.
    const auto declared = declarations(sources);
    std::set<std::string> functions;
    for (const auto& d : declared)
        if (!d.pictures.empty()) functions.insert(d.function);
    for (const auto& function : functions) {
        for (const auto& [where, t] : sources) {
            for (size_t at = t.find(function); at != std::string::npos; at = t.find(function, at + 1)) {
                if (at > 0 && wordChar(t[at - 1])) continue;
                size_t open = at + function.size();
                while (open < t.size() && std::isspace(static_cast<unsigned char>(t[open]))) ++open;
                if (open >= t.size() || t[open] != '(') continue;
                std::string qualifier;
                if (at >= 2 && t.compare(at - 2, 2, "::") == 0) qualifier = wordBefore(t, at - 2).first;
                const bool known = std::any_of(declared.begin(), declared.end(), [&](const Declaration& d) {
                    return d.function == function && d.stem == qualifier;
                });
                std::set<size_t> positions;
                for (const auto& d : declared) {
                    if (d.function != function || (!d.onlyIn.empty() && d.onlyIn != where)) continue;
                    if (known && d.stem != qualifier) continue;
                    positions.insert(d.pictures.begin(), d.pictures.end());
                }
                const auto arguments = splitTop(t.substr(open + 1, closing(t, open) - open - 1), ',');
                for (size_t position : positions)
                    if (position < arguments.size()) addBranches(names, arguments[position], where);
            }
        }
    }
    return names;
}

std::vector<SourceText> productSources() {
    std::vector<SourceText> sources;
    const fs::path root = kqtest::sourceDir();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string top = it->path().lexically_relative(root).begin()->string();
        if (it->is_directory() && (top == "tests" || top == "bench" || top.rfind("build", 0) == 0 || top[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        sources.push_back({it->path().lexically_relative(root).string(),
                           blankComments(platform::readFile(it->path().string()).value_or(""))});
    }
    return sources;
}

TEST(PicturesTest, ReadsEveryFormInWhichTheCodeNamesAPicture) {
    const std::string code = blankComments(R"cpp(
        // "commented.png" names nothing
        constexpr const char* kShownImage = "shown";
        const char* const kPlainIcons[2] = {"plain_a", "plain_b"};
        static const char* rows[2] = {"row_a.png", "row_b.png"};
        struct Tab {
            const char* title;
            const char* picture;
        };
        const Tab kTabs[] = {{"首页", "tab_home.png"}};
        std::string badgeImageName(long rank) {
            if (rank == 1) return "badge_gold";
            return rank == 2 ? "badge_silver" : rank == 3 ? "badge_bronze" : "";
        }
        void f(bool two, bool on, int i) {
            view->setImage(Image::named(two ? "pop" : "pop2"));
            view->setImage(Image::named(on ? kShownImage : kPlainIcons[i]));
            view->setImage(Image::named(std::string(kBundle) + "/arrow.png"));
            backImageName = on ? "back_white" : "back";
            auto put = [&t](const char* id, const char* image) { t[id] = image; };
            put("40", "event_goal");
            KQUtility::setImageForImageView(view, url, "loading_small", on ? "failed_small" : "failed");
            std::snprintf(buf, sizeof buf, "frame_%02d.png", i);
            label->setText(on ? "title" : "subtitle");
        }
        void KQUtility::setImageForImageView(const std::shared_ptr<ImageView>& view, const std::string& url,
                                             const std::string& placeholderImageName,
                                             const std::string& errorImageName);
    )cpp");
    // A call names the class whose `make` it means.
    const std::string button =
        "static std::shared_ptr<RoundButton> make(const Rect& frame, int style, "
        "const std::string& appearanceId);";
    const std::string bar =
        "static Bar make(const ViewPtr& view, const std::string& title, "
        "const std::string& leftImage);";
    const std::string calls = R"cpp(
        auto round = RoundButton::make(frame, 1, "3");
        auto bar = KQAccountTitleBar::make(view, "注册", "icon_back_grey");
        panel.setShareImageUrl(KQUtility::mobileSiteUrl("style/img/72_72.png"));
    )cpp";
    std::set<std::string> read;
    for (const auto& [name, where] : picturesNamedIn({{"x.cpp", code},
                                                      {"widgets/RoundButton.h", button},
                                                      {"account/KQAccountTitleBar.h", bar},
                                                      {"account/KQRegister.cpp", calls}}))
        read.insert(name);
    const std::set<std::string> expected = {
        "shown",      "plain_a",      "plain_b",       "row_a.png",    "row_b.png", "tab_home.png",
        "badge_gold", "badge_silver", "badge_bronze",  "pop",          "pop2",      "back_white",
        "back",       "event_goal",   "loading_small", "failed_small", "failed",    "icon_back_grey"};
    EXPECT_EQ(read, expected);
}

TEST(PicturesTest, EveryPictureTheCodeNamesIsInTheResources) {
    const auto names = picturesNamedIn(productSources());
    ASSERT_GT(names.size(), 200u) << "the product code was not found under " << kqtest::sourceDir();
    for (const auto& [name, where] : names) EXPECT_TRUE(platform::Image::named(name)) << name << " (" << where << ")";
}

}  // namespace
