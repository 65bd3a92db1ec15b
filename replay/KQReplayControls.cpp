// The replay player's controls overlay: its views, built once, and what
// they show.

#include "replay/KQReplayControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VolumeView.h"
#include "replay/KQReplayDefinitionChoice.h"

using platform::Color;
using platform::Rect;

namespace {

constexpr Color kGrey = KQPlayerControlPanels::kGrey;
constexpr Color kAccent = KQPlayerControlPanels::kAccent;

platform::Font lightFont(double size) { return KQUtility::fontWithName(KQPlayerControlPanels::kFont, size); }

// The insets shrink the picture within the touch area: the back button is 100 by 44, and its
// insets 11, 24, 11, 56 leave a picture 20 wide and 22 high.
std::shared_ptr<platform::Button> imageButton(const Rect& frame, const char* image, platform::EdgeInsets insets) {
    auto b = std::make_shared<platform::Button>(frame);
    b->setImage(platform::Image::named(image));
    b->setImageEdgeInsets(insets);
    return b;
}

// Fractions are cut off and minutes do not roll over into hours: 75.9 with the slash gives
// "01:15/", and 3725 without it gives "62:05". Negative times show as "00:00".
std::string clockText(double seconds, bool withSlash) {
    long s = static_cast<long>(seconds);
    if (s < 0) s = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, withSlash ? "%02ld:%02ld/" : "%02ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

KQReplayControls::KQReplayControls()
    : panels_(KQPlayerControlPanels::Look::Plain, machineHooks()), self_(std::make_shared<KQReplayControls*>(this)) {}

// The machine's hooks: the touch layer's tap and pan, the lock, the volume
// slider and the controls' time go to the player.
KQPlayerControlPanels::Hooks KQReplayControls::machineHooks() {
    // The hooks capture `this` and look up `host_` only when they run. They can thus be made in
    // the constructor, before build() sets the host, and do nothing once the host is gone. The
    // object must stay at its address while they are in use.
    KQPlayerControlPanels::Hooks hooks;
    auto to = [this](void (KQReplayControlsHost::*operation)()) {
        return [this, operation] {
            if (auto host = host_.lock()) ((*host).*operation)();
        };
    };
    hooks.tapped = to(&KQReplayControlsHost::showOrHide);
    hooks.timeUp = to(&KQReplayControlsHost::hide);
    hooks.lockTapped = to(&KQReplayControlsHost::lockScreen);
    hooks.volumeChanged = to(&KQReplayControlsHost::setVolumeLogoImage);
    // The pan hook passes its recognizer on, so it can't use `to`, which takes operations without
    // arguments.
    hooks.panned = [this](platform::PanGestureRecognizer& pan) {
        if (auto host = host_.lock()) host->panDirection(pan);
    };
    return hooks;
}

// Ties a control's event to an operation of the host. The host is held weakly and looked up at
// each event, so the controls don't keep the player alive.
void KQReplayControls::report(const std::shared_ptr<platform::Control>& control,
                              void (KQReplayControlsHost::*operation)(), unsigned events) {
    KQPlayerControlPanels::onEvent(
        *control, self_,
        [this, operation] {
            if (auto host = host_.lock()) ((*host).*operation)();
        },
        events);
}

void KQReplayControls::build(platform::View& view, const Setup& setup, std::weak_ptr<KQReplayControlsHost> host) {
    host_ = std::move(host);
    // A plain pointer, not an owner: `view` must outlive later calls of bringToFront() and
    // openDefinitionList(), which use it.
    view_ = &view;
    // Renewed before the first report(), which hands it to the event handlers. A refresh timer
    // left from before holds a weak reference to the old one and finds it gone.
    self_ = std::make_shared<KQReplayControls*>(this);
    // 1. The touch layer, under the bars.
    // Its tap shows or hides the controls, its pan (10.) steps or moves the volume.
    view.addSubview(panels_.touchLayer(view.bounds()));

    auto back = buildTopBar(view, setup);
    buildBottomBar(view, setup, *back);

    buildSideControls(view, setup);
    KQPlayerControlPanels::Views views;
    // These are copies of the pointers, so the registration has to follow the building of the bars
    // and panels. Registered earlier, they would be null or belong to an earlier build.
    views.shown = {topViewBG_, bottomViewBG_, collectView_, volumeBgView_};
    // The related list, open, lies over the bars and the volume panel.
    views.covered = {topViewBG_, bottomViewBG_, volumeBgView_};
    views.lists = {setup.relatedList};
    views.close = [this] { closeDefinitionList(); };
    views.closeOnShow = true;
    views.delay = kHideDelay;
    views.firstDelay = kFirstHideDelay;
    // The player sets their time at each of its steps; a finger's end gives none.
    views.touchEndGivesTime = false;
    panels_.registerViews(std::move(views));
}

// Steps 1 to 4: the top bar with back, related videos, the definition
// choice and the title. Gives the back button (the bottom bar decides its
// highlight).
std::shared_ptr<platform::Button> KQReplayControls::buildTopBar(platform::View& view, const Setup& setup) {
    const double W = setup.width;
    topViewBG_ = panels_.topBar(Rect{0, 0, W, 44});
    view.addSubview(topViewBG_);

    // 2. Back.
    auto back = imageButton(Rect{0, 0, 100, 44}, "icon_back.png", {11, 24, 11, 56});
    back->accessibilityLabel = "返回";
    report(back, &KQReplayControlsHost::doBack);
    topViewBG_->addSubview(back);

    // 3. Related videos and the definition choice.
    if (!setup.singleVideo) {
        // For a single video this whole block is skipped. The methods that use these buttons later
        // test them for null for that reason.
        relatedButton = std::make_shared<platform::Button>();
        relatedButton->setTitle("相关视频");
        relatedButton->setTitleColor(kGrey);
        relatedButton->titleLabel()->setFont(lightFont(15));
        relatedButton->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Right;
        relatedButton->setTag(kRelatedButtonTag);
        // The measured width is rounded up so that the title isn't cut short. With W 568 and a
        // text width of 60, the button starts at 493 and ends 15 before the edge, and the
        // definition button starts at 403.
        double w = std::ceil(KQUtility::textRectToCalculateWidthWith("相关视频", lightFont(15), 44).width);
        relatedButton->setFrame(Rect{W - w - 15, 0, w, 44});
        report(relatedButton, &KQReplayControlsHost::showSelectList);
        topViewBG_->addSubview(relatedButton);

        definationTitleButton_ = std::make_shared<platform::Button>(
            Rect{relatedButton->frame().x() - 10 - 80, 0, 80, 44});
        definationTitleButton_->titleLabel()->setFont(lightFont(15));
        definationTitleButton_->setTitleColor(kGrey);
        definationTitleButton_->setTitle("流畅");
        report(definationTitleButton_, &KQReplayControlsHost::showDefinationList);
        triangleButton_ = imageButton(Rect{80 - 22, 16, 12, 12}, "高清下拉箭头.png", {});
        // The triangle lies on top of the title button and takes the touches in its own area, so
        // it reports the same operation as the title.
        report(triangleButton_, &KQReplayControlsHost::showDefinationList);
        definationTitleButton_->addSubview(triangleButton_);
        topViewBG_->addSubview(definationTitleButton_);

        // The list starts with no height, and clipping hides its rows until openDefinitionList()
        // stretches it to 89: a row of 44, a line of 1 and another row of 44.
        bgDefinationView_ = KQPlayerControlPanels::shadedView(Rect{definationTitleButton_->frame().x(), 44, 80, 0}, 80,
                                                              89);
        bgDefinationView_->setClipsToBounds(true);
        if (highQuietyBtn_) highQuietyBtn_->removeFromSuperview();
        if (standardQuietyBtn) standardQuietyBtn->removeFromSuperview();
        highQuietyBtn_ = std::make_shared<platform::Button>(Rect{0, 0, 80, 44});
        highQuietyBtn_->setTitle(KQReplayDefinitionChoice::kHigh);
        report(highQuietyBtn_, &KQReplayControlsHost::switchtoSuperHightQuiety);
        standardQuietyBtn = std::make_shared<platform::Button>(Rect{0, 45, 80, 44});
        standardQuietyBtn->setTitle(KQReplayDefinitionChoice::kStandard);
        report(standardQuietyBtn, &KQReplayControlsHost::switchtoHQuiety);
        for (auto& b : {highQuietyBtn_, standardQuietyBtn}) {
            b->setTitleColor(kGrey);
            b->titleLabel()->setFont(lightFont(15));
            bgDefinationView_->addSubview(b);
        }
        auto line = std::make_shared<platform::View>(Rect{5, 44, 70, 1});
        line->setBackgroundColor(Color(1, 1, 1, 0.2));
        bgDefinationView_->addSubview(line);
        bgDefinationView_->setBackgroundColor(Color::black());
        bgDefinationView_->setAlpha(0.8);

        // Only two definitions make a choice. With one, its name becomes the fixed title and the
        // triangle is hidden; with neither, the title keeps the text set above.
        if (setup.hasHigh && setup.hasStandard) {
            view.addSubview(bgDefinationView_);
        } else if (setup.hasHigh) {
            definationTitleButton_->setTitle(KQReplayDefinitionChoice::kHigh);
            triangleButton_->setHidden(true);
        } else if (setup.hasStandard) {
            definationTitleButton_->setTitle(KQReplayDefinitionChoice::kStandard);
            triangleButton_->setHidden(true);
        }
    }

    // 4. Title.
    name_ = std::make_shared<platform::Label>(Rect{54, 0, W - 194, 44});
    name_->setFont(lightFont(15));
    name_->setTextAlignment(platform::TextAlignment::Left);
    name_->setTextColor(kGrey);
    // Has to come after `name_` is made, since showTitle() does nothing without the label.
    showTitle(setup.entry, setup.title);
    topViewBG_->addSubview(name_);
    return back;
}

// Steps 5 to 9 and 11 to 13: the bottom bar with play, next, the progress
// slider and times, download, favourite, share and their separators.
void KQReplayControls::buildBottomBar(platform::View& view, const Setup& setup, platform::Button& back) {
    const double W = setup.width, H = setup.height;
    bottomViewBG_ = panels_.bottomBar(Rect{0, H - 55, W, 55});
    view.addSubview(bottomViewBG_);

    // 6. Play and next.
    playButton_ = imageButton(Rect{10, 5, 50, 50}, "暂停播放 .png", {15, 15, 15, 15});
    playButton_->accessibilityLabel = "播放";
    report(playButton_, &KQReplayControlsHost::doPlay);
    bottomViewBG_->addSubview(playButton_);
    nextButton_ = imageButton(Rect{70, 5, 50, 50}, "切换下一个.png", {15, 15, 15, 15});
    nextButton_->accessibilityLabel = "下一个";
    nextButton_->setTag(kNextButtonTag);
    report(nextButton_, &KQReplayControlsHost::makeNextStadium);
    nextButton_->setEnabled(true);
    nextButton_->setAlpha(1);
    // The button exists even for a single video and is merely hidden; setRelatedOffered(true)
    // would show it again.
    nextButton_->setHidden(setup.singleVideo);
    bottomViewBG_->addSubview(nextButton_);

    // 7. Slider.
    if (mediaSlider_) mediaSlider_->removeFromSuperview();
    // The slider spans the full width and straddles the bar's upper edge, half of its 10 points
    // above it and half below.
    mediaSlider_ = std::make_shared<platform::Slider>(Rect{0, -5, W, 10});
    mediaSlider_->continuous = true;
    mediaSlider_->setValue(0);
    mediaSlider_->setThumbImage(platform::Image::named("进度圆圈.png"));
    mediaSlider_->minimumTrackTintColor = kAccent;
    mediaSlider_->maximumTrackTintColor = kGrey;
    // Press, movement and release are reported separately, so the host can tell a drag in progress
    // from its end.
    report(mediaSlider_, &KQReplayControlsHost::changeSlider, platform::ControlEventValueChanged);
    report(mediaSlider_, &KQReplayControlsHost::touchDownSlider, platform::ControlEventTouchDown);
    report(mediaSlider_, &KQReplayControlsHost::touchUpSlider, platform::ControlEventTouchUpInside);
    bottomViewBG_->addSubview(mediaSlider_);

    // 8. Time labels.
    double timeFont = KQUtility::isSystemBiggerThenEight() && platform::Device::systemVersionNumber() >= 9.0 ? 12 : 11;
    // Right-aligned up to 180, where the end time begins. The slash that showProgress() puts after
    // the position joins the two into one reading, such as "01:15/02:05".
    currentLabel_ = std::make_shared<platform::Label>(Rect{140, 5, 40, 50});
    currentLabel_->setTextColor(Color::white());
    currentLabel_->setTextAlignment(platform::TextAlignment::Right);
    endTime_ = std::make_shared<platform::Label>(Rect{180, 5, 40, 50});
    endTime_->setTextColor(kGrey);
    endTime_->setTextAlignment(platform::TextAlignment::Center);
    for (auto& l : {currentLabel_, endTime_}) {
        l->setFont(lightFont(timeFont));
        bottomViewBG_->addSubview(l);
    }

    // 9. Download.
    downloadButton_ = imageButton(Rect{W - 60, 5, 60, 50}, "下载.png", {15, 20, 15, 20});
    downloadButton_->accessibilityLabel = "下载";
    report(downloadButton_, &KQReplayControlsHost::downloadVideo);
    // A cached video's button is made but never placed in the bar, so showDownloadQueued() has no
    // visible effect then. The back button's highlight is also switched on only for a video that
    // isn't cached.
    if (setup.cached) {
        downloadButton_->setEnabled(false);
    } else {
        bottomViewBG_->addSubview(downloadButton_);
        back.showsTouchWhenHighlighted = true;
    }

    // 11. Favourite.
    if (!setup.playBack) {
        collectButton_ = std::make_shared<platform::Button>(Rect{W - 180, 5, 60, 50});
        collectButton_->layer()->setCornerRadius(10);
        collectButton_->setImageEdgeInsets({16, 21, 16, 21});
        collectButton_->showsTouchWhenHighlighted = true;
        collectButton_->accessibilityLabel = "收藏";
        report(collectButton_, &KQReplayControlsHost::clickCollectVideo);
        bottomViewBG_->addSubview(collectButton_);
    }

    // 12. Share.
    shareButton_ = imageButton(Rect{W - 120, 5, 60, 50}, "icon_share.png", {16, 16, 16, 16});
    shareButton_->showsTouchWhenHighlighted = true;
    shareButton_->accessibilityLabel = "分享";
    report(shareButton_, &KQReplayControlsHost::shareVideo);
    bottomViewBG_->addSubview(shareButton_);

    // 13. Separators.
    int n = setup.playBack ? 1 : 2;
    for (int i = 0; i < n; ++i) {
        auto line = std::make_shared<platform::View>(Rect{W - 60 - 60.0 * i, 15, 0.5, 55 - 30});
        line->setBackgroundColor(Color(1, 1, 1, 0.1));
        bottomViewBG_->addSubview(line);
    }
}

// Steps 14 and 15: the lock panel at the left edge and the volume panel at
// the right, whose slider is the system volume view's.
void KQReplayControls::buildSideControls(platform::View& view, const Setup& setup) {
    const double W = setup.width, H = setup.height;

    // 14. Lock.
    collectView_ = panels_.lockPanel(H);
    view.addSubview(collectView_);

    // 15. Volume: the system volume view, turned upright in its panel.
    volumeBgView_ = panels_.volumePanel(W, H);
    panels_.fillVolumePanel();
    view.addSubview(volumeBgView_);
}

// Each view is raised in turn, so the last one, `list`, ends on top and the others keep this order
// among themselves. Null views and those that aren't direct children of `view_` are passed over.
void KQReplayControls::bringToFront(const std::shared_ptr<platform::View>& list) {
    if (!view_) return;
    for (auto v : {std::static_pointer_cast<platform::View>(mediaControl()), topViewBG_, bottomViewBG_, collectView_,
                   volumeBgView_, list})
        if (v && v->superviewPtr() == view_) view_->bringSubviewToFront(v.get());
}

void KQReplayControls::showTitle(const std::shared_ptr<Model>& entry, const std::string& fallback) {
    if (!name_) return;
    if (!entry) {
        name_->setText(fallback);
        return;
    }
    // The venue's name comes first, parted by a blank; without one the title stands alone, with no
    // leading blank.
    name_->setText(entry->stadiumName().empty() ? entry->title() : entry->stadiumName() + " " + entry->title());
}

// Shows the position and, given `nextPass`, plans one later refresh. The timer fires once, so the
// refreshing goes on only as long as each pass calls this method again.
void KQReplayControls::showProgress(double position, double duration, std::function<void()> nextPass) {
    if (currentLabel_) currentLabel_->setText(clockText(position, true));
    // A duration under one second counts as not yet known: the end time and the slider keep what
    // they showed, and only the position changes.
    if (static_cast<long>(duration) > 0) {
        if (endTime_) endTime_->setText(clockText(static_cast<double>(static_cast<long>(duration)), false));
        if (mediaSlider_) {
            mediaSlider_->setValue(position);
            mediaSlider_->maximumValue = duration;
        }
    }
    // Any waiting refresh is dropped first, so at most one is pending however often this is
    // called. An empty `nextPass` thereby ends the refreshing.
    cancelRefresh();
    if (!nextPass) return;
    refreshTimer_ = platform::Timer::scheduled(
        kRefreshInterval, false, [weak = std::weak_ptr<KQReplayControls*>(self_), nextPass](platform::Timer&) {
            // The weak reference fails once the controls are destroyed or built anew, and the pass
            // is then skipped.
            auto s = weak.lock();
            if (!s) return;
            (**s).refreshTimer_.reset();
            // Runs after the finished timer is cleared. The pass may call showProgress(), and
            // clearing afterwards would drop the new timer it had just stored.
            nextPass();
        });
}

// The tips appear on the first five calls, counted in the user defaults across launches. The fifth
// finds 4 and stores 5; from the sixth on, the method returns at once.
void KQReplayControls::addNewbieTips(double W, double H) {
    auto& defaults = platform::UserDefaults::standard();
    const long long count = platform::jsonInt(platform::Json(defaults.string(kNewbieKey)), 0);
    if (count >= 5) return;
    defaults.set(kNewbieKey, std::to_string(count + 1));
    // Takes away tips still on screen, so a repeated call doesn't stack a second pair.
    removeNewbieTips();
    // Keeps the pictures' proportions: 82 wide gives a height of about 73.1, and 82 high gives a
    // width of about 45.5. Both end 66 above the bottom, which is 11 above the bottom bar.
    double h1 = 82.0 * 148 / 166, w2 = 82.0 * 61 / 110;
    newbieProgressImageView_ = std::make_shared<platform::ImageView>(Rect{45, H - 66 - h1, 82, h1});
    newbieProgressImageView_->setImage(platform::Image::named("横屏进度指引.png"));
    newbieVolumeImageView = std::make_shared<platform::ImageView>(Rect{W - 90, H - 66 - 82, w2, 82});
    newbieVolumeImageView->setImage(platform::Image::named("横屏音量指引.png"));
    mediaControl()->addSubview(newbieProgressImageView_);
    mediaControl()->addSubview(newbieVolumeImageView);
}

void KQReplayControls::removeNewbieTips() {
    if (newbieProgressImageView_) newbieProgressImageView_->removeFromSuperview();
    if (newbieVolumeImageView) newbieVolumeImageView->removeFromSuperview();
    newbieProgressImageView_.reset();
    newbieVolumeImageView.reset();
}

// ---- What the player shows on the controls ------------------------------------------------------

void KQReplayControls::showPlaying(bool playing) {
    if (playButton_) playButton_->setImage(platform::Image::named(playing ? "暂停播放 .png" : "播放按钮.png"));
    // A stopped video needs no refresh. Showing it as playing doesn't restart one; that takes a
    // showProgress() call with a next pass.
    if (!playing) cancelRefresh();
}

void KQReplayControls::showCannotPlay() {
    showPlaying(false);
    // Play stays open to touches although nothing plays, so a tap can still reach the host's
    // doPlay.
    setPlayEnabled(true);
    panels_.show();
}

void KQReplayControls::showChosenVideo() {
    // Restores only the look of the next button. Whether it takes touches is left as the last
    // setNextAvailable() or setPlaybackEnabled() set it.
    brightenNext();
    showPlaying(true);
    panels_.show();
}

void KQReplayControls::showNextStarting() {
    // Next is dimmed and deaf to touches from here until setNextAvailable(true) or
    // setPlaybackEnabled(true) opens it again.
    setNextAvailable(false);
    cancelRefresh();
}

void KQReplayControls::setPlayEnabled(bool enabled) {
    // Changes touches only, not the look; setPlaybackEnabled() also dims the button.
    if (playButton_) playButton_->setUserInteractionEnabled(enabled);
}

void KQReplayControls::closeDefinitionList() {
    // Only takes the list off the screen. The view is kept, so openDefinitionList() can put it
    // back with its rows and colours.
    if (bgDefinationView_) bgDefinationView_->removeFromSuperview();
}

void KQReplayControls::openDefinitionList() {
    if (!bgDefinationView_ || !definationTitleButton_ || !view_) return;
    // Removing and adding again puts the list above its siblings and also works when it is already
    // on screen.
    bgDefinationView_->removeFromSuperview();
    view_->addSubview(bgDefinationView_);
    const double x = definationTitleButton_->frame().x();
    // Back to no height under the title button, so each opening unrolls from the bar, in 0.1
    // seconds.
    bgDefinationView_->setFrame(platform::Rect{x, 44, 80, 0});
    auto list = bgDefinationView_;
    platform::View::animate(0.1, [list, x] { list->setFrame(platform::Rect{x, 44, 80, 89}); });
}

void KQReplayControls::showDefinition(const std::string& title, bool high) {
    // The row in use is red and the other grey. The title is set separately, so the caller must
    // pass a `title` that matches `high`.
    const auto red = platform::Color::rgb(255, 0, 0), grey = platform::Color::rgb(136, 136, 136);
    if (definationTitleButton_) definationTitleButton_->setTitle(title);
    if (highQuietyBtn_) highQuietyBtn_->setTitleColor(high ? red : grey);
    if (standardQuietyBtn) standardQuietyBtn->setTitleColor(high ? grey : red);
}

void KQReplayControls::offerDefinitionList(bool offer) {
    if (definationTitleButton_) definationTitleButton_->setEnabled(offer);
    if (triangleButton_) triangleButton_->setHidden(!offer);
}

void KQReplayControls::setPlaybackEnabled(bool enabled) {
    // Play, next and the slider are switched together. Enabling also reopens a next button that
    // setNextAvailable(false) had closed, so the later of the two calls decides.
    for (auto v :
         {std::static_pointer_cast<platform::View>(playButton_), std::static_pointer_cast<platform::View>(nextButton_),
          std::static_pointer_cast<platform::View>(mediaSlider_)}) {
        if (!v) continue;
        v->setUserInteractionEnabled(enabled);
        v->setAlpha(enabled ? 1.0 : 0.6);
    }
}

void KQReplayControls::setRelatedOffered(bool offered) {
    // Next and related videos are offered or hidden together. Next exists after any build, so its
    // absence means that nothing is built yet.
    if (!nextButton_) return;
    nextButton_->setHidden(!offered);
    if (relatedButton) relatedButton->setHidden(!offered);
}

void KQReplayControls::setNextAvailable(bool available) {
    if (!nextButton_) return;
    nextButton_->setAlpha(available ? 1.0 : 0.6);
    nextButton_->setUserInteractionEnabled(available);
}

void KQReplayControls::brightenNext() {
    if (nextButton_) nextButton_->setAlpha(1.0);
}

void KQReplayControls::showFavourite(bool favourite) {
    if (collectButton_)
        collectButton_->setImage(platform::Image::named(favourite ? "我的-收藏1.png" : "我的-收藏2.png"));
}

void KQReplayControls::showDownloadQueued() {
    if (downloadButton_) downloadButton_->setHidden(true);
}

// ---- Showing, hiding and the timers --------------------------------------------------------------

KQReplayControls::~KQReplayControls() {
    // Released first, so that weak references to it fail from here on, even if a callback still
    // comes.
    self_.reset();
    cancelRefresh();
}

void KQReplayControls::stopTimers() {
    // Stops both sources of timed work: the panels' own, and the progress refresh, which the
    // panels know nothing of.
    panels_.stop();
    cancelRefresh();
}

void KQReplayControls::cancelRefresh() {
    // Invalidated before it is let go, because dropping this reference alone need not stop a timer
    // that is already scheduled.
    if (refreshTimer_) refreshTimer_->invalidate();
    refreshTimer_.reset();
}

// In the same unit as the position given to showProgress(), namely seconds; 0 before the slider is
// built.
double KQReplayControls::sliderValue() const { return mediaSlider_ ? mediaSlider_->value() : 0; }
