// The live player's controls over the full-screen picture.

#include "live/KQLiveControls.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/KQUtility.h"
#include "live/KQLiveQualityMenu.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {

constexpr const char* kControlsFont = KQPlayerControlPanels::kFont;
constexpr Color kControlsRed = KQPlayerControlPanels::kAccent;
constexpr Color kControlsGrey = KQPlayerControlPanels::kGrey;

// Read afresh at each call, so a caller gets the bounds as they are now and not those of an
// earlier orientation.
Rect controlsScreenBounds() { return Application::shared().screenBounds(); }

// The width of the quality title's text.
double qualityTitleWidth() {
    // The width is that of a fixed four-character text at 15 points, not of the title on show, so
    // the layout stays put when the chosen quality's name changes.
    return KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName(kControlsFont, 15), 1000, "视频切换").width;
}

}  // namespace

// self_ is a shared handle that holds nothing but this object's address; callbacks that may
// outlive the controls keep a weak copy of it. The machine's hooks look into actions_ only when
// they fire, so they can be made here, before build has stored any actions.
KQLiveControls::KQLiveControls()
    : panels_(KQPlayerControlPanels::Look::Framed, machineHooks()), self_(std::make_shared<KQLiveControls*>(this)) {}

// The machine's hooks: a tap on the picture, the time, the lock button, the
// volume slider and a pan go to the player, whose operations ask the machine.
KQPlayerControlPanels::Hooks KQLiveControls::machineHooks() {
    KQPlayerControlPanels::Hooks hooks;
    // Turns a pointer to a member of Actions into a callback. The member is looked up at the time
    // of the event, so the actions given to build later still count, and an empty one is skipped.
    auto to = [this](std::function<void()> Actions::*event) {
        return [this, event] {
            if (actions_.*event) (actions_.*event)();
        };
    };
    hooks.tapped = to(&Actions::pictureTapped);
    hooks.timeUp = to(&Actions::timeUp);
    hooks.lockTapped = to(&Actions::lockTapped);
    hooks.volumeChanged = to(&Actions::volumeChanged);
    // The pan has to hand its recogniser on, which the helper above cannot do, so it gets its own
    // callback with the same check for an empty action.
    hooks.panned = [this](PanGestureRecognizer& recogniser) {
        if (actions_.panned) actions_.panned(recogniser);
    };
    return hooks;
}

// The handle goes first, while the other members still exist: from here on a weak copy no longer
// locks, and a late callback cannot reach half-destroyed controls.
KQLiveControls::~KQLiveControls() { self_.reset(); }

// Ties a control's events to one member of Actions. As with the machine's hooks, the member is
// read when the event fires, and a control whose action was not set does nothing.
void KQLiveControls::relay(Control& control, std::function<void()> Actions::*event, unsigned events) {
    KQPlayerControlPanels::onEvent(
        control, self_,
        [this, event] {
            if (actions_.*event) (actions_.*event)();
        },
        events);
}

// The longer side of the host's frame in either orientation: a host of 375 by 667 and one of 667
// by 375 both give 667 here and 375 in hostHeight. Without a living host both give 0.
double KQLiveControls::hostWidth() const {
    auto host = host_.lock();
    if (!host) return 0;
    const Rect f = host->frame();
    return std::max(f.width(), f.height());
}

double KQLiveControls::hostHeight() const {
    auto host = host_.lock();
    if (!host) return 0;
    const Rect f = host->frame();
    return std::min(f.width(), f.height());
}

// ---- Building ----------------------------------------------------------------------------------

