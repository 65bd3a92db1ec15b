/*
 * Builds the phone binding form, checks its three inputs and sends them with the outside account
 * to the service. Each edit of the phone or code field passes through the countdown object, which
 * groups the phone number and decides whether a code can be asked for, and then sets the look of
 * the bind button. A successful bind opens the session first, then fetches the user record and
 * schedules the way back to the tabs. The opener must fill in the account fields before the view
 * loads, and the rows must exist before the countdown and the highlighting use them.
 */
#include "account/KQBindViewController.h"

#include "account/KQAccountForm.h"
#include "account/KQAccountUserData.h"
#include "account/KQCodeCountdown.h"
#include "account/KQPhoneGrouping.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQSessionModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellTexts.h"
#include "shell/KQShellUI.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;

// The countdown object holds a reference to this counter and writes to it on each tick. Being
// static, it outlives a screen, and KQCodeCountdown::start does not set it, so the reset in
// viewWillAppear is what guarantees that a countdown begins at 60.
int KQBindViewController::second = KQCodeCountdown::kSeconds;

namespace {

// The order is that of the rows: 0 phone, 1 code, 2 sport. The same index goes to addRow and to
// highlight, so a new row needs its icon pair at the matching place.
const std::vector<KQAccountForm::Icons> kBindIcons = {{"登录-手机号.png", "登录-手机号-选中.png"},
                                                      {"登录-验证码.png", "登录-验证码-选中.png"},
                                                      {"登录-喜好.png", "登录-喜好-选中.png"}};

double bindScreenWidth() { return platform::Device::screenSize().width; }
double bindScreenHeight() { return platform::Device::screenSize().height; }

}  // namespace

KQBindViewController::KQBindViewController() = default;
KQBindViewController::~KQBindViewController() = default;

// Creates the screen inside a shared_ptr, which self() depends on. The handler is kept until
// backLogin calls it with true.
std::shared_ptr<KQBindViewController> KQBindViewController::initWithDismissHandler(DismissHandler handler) {
    auto screen = std::make_shared<KQBindViewController>();
    screen->dismissHandler_ = std::move(handler);
    return screen;
}

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<KQBindViewController> KQBindViewController::self() {
    return std::static_pointer_cast<KQBindViewController>(shared_from_this());
}

