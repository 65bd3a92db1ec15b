/*
 * Shows a feedback form with a message box, two optional contact fields and a submit button, and
 * sends what the user entered. viewDidLoad builds the form and hooks up the keyboard notices; from
 * then on the text delegate methods drive the button state and the counter from the message text.
 * A submit passes through submitContent, which handles access codes, then an empty message, then
 * the contact numbers, before postFankui sends the request. A matched code and a confirmed request
 * both end in finishAccepted, which thanks the user and leaves the screen after three seconds. The
 * keyboard handlers move the whole form as one view, so its parts keep fixed positions inside it.
 */
#include "personal/KQFeedbackViewController.h"

#include <any>

#include "api/KQHttpHelper.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
double screenW() { return Device::screenSize().width; }
double screenH() { return Device::screenSize().height; }
Font light(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

// Half a point high or so by the caller's frame, black at 10% opacity, so it darkens whatever
// section colour lies beneath it.
std::shared_ptr<View> line(const Rect& frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(Color::black().withAlpha(0.1));
    return v;
}
}  // namespace

// The object has to be owned by a shared_ptr before its view loads, because viewDidLoad and the
// methods it calls use shared_from_this.
std::shared_ptr<KQFeedbackViewController> KQFeedbackViewController::init() {
    return std::make_shared<KQFeedbackViewController>();
}

KQFeedbackViewController::~KQFeedbackViewController() = default;

void KQFeedbackViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    registerForKeyboardNotifications();
    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    const double w = screenW();
    // The button and the recognizer live in this screen's own view, so a strong pointer in their
    // callbacks would form a cycle and keep the screen alive after it is left.
    std::weak_ptr<KQFeedbackViewController> weak = std::static_pointer_cast<KQFeedbackViewController>(
        shared_from_this());

    creatTextField();

    auto bar = std::make_shared<View>(Rect(0, 0, w, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    auto title = std::make_shared<Label>(Rect(100, 20, w - 200, 44));
    title->setText("用户反馈");
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    title->setFont(KQUtility::NavigationBarTitleFont());
    bar->addSubview(title);
    auto back = std::make_shared<Button>(Rect(0, 0, 100, 64));
    back->setImage(Image::named("icon_back.png"));
    back->setImageEdgeInsets(EdgeInsets(20, -54, 0, 0));
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->backSetView();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    // The form lies behind the title bar, so it slides up under it.
    view()->addSubview(bar);

    // A tap on a field is the field's own (it takes the focus); anywhere else
    // the fields give the keyboard up.
    auto tapRecognizer = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self) return;
        // The touch is converted to the coordinates of the field under test, which is why it is
        // compared with bounds and not with frame.
        for (const auto& field : {self->contField_, self->qqField_, self->phoneField_})
            if (field && field->bounds().contains(recognizer.locationInView(field.get()))) return;
        self->tap();
    });
    // Without this a recognised tap would cancel the touch for the view beneath it, and the submit
    // and back buttons could miss their touch-up.
    tapRecognizer->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tapRecognizer);
    clientId_ = KQUtility::clientId();
}

// The begin call here and the end call in viewDidDisappear have to pass the same page name to form
// a pair.
void KQFeedbackViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("feedback");
}

void KQFeedbackViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("feedback");
}