void KQLiveControls::build(const std::shared_ptr<View>& host, const Setup& setup, Actions actions) {
    // The host has to be stored before anything is built, because the bars and side panels take
    // their measures from hostWidth and hostHeight. It is held weakly, so the controls do not keep
    // the host alive.
    host_ = host;
    actions_ = std::move(actions);
    // The touch layer under everything of the controls: the bars, the
    // panels and the quality list take their own taps over it.
    if (host) host->addSubview(panels_.touchLayer(Rect(0, 0, host->bounds().width(), host->bounds().height())));
    addBars(setup.title);
    if (setup.statistics) addStatisticsButton();
    addSidePanels();
    addPauseButton();
    // Must come before addBarButtons, which counts the places of its own buttons from this
    // button's x.
    addBackToHalfScreenButton();
    addBarButtons();
    addQualityButtons();
    KQPlayerControlPanels::Views views;
    // The list takes the pointers as they are at this moment, so the pause button must have been
    // made by now; a pause button made later would not be in it.
    views.shown = {topBar(), bottomBar(), lockPanel(), pauseButton_, volumePanel()};
    views.toFront = true;
    views.tip = {topBar()};
    // setQualityListHidden goes through qualityList, so the list is made on demand if this is its
    // first use.
    views.close = [this] { setQualityListHidden(true); };
    views.delay = kHideDelay;
    panels_.registerViews(std::move(views));
    // The volume waits for the controls' next show.
    panels_.hideUntilShown(volumePanel());
    if (!setup.fullScreen) panels_.hide();
}

// ---- The panels ----------------------------------------------------------------------------

const KQLiveControls::ViewPtr& KQLiveControls::topBar() { return panels_.topBar(Rect(0, 0, hostWidth(), 44)); }

const KQLiveControls::ViewPtr& KQLiveControls::bottomBar() {
    return panels_.bottomBar(Rect(0, KQPlayerControlPanels::longSide() - 55, hostWidth(), 55));
}

const KQLiveControls::ViewPtr& KQLiveControls::lockPanel() { return panels_.lockPanel(hostHeight()); }

const KQLiveControls::ViewPtr& KQLiveControls::volumePanel() { return panels_.volumePanel(hostWidth(), hostHeight()); }

void KQLiveControls::addBars(const std::string& text) {
    auto host = host_.lock();
    if (!host) return;
    host->addSubview(topBar());
    host->addSubview(bottomBar());

    // The title keeps 54 points free on the left for the back icon and 140 on the right for the
    // buttons there: a host 667 wide leaves it 473.
    auto title = std::make_shared<Label>(Rect(54, 0, hostWidth() - 54 - 140, 44));
    title->setBackgroundColor(Color::clear());
    title->setFont(KQUtility::fontWithName(kControlsFont, 15));
    title->setTextAlignment(TextAlignment::Left);
    title->setTextColor(kControlsGrey);
    title->setText(text);
    topBar()->addSubview(title);

    auto back = std::make_shared<Button>(Rect(0, 0, 100, 44));
    back->contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    back->showsTouchWhenHighlighted = true;
    // The insets keep the icon between x 6 and x 50 while the button itself is 100 wide, so taps
    // count well beyond the icon. The button is added after the title and lies over the title's
    // first 46 points.
    back->setImageEdgeInsets(EdgeInsets(0, 6, 0, 50));
    back->setBackgroundColor(Color::clear());
    back->setImage(Image::named("icon_back.png"));
    back->accessibilityLabel = "返回";
    relay(*back, &Actions::back);
    topBar()->addSubview(back);
}

void KQLiveControls::addSidePanels() {
    auto host = host_.lock();
    if (!host) return;
    host->addSubview(lockPanel());
    host->addSubview(volumePanel());
    panels_.fillVolumePanel();
}

// ---- The buttons -------------------------------------------------------------------------------

void KQLiveControls::addStatisticsButton() {
    // A second call replaces the button; without this the old one would stay in the top bar under
    // the new one.
    if (batterButton_) batterButton_->removeFromSuperview();
    const double H = controlsScreenBounds().height();
    batterButton_ = std::make_shared<Button>(Rect(H - 150, 2, 50, 40));
    batterButton_->setImage(Image::named("对战双方icon.png"));
    batterButton_->accessibilityLabel = "对战双方";
    relay(*batterButton_, &Actions::statistics);
    topBar()->addSubview(batterButton_);
}

