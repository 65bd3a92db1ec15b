/*
 * Shows two sport buttons and a confirm button over a full-screen background, and holds the pick
 * in sportType_ until it is confirmed. A tap on a sport sets sportType_ and redraws both buttons
 * through showChoice(). Confirming runs choose(), which sets the current sport, starts the upload
 * for a logged-in user, rewrites the stored record and then calls the handler given by the factory
 * used. The upload finishes on its own and needs nothing from the screen except its view for an
 * error toast.
 */
#include "account/KQSetFavoriteSportViewController.h"

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

namespace {

// The stored record (a new one when none is stored) with the sport in it.
Json recordWithSport(const std::string& sport) {
    // Nothing is stored here: the callers pass the result to setUserInfo() or put it in the
    // request. The record's other fields stay as they were.
    Json record = KQUtility::userInfo();
    // A value that is not an object, null for instance, is replaced so that the sport can be set
    // by key below.
    if (!record.is_object()) record = Json::object();
    record["favoriteSportType"] = sport;
    return record;
}

std::shared_ptr<platform::Label> sportLabel(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFont(15));
    label->setTextColor(Color::rgb(136, 136, 136));
    return label;
}

}  // namespace

KQSetFavoriteSportViewController::KQSetFavoriteSportViewController() = default;
KQSetFavoriteSportViewController::~KQSetFavoriteSportViewController() = default;

std::shared_ptr<KQSetFavoriteSportViewController> KQSetFavoriteSportViewController::initWithSelectedSportTypeHandler(
    std::function<void(const std::string&)> handler) {
    // Each factory sets one handler and leaves the other empty, and choose() tells the two ways of
    // opening apart by that.
    auto screen = std::make_shared<KQSetFavoriteSportViewController>();
    screen->selectSportTypeHandler_ = std::move(handler);
    return screen;
}

std::shared_ptr<KQSetFavoriteSportViewController> KQSetFavoriteSportViewController::initWithSelectSportDimissHandler(
    std::function<void(bool)> handler) {
    auto screen = std::make_shared<KQSetFavoriteSportViewController>();
    screen->selectSportDimissHandler_ = std::move(handler);
    return screen;
}

void KQSetFavoriteSportViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    double W = platform::Device::screenSize().width, H = platform::Device::screenSize().height;
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    auto logo = std::make_shared<platform::ImageView>(Rect((W - 75) / 2, 0.15 * H, 75, 53));
    logo->setImage(platform::Image::named("登录-logo.png"));
    view()->addSubview(logo);

    auto line = std::make_shared<platform::Label>(Rect((W - 135) / 2, 0.32 * H, 135, 21));
    line->setText("请选择您的运动喜好");
    line->setTextAlignment(platform::TextAlignment::Center);
    line->setFont(platform::Font::systemFont(15));
    line->setTextColor(Color::rgb(119, 119, 119));
    view()->addSubview(line);

    // shared_from_this() needs the screen to be owned by a shared_ptr already, as both factories
    // arrange. The button actions hold this weak pointer because the screen owns its view and the
    // buttons in it; a strong one would form a cycle and keep the screen alive.
    std::weak_ptr<KQSetFavoriteSportViewController> weak = std::static_pointer_cast<KQSetFavoriteSportViewController>(
        shared_from_this());
    // Builds, places and adds one 50-point button, centred across the screen. It captures the
    // locals by reference, so it may only be used inside viewDidLoad().
    auto sportButton = [&](double top, const char* image, std::function<void()> action) {
        auto button = platform::Button::withType(platform::ButtonType::Custom);
        button->setFrame(Rect((W - 50) / 2, top, 50, 50));
        button->setImage(platform::Image::named(image), platform::ControlStateNormal);
        kqshell::onEvent(*button, platform::ControlEventTouchUpInside, std::move(action));
        view()->addSubview(button);
        return button;
    };
    // Both sports start with the "3" image and a grey label, the unselected look, which matches
    // the empty sportType_.
    basketballButton_ = sportButton(0.40 * H, "选择喜好-篮球3.png", [weak] {
        if (auto self = weak.lock()) self->selectBasket();
    });
    // The label begins where the 50-point button ends: with H = 600 the button covers 240 to 290
    // and the label 290 to 330.
    basketballLabel_ = sportLabel(Rect((W - 50) / 2, 0.40 * H + 50, 50, 40), "篮球");
    view()->addSubview(basketballLabel_);
    footballButton_ = sportButton(0.58 * H, "选择喜好-足球3.png", [weak] {
        if (auto self = weak.lock()) self->selectfoot();
    });
    footballLabel_ = sportLabel(Rect((W - 50) / 2, 0.58 * H + 50, 50, 40), "足球");
    view()->addSubview(footballLabel_);

    auto confirm = platform::Button::withType(platform::ButtonType::Custom);
    confirm->setFrame(Rect((W - 250) / 2, 0.75 * H, 250, 44));
    confirm->setTitle("确定", platform::ControlStateNormal);
    confirm->setTitleColor(Color::white(), platform::ControlStateNormal);
    confirm->setBackgroundColor(Color::rgb(255, 60, 60));
    confirm->layer()->setCornerRadius(22);
    kqshell::onEvent(*confirm, platform::ControlEventTouchUpInside, [weak] {
        if (auto self = weak.lock()) self->choose();
    });
    view()->addSubview(confirm);

    auto note = std::make_shared<platform::Label>(Rect(20, H - 45, W - 40, 30));
    note->setText("*进入应用后,如需更换喜好可以在“我的－设置”中进行切换");
    note->setTextAlignment(platform::TextAlignment::Center);
    // Screens narrower than 375 points get the smaller font so that the long note has a better
    // chance of fitting on its line.
    note->setFont(platform::Font::systemFont(W < 375 ? 10 : 12));
    note->setTextColor(Color::rgb(68, 68, 68));
    view()->addSubview(note);
}

