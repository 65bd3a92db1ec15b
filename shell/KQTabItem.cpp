/*
 * Builds tab items of three kinds, each starting Off, and picks the picture that fits the current
 * state. switchState changes only the state, so a caller asks imageForCurrentState again
 * afterwards.
 */
#include "shell/KQTabItem.h"

std::shared_ptr<KQTabItem> KQTabItem::createTextItemWithAttributesEnabled(const platform::Json& enabled,
                                                                          const platform::Json& disabled) {
    auto item = std::make_shared<KQTabItem>();
    item->tabType = Text;
    item->tabState = Off;
    item->attributesEnabled = enabled;
    item->attributesDisabled = disabled;
    return item;
}

std::shared_ptr<KQTabItem> KQTabItem::createUsualItemWithImageEnabled(const platform::ImagePtr& enabled,
                                                                      const platform::ImagePtr& disabled) {
    auto item = std::make_shared<KQTabItem>();
    item->tabType = Usual;
    item->tabState = Off;
    item->imageEnabledValue = enabled;
    item->imageDisabled = disabled;
    return item;
}

std::shared_ptr<KQTabItem> KQTabItem::createUnexcludableItemWithImageEnabled(const platform::ImagePtr& enabled,
                                                                             const platform::ImagePtr& disabled) {
    // Differs from a usual item in its type alone, so a change to the usual factory applies here
    // too.
    auto item = createUsualItemWithImageEnabled(enabled, disabled);
    item->tabType = Unexcludable;
    return item;
}

void KQTabItem::switchState() {
    // The else matters: two separate tests would turn an On item Off and straight back On. Other
    // states stay as they are.
    if (tabState == On) tabState = Off;
    else if (tabState == Off) tabState = On;
}

platform::ImagePtr KQTabItem::imageEnabled() {
    // The disabled picture stands in for a missing enabled one and is stored, so a later change of
    // imageDisabled does not reach it.
    if (!imageEnabledValue) imageEnabledValue = imageDisabled;
    return imageEnabledValue;
}

platform::ImagePtr KQTabItem::imageForCurrentState() {
    if (tabState == On) return imageEnabled();
    if (tabState == Off) return imageDisabled;
    return nullptr;
}
