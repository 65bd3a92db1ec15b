/*
 * Finds the refresh views of a scroll view through two program-wide maps, one for headers and one
 * for footers, keyed by the scroll view's address and holding weak references. Adding a callback
 * or target installs a view if none is found and otherwise reuses the one there; the other calls
 * look the view up again and forward to it. The view must be a subview before it is recorded,
 * since a lookup also checks which scroll view it belongs to, and its superview is what keeps it
 * alive.
 */
#include "widgets/QPRefresh.h"

#include <map>

#include "platform/core/Dispatch.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "widgets/QPRefreshFooterView.h"
#include "widgets/QPRefreshHeaderView.h"

using namespace platform;

namespace {

// Values associated with a scroll view without retaining them. A value is
// only answered while it is alive and still belongs to that scroll view.
template <typename V>
class Association {
public:
    // Answers null in three cases: nothing recorded, the view has died, or the view names another
    // scroll view. Only the dead entry is erased here; a mismatched one stays until it is set
    // again.
    std::shared_ptr<V> get(const ScrollView* sv) {
        auto it = map_.find(sv);
        if (it == map_.end()) return nullptr;
        auto v = it->second.lock();
        if (!v) {
            map_.erase(it);
            return nullptr;
        }
        // A scroll view made later at the same address is another one.
        return v->scrollView().get() == sv ? v : nullptr;
    }
    // A null value removes the entry, which is how removeHeader and removeFooter clear theirs.
    void set(const ScrollView* sv, const std::shared_ptr<V>& v) {
        if (v) {
            map_[sv] = v;
        } else {
            map_.erase(sv);
        }
    }

private:
    // The address serves only as a key and is not dereferenced here, so a scroll view that has
    // gone does no harm to a lookup.
    std::map<const ScrollView*, std::weak_ptr<V>> map_;
};

// The static local is built on the first call and then shared, so every caller works on the same
// map.
Association<QPRefreshHeaderView>& headers() {
    static Association<QPRefreshHeaderView> a;
    return a;
}
Association<QPRefreshFooterView>& footers() {
    static Association<QPRefreshFooterView> a;
    return a;
}

}  // namespace

std::shared_ptr<QPRefreshHeaderView> QPRefresh::header(const ScrollViewPtr& sv) {
    return sv ? headers().get(sv.get()) : nullptr;
}
void QPRefresh::setHeader(const ScrollViewPtr& sv, const std::shared_ptr<QPRefreshHeaderView>& h) {
    if (sv) headers().set(sv.get(), h);
}
std::shared_ptr<QPRefreshFooterView> QPRefresh::footer(const ScrollViewPtr& sv) {
    return sv ? footers().get(sv.get()) : nullptr;
}
void QPRefresh::setFooter(const ScrollViewPtr& sv, const std::shared_ptr<QPRefreshFooterView>& f) {
    if (sv) footers().set(sv.get(), f);
}

// ---- Header ------------------------------------------------------------------

namespace {
// Installs at most one header per scroll view: a second call gets the first header back, with its
// texts and state untouched.
std::shared_ptr<QPRefreshHeaderView> installHeader(const std::shared_ptr<ScrollView>& sv) {
    auto h = QPRefresh::header(sv);
    if (!h) {
        h = QPRefreshHeaderView::header();
        // Adding comes before recording: the map holds only a weak reference, and moving into the
        // scroll view is what sets the scroll view that a later lookup compares.
        sv->addSubview(h);
        QPRefresh::setHeader(sv, h);
    }
    return h;
}
std::shared_ptr<QPRefreshFooterView> installFooter(const std::shared_ptr<ScrollView>& sv) {
    auto f = QPRefresh::footer(sv);
    if (!f) {
        f = QPRefreshFooterView::footer();
        sv->addSubview(f);
        QPRefresh::setFooter(sv, f);
    }
    return f;
}
}  // namespace

// On a header already installed this replaces the callback but leaves a target and action set
// earlier in place; the base view then runs both when refreshing begins.
void QPRefresh::addHeaderWithCallback(const ScrollViewPtr& sv, Callback callback) {
    if (!sv) return;
    installHeader(sv)->setBeginRefreshingCallback(std::move(callback));
}

void QPRefresh::addHeaderWithTarget(const ScrollViewPtr& sv, std::weak_ptr<void> target, Action action) {
    if (!sv) return;
    auto h = installHeader(sv);
    h->setBeginRefreshingTaget(std::move(target));
    h->setBeginRefreshingAction(std::move(action));
}

// The lookup has to come before the entry is cleared, or there would be no header to take out.
// Clearing matters even so: the base view keeps its scroll view reference after leaving, so a
// header still held elsewhere would go on being found.
void QPRefresh::removeHeader(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) h->removeFromSuperview();
    setHeader(sv, nullptr);
}

void QPRefresh::headerBeginRefreshing(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) h->beginRefreshing();
}
// The base view ends refreshing with delays, so isHeaderRefreshing can stay true for a while after
// this returns.
void QPRefresh::headerEndRefreshing(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) h->endRefreshing();
}
void QPRefresh::setHeaderHidden(const ScrollViewPtr& sv, bool hidden) {
    if (auto h = header(sv)) h->setHidden(hidden);
}
bool QPRefresh::isHeaderHidden(const ScrollViewPtr& sv) {
    auto h = header(sv);
    return h && h->isHidden();
}
// A header still waiting for its first drawing, in QPRefreshStateWillRefreshing, does not count as
// refreshing.
bool QPRefresh::isHeaderRefreshing(const ScrollViewPtr& sv) {
    auto h = header(sv);
    return h && h->state() == QPRefreshStateRefreshing;
}

