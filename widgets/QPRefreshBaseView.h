#pragma once
// QPRefreshBaseView: what the load-more footer and the pull-down header
// share: the state machine (1 armed, 2 idle, 3 refreshing, 4 pending), the
// observation of the scroll view it sits in, its three texts, its status
// label, and the target/action and callback it tells when refreshing begins.
// Only its two subclasses are made; they are built with a static maker that
// runs initWithFrame once the object exists, so that the state change of the
// initialiser reaches the subclass's setState.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "widgets/QPRefreshConst.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

class QPRefreshBaseView : public platform::View {
public:
    using Action = std::function<void(QPRefreshBaseView& refreshView)>;
    using Callback = std::function<void()>;

    QPRefreshBaseView();
    ~QPRefreshBaseView() override;

    // The superclass's initialiser with the height forced to
    // QPRefreshViewHeight; then state 2.
    virtual void initWithFrame(const platform::Rect& frame);

    // Subviews, built on first access.
    std::shared_ptr<platform::Label> statusLabel();
    std::shared_ptr<platform::ImageView> arrowImage();
    std::shared_ptr<platform::ActivityIndicatorView> activityView();

    // A subclass that draws its own progress: the arrow and the spinner are
    // left alone.
    bool isCustom() const { return isCustom_; }
    void setIsCustom(bool c) { isCustom_ = c; }
    int state() const { return state_; }
    // The read-only property `refreshing`: the state is 3.
    bool isRefreshing() const { return state_ == QPRefreshStateRefreshing; }
    virtual void setState(int state);
    std::shared_ptr<platform::ScrollView> scrollView() const { return scrollView_.lock(); }
    const platform::EdgeInsets& scrollViewOriginalInset() const { return scrollViewOriginalInset_; }

    // The target is held weakly: the action is sent while it is alive.
    const std::weak_ptr<void>& beginRefreshingTaget() const { return beginRefreshingTaget_; }
    void setBeginRefreshingTaget(std::weak_ptr<void> target) { beginRefreshingTaget_ = std::move(target); }
    const Action& beginRefreshingAction() const { return beginRefreshingAction_; }
    void setBeginRefreshingAction(Action action) { beginRefreshingAction_ = std::move(action); }
    const Callback& beginRefreshingCallback() const { return beginRefreshingCallback_; }
    void setBeginRefreshingCallback(Callback callback) { beginRefreshingCallback_ = std::move(callback); }

    const std::string& pullToRefreshText() const { return pullToRefreshText_; }
    void setPullToRefreshText(const std::string& text);
    const std::string& releaseToRefreshText() const { return releaseToRefreshText_; }
    void setReleaseToRefreshText(const std::string& text);
    const std::string& refreshingText() const { return refreshingText_; }
    void setRefreshingText(const std::string& text);
    void settingLabelText();

    void beginRefreshing();
    void endRefreshing();

    void layoutSubviews() override;
    void willMoveToSuperview(platform::View* newSuperview) override;
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;

    // A change of the observed scroll view ("contentOffset" or "contentSize").
    virtual void observeValueForKeyPath(const std::string& keyPath) {}

protected:
    // Starts or stops watching a key path of a scroll view.
    void observe(platform::ScrollView* scrollView, const std::string& keyPath);
    void stopObserving(platform::ScrollView* scrollView, const std::string& keyPath);
    // Tells the owner that refreshing has begun.
    void tellOwner();

private:
    std::weak_ptr<platform::Label> statusLabel_;
    std::weak_ptr<platform::ImageView> arrowImage_;
    std::weak_ptr<platform::ActivityIndicatorView> activityView_;
    bool isCustom_ = false;
    int state_ = 0;
    std::weak_ptr<platform::ScrollView> scrollView_;
    std::weak_ptr<void> beginRefreshingTaget_;
    Action beginRefreshingAction_;
    Callback beginRefreshingCallback_;
    std::string pullToRefreshText_;
    std::string releaseToRefreshText_;
    std::string refreshingText_;
    platform::EdgeInsets scrollViewOriginalInset_;
    // Observer ids by key path, on the scroll view they were added to.
    std::map<std::string, std::pair<platform::ScrollView*, int>> observers_;
};
