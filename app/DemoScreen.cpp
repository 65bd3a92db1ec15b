/*
 * Builds a one-page demo: text typed in the field goes to the echo service, and the reply appears
 * in the labels below it. The views are created once when the page loads and kept as members,
 * because the button, drag and network callbacks write to them later. A tap on the send button
 * runs send(), which starts a request and keeps its task; the completion passes the response and
 * the text that was sent to showAnswer(). The square's drag and the push of the second page work
 * apart from that exchange.
 */
#include "app/DemoScreen.h"

#include <cmath>

#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace app {

namespace {

// Gives labels one dark grey look; callers that need another colour or alignment set it on the
// returned label, as the title and the square's caption do.
std::shared_ptr<Label> makeLabel(const Rect& frame, const std::string& text, double size, bool bold = false) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(bold ? Font::boldSystemFont(size) : Font::systemFont(size));
    label->setTextColor(Color::rgb(51, 51, 51));
    return label;
}

std::shared_ptr<Button> makeButton(const Rect& frame, const std::string& title) {
    auto button = Button::withType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(Color::rgb(110, 174, 45));
    button->titleLabel()->setFont(Font::systemFont(16));
    return button;
}

// Rounds to whole points with halves going away from zero: an origin of (20.5, 259.4) reads as
// "21,259".
std::string positionText(const Rect& frame) {
    return "方块位置：" + std::to_string(static_cast<int>(std::lround(frame.x()))) + "," +
           std::to_string(static_cast<int>(std::lround(frame.y())));
}

// The page behind "下一页"; the back gesture (Escape) leaves it.
class SecondPage : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::rgb(238, 238, 238));
        double w = view()->bounds().width();
        auto title = makeLabel(Rect(0, 30, w, 30), "第二页", 18, true);
        title->setTextAlignment(TextAlignment::Center);
        view()->addSubview(title);
        view()->addSubview(makeLabel(Rect(20, 80, w - 40, 24), "按 Esc 返回", 15));
    }
};

}  // namespace

std::shared_ptr<ViewController> DemoScreen::makeRoot() {
    // The screen must be owned by a shared_ptr, as it is here, because send() calls
    // shared_from_this().
    auto nav = NavigationController::withRoot(std::make_shared<DemoScreen>());
    nav->setNavigationBarHidden(true);
    return nav;
}

