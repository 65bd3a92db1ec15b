#pragma once
// A scroll view: shows a part of a larger content (its bounds origin is the
// content offset), scrolled by a finger with rubber-banding past the edges and
// deceleration after release, or in code with or without animation.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class ScrollView;
class PanGestureRecognizer;
class Timer;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* scrollView) {}
    virtual void scrollViewWillBeginDragging(ScrollView* scrollView) {}
    // The offset where the content will come to rest; the delegate may change it.
    virtual void scrollViewWillEndDragging(ScrollView* scrollView, Point velocity, Point* targetContentOffset) {}
    virtual void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView* scrollView) {}
    virtual void scrollViewDidEndDecelerating(ScrollView* scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) {}
};

enum class ScrollIndicatorStyle { Default, Black, White };
enum class KeyboardDismissMode { None, OnDrag, Interactive };

class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // With animation: moves there over 0.3 s, telling the delegate of every
    // step and, at the end, scrollViewDidEndScrollingAnimation.
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets e);
    // Scrolls the least amount to show the rectangle (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool bounces = true;
    bool alwaysBounceVertical = false;
    // Past its top the content follows a dragging finger point for point
    // instead of resisting it (a pull-down to refresh: the pull is the
    // finger's); it springs back as at any edge.
    bool pullsDownWithFinger = false;
    bool alwaysBounceHorizontal = false;
    bool pagingEnabled = false;
    bool directionalLockEnabled = false;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    bool scrollsToTop = true;
    bool delaysContentTouches = true;
    bool canCancelContentTouches = true;
    ScrollIndicatorStyle indicatorStyle = ScrollIndicatorStyle::Default;
    KeyboardDismissMode keyboardDismissMode = KeyboardDismissMode::None;
    double decelerationRate = 0.998;  // per millisecond
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e);

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // Whether an animated offset change or a deceleration runs.
    bool isScrollAnimating() const { return motion_.active; }
    // Whether some scroll view moves to an offset given with animation
    // (setContentOffset, scrollRectToVisible); a deceleration after a flick
    // and a bounce back do not count.
    static bool anyMovingToOffset();

    // The delegate (not owned).
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

    // Observes "contentOffset", "contentSize" or "contentInset"; the callback
    // runs after every change. Returns an id for removeObserver.
    int addObserver(const std::string& keyPath, std::function<void(ScrollView&)> callback);
    void removeObserver(int id);

    // The offsets the content may rest at.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Stops any scrolling motion where it is.
    void stopScrolling();

    // Where the scroll indicators are drawn (bounds coordinates); empty
    // when not shown.
    Rect verticalIndicatorRect() const;
    Rect horizontalIndicatorRect() const;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void paintOverContent(LayerPainter& painter) const override { painter.paintIndicators(*this); }
    std::vector<Rect> overlaidRects() const override { return {verticalIndicatorRect(), horizontalIndicatorRect()}; }

    void touchesBegan(const TouchSet& touches, const Event* event) override;

protected:
    // Called after the offset changed (before the delegate is told).
    virtual void contentOffsetDidChange() {}
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

private:
    // Where the indicators show now, drawn again.
    void noteIndicatorsDrawnAgain();
    friend class ScrollPanRecognizer;
    void setup();
    void notify(const std::string& keyPath);
    void handlePan();
    void startMotion(Point target, double duration, int kind);
    void tick();
    void finishMotion();
    Point clampOffset(Point p) const;
    Point rubberBand(Point raw) const;

    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    bool tracking_ = false;
    bool decelerating_ = false;
    double lastScrollActivity_ = -10;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::map<int, std::pair<std::string, std::function<void(ScrollView&)>>> observers_;
    int nextObserver_ = 1;
    std::shared_ptr<PanGestureRecognizer> pan_;
    Point dragStartOffset_;

    struct Motion {
        bool active = false;
        int kind = 0;  // 1 animation, 2 deceleration, 3 bounce back
        Point from, to;
        double start = 0, duration = 0;
    } motion_;
    std::shared_ptr<Timer> ticker_;
};

}  // namespace platform
