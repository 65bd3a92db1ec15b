#pragma once
// Reading a view tree in unit tests: the texts a person sees (labels,
// button titles, fields) and the views of a kind or a tag.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
}

namespace kqtest {

// Every visible text under `view` (hidden views and their subviews left
// out), depth first.
std::vector<std::string> visibleTexts(const std::shared_ptr<platform::View>& view);
// Whether one of them is `text`.
bool showsText(const std::shared_ptr<platform::View>& view, const std::string& text);
// The first visible view under `view` (itself included) whose text is `text`.
std::shared_ptr<platform::View> viewWithText(const std::shared_ptr<platform::View>& view, const std::string& text);
// The first view of type T under `view` (itself included) that `accept` takes.
template <typename T, typename F>
std::shared_ptr<T> findView(const std::shared_ptr<platform::View>& view, F accept);

}  // namespace kqtest

#include "platform/ui/View.h"

template <typename T, typename F>
std::shared_ptr<T> kqtest::findView(const std::shared_ptr<platform::View>& view, F accept) {
    if (!view) return nullptr;
    if (auto typed = std::dynamic_pointer_cast<T>(view); typed && accept(*typed)) return typed;
    for (const auto& sub : view->subviews())
        if (auto found = findView<T>(sub, accept)) return found;
    return nullptr;
}
