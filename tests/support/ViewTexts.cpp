/*
 * Flattens a view tree into the texts it shows and answers whether one exact text is among them.
 */
#include "tests/support/ViewTexts.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace kqtest {

namespace {
void collect(const std::shared_ptr<platform::View>& view, std::vector<std::string>& out) {
    // A hidden view ends the walk here, so its children are left out even when they are not hidden
    // themselves.
    if (!view || view->isHidden()) return;
    if (std::string text = view->visibleText(); !text.empty()) out.push_back(std::move(text));
    for (const auto& sub : view->subviews()) collect(sub, out);
}
}  // namespace

std::vector<std::string> shownTexts(const std::shared_ptr<platform::View>& view) {
    std::vector<std::string> out;
    collect(view, out);
    return out;
}

bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text) {
    const auto all = shownTexts(view);
    return std::find(all.begin(), all.end(), text) != all.end();
}

}  // namespace kqtest