// ---- Footer ------------------------------------------------------------------

void QPRefresh::addFooterWithCallback(const ScrollViewPtr& sv, Callback callback) {
    if (!sv) return;
    installFooter(sv)->setBeginRefreshingCallback(std::move(callback));
}

// The target is held weakly, so installing a footer does not extend the target's life.
void QPRefresh::addFooterWithTarget(const ScrollViewPtr& sv, std::weak_ptr<void> target, Action action) {
    if (!sv) return;
    auto f = installFooter(sv);
    f->setBeginRefreshingTaget(std::move(target));
    f->setBeginRefreshingAction(std::move(action));
}

void QPRefresh::removeFooter(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) f->removeFromSuperview();
    setFooter(sv, nullptr);
}

void QPRefresh::footerBeginRefreshing(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) f->beginRefreshing();
}
void QPRefresh::footerEndRefreshing(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) f->endRefreshing();
}
void QPRefresh::setFooterHidden(const ScrollViewPtr& sv, bool hidden) {
    if (auto f = footer(sv)) f->setHidden(hidden);
}
// False covers both a visible footer and no footer at all; call footer to tell them apart.
bool QPRefresh::isFooterHidden(const ScrollViewPtr& sv) {
    auto f = footer(sv);
    return f && f->isHidden();
}
bool QPRefresh::isFooterRefreshing(const ScrollViewPtr& sv) {
    auto f = footer(sv);
    return f && f->state() == QPRefreshStateRefreshing;
}

void QPRefresh::setFooterPullToRefreshText(const ScrollViewPtr& sv, const std::string& text) {
    if (auto f = footer(sv)) f->setPullToRefreshText(text);
}
// An empty optional means no footer, which differs from a footer whose text is empty.
std::optional<std::string> QPRefresh::footerPullToRefreshText(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) return f->pullToRefreshText();
    return std::nullopt;
}
void QPRefresh::setFooterReleaseToRefreshText(const ScrollViewPtr& sv, const std::optional<std::string>& text) {
    auto f = footer(sv);
    if (!f) return;
    f->setReleaseToRefreshText(text && !text->empty() ? *text : std::string(QPRefreshFooterReleaseToRefresh));
}
std::optional<std::string> QPRefresh::footerReleaseToRefreshText(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) return f->releaseToRefreshText();
    return std::nullopt;
}
// This does not start a refresh; it changes the text and schedules the end. The text stays set for
// later refreshes until another one replaces it.
void QPRefresh::showFooterEnd(const ScrollViewPtr& sv, const std::string& text) {
    setFooterRefreshingText(sv, text);
    std::weak_ptr<platform::ScrollView> list = sv;
    platform::dispatchMainAfter(1.0, [list] {
        // The footer is looked up again when the second is over, so one removed meanwhile is left
        // alone.
        if (auto l = list.lock()) footerEndRefreshing(l);
    });
}

void QPRefresh::setFooterRefreshingText(const ScrollViewPtr& sv, const std::string& text) {
    auto f = footer(sv);
    if (!f) return;
    f->setRefreshingText(text);
    // The footer has no animation view, so only the text changes.
    if (auto imageView = f->animationImageView()) {
        // The text decides in both directions: "没有更多比赛了" contains the phrase and hides the
        // animation, while a later text without it shows the animation again.
        imageView->setHidden(text.find("没有更多") != std::string::npos);
    }
}
std::optional<std::string> QPRefresh::footerRefreshingText(const ScrollViewPtr& sv) {
    if (auto f = footer(sv)) return f->refreshingText();
    return std::nullopt;
}
// Changes only the animation view, when there is one; the footer itself and its text stay as they
// are.
void QPRefresh::hiddenFooterLoading(const ScrollViewPtr& sv, bool hidden) {
    auto f = footer(sv);
    if (!f) return;
    if (auto imageView = f->animationImageView()) imageView->setHidden(hidden);
}

void QPRefresh::setHeaderPullToRefreshText(const ScrollViewPtr& sv, const std::string& text) {
    if (auto h = header(sv)) h->setPullToRefreshText(text);
}
std::optional<std::string> QPRefresh::headerPullToRefreshText(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) return h->pullToRefreshText();
    return std::nullopt;
}
void QPRefresh::setHeaderReleaseToRefreshText(const ScrollViewPtr& sv, const std::string& text) {
    if (auto h = header(sv)) h->setReleaseToRefreshText(text);
}
std::optional<std::string> QPRefresh::headerReleaseToRefreshText(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) return h->releaseToRefreshText();
    return std::nullopt;
}
void QPRefresh::setHeaderRefreshingText(const ScrollViewPtr& sv, const std::string& text) {
    if (auto h = header(sv)) h->setRefreshingText(text);
}
std::optional<std::string> QPRefresh::headerRefreshingText(const ScrollViewPtr& sv) {
    if (auto h = header(sv)) return h->refreshingText();
    return std::nullopt;
}

// Despite the question in its name this is a setter: it passes the flag to the header and answers
// nothing.
void QPRefresh::isHeaderRefreshViewFatherViewControllerIsStadium(const ScrollViewPtr& sv, bool isStadium) {
    if (auto h = header(sv)) h->setIsStadiumRefreshHeader(isStadium);
}
