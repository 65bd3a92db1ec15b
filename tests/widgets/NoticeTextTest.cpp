// Texts from outside in alerts and toasts: a text longer than the notices
// lay out is cut to its first 500 characters and "…" before layout (a
// service's message of megabytes without a break would otherwise hold the
// main thread for minutes); shorter texts show whole.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// The texts of the labels in and under `view`.
void labelTexts(const std::shared_ptr<View>& view, std::vector<std::string>& out) {
    if (auto label = std::dynamic_pointer_cast<Label>(view)) out.push_back(label->text());
    for (const auto& sub : view->subviews()) labelTexts(sub, out);
}

std::string repeat(const std::string& unit, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += unit;
    return out;
}

class NoticeTextTest : public WidgetTest {};

}  // namespace

TEST_F(NoticeTextTest, AlertsAndToastsShowAtMostFiveHundredCharactersOfAText) {
    struct Text {
        std::string given;
        std::string shown;
    };
    const Text texts[] = {
        {repeat("x", 100000), repeat("x", 500) + "…"},
        {repeat("错", 501), repeat("错", 500) + "…"},
        {repeat("错", 500), repeat("错", 500)},
        {"用户名或密码错误", "用户名或密码错误"},
    };
    // Each notice shows `text` and gives the labels it laid out.
    struct Notice {
        const char* what;
        std::function<std::vector<std::string>(const std::string&)> show;
    };
    auto labelsOf = [](const std::shared_ptr<View>& view) {
        std::vector<std::string> out;
        labelTexts(view, out);
        return out;
    };
    const Notice notices[] = {
        {"alert title", [&](const std::string& t) { return labelsOf(VNAlertView::showAlertWithTitle(t, host)); }},
        {"alert message",
         [&](const std::string& t) { return labelsOf(VNAlertView::showAlertWithTitle("提示", t, host)); }},
        {"system alert",
         [&](const std::string& t) {
             auto alert = AlertView::make(t, t, {}, "确定");
             alert->show();
             return labelsOf(alert);
         }},
        {"toast", [&](const std::string& t) { return labelsOf(ToastInfo::showInfo(host, t, true, 3)); }},
        {"activity notice", [&](const std::string& t) { return labelsOf(ToastInfo::showInfoActivity(host, t, true)); }},
        {"join notice", [&](const std::string& t) { return labelsOf(ToastInfo::showJoinTeam(host, t)); }},
    };
    for (const auto& notice : notices) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(notice.what) + ", " + std::to_string(utf8Length(text.given)) + " characters");
            auto labels = notice.show(text.given);
            size_t showing = 0;
            for (const auto& label : labels) {
                EXPECT_LE(utf8Length(label), 501u);
                showing += label == text.shown;
            }
            EXPECT_GE(showing, 1u);
            for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        }
    }
}
