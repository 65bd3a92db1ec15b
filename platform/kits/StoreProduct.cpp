/*
 * Shows a product page that names the requested item in place of a real store sheet.
 * loadProductWithParameters checks the identifier and posts its answer to the main run loop; only
 * a successful answer sets product_. loadView builds the screen and ends with showProduct, so the
 * page comes out right whether the product or the view is ready first. The controller must be
 * owned by a shared_ptr, because the posted answer and the button reach it through weak_from_this.
 */
#include "platform/kits/StoreProduct.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// One log serves all controllers and outlives each of them, which lets the callbacks below record
// without capturing this.
KitCallLog& StoreProductViewController::log() {
    static KitCallLog calls;
    return calls;
}

// Accepts the identifier as text or as a whole number from 0 up, so 12345 and "12345" are the
// same. Other types leave it empty, which fails the digit test.
void StoreProductViewController::loadProductWithParameters(const Json& parameters, LoadCompletion completion) {
    std::string identifier;
    if (parameters.is_object() && parameters.contains(kITunesItemIdentifier)) {
        const Json& value = parameters[kITunesItemIdentifier];
        if (value.is_string()) identifier = value.get<std::string>();
        else if (value.is_number_integer() && value.get<long long>() >= 0)
            identifier = std::to_string(value.get<long long>());
    }
    log().record("loadProduct", {{"identifier", identifier}});
    std::string error = Settings::shared().string(keys::kStoreProductLoadError);
    // A malformed identifier replaces the error from the settings: "12a" is reported as no product
    // whatever the setting says.
    if (!allDigits(identifier)) error = "no product with the identifier \"" + identifier + "\"";
    std::weak_ptr<ViewController> weak = weak_from_this();
    RunLoop::main().post([weak, identifier, error, completion = std::move(completion)] {
        auto self = std::static_pointer_cast<StoreProductViewController>(weak.lock());
        // If the controller is gone by now, nothing is recorded and the completion is not called.
        if (!self) return;
        log().record("answer", {{"identifier", identifier}, {"loaded", error.empty()}, {"error", error}});
        if (error.empty()) {
            self->product_ = identifier;
            // Without a loaded view the identifier just waits in product_ for loadView.
            if (self->isViewLoaded()) self->showProduct();
        }
        if (completion) completion(error.empty(), error);
    });
}

void StoreProductViewController::loadView() {
    auto screen = Device::screenSize();
    auto root = std::make_shared<View>(Rect(0, 0, screen.width, screen.height));
    root->setBackgroundColor(Color::white());

    auto bar = std::make_shared<View>(Rect(0, 0, screen.width, 64));
    bar->setBackgroundColor(Color::white(0.97));
    auto title = std::make_shared<Label>(Rect(80, 20, screen.width - 160, 44));
    title->setText("App Store");
    title->setFont(Font::boldSystemFont(17));
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    done_ = Button::withType(ButtonType::System);
    done_->setFrame(Rect(screen.width - 70, 20, 60, 44));
    done_->setTitle("完成");
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The closure holds the controller weakly: the controller owns the button, and a strong
    // reference would keep both alive for good. The handler only informs the delegate and does not
    // close the screen itself.
    done_->addTarget(
        this,
        [weak](Control*, unsigned) {
            auto self = std::static_pointer_cast<StoreProductViewController>(weak.lock());
            if (!self) return;
            log().record("finish", {{"identifier", self->product_}});
            if (auto listener = self->delegate.lock()) listener->productViewControllerDidFinish(*self);
        },
        ControlEventTouchUpInside);
    bar->addSubview(done_);
    root->addSubview(bar);

    productLabel_ = std::make_shared<Label>(Rect(20, 100, screen.width - 40, 90));
    productLabel_->setNumberOfLines(0);
    productLabel_->setTextAlignment(TextAlignment::Center);
    productLabel_->setTextColor(Color::white(0.33));
    productLabel_->setFont(Font::systemFont(15));
    root->addSubview(productLabel_);
    setView(root);
    // Has to follow the creation of productLabel_, since showProduct returns at once without it.
    showProduct();
}

void StoreProductViewController::showProduct() {
    if (!productLabel_) return;
    std::string host = Settings::shared().string(keys::kStoreHost);
    productLabel_->setText(product_.empty()
                               ? std::string()
                               : "应用 " + product_ + "\n" + host + "\n桌面上没有应用商店，这里只显示它的编号");
}

}  // namespace platform
