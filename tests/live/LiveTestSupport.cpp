/*
 * Sets up the window the live overlay tests draw in, makes small records to feed the overlays, and
 * reads the resulting view tree: where a view lies, what is drawn over what, and which controls
 * are there. A test's SetUp goes through useScreen, which can be called again for another size.
 * The finders search down from a given root and return null when nothing matches, so tests assert
 * on the result before using it.
 */
#include "tests/live/LiveTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Settings.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Animation.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace livetest {

void LiveTest::SetUp() {
    ScreenTest::SetUp();
    useScreen(375, 667);
}

// Calling this again in a test replaces both window and host, so overlays put into the earlier
// host do not carry over.
void LiveTest::useScreen(double width, double height) {
    Settings::shared().set("screen.width", width);
    Settings::shared().set("screen.height", height);
    if (host) host->removeFromSuperview();
    window = std::make_shared<Window>(Rect(0, 0, width, height));
    host = std::make_shared<View>(Rect(0, 0, width, height));
    host->setBackgroundColor(Color::rgb(40, 60, 40));
    window->addSubview(host);
    window->makeKeyAndVisible();
    settle();
}

void LiveTest::TearDown() {
    // Running animations end while the host is still in place, before its views are let go.
    AnimationClock::finishAll();
    if (host) host->removeFromSuperview();
    host.reset();
    ScreenTest::TearDown();
}

std::shared_ptr<KQGameEventDescripsModel> event(const std::string& a, const std::string& b, const std::string& node,
                                                const std::string& text) {
    auto e = std::make_shared<KQGameEventDescripsModel>();
    e->setTeamAScore(a);
    e->setTeamBScore(b);
    e->setCompetitionNode(node);
    e->setEventDescription(text);
    return e;
}

std::shared_ptr<Model> game(const std::string& home, const std::string& guest, const std::string& league) {
    auto m = std::make_shared<Model>();
    m->setHomeTeamName(home);
    m->setGuestTeamName(guest);
    m->setLeagueName(league);
    m->setHomeTeamId("11");
    m->setGuestTeamId("22");
    return m;
}

// Searches depth first, the view itself before its subviews, and needs the whole text to match,
// not a part of it.
std::shared_ptr<Label> labelWithText(const std::shared_ptr<View>& view, const std::string& text) {
    if (!view) return nullptr;
    if (auto label = std::dynamic_pointer_cast<Label>(view); label && label->visibleText() == text) return label;
    for (const auto& sub : view->subviews())
        if (auto found = labelWithText(sub, text)) return found;
    return nullptr;
}

// Climbs from the view to `ancestor`, adding each superview's origin and taking off its bounds
// origin, which is its scroll offset. A view at x 10 in a parent at x 100 scrolled by 30 comes out
// at 10 + 100 - 30 = 80. If `ancestor` is not above the view, the climb runs on to the top of the
// tree.
Rect frameIn(const std::shared_ptr<View>& view, const std::shared_ptr<View>& ancestor) {
    Rect r = view->frame();
    for (View* v = view->superviewPtr(); v && v != ancestor.get(); v = v->superviewPtr()) {
        Point o = v->frame().origin;
        Point b = v->bounds().origin;
        r.origin.x += o.x - b.x;
        r.origin.y += o.y - b.y;
    }
    return r;
}

::testing::AssertionResult drawnOver(const std::shared_ptr<const View>& top, const std::shared_ptr<const View>& under) {
    if (!top || !under) return ::testing::AssertionFailure() << "no view";
    std::vector<const View*> underChain;  // `under` and the views around it
    for (const View* v = under.get(); v; v = v->superviewPtr()) underChain.push_back(v);
    // Climbs from `top` until the parent of `v` is also in the chain of `under`; that parent is
    // the nearest view holding both.
    for (const View* v = top.get(); v; v = v->superviewPtr()) {
        const auto at = std::find(underChain.begin(), underChain.end(), v->superviewPtr());
        if (at == underChain.end()) continue;
        if (at == underChain.begin()) return ::testing::AssertionSuccess();  // inside `under`
        const auto& subs = v->superviewPtr()->subviews();
        auto index = [&](const View* of) {
            return std::find_if(subs.begin(), subs.end(), [of](const auto& s) { return s.get() == of; }) - subs.begin();
        };
        // The entry before `at` is the child on the side of `under`; it exists because the case of
        // `at` being first has returned. Branches at 3 and 1 succeed. If `top` itself holds
        // `under`, both indexes are equal and the answer is a failure.
        const auto topAt = index(v), underAt = index(*(at - 1));
        if (topAt > underAt) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "drawn beneath: subview " << topAt << " under subview " << underAt;
    }
    return ::testing::AssertionFailure() << "not in one tree";
}