// Builds the form from the top down in the coordinates of bgView_: the message section fills 0 to
// 208, the contact section 218 to 319, and the button 350 to 395. A change to one height has to be
// carried into the offsets below it and checked against kFormHeight, which the keyboard
// calculation relies on.
void KQFeedbackViewController::creatTextField() {
    const double w = screenW();
    auto self = std::static_pointer_cast<KQFeedbackViewController>(shared_from_this());
    bgView_ = std::make_shared<View>(Rect(0, kFormTop, w, kFormHeight));
    view()->addSubview(bgView_);

    auto message = std::make_shared<View>(Rect(0, 0, w, 208));
    message->setBackgroundColor(Color::rgb(242, 242, 242));
    message->addSubview(line(Rect(0, 0, w, 0.5)));
    message->addSubview(line(Rect(0, 207.5, w, 0.5)));
    auto caption = std::make_shared<Label>(Rect(15, 15, 60, 21));
    caption->setText("反馈内容");
    caption->setFont(light(15));
    caption->setTextColor(Color::rgb(136, 136, 136));
    message->addSubview(caption);
    auto box = std::make_shared<View>(Rect(15, 41, w - 30, 130));
    box->layer()->setCornerRadius(4);
    box->layer()->setBorderWidth(0.5);
    box->layer()->setBorderColor(Color::rgb(211, 211, 211));
    box->setBackgroundColor(Color::white().withAlpha(0.2));
    message->addSubview(box);
    // The field starts 5 points inside the box and is 10 narrower than it (w - 40 against w - 30),
    // which leaves an equal margin left and right.
    contField_ = RyPlaceHolderTextView::initWithFrame(Rect(5, 0, w - 40, 130));
    contField_->setBackgroundColor(Color::clear());
    contField_->setTextColor(Color::rgb(85, 85, 85));
    contField_->setFont(light(14));
    contField_->returnKeyType = ReturnKeyType::Done;  // its return key ends editing
    contField_->setDelegate(std::static_pointer_cast<TextViewDelegate>(self));
    box->addSubview(contField_);
    // Placed 6 points under the box: 41 + 130 + 6 = 177, ending at 193 within the 208-point
    // section.
    textNumLabel_ = std::make_shared<Label>(Rect(15, 41 + 130 + 6, w - 30, 16));
    textNumLabel_->setTextAlignment(TextAlignment::Right);
    textNumLabel_->setFont(light(12));
    textNumLabel_->setTextColor(Color::rgb(136, 136, 136));
    textNumLabel_->setText(remainingText(""));
    message->addSubview(textNumLabel_);
    bgView_->addSubview(message);

    auto contact = std::make_shared<View>(Rect(0, 218, w, 101));
    contact->setBackgroundColor(Color::rgb(235, 235, 235));
    contact->addSubview(line(Rect(0, 0, w, 0.5)));
    contact->addSubview(line(Rect(15, 50.5, w - 15, 0.5)));
    contact->addSubview(line(Rect(0, 100.5, w, 0.5)));
    // Rows are 50 points high: the first runs from 0.5 to the separator at 50.5, and the second
    // starts just below that separator at 51.
    qqField_ = contactRow(contact, 0.5, "QQ号码");
    phoneField_ = contactRow(contact, 51, "手机号码");
    bgView_->addSubview(contact);

    commitButton_ = std::make_shared<Button>(Rect(15, 218 + 101 + 31, w - 30, 45));
    commitButton_->setTitle("提交");
    commitButton_->setTitleColor(Color::white());
    commitButton_->titleLabel()->setFont(light(16));
    commitButton_->setBackgroundColor(Color::rgb(110, 174, 45));
    commitButton_->layer()->setCornerRadius(4);
    std::weak_ptr<KQFeedbackViewController> weak = self;
    commitButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto form = weak.lock()) form->submitContent();
        },
        ControlEventTouchUpInside);
    // The message starts empty, so the button starts off; textViewDidChange turns it on. This has
    // to come after commitButton_ is assigned, since setCommitEnabled does nothing without a
    // button.
    setCommitEnabled(false);
    bgView_->addSubview(commitButton_);
}

// Adds a caption and its number field to the section and returns the field for the caller to
// store. The screen becomes the field's delegate too, so edits here also reach
// shouldChangeTextInRange and textViewDidChange.
std::shared_ptr<RyPlaceHolderTextView> KQFeedbackViewController::contactRow(const std::shared_ptr<View>& section,
                                                                            double y, const std::string& title) {
    auto label = std::make_shared<Label>(Rect(15, y, 90, 50));
    label->setText(title);
    label->setFont(light(15));
    label->setTextColor(Color::rgb(136, 136, 136));
    section->addSubview(label);
    auto field = RyPlaceHolderTextView::initWithFrame(Rect(90, y + 7, screenW() - 100, 36));
    field->setBackgroundColor(Color::clear());
    field->setFont(light(16));
    field->setTextColor(Color::rgb(51, 51, 51));
    field->keyboardType = KeyboardType::NumberPad;  // digits only: the numbers are not checked for them
    field->setPlaceholder("选填");
    field->setPlaceholderColor(Color::rgb(187, 187, 187));
    field->setPlaceholderFont(light(15));
    field->placeholderFrame(Rect(12, 0, 200, 36));
    field->setDelegate(std::static_pointer_cast<TextViewDelegate>(
        std::static_pointer_cast<KQFeedbackViewController>(shared_from_this())));
    section->addSubview(field);
    return field;
}