// Makes a button of the bottom bar, wires its tap to one action and returns it, so that the caller
// can keep it for later changes of image, alpha or touch.
std::shared_ptr<Button> KQLiveControls::addBottomButton(const Rect& frame, const char* image, const char* label,
                                                        std::function<void()> Actions::*event) {
    auto button = std::make_shared<Button>(frame);
    button->setImage(Image::named(image));
    button->accessibilityLabel = label;
    relay(*button, event);
    bottomBar()->addSubview(button);
    bottomBar()->bringSubviewToFront(button.get());
    return button;
}

void KQLiveControls::addPauseButton() {
    pauseButton_ = addBottomButton(Rect(10, 0, 48, 48), "暂停播放 .png", "暂停", &Actions::pause);
}

// Undoes what release and streamEnded did to the button: full alpha, taps on, and the image for a
// playing picture. Does nothing before the button is made.
void KQLiveControls::resetPauseButton() {
    if (!pauseButton_) return;
    showPlaying(true);
    pauseButton_->setUserInteractionEnabled(true);
    pauseButton_->setAlpha(1);
}

// Fires the same action as the arrow in the top bar, so both ways out of full screen end in one
// place.
void KQLiveControls::addBackToHalfScreenButton() {
    backToHalfScreenButton_ = addBottomButton(Rect(KQPlayerControlPanels::longSide() - 60, 0, 60, 50), "小屏.png",
                                              "小屏", &Actions::back);
}

// The counterpart of release for this button; streamEnded leaves it alone, so the user can still
// go back after the stream is over.
void KQLiveControls::resetBackToHalfScreenButton() {
    if (!backToHalfScreenButton_) return;
    backToHalfScreenButton_->setUserInteractionEnabled(true);
    backToHalfScreenButton_->setAlpha(1);
}

void KQLiveControls::addBarButtons() {
    auto bar = bottomBar();
    // Everything here is placed leftwards from the half-screen button. With a long side of 667, X
    // is 607: share starts at 547, favourite at 487 and the praise view at 417, each ending where
    // the next begins.
    const double X = backToHalfScreenButton_->frame().x();

    collectButton_ = std::make_shared<Button>(Rect(X - 120, 0, 60, 48));
    collectButton_->setImageEdgeInsets(EdgeInsets(9, 15, 9, 15));
    collectButton_->showsTouchWhenHighlighted = true;
    collectButton_->accessibilityLabel = "收藏";
    // Gives the new button its first image; it has none until showFavourite has run.
    showFavourite(false);
    relay(*collectButton_, &Actions::favourite);
    bar->addSubview(collectButton_);

    shareButton_ = std::make_shared<Button>(Rect(X - 60, 0, 60, 50));
    shareButton_->setImage(Image::named("icon_share.png"));
    shareButton_->showsTouchWhenHighlighted = true;
    shareButton_->accessibilityLabel = "分享";
    relay(*shareButton_, &Actions::share);
    bar->addSubview(shareButton_);

    praiseView_ = std::make_shared<View>(Rect(X - 190, 0, 70, 50));
    praiseButton_ = std::make_shared<Button>(Rect(0, 0, 70, 50));
    // The negative left inset moves the middle of the image area from 35 to 15, which makes room
    // for the count beginning at x 30.
    praiseButton_->setImageEdgeInsets(EdgeInsets(0, -40, 0, 0));
    praiseButton_->showsTouchWhenHighlighted = true;
    praiseButton_->accessibilityLabel = "赞";
    relay(*praiseButton_, &Actions::praise);
    praiseView_->addSubview(praiseButton_);
    praiseLabel_ = std::make_shared<Label>(Rect(30, 0, 40, 50));
    praiseLabel_->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
    praiseView_->addSubview(praiseLabel_);
    bar->addSubview(praiseView_);

    // The lines stand at X - 120, X - 60 and X, the left edges of the favourite, share and
    // half-screen buttons.
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_shared<View>(Rect(X - 120 + 60 * i, 10, 0.5, bar->frame().height() - 30));
        line->setBackgroundColor(Color(1, 1, 1, 0.1));
        bar->addSubview(line);
    }
}

