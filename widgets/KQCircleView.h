#pragma once
// KQCircleView: a rate shown as a ring that fills clockwise from the top,
// with a large number and a small caption in its middle. Setting the rate
// animates the ring's stroke end over 2 s from the stroke start.

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
class ShapeLayer;
}  // namespace platform

class KQCircleView : public platform::View {
public:
    static std::shared_ptr<KQCircleView> initWithFrame(const platform::Rect& frame);

    KQCircleView();
    ~KQCircleView() override;

    double startValue() const { return startValue_; }
    void setStartValue(double v);
    platform::Color lineColor() const { return lineColor_; }
    // The coloured arc's stroke colour.
    void setLineColor(platform::Color color);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w);
    double value() const { return value_; }
    void setValue(double v);
    // 0 shows "0"; any other number rounded, followed by "%".
    void setScore(double score);
    void setTitle(const std::string& title);

    // The ring's parts and measures. Their setters only keep what they are
    // given: the ring draws and lays out what it built, and the setters
    // above and setScore/setTitle act on the parts kept here.
    const std::shared_ptr<platform::ShapeLayer>& shapeLayer() const { return shapeLayer_; }
    void setShapeLayer(std::shared_ptr<platform::ShapeLayer> layer) { shapeLayer_ = std::move(layer); }
    const std::shared_ptr<platform::ShapeLayer>& backShapeLayer() const { return backShapeLayer_; }
    void setBackShapeLayer(std::shared_ptr<platform::ShapeLayer> layer) { backShapeLayer_ = std::move(layer); }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::View> view) { contentView_ = std::move(view); }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }
    void setScoreLabel(std::shared_ptr<platform::Label> label) { scoreLabel_ = std::move(label); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    void setTitleLabel(std::shared_ptr<platform::Label> label) { titleLabel_ = std::move(label); }
    double scoreLabelHeight() const { return scoreLabelHeight_; }
    void setScoreLabelHeight(double height) { scoreLabelHeight_ = height; }
    double titleLabelHeight() const { return titleLabelHeight_; }
    void setTitleLabelHeight(double height) { titleLabelHeight_ = height; }
    double contentViewHeight() const { return contentViewHeight_; }
    void setContentViewHeight(double height) { contentViewHeight_ = height; }
    // Kept only; nothing draws by it.
    double contentViewWidth() const { return contentViewWidth_; }
    void setContentViewWidth(double width) { contentViewWidth_ = width; }

private:
    void build(const platform::Rect& frame);

    double startValue_ = 0;
    double lineWidth_ = 1;
    platform::Color lineColor_ = platform::Color::red();
    double value_ = 0;
    std::shared_ptr<platform::ShapeLayer> shapeLayer_;
    std::shared_ptr<platform::ShapeLayer> backShapeLayer_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::Label> titleLabel_;
    double scoreLabelHeight_ = 0;
    double titleLabelHeight_ = 0;
    double contentViewHeight_ = 0;
    double contentViewWidth_ = 0;
};