// Builds the view from back to front: background, title bar, avatar, form. The rows sit 64 apart
// (0, 64, 128) with the button at 192, so the last one ends at 236, inside the form's height of
// 256.
void KQBindViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    double W = bindScreenWidth(), H = bindScreenHeight();
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, W, H));
    background->setImage(platform::Image::named("bg.png"));
    view()->addSubview(background);

    // The callbacks below hold the screen weakly. The screen owns timer_, which stores its
    // callbacks, so a strong pointer there would form a cycle and the screen would never be freed.
    std::weak_ptr<KQBindViewController> weak = self();
    constructTitleInterface();

    KQAccountForm::onBackgroundTap(*view(), [weak] {
        if (auto s = weak.lock()) s->tapView();
    });

    photoImageView_ = std::make_shared<platform::ImageView>(Rect((W - 70) / 2, 0.2 * H, 70, 70));
    // Half of the 70 point side, which makes the avatar a circle once the layer clips to its
    // bounds.
    photoImageView_->layer()->setCornerRadius(35);
    photoImageView_->layer()->setMasksToBounds(true);
    view()->addSubview(photoImageView_);
    KQUtility::setImageForImageView(photoImageView_, userPhoneUrl, "加载中小图", "加载失败小图");

    bgView_ = std::make_shared<platform::View>(Rect(0, 0.4 * H, W, 256));
    bgView_->setBackgroundColor(Color::clear());
    view()->addSubview(bgView_);
    auto delegate = std::static_pointer_cast<platform::TextFieldDelegate>(self());
    firstTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 0, 250, 44), 0, kBindIcons[0], 140, "手机号码",
                                            delegate);
    firstTextField_->keyboardType = platform::KeyboardType::NumberPad;
    secondTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 64, 250, 44), 1, kBindIcons[1], 190, "验证码",
                                             delegate);
    // The sport row gets no delegate, so it takes no part in the editing callbacks: its text is
    // set by selectSport alone.
    thirdTextField_ = KQAccountForm::addRow(bgView_, Rect((W - 250) / 2, 128, 250, 44), 2, kBindIcons[2], 190,
                                            "运动喜好", nullptr);
    // This transparent button covers the field's 190 by 44 area and takes the taps, so that a tap
    // opens the sport picker instead of the keyboard.
    auto sportCover = platform::Button::withType(platform::ButtonType::Custom);
    sportCover->setFrame(Rect(0, 0, 190, 44));
    kqshell::onEvent(*sportCover, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->myPreference();
    });
    thirdTextField_->addSubview(sportCover);

    // The phone row is found by its tag, so its addRow call must come first. The first callback
    // runs on a tap of the code button, the second on each second of the countdown.
    timer_ = KQCodeCountdown::onPhoneRow(
        *bgView_->viewWithTag(KQAccountForm::kRowTag), second, firstTextField_,
        [weak] {
            if (auto s = weak.lock()) s->getIndenCode();
        },
        [weak] {
            if (auto s = weak.lock()) s->countDown();
        });
    getCodeButton_ = timer_->codeButton();
    getCodeBGButton_ = timer_->tapArea();

    nextButton_ = KQAccountForm::mainButton(Rect((W - 250) / 2, 192, 250, 44), "绑定");
    kqshell::onEvent(*nextButton_, platform::ControlEventTouchUpInside, [weak] {
        if (auto s = weak.lock()) s->nextStep();
    });
    bgView_->addSubview(nextButton_);
    // The form starts with the phone row marked, the same state to which tapView and the sport
    // picker return it.
    highlightRow(0);
}

void KQBindViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
    // Needs timer_, which viewDidLoad creates. Whatever countdown was left, the screen appears
    // with the counter at 60 and the code button disabled until an edit of the form shows a
    // complete number.
    timer_->reset();
}

void KQBindViewController::viewWillDisappear(bool animated) {
    KQRootViewController::viewWillDisappear(animated);
    // Stops the repeating timer so that it does not tick for a screen out of sight. Without a
    // running countdown the button keeps its look.
    if (timer_->running()) timer_->reset();
    view()->endEditing(true);
}

void KQBindViewController::constructTitleInterface() {
    std::weak_ptr<KQBindViewController> weak = self();
    titleBar_ = KQAccountTitleBar::make(view(), KQShellTexts::localized("KQ_BindPhone"), "icon_back.png", "",
                                        KQUtility::navigationBarColor(), [weak] {
                                            if (auto s = weak.lock()) s->leftButtonPressed();
                                        });
    titleBar_.layout(bindScreenWidth());
}

// The step the countdown object calls back each second. It hands control straight to tick, which
// changes the title and the counter.
void KQBindViewController::countDown() {
    if (timer_) timer_->tick();
}

void KQBindViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// -------------------------------------------------------------------- form

void KQBindViewController::changeStateOftextF() { KQAccountForm::highlight(*bgView_, kBindIcons, -1); }

// Clears the rows first, because only one of them may be marked at a time.
void KQBindViewController::highlightRow(int index) {
    changeStateOftextF();
    KQAccountForm::highlight(*bgView_, kBindIcons, index);
}