// Redraws both sports from sportType_: image "2" and a white label for the picked one, image "3"
// and grey for the other. Whatever is not "basketball" is drawn as football, so sportType_ must be
// set before the call, as both callers do.
void KQSetFavoriteSportViewController::showChoice() {
    bool basketball = sportType_ == "basketball";
    basketballButton_->setImage(platform::Image::named(basketball ? "选择喜好-篮球2.png" : "选择喜好-篮球3.png"),
                                platform::ControlStateNormal);
    footballButton_->setImage(platform::Image::named(basketball ? "选择喜好-足球3.png" : "选择喜好-足球2.png"),
                              platform::ControlStateNormal);
    basketballLabel_->setTextColor(basketball ? Color::white() : Color::rgb(136, 136, 136));
    footballLabel_->setTextColor(basketball ? Color::rgb(136, 136, 136) : Color::white());
}

void KQSetFavoriteSportViewController::selectBasket() {
    sportType_ = "basketball";
    showChoice();
}

void KQSetFavoriteSportViewController::selectfoot() {
    sportType_ = "football";
    showChoice();
}

void KQSetFavoriteSportViewController::choose() {
    // Until a sport is tapped sportType_ is empty, so confirming only shows the toast and the
    // screen stays open with nothing stored.
    if (sportType_ != "basketball" && sportType_ != "football") {
        ToastInfo::showInfo(view(), "请选择运动喜好", true, 3);
        return;
    }
    KQUtility::setCurrentSportType(sportType_);
    // The login flag is an optional text: a missing value becomes "" and counts as logged out. The
    // upload does not depend on the store below, since it puts the sport into its own copy of the
    // record.
    if (KQUtility::isLogined().value_or("") == "1") updateFavoriteSport();
    KQUtility::setUserInfo(recordWithSport(sportType_));

    if (selectSportDimissHandler_) {
        // The copy keeps the handler usable whatever the dismissal does to this screen. Here the
        // screen is dismissed first, without animation, and the handler runs afterwards; the other
        // handler below runs before an animated dismissal.
        auto handler = selectSportDimissHandler_;
        dismissViewControllerAnimated(false);
        handler(true);
        return;
    }
    if (selectSportTypeHandler_) selectSportTypeHandler_(sportType_);
    dismissViewControllerAnimated(true);
}

void KQSetFavoriteSportViewController::updateFavoriteSport() {
    // The callbacks capture this copy and a weak view instead of the screen, so they still work
    // after choose() has dismissed it.
    std::string sport = sportType_;
    auto helper = std::make_shared<KQHttpHelper>();
    std::weak_ptr<platform::View> screenView = view();
    helper->send(
        kqop::updateUserInfo, {{"user", recordWithSport(sport)}},
        [sport](std::string&) { KQUtility::setUserInfo(recordWithSport(sport)); },
        [screenView](const KQApiError& error) {
            // A refusal changes nothing.
            auto shown = screenView.lock();
            // The toast is for requests that got no answer and were not cancelled, and only while
            // the view still exists. The record written by choose() stays in place in each case.
            if (shown && !error.answered() && !error.cancelled()) ToastInfo::showInfo(shown, "网络出错", true, 3);
        });
}
