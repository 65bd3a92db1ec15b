#pragma once
// A label whose text a long press offers to copy: the edit menu with the
// copy command alone, pointed at the label.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"

namespace platform {
class GestureRecognizer;
}  // namespace platform

class UICopyLabel : public platform::Label, public platform::EditActionTarget {
public:
    static std::shared_ptr<UICopyLabel> initWithFrame(const platform::Rect& frame);

    void awakeFromNib();
    void attachTapHandler();
    void handleTap(platform::GestureRecognizer& recognizer);

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override { return action == "copy:"; }
    void performAction(const std::string& action) override;
    void copy();

    std::string typeName() const override { return "UICopyLabel"; }
};