// Slides the form between 0.4 and 0.2 of the screen height; on a screen 800 high that is from 320
// to 160. The raised form takes the avatar's place, so the avatar is hidden before the move up
// begins.
void KQBindViewController::moveForm(bool up, double duration) {
    double W = bindScreenWidth(), H = bindScreenHeight();
    auto form = bgView_;
    auto photo = photoImageView_;
    formUp_ = up;
    if (up) photo->setHidden(true);
    // The avatar comes back at the end of a return only while the form
    // stays down: a move up that came meanwhile (the picker opened as the
    // field ended editing) keeps it hidden, or it would cover the phone row.
    std::weak_ptr<KQBindViewController> weak = self();
    // The animation holds the form and the avatar strongly but the screen weakly, so it can finish
    // after the screen is gone. In that case the avatar is left as it is.
    platform::View::animate(
        duration, [form, W, H, up] { form->setFrame(Rect(0, (up ? 0.2 : 0.4) * H, W, 256)); },
        [weak, photo, up](bool) {
            auto s = weak.lock();
            if (!up && s && !s->formUp_) photo->setHidden(false);
        });
}

void KQBindViewController::tapView() {
    view()->endEditing(true);
    // Comes after the end of editing, so the phone row is marked whichever field had the focus.
    highlightRow(0);
}

void KQBindViewController::textFieldDidBeginEditing(platform::TextField* field) {
    moveForm(true, 0.5);
    // Only the phone and code fields have this screen as their delegate, so a field that is not
    // the code field is the phone field.
    highlightRow(field == secondTextField_.get() ? 1 : 0);
}

void KQBindViewController::textFieldDidEndEditing(platform::TextField*) { moveForm(false, 0.5); }

// Takes the texts as arguments because during an edit the fields still hold the old ones. The look
// asks only for a complete phone text, a code and a sport; nextStep checks the number itself again
// on the tap.
void KQBindViewController::updateBindLook(const std::string& phone, const std::string& code) {
    KQAccountForm::setReady(*nextButton_,
                            KQPhoneGrouping::isComplete(phone) && !code.empty() && !thirdTextField_->text().empty());
}

bool KQBindViewController::shouldChangeCharactersInRange(platform::TextField* field, size_t, size_t,
                                                         const std::string& replacement) {
    // False keeps the edit out of a phone field that is already full. The call also regroups the
    // phone text, so it must run before the expected texts are worked out below.
    if (!timer_->edit(field, replacement)) return false;
    updateBindLook(KQAccountForm::expected(*firstTextField_, field, replacement),
                   KQAccountForm::expected(*secondTextField_, field, replacement));
    return true;
}

// -------------------------------------------------------------------- code

void KQBindViewController::getIndenCode() {
    // An invalid number ends here with a toast of 2 seconds: no request is sent and no countdown
    // starts.
    auto number = KQCodeCountdown::numberToAsk(firstTextField_->text(), view(), 2);
    if (!number) return;
    requestCode(*number);
    timer_->start();
}

void KQBindViewController::requestCode(const std::string& number) {
    // Cancels what the previous helper still has under way before replacing it, so that one code
    // request is current at a time.
    if (getValideCodeHelper_) getValideCodeHelper_->cancelAllHttp();
    getValideCodeHelper_ = std::make_shared<KQHttpHelper>();
    timer_->ask(*getValideCodeHelper_, number, "register", KQCodeCountdown::Refusal::Alerts);
}

// ------------------------------------------------------------------- sport

void KQBindViewController::myPreference() {
    // Ending the editing moves the form down through textFieldDidEndEditing. The move up must
    // therefore come after it, or the form would stay low behind the picker.
    view()->endEditing(true);
    moveForm(true, 0.5);
    highlightRow(2);
    sportSelectView_ = KQSportSelectView::initWithFrame(Rect(0, 0, bindScreenWidth(), bindScreenHeight()),
                                                        std::nullopt);
    sportSelectView_->delegate = std::static_pointer_cast<sportSelectViewDelegate>(self());
    view()->addSubview(sportSelectView_);
}

// Any value other than "basketball" is shown and stored as football, while currentSportType_ keeps
// the value as received, and that one is sent with the bind request. Setting the text from code
// asks no delegate, so the look of the bind button is updated by hand.
void KQBindViewController::selectSport(const std::string& sport) {
    bool basketball = sport == "basketball";
    thirdTextField_->setText(basketball ? "篮球" : "足球");
    KQUtility::setCurrentSportType(basketball ? "basketball" : "football");
    currentSportType_ = sport;
    moveForm(false, 0.5);
    highlightRow(0);
    updateBindLook(firstTextField_->text(), secondTextField_->text());
}

