#pragma once
// The texts a view tree shows: every shown view's own text (labels,
// buttons, fields), depth first, skipping hidden views and what they hold.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
}

namespace kqtest {

std::vector<std::string> shownTexts(const std::shared_ptr<platform::View>& view);
// Whether some shown view's text is exactly `text`.
bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text);

}  // namespace kqtest
