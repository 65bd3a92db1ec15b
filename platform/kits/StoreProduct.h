#pragma once
// The application store's product sheet: a screen presented modally that
// shows one product of the store, once loaded by its identifier
// (kITunesItemIdentifier). Its "完成" tells the listener, which dismisses it.
//
// The desktop has no application store. The stand-in's sheet shows the
// product's identifier, the store's host (setting "store.host") and a line
// saying the desktop has no store. Its load fails, with the reason, when the
// identifier is missing or not all digits, and when the setting
// "store.productLoadError" holds a reason (as when the phone's store cannot
// be reached); a failed load leaves the sheet as it was. The completion
// arrives on the main thread, later. Every call is recorded.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/KitCallLog.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Button;
class Label;
class StoreProductViewController;

class StoreProductViewControllerDelegate {
public:
    virtual ~StoreProductViewControllerDelegate() = default;
    virtual void productViewControllerDidFinish(StoreProductViewController& viewController) = 0;
};

class StoreProductViewController : public ViewController {
public:
    static constexpr const char* kITunesItemIdentifier = "id";
    using LoadCompletion = std::function<void(bool loaded, const std::string& error)>;

    void loadProductWithParameters(const Json& parameters, LoadCompletion completion);
    void loadView() override;

    std::weak_ptr<StoreProductViewControllerDelegate> delegate;
    // The product loaded last ("" before a load succeeds).
    const std::string& productIdentifier() const { return product_; }
    const std::shared_ptr<Button>& doneButton() const { return done_; }

    // The calls made of every sheet ("loadProduct", "answer", "finish").
    static KitCallLog& log();

private:
    void showProduct();

    std::string product_;
    std::shared_ptr<Button> done_;
    std::shared_ptr<Label> productLabel_;
};

}  // namespace platform