// Closes the picker without touching the sport, so an earlier choice stays in the field and in
// currentSportType_.
void KQBindViewController::resumeSuperView() {
    moveForm(false, 0.4);
    highlightRow(0);
    sportSelectView_.reset();
}

// -------------------------------------------------------------------- bind

void KQBindViewController::nextStep() {
    std::string digits = KQPhoneGrouping::digits(firstTextField_->text());
    if (firstTextField_->text().empty() || !KQPhoneGrouping::isValidateMobile(digits)) {
        firstTextField_->becomeFirstResponder();
        return;
    }
    if (secondTextField_->text().empty()) {
        secondTextField_->becomeFirstResponder();
        return;
    }
    if (thirdTextField_->text().empty()) {
        ToastInfo::showInfo(view(), "请选择喜好", true, 3);
        return;
    }
    associateUser();
}

void KQBindViewController::associateUser() {
    helper_ = std::make_shared<KQHttpHelper>();
    // A missing union id or sport is sent as an empty text, so the keys are always present. The
    // phone goes without its grouping, as 11 digits.
    Json params = {{"accountType", plateform},
                   {"account", plateAccount},
                   {"validationCode", secondTextField_->text()},
                   {"favoriteType", currentSportType_.value_or("")},
                   {"phoneNum", KQPhoneGrouping::digits(firstTextField_->text())},
                   {"uid", unionId.value_or("")}};
    addActivityOnSuperView(view(), view()->bounds());
    std::weak_ptr<KQBindViewController> weak = self();
    helper_->send(
        kqop::associateUserWithAccount, params,
        [weak](std::shared_ptr<KQSessionModel>& session) {
            auto s = weak.lock();
            if (!s) return;
            // The session is opened before getUserData sends its requests, so that they are made
            // with the new session in place.
            KQAccountUserData::openSession(session.get());
            s->getUserData();
            s->returnAfter(1.0);
            KQUtility::setFavoriteSport(s->currentSportType_.value_or(""));
            s->removeActivityView();
        },
        [weak](const KQApiError& error) {
            auto s = weak.lock();
            if (!s) return;
            // An alert appears only when the service answered with a refusal. When no answer came,
            // the indicator just goes away and the form keeps its input for another try.
            if (error.answered()) KQAccountForm::refusalAlert(error, false);
            s->removeActivityView();
        });
}

void KQBindViewController::returnAfter(double seconds) {
    // The return runs even when the screen has been left meanwhile.
    auto kept = self();
    platform::RunLoop::main().postAfter(seconds, [kept] { kept->backLogin(); });
}

void KQBindViewController::getUserData() {
    getUserInfo();
    KQAccountUserData::requestRecordIndexes();
    // Brings the user back after 2 seconds even if the record never arrives.
    returnAfter(2.0);
}

void KQBindViewController::getUserInfo() {
    helper_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQBindViewController> weak = self();
    // The record's arrival leads back at once, without waiting for the delays, provided the screen
    // still exists.
    KQAccountUserData::getUserInfo(helper_, [weak](const KQUserInfoModel&) {
        if (auto s = weak.lock()) s->backLogin();
    });
}

platform::Json KQBindViewController::filterDic(const platform::Json& dictionary) {
    return kqmodel::nullsAsEmptyText(dictionary);
}

// Reached from the delays of 1 and 2 seconds and from the record's arrival, so it can run more
// than once for one binding. Steps added here must bear being repeated.
void KQBindViewController::backLogin() {
    if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
    if (dismissHandler_) dismissHandler_(true);
    if (auto app = AppDelegate::shared()) app->swithToSpecifiedPage(2, 0);
}
