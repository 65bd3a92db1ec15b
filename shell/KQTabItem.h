#pragma once
// The description of one tab of a KQTabView: its kind, its on/off state, its
// pictures, title and colours.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

class KQTabItem {
public:
    enum Type : int32_t { Text = 0, Usual = 1, Button = 2, Unexcludable = 3 };
    enum State : int32_t { On = 0, Off = 1 };

    static std::shared_ptr<KQTabItem> createTextItemWithAttributesEnabled(const platform::Json& enabled,
                                                                          const platform::Json& disabled);
    static std::shared_ptr<KQTabItem> createUsualItemWithImageEnabled(const platform::ImagePtr& enabled,
                                                                      const platform::ImagePtr& disabled);
    static std::shared_ptr<KQTabItem> createUnexcludableItemWithImageEnabled(const platform::ImagePtr& enabled,
                                                                             const platform::ImagePtr& disabled);
    // A button item showing `image` whose tap calls `selector` on the
    // target while the target lives (the item does not keep it); it stays on.
    template <typename Target>
    static std::shared_ptr<KQTabItem> createButtonItemWithImage(const platform::ImagePtr& image,
                                                                const std::shared_ptr<Target>& target,
                                                                void (Target::*selector)()) {
        auto item = std::make_shared<KQTabItem>();
        item->tabType = Button;
        item->tabState = On;
        item->imageEnabledValue = image;
        item->target = target;
        std::weak_ptr<Target> weak = target;
        item->action = [weak, selector] {
            if (auto receiver = weak.lock()) ((*receiver).*selector)();
        };
        return item;
    }

    void switchState();
    // Reading it while unset takes imageDisabled and keeps it.
    platform::ImagePtr imageEnabled();
    platform::ImagePtr imageForCurrentState();

    int32_t tabType = Text;
    int32_t tabState = Off;
    platform::ImagePtr imageEnabledValue;
    platform::ImagePtr imageDisabled;
    std::string titleString;
    std::optional<platform::Font> titleFont;
    std::optional<platform::Color> titleFontColor;
    std::optional<platform::Color> titleFontColorEnabled;
    std::optional<platform::Color> backgroundColor;
    std::optional<platform::Color> enabledBackgroundColor;
    // A button item's receiver (not kept) and its action on it.
    std::weak_ptr<void> target;
    std::function<void()> action;
    platform::Json attributesEnabled;
    platform::Json attributesDisabled;
};