// A praised game turns the button's taps off, so it cannot be praised again until this is called
// with false.
void KQLiveControls::showPraise(bool praised, const std::string& count) {
    if (!praiseButton_ || !praiseLabel_) return;
    if (praised) {
        praiseButton_->setImage(Image::named("横屏已赞-红"));
        praiseButton_->setUserInteractionEnabled(false);
        praiseLabel_->setTextColor(kControlsRed);
    } else {
        praiseButton_->setImage(Image::named("赞-灰"));
        praiseButton_->setUserInteractionEnabled(true);
        praiseLabel_->setTextColor(kControlsGrey);
    }
    // Only a number above 999 is shortened: "999" stays and "1000" becomes "999+". A text that
    // does not start with a number counts as 0 and is shown as it is.
    praiseLabel_->setText(std::atoll(count.c_str()) > 999 ? "999+" : count);
}

void KQLiveControls::showFavourite(bool favourited) {
    if (collectButton_) collectButton_->setImage(Image::named(favourited ? "icon_favorite_on" : "icon_favorite"));
}

// ---- The touch layer and the quality list ---------------------------------------------------------

void KQLiveControls::addQualityButtons() {
    qualityTitle_ = std::make_shared<Button>();
    qualityTitle_->titleLabel()->setFont(KQUtility::fontWithName(kControlsFont, 15));
    qualityTitle_->setTitleColor(kControlsGrey);
    qualityTitle_->showsTouchWhenHighlighted = true;
    relay(*qualityTitle_, &Actions::qualityTapped);
    topBar()->addSubview(qualityTitle_);

    qualityArrow_ = std::make_shared<Button>();
    qualityArrow_->setImage(Image::named("高清下拉箭头.png"));
    relay(*qualityArrow_, &Actions::qualityTapped);
    topBar()->addSubview(qualityArrow_);
    // Both buttons were made without a frame; this call places them. It also makes the quality
    // list, through setQualityListHidden, and leaves it hidden.
    showQualityTitle(std::nullopt);
}

// Puts the title and arrow back in their normal places after layoutForMode, and turns on the taps
// that streamEnded took away. No text gives an empty title. With a long side of 667 and a text
// width of 60, the title starts at 587 and the arrow at 637.
void KQLiveControls::showQualityTitle(const std::optional<std::string>& text) {
    setQualityListHidden(true);
    const double L = KQPlayerControlPanels::longSide();
    const double w = qualityTitleWidth();
    qualityTitle_->setFrame(Rect(L - 20 - w, 0, 53, 44));
    qualityTitle_->setTitle(text.value_or(""));
    qualityArrow_->setFrame(Rect(L - 30, 16, 12, 12));
    for (const auto& button : {qualityTitle_, qualityArrow_}) {
        button->setHidden(false);
        button->setUserInteractionEnabled(true);
    }
}

const KQLiveControls::ViewPtr& KQLiveControls::qualityList() {
    if (qualityMenu_) return qualityMenu_->view();
    // The menu is made once, at first use, with the network status of that moment; later calls
    // return the same view.
    qualityMenu_ = std::make_unique<KQLiveQualityMenu>(
        KQPlayerControlPanels::longSide(), Reachability::localWiFi().currentStatus(),
        [weak = std::weak_ptr<KQLiveControls*>(self_)](const std::string& quality) {
            // The menu's callback holds only a weak handle, so a choice that arrives after the
            // controls are gone is dropped.
            auto s = weak.lock();
            if (s && (**s).actions_.qualityChosen) (**s).actions_.qualityChosen(quality);
        });
    if (auto host = host_.lock()) host->addSubview(qualityMenu_->view());
    return qualityMenu_->view();
}

void KQLiveControls::setQualityListHidden(bool hidden) { qualityList()->setHidden(hidden); }

void KQLiveControls::showQualityList(bool open) {
    auto list = qualityList();
    // Unlike setQualityListHidden, opening also raises the list, since other views of the host may
    // have come to the front since it was added.
    if (open)
        if (auto host = host_.lock()) host->bringSubviewToFront(list.get());
    list->setHidden(!open);
}

