#include "tests/support/ViewTexts.h"

#include "platform/ui/View.h"

namespace kqtest {

namespace {
void collect(const std::shared_ptr<platform::View>& view, std::vector<std::string>& out) {
    if (!view || view->isHidden()) return;
    const std::string text = view->visibleText();
    if (!text.empty()) out.push_back(text);
    for (const auto& sub : view->subviews()) collect(sub, out);
}
}  // namespace

std::vector<std::string> visibleTexts(const std::shared_ptr<platform::View>& view) {
    std::vector<std::string> out;
    collect(view, out);
    return out;
}

bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text) {
    return viewWithText(view, text) != nullptr;
}

std::shared_ptr<platform::View> viewWithText(const std::shared_ptr<platform::View>& view, const std::string& text) {
    if (!view || view->isHidden()) return nullptr;
    if (view->visibleText() == text) return view;
    for (const auto& sub : view->subviews())
        if (auto found = viewWithText(sub, text)) return found;
    return nullptr;
}

}  // namespace kqtest
