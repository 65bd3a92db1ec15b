// The parts a drawer draws again: a part never cuts a layer drawn with what
// lies behind it (a blur), also once parts grown to blurs are joined.

#include <memory>
#include <vector>

#include "platform/ui/Damage.h"
#include "platform/ui/Layer.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class DamageTest : public uitest::UiTest {};

struct PartsCase {
    const char* name;
    std::vector<Rect> blurs;
    std::vector<Rect> changes;
};

TEST_F(DamageTest, NoPartCutsABlurEvenOnceGrownPartsAreJoined) {
    const PartsCase cases[] = {
        // Each change lies in a blur of its own; grown to them, the two are
        // close enough to join, and the join reaches into the narrow blur
        // between them, which neither met.
        {"a join of two grown parts meets a third blur",
         {{0, 100, 100, 100}, {110, 100, 100, 100}, {102, 50, 6, 100}},
         {{10, 150, 5, 5}, {150, 150, 5, 5}}},
        // The same, the third blur's growth reaching a fourth
        // blur in turn.
        {"a join whose growth reaches a further blur",
         {{0, 100, 100, 100}, {110, 100, 100, 100}, {102, 20, 6, 100}, {0, 0, 210, 30}},
         {{10, 150, 5, 5}, {150, 150, 5, 5}}},
        // More changes than are kept apart: joined into one before growing.
        {"seven changes far apart",
         {{200, 0, 175, 50}},
         {{0, 0, 10, 10},
          {0, 300, 10, 10},
          {0, 600, 10, 10},
          {100, 450, 10, 10},
          {100, 150, 10, 10},
          {250, 200, 10, 10},
          {50, 520, 10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Application::shared().reset();
        auto window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        std::vector<std::shared_ptr<VisualEffectView>> blurs;
        for (const Rect& at : c.blurs) {
            blurs.push_back(std::make_shared<VisualEffectView>(BlurEffectStyle::Light, at));
            window->addSubview(blurs.back());
        }
        window->layoutIfNeeded();
        RedrawTracker drawer;
        drawer.drawn(drawer.pending());

        for (const Rect& change : c.changes) noteAreaChange(change);
        const Redraw redraw = drawer.pending();
        ASSERT_TRUE(redraw.needed);
        ASSERT_FALSE(redraw.whole);
        for (const Rect& change : c.changes) {
            bool covered = false;
            for (const Rect& part : redraw.parts) covered = covered || part.contains(change);
            EXPECT_TRUE(covered) << "a change is drawn";
        }
        // A blur reads and writes the pixels under its bounds (whole points
        // here, in the window).
        for (const auto& blur : blurs) {
            const Rect at = blur->frame();
            for (const Rect& part : redraw.parts)
                EXPECT_TRUE(!part.intersects(at) || part.contains(at))
                    << "the part " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height()
                    << " cuts the blur at " << at.x() << "," << at.y();
        }
    }
}

}  // namespace