// Asks the menu directly and not through qualityList, so that a mere question does not create the
// list.
bool KQLiveControls::qualityListOpen() const { return qualityMenu_ && !qualityMenu_->view()->isHidden(); }

void KQLiveControls::showQuality(const std::string& quality) {
    // Called for its effect: it makes sure the menu exists before the next line uses it.
    qualityList();
    qualityMenu_->markChosen(quality);
    if (qualityTitle_) qualityTitle_->setTitle(quality);
    qualityList()->setHidden(true);
}

// The image shows what a tap would do: the pause sign while playing, the play sign while paused.
void KQLiveControls::showPlaying(bool playing) {
    if (pauseButton_) pauseButton_->setImage(Image::named(playing ? "暂停播放 .png" : "播放按钮.png"));
}

// ---- Layout and front ---------------------------------------------------------------------------------

void KQLiveControls::layoutForMode(bool fullScreen, bool favourited) {
    const double w = qualityTitleWidth();
    if (qualityTitle_) qualityTitle_->setHidden(true);
    // With the title hidden, the arrow button takes over its tap area: as wide as the title text
    // plus 20 and as high as the bar. The next showQualityTitle shrinks it to 12 by 12 again.
    if (qualityArrow_) {
        qualityArrow_->setFrame(Rect(controlsScreenBounds().height() - 20 - w + 7, 0, w + 20, 44));
        qualityArrow_->setBackgroundColor(Color::clear());
    }

    // Before system 8 the screen's bounds do not follow the orientation.
    double W = controlsScreenBounds().width(), H = controlsScreenBounds().height();
    double listWidth = 80;
    if (!KQUtility::isSystemBiggerThenEight()) {
        std::swap(W, H);
        listWidth = 105;
    }
    // The list hangs directly under the 44-point top bar. With W 667 it starts at 562 and ends at
    // 642 when 80 wide, or at the screen's edge when 105 wide.
    qualityList()->setFrame(Rect(W - 105, 44, listWidth, 132));
    topBar()->setFrame(Rect(0, 0, W, 44));
    bottomBar()->setFrame(Rect(0, H - 44, W, 44));

    if (fullScreen) {
        setQualityListHidden(false);
        // The favourite state is read only for full screen; otherwise the button keeps its image.
        showFavourite(favourited);
    } else {
        setQualityListHidden(true);
    }
    // In either mode the volume waits for the controls' next show.
    panels_.hideUntilShown(volumePanel());
}

// Measures from the host's sides and not from the screen, and makes the bars 50 high where
// layoutForMode makes them 44; the later of the two calls decides.
void KQLiveControls::layoutBars() {
    topBar()->setFrame(Rect(0, 0, hostWidth(), 50));
    bottomBar()->setFrame(Rect(0, hostHeight() - 50, hostWidth(), 50));
}

// ---- Time ------------------------------------------------------------------------------------------------

void KQLiveControls::release() {
    panels_.stop();
    for (const auto& button : {pauseButton_, backToHalfScreenButton_}) {
        if (!button) continue;
        button->setUserInteractionEnabled(false);
        button->setAlpha(0.5);
    }
}

// Pausing and changing quality mean nothing without a stream, so their taps go off, but unlike in
// release nothing is dimmed.
void KQLiveControls::streamEnded() {
    for (const auto& button : {qualityTitle_, qualityArrow_, pauseButton_})
        if (button) button->setUserInteractionEnabled(false);
}

void KQLiveControls::setStatisticsButtonHidden(bool hidden) {
    if (batterButton_) batterButton_->setHidden(hidden);
}

// ---- The first-use tip's bar ------------------------------------------------------------------

void KQLiveControls::showTipBar(bool standing) {
    // The statistics button sits in the top bar, the one view registered for the tip, so it is
    // hidden while the tip stands and comes back afterwards.
    setStatisticsButtonHidden(standing);
    if (standing) {
        panels_.show(KQPlayerControlPanels::Reason::Tip);
    } else if (panels_.showsTipAlone()) {
        panels_.hide();
    }
}
