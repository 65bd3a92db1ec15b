/*
 * Draws a solid bar with one slanted end by filling a four-cornered path, using the side and
 * colour that the factory stored in the view.
 */
#include "rows/leagues/KQTrapezoidView.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"

using namespace platform;

std::shared_ptr<KQTrapezoidView> KQTrapezoidView::initWithFrame(const Rect& frame, Color color, bool isLeft) {
    auto view = std::make_shared<KQTrapezoidView>(frame);
    // The path leaves the cut-off corner unfilled, so a clear background keeps it see-through.
    view->setBackgroundColor(Color::clear());
    view->isLeft = isLeft;
    view->color = color;
    return view;
}

void KQTrapezoidView::drawRect(GraphicsContext& ctx, const Rect&) {
    const double w = frame().width(), h = frame().height();
    BezierPath path;
    if (isLeft) {
        // At 40 by 10 the corners are (3,0), (40,0), (40,10) and (0,10).
        path.moveTo(Point(3, 0));
        path.lineTo(Point(w, 0));
        path.lineTo(Point(w, h));
        path.lineTo(Point(0, h));
        path.lineTo(Point(3, 0));
    } else {
        path.moveTo(Point(0, 0));
        path.lineTo(Point(w - 3, 0));
        path.lineTo(Point(w, h));
        path.lineTo(Point(0, h));
        path.lineTo(Point(0, 0));
    }
    path.close();
    ctx.setFillColor(color);
    ctx.fillPath(path);
}