void KQFeedbackViewController::setCommitEnabled(bool enabled) {
    if (!commitButton_) return;
    commitButton_->setEnabled(enabled);
    commitButton_->setAlpha(enabled ? 1.0 : 0.4);
}

// Counts UTF-16 units, so a common Chinese character uses one and an emoji outside the basic plane
// uses two. The subtraction is signed, so a text over the limit would give a negative number
// instead of wrapping round to a huge one.
std::string KQFeedbackViewController::remainingText(const std::string& message) {
    const size_t used = utf16Length(message);
    const long long left = static_cast<long long>(kMaxLength) - static_cast<long long>(used);
    return "还可输入" + std::to_string(left) + "字";
}

// A lone newline is taken as the return key: the keyboard closes and the character is refused.
// Longer text that merely contains a newline, such as a paste, is let through.
bool KQFeedbackViewController::shouldChangeTextInRange(TextView* tv, size_t, size_t, const std::string& text) {
    if (text == "\n") {
        if (tv) tv->resignFirstResponder();
        return false;
    }
    return true;
}

void KQFeedbackViewController::textViewDidChange(TextView* tv) {
    // Runs before the early returns below, so the button follows the message even while a
    // composition is in progress. Edits in the contact fields get here too but cannot enable it,
    // as just the message text counts.
    setCommitEnabled(contField_ && !contField_->text().empty());
    if (!tv || tv != contField_.get()) return;
    // A Chinese composition runs on until it is committed.
    if (tv->textInputModePrimaryLanguage() == "zh-Hans" && tv->hasMarkedText()) return;
    // Trimming comes before the counter is redrawn, so the label is worked out from the text that
    // was kept.
    if (utf16Length(contField_->text()) > kMaxLength)
        contField_->setText(KQUtility::prefixUtf16(contField_->text(), kMaxLength));
    textNumLabel_->setText(remainingText(contField_->text()));
}

// Asks the three fields in turn to give up the focus, so callers need not know which one is being
// edited.
void KQFeedbackViewController::tap() {
    for (const auto& field : {contField_, qqField_, phoneField_})
        if (field) field->resignFirstResponder();
}

