/*
 * Draws a ring that fills to show a share, with a score and a title centred inside it. A full grey
 * circle lies at the back and a coloured arc above it, of which only the part between stroke start
 * and stroke end is visible. The setters write straight to those layers and labels, so they show
 * nothing until build has made them. The arc and the score text are set separately and are not
 * kept in step.
 */
#include "widgets/KQCircleView.h"

#include <cmath>
#include <cstdio>

#include "foundation/KQUtility.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
// The text's height in the font, wrapped at the ring's width.
double textHeight(const std::string& text, const Font& font, double width) {
    // The width is cut to a whole number before measuring, so 100.9 wraps as 100.
    return KQUtility::textRectToCalculateHeightWith(text, font, static_cast<int>(width)).height;
}
}  // namespace

KQCircleView::KQCircleView() = default;
KQCircleView::~KQCircleView() = default;

std::shared_ptr<KQCircleView> KQCircleView::initWithFrame(const Rect& frame) {
    auto view = std::make_shared<KQCircleView>();
    view->build(frame);
    return view;
}

void KQCircleView::build(const Rect& frame) {
    setFrame(frame);
    double w = frame.width(), h = frame.height();
    Rect b(0, 0, w, h);

    backShapeLayer_ = ShapeLayer::make();
    backShapeLayer_->setFrame(b);
    backShapeLayer_->setPath(BezierPath::withOvalInRect(b));
    backShapeLayer_->setLineWidth(1);
    backShapeLayer_->setFillColor(Color::clear());
    backShapeLayer_->setStrokeColor(Color::rgb(229, 229, 229, 1));
    backShapeLayer_->setStrokeEnd(1);
    layer()->addSublayer(backShapeLayer_);

    shapeLayer_ = ShapeLayer::make();
    shapeLayer_->setFrame(b);
    // The arc starts at the top and makes one full turn back to it, so a stroke end of 0.25 covers
    // the first quarter. Its radius is half the width, so it matches the grey oval only in a
    // square frame.
    shapeLayer_->setPath(BezierPath::withArc(Point(w / 2, h / 2), w / 2, -M_PI / 2, 3 * M_PI / 2, true));
    shapeLayer_->setLineWidth(1);
    shapeLayer_->setFillColor(Color::clear());
    shapeLayer_->setStrokeColor(Color::red());
    // Nothing of the arc is visible until setValue raises this.
    shapeLayer_->setStrokeEnd(0);

    contentView_ = std::make_shared<View>();
    contentView_->setBackgroundColor(Color::clear());

    scoreLabel_ = std::make_shared<Label>();
    scoreLabel_->setTextAlignment(TextAlignment::Center);
    scoreLabel_->setTextColor(Color(0, 0, 0, 1));
    scoreLabel_->setFont(Font::systemFont(20));
    // The labels are still empty, so their heights are measured on sample texts.
    scoreLabelHeight_ = textHeight("100%", scoreLabel_->font(), w);
    scoreLabel_->setFrame(Rect(0, 0, w, scoreLabelHeight_));
    contentView_->addSubview(scoreLabel_);

    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color(0.2, 0.2, 0.2, 1));
    titleLabel_->setFont(Font::systemFont(12));
    titleLabelHeight_ = textHeight("射门命中率", titleLabel_->font(), w);
    titleLabel_->setFrame(Rect(0, scoreLabelHeight_ + 13, w, titleLabelHeight_));
    contentView_->addSubview(titleLabel_);

    contentViewHeight_ = scoreLabelHeight_ + 13 + titleLabelHeight_;
    contentViewWidth_ = w;
    // Centres the two labels as one block: heights of 24 and 15 with the gap of 13 make 52, which
    // starts at 24 in a frame 100 high.
    contentView_->setFrame(Rect(0, (h - contentViewHeight_) / 2, w, contentViewHeight_));

    layer()->addSublayer(shapeLayer_);
    addSubview(contentView_);
}

void KQCircleView::setStartValue(double v) {
    startValue_ = v;
    if (shapeLayer_) shapeLayer_->setStrokeStart(v);
}

void KQCircleView::setLineColor(Color color) {
    lineColor_ = color;
    if (shapeLayer_) shapeLayer_->setStrokeColor(color);
}

void KQCircleView::setLineWidth(double w) {
    lineWidth_ = w;
    if (shapeLayer_) shapeLayer_->setLineWidth(w);
    // Both rings take the width, so the arc keeps covering the grey one; the colour setter touches
    // the arc alone.
    if (backShapeLayer_) backShapeLayer_->setLineWidth(w);
}

// Takes a fraction of the full turn, 0.67 for 67%, and does not clamp it.
void KQCircleView::setValue(double v) {
    value_ = v;
    if (!shapeLayer_) return;
    // The end is set before the animation reads it back as its target. The animation begins at the
    // stroke start, so setStartValue has to be called first to affect it.
    shapeLayer_->setStrokeEnd(v);
    auto animation = BasicAnimation::withKeyPath("strokeEnd");
    animation->duration = 2;
    animation->timingFunction = TimingFunction::EaseInEaseOut;
    animation->fromValue = shapeLayer_->strokeStart();
    animation->toValue = shapeLayer_->strokeEnd();
    shapeLayer_->addAnimation(animation, "strokeEndAnimation");
}

void KQCircleView::setScore(double score) {
    if (!scoreLabel_) return;
    if (score == 0) {
        scoreLabel_->setText("0");
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.f%s", score, "%");
    scoreLabel_->setText(buf);
}

void KQCircleView::setTitle(const std::string& title) {
    if (titleLabel_) titleLabel_->setText(title);
}