void DemoScreen::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(Color::white());
    double w = root->bounds().width();

    auto title = makeLabel(Rect(0, 30, w, 30), "演示屏", 18, true);
    title->setTextAlignment(TextAlignment::Center);
    root->addSubview(title);

    field_ = std::make_shared<TextField>(Rect(20, 80, w - 40, 40));
    field_->setPlaceholder("请输入文字");
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(Font::systemFont(16));
    root->addSubview(field_);

    auto sendButton = makeButton(Rect(20, 130, w - 40, 44), "发送");
    sendButton->addTarget(this, [this](Control*, unsigned) { send(); }, ControlEventTouchUpInside);
    root->addSubview(sendButton);

    answer_ = makeLabel(Rect(20, 184, w - 40, 24), "", 15);
    root->addSubview(answer_);
    typed_ = makeLabel(Rect(20, 212, w - 40, 24), "", 15);
    root->addSubview(typed_);

    square_ = std::make_shared<View>(Rect(20, 260, 80, 80));
    square_->setBackgroundColor(Color::rgb(30, 144, 255));
    // The frame is in the square's own coordinates: a 24 high label at y 28 has its middle at 28 +
    // 12 = 40, half of the square's 80. As a subview it moves along with the square.
    auto grip = makeLabel(Rect(0, 28, 80, 24), "拖我", 15);
    grip->setTextAlignment(TextAlignment::Center);
    grip->setTextColor(Color::white());
    square_->addSubview(grip);
    // The handler holds the square weakly: the square is given the recognizer, and a strong
    // pointer back from its handler could keep both alive for good.
    std::weak_ptr<View> weakSquare = square_;
    auto pan = std::make_shared<PanGestureRecognizer>([this, weakSquare](GestureRecognizer& g) {
        auto square = weakSquare.lock();
        if (!square) return;
        auto& p = static_cast<PanGestureRecognizer&>(g);
        if (g.state() == GestureState::Began && square->superviewPtr()) {
            // The position label and the next-page button are added after the square and would
            // cover it, so it is raised once, as the drag begins.
            square->superviewPtr()->bringSubviewToFront(square.get());
        }
        Point t = p.translationInView(square->superviewPtr());
        Rect f = square->frame();
        square->setFrame(Rect(f.x() + t.x, f.y() + t.y, f.width(), f.height()));
        // Sets the translation back to zero after each move, so the next event brings only the new
        // distance. For a drag that has gone 5 and then 8 points, the steps are 5 and 3; without
        // the reset they would add up to 13.
        p.setTranslation(Point(0, 0), square->superviewPtr());
        // The label is rewritten only when the drag ends; while the square is moving it still
        // shows the earlier position.
        if (g.state() == GestureState::Ended) position_->setText(positionText(square->frame()));
    });
    square_->addGestureRecognizer(pan);
    root->addSubview(square_);

    position_ = makeLabel(Rect(20, 360, w - 40, 24), positionText(square_->frame()), 15);
    root->addSubview(position_);

    auto next = makeButton(Rect(20, 400, w - 40, 44), "下一页");
    next->addTarget(this, [this](Control*, unsigned) {
        // Without a navigation controller around this screen the button does nothing.
        if (auto nav = navigationController()) nav->pushViewController(std::make_shared<SecondPage>(), true);
    }, ControlEventTouchUpInside);
    root->addSubview(next);
}

void DemoScreen::send() {
    std::string text = field_->text();
    field_->resignFirstResponder();
    answer_->setText("发送中…");
    std::string base = Settings::shared().string("api.base");
    // Adds the slash only where it is missing, so a base with or without one gives the same URL.
    // An empty base stays empty, which leaves just "Test/echo".
    if (!base.empty() && base.back() != '/') base += '/';
    URLRequest request;
    request.url = base + "Test/echo";
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}};
    std::string body;
    // The body is written by the JSON serializer rather than joined by hand, so quotes and line
    // breaks in the typed text are escaped.
    jsonDump(Json{{"text", text}}, body);
    request.body = body;
    request.timeout = 20;
    std::weak_ptr<ViewController> weak = shared_from_this();
    // One task is kept at a time: a second tap cancels the request still pending before its own
    // takes the place in task_.
    if (task_) task_->cancel();
    task_ = URLLoader::shared()->start(request, [this, weak, text](const URLResponse& response) {
        // The raw this is used only after the weak pointer shows that the screen still exists. The
        // text is captured by value, so the answer is shown beside what was sent even if the field
        // has been edited since.
        if (weak.expired()) return;
        showAnswer(response, text);
    });
}

void DemoScreen::showAnswer(const URLResponse& response, const std::string& sent) {
    // The exchange is over, so the task is dropped and the next send() finds nothing to cancel.
    // The sent text is then shown whatever the outcome.
    task_.reset();
    typed_->setText("你输入了：" + sent);
    if (!response.ok()) {
        // A transport error's own message comes first; without one the status is shown, such as
        // "HTTP 500".
        answer_->setText("请求失败：" + (response.error ? response.error->message : "HTTP " + std::to_string(response.status)));
        return;
    }
    auto json = jsonParse(response.body);
    std::string echo = json ? jsonText((*json)["data"], "echo") : "";
    // A successful HTTP status is not enough: the body must parse and its "code" must read "0".
    // The echo taken above is shown only past this check.
    if (!json || jsonText(*json, "code") != "0") {
        answer_->setText("服务回答有误");
        return;
    }
    answer_->setText("服务回答：" + echo);
}

}  // namespace app