void KQFeedbackViewController::backSetView() {
    tap();
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Used by the delayed exit in finishAccepted; submitContent has closed the keyboard by then, so
// unlike backSetView it just pops.
void KQFeedbackViewController::backHome() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Returns the text to show for the first problem found, or nothing when both numbers pass; empty
// means not given and passes. A QQ number needs 4 to 20 characters and no leading zero: "123" and
// "01234" are refused, "12345" passes. A phone number needs 11 characters starting with 1. QQ is
// tested first, so its message wins when both are wrong.
std::optional<std::string> KQFeedbackViewController::contactProblem(const std::string& qq, const std::string& phone) {
    const size_t qqLength = utf16Length(qq);
    if ((qqLength >= 1 && qqLength <= 3) || qqLength > 20 || (!qq.empty() && qq[0] == '0')) return "请填写正确qq号码";
    if (!phone.empty() && (utf16Length(phone) != 11 || phone[0] != '1')) return "请填写正确手机号码";
    return std::nullopt;
}

// A contact left empty is omitted from the request rather than sent as an empty string. The phone
// number travels under the key "mobile".
Json KQFeedbackViewController::feedbackParameters(const std::string& clientId, const std::string& content,
                                                  const std::string& qq, const std::string& phone) {
    Json params = {{"clientId", clientId}, {"content", content}};
    if (!qq.empty()) params["qq"] = qq;
    if (!phone.empty()) params["mobile"] = phone;
    return params;
}

// The button is switched off while the thanks are showing. The timer holds a weak pointer, so if
// the screen is destroyed within the three seconds nothing is popped.
void KQFeedbackViewController::finishAccepted() {
    ToastInfo::showInfo(view(), kThanks, true, 3u);
    setCommitEnabled(false);
    std::weak_ptr<KQFeedbackViewController> weak = std::static_pointer_cast<KQFeedbackViewController>(
        shared_from_this());
    dispatchMainAfter(3.0, [weak] {
        if (auto self = weak.lock()) self->backHome();
    });
}

void KQFeedbackViewController::submitContent() {
    tap();
    const std::string message = contField_ ? contField_->text() : std::string();
    // A message that is exactly an access code switches its mode on; the
    // venue-live code wins when both are the same.
    for (const auto& [key, code] :
         {std::pair<const char*, std::string>{kVIPKey, KQUtility::kelvoVIPExpectedCode()},
          std::pair<const char*, std::string>{kTestKey, KQUtility::kelvoTestExpectedCode()}}) {
        // An empty code is skipped so that an empty message cannot match it and goes on to the
        // check below. A match is stored under its key and returns at once, so the contact fields
        // are not checked and no request is sent.
        if (!code.empty() && message == code) {
            auto& defaults = UserDefaults::standard();
            defaults.setString(key, code);
            defaults.synchronize();
            finishAccepted();
            return;
        }
    }
    if (message.empty()) {
        ToastInfo::showInfo(view(), "请填写反馈内容", true);
        return;
    }
    if (auto problem = contactProblem(qqField_->text(), phoneField_->text())) {
        ToastInfo::showInfo(view(), *problem, true);
        return;
    }
    postFankui();
}

// Expects the checks in submitContent to have passed and the three fields to exist. The client id
// is read afresh here, replacing the one stored when the view loaded.
void KQFeedbackViewController::postFankui() {
    clientId_ = KQUtility::clientId();
    Json params = feedbackParameters(clientId_, contField_->text(), qqField_->text(), phoneField_->text());
    // The callbacks hold the form until they have run, whether or not the
    // user is still on it.
    auto form = std::static_pointer_cast<KQFeedbackViewController>(shared_from_this());
    // Three outcomes: a confirmed answer thanks the user and leaves, an unconfirmed one or a
    // refusal leaves the form as it was, and a request that got no answer shows a toast with the
    // entered text kept.
    KQHttpHelper::create()->send(
        kqop::addFeedback, params,
        [form](bool& confirmed) {
            if (!form->isViewLoaded()) return;
            // Only the number 0 is success; the text "0" is not.
            if (confirmed) form->finishAccepted();
        },
        [form](const KQApiError& error) {
            // A refusal changes nothing on the screen.
            if (error.answered()) return;
            if (form->isViewLoaded()) ToastInfo::showInfo(form->view(), "未提交成功", true);
        });
}

// The callbacks hold the screen weakly because the notification center keeps them; a strong
// pointer would keep the screen alive through its own observers.
void KQFeedbackViewController::registerForKeyboardNotifications() {
    std::weak_ptr<KQFeedbackViewController> weak = std::static_pointer_cast<KQFeedbackViewController>(
        shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    showObserver_ = ObserverToken(
        center.addObserver(KeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShown(n);
        }));
    hideObserver_ = ObserverToken(
        center.addObserver(KeyboardWillHideNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHidden(n);
        }));
}

void KQFeedbackViewController::keyboardWillShown(const Notification& notice) {
    // The pointer form of any_cast gives null instead of throwing when the notice carries
    // something else; the form then stays where it is.
    const auto* info = std::any_cast<KeyboardInfo>(&notice.object);
    if (!info || !bgView_) return;
    const double h = screenH();
    // The end frame's top edge gives the covered height: on a 667-point screen with the keyboard's
    // top at 451, that is 216.
    const double keyboardHeight = h - info->frameEnd.origin.y;
    // What remains below the form once the 64-point title bar and a 10-point margin are taken off.
    // If the keyboard fits in it, the form does not move.
    const double freeSpace = h - kFormHeight - 64 - 10;
    if (freeSpace >= keyboardHeight) return;
    double y = kFormTop;
    // The message box sits at the top of the form, so editing it keeps the resting position. For a
    // contact field the form rises by the shortfall plus one point: a keyboard of 300 with 250
    // free gives kFormTop - 51. Since y is counted from kFormTop and not from the current frame,
    // repeated notices do not add up.
    if (!(contField_ && contField_->isEditing())) y = kFormTop - (keyboardHeight - freeSpace + 1);
    std::weak_ptr<View> form = bgView_;
    View::animate(info->duration, [form, y] {
        if (auto v = form.lock()) v->setFrame(Rect(0, y, v->frame().width(), v->frame().height()));
    });
}

void KQFeedbackViewController::keyboardWillHidden(const Notification& notice) {
    const auto* info = std::any_cast<KeyboardInfo>(&notice.object);
    if (!bgView_) return;
    std::weak_ptr<View> form = bgView_;
    // A notice without keyboard details still brings the form back, over 0.25 seconds, so it
    // cannot be left raised for want of a duration.
    View::animate(info ? info->duration : 0.25, [form] {
        if (auto v = form.lock()) v->setFrame(Rect(0, kFormTop, v->frame().width(), v->frame().height()));
    });
}