::testing::AssertionResult rectNear(const Rect& a, const Rect& b) {
    auto near = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    if (near(a.minX(), b.minX()) && near(a.minY(), b.minY()) && near(a.width(), b.width()) &&
        near(a.height(), b.height()))
        return ::testing::AssertionSuccess();
    auto text = [](const Rect& r) {
        return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ", " + std::to_string(r.width()) +
               ", " + std::to_string(r.height()) + ")";
    };
    return ::testing::AssertionFailure() << text(a) << " is not " << text(b);
}

std::string writeSnapshot(const std::shared_ptr<View>& view, const std::string& name) {
    std::string path = kqtest::artifactsDir("live") + "/" + name + ".png";
    // Ends every running animation, not just this view's, so a test that takes a picture midway
    // continues from the finished state.
    AnimationClock::finishAll();
    view->layoutIfNeeded();
    // An empty string means the write failed, which is why callers assert on its size.
    return writeViewPNG(*view, path, 2) ? path : std::string();
}

// ---- The player's controls in the window --------------------------------------------------------

std::shared_ptr<const Button> liveButton(const std::shared_ptr<View>& root, const std::string& label) {
    return std::dynamic_pointer_cast<const Button>(kqtest::viewLabelled(root, label));
}

std::shared_ptr<const Button> qualityTitle(const std::shared_ptr<View>& root) {
    auto arrow = kqtest::buttonWithImage(root, "高清下拉箭头.png");
    if (!arrow || !arrow->superview()) return nullptr;
    for (const auto& v : arrow->superview()->subviews())
        if (auto b = std::dynamic_pointer_cast<const Button>(v); b && !b->imageForState(ControlStateNormal)) return b;
    return nullptr;
}

std::shared_ptr<const Button> qualityEntry(const std::shared_ptr<View>& root, const std::string& quality) {
    // The entries lie in the list, not on the top bar beside the arrow.
    auto arrow = kqtest::buttonWithImage(root, "高清下拉箭头.png");
    const View* bar = arrow ? arrow->superviewPtr() : nullptr;
    std::shared_ptr<const Button> found;
    std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
        // A return leaves only the current call, so the calls for the remaining siblings need this
        // check to keep the first match.
        if (found) return;
        if (auto b = std::dynamic_pointer_cast<const Button>(v);
            b && b->superviewPtr() != bar && b->currentTitle() == quality) {
            found = b;
            return;
        }
        for (const auto& sub : v->subviews()) walk(sub);
    };
    walk(root);
    return found;
}

std::shared_ptr<const Slider> volumeSlider(const std::shared_ptr<View>& root) {
    return std::dynamic_pointer_cast<const Slider>(kqtest::viewOfType(root, "MPVolumeSlider"));
}

std::shared_ptr<const ImageView> volumePicture(const std::shared_ptr<View>& root) {
    // The space before the extension in the second name is part of the name; without it the lookup
    // would ask for another picture.
    if (auto sound = kqtest::pictureWithImage(root, "音量.png")) return sound;
    return kqtest::pictureWithImage(root, "无音量 .png");
}

bool tipShown(const std::shared_ptr<View>& root) {
    auto tip = kqtest::pictureWithImage(root, "新手指引.png");
    return tip && tip->superview() && kqtest::shownInTree(*tip);
}

bool controlsShown(const std::shared_ptr<View>& root) {
    // Asks for a button outside the top bar, because the first-use tip shows the top bar alone and
    // that must not count as the controls showing.
    auto back = liveButton(root, "小屏");
    return back && kqtest::shownInTree(*back);
}

}  // namespace livetest
