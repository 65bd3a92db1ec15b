#pragma once
// The fixture of the screens' unit tests: a phone-sized window (375 x 667) on
// the virtual clock, the in-process URL loader answering the service at
// kqtest::kApiBase and kqtest::kLogBase, Wi-Fi, empty shell slots, and
// readers of what a view shows. Folders derive their own fixture from it and
// add what their screens need (their makers of service answers, hosts).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace platform {
class AlertView;
class Button;
class Image;
class ScrollView;
class TextField;
}  // namespace platform

namespace kqtest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Runs the clock on by `seconds`, then finishes the animations that are
    // still running and what their ends scheduled.
    void advance(double seconds);
    void settle() { advance(0); }

    // The answer for "Service/method". Answers for one path are used in turn,
    // the last one repeating; with `replaceAnswers` set, a new answer takes
    // the place of the earlier ones instead. clearAnswers() forgets them all.
    void answer(const std::string& path, const platform::Json& envelope, double delay = 0);
    void fail(const std::string& path, long code, double delay = 0);
    // The answer of a whole address (pictures, other hosts).
    void answerUrl(const std::string& url, const platform::TableURLLoader::Answer& answer);
    void clearAnswers();
    std::vector<platform::URLRequest> requestsTo(const std::string& path) const;
    // The parameters of a request: its envelope's "body", or the whole JSON.
    static platform::Json body(const platform::URLRequest& request);

    // Makes `screen` the window's root, full screen, and lays it out.
    void show(const std::shared_ptr<platform::ViewController>& screen);
    // Presents `screen` in a navigation stack over a plain root screen, as the
    // openers do, and lets the presentation finish.
    void present(const std::shared_ptr<platform::ViewController>& screen);
    // Taps the middle of `view` where it lies in the window, as a finger
    // does; true when the touch reached `view` or a view inside it, false
    // (saying where it went) when another view over it took it or none did.
    ::testing::AssertionResult tapView(const platform::View& view);
    // Taps the button under `view` that shows `title` (kqtest::buttonTitled);
    // false when there is none or the touch did not reach it.
    ::testing::AssertionResult tapTitled(const platform::View& view, const std::string& title);
    // A finger's pull down the screen's list far enough to refresh it, let
    // go at the end.
    void pullDown();
    // Fingers' drags up `list` (where it shows in the window) until its end
    // is in view, then one past the end far enough for its footer to load
    // the next page, let go at the end.
    void pullUp(const platform::ScrollView& list);
    // Fingers' drags down `list` until its top is in view, then a pull far
    // enough to refresh it, let go at the end.
    void pullDown(const platform::ScrollView& list);

    std::shared_ptr<platform::TableURLLoader> loader;
    std::shared_ptr<platform::Window> window;
    // For folders whose tests change an answer midway: one answer an address,
    // the latest.
    bool replaceAnswers = false;

private:
    // A drag from one point to another, the finger held still before it
    // lifts (no fling), and the list's spring back begun.
    void dragHeld(platform::Point from, platform::Point to);
    std::map<std::string, platform::TableURLLoader::Answer> latest_;
};

// Taps the middle of `view` where it lies in `window`, as a finger does;
// true when the touch reached `view` or a view inside it (the fixture's
// tapView, for fixtures with a window of their own).
::testing::AssertionResult tapInWindow(platform::Window& window, const platform::View& view);

// Whether the readers below look into hidden views too (a check that a text
// is nowhere under a view, shown or not).
enum class Hidden { Skipped, Included };

// Every visible text under a view once laid out (labels, buttons, fields),
// depth first; whether one of them is `text`.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& view, Hidden hidden = Hidden::Skipped);
bool containsText(const std::shared_ptr<platform::View>& view, const std::string& text,
                  Hidden hidden = Hidden::Skipped);
// The same for a view a test may only read, as it is laid out now (lay out
// its screen first).
std::vector<std::string> textsAsLaidOut(const platform::View& view, Hidden hidden = Hidden::Skipped);
bool containsTextAsLaidOut(const platform::View& view, const std::string& text, Hidden hidden = Hidden::Skipped);
// Whether a visible text contains `part`.
bool containsTextPart(const std::shared_ptr<platform::View>& view, const std::string& part);
// The first visible view under `view` (itself included) of a type name.
std::shared_ptr<platform::View> findView(const std::shared_ptr<platform::View>& view, const std::string& typeName);
// The first view of type T under `root` (itself included, hidden ones too),
// null when none.
template <typename T>
std::shared_ptr<const T> viewOf(const std::shared_ptr<platform::View>& root) {
    if (!root) return nullptr;
    if (auto found = std::dynamic_pointer_cast<const T>(root)) return found;
    for (const auto& sub : root->subviews())
        if (auto found = viewOf<T>(sub)) return found;
    return nullptr;
}
// The first visible button under `view` that shows `title`, as a person
// finds it on screen (nothing when none).
std::shared_ptr<const platform::Button> buttonTitled(const platform::View& view, const std::string& title);
// The newest toast's text on a view ("" when none).
std::string toastText(const std::shared_ptr<platform::View>& view);
// The newest activity notice's text on a view (an untagged overlay with an
// activity indicator; "" when none).
std::string noticeText(const std::shared_ptr<platform::View>& view);
// The alerts on screen, oldest first.
std::vector<std::shared_ptr<platform::AlertView>> alerts();
// Types the characters one by one into the field, as a keyboard does.
void typeEach(platform::TextField& field, const std::string& text);

// The columns of a picture that hold white ink (a badge's word): how many
// runs of them there are, and the first and the last (-1 when none).
struct InkColumns {
    int runs = 0;
    int first = -1;
    int last = -1;
};
InkColumns whiteInkColumns(const platform::Image& image);

}  // namespace kqtest
