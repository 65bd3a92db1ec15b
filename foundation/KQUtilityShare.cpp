// The share content handed to the social-sharing kit's own sheet.

#include <any>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace {

// Holds copies of the texts, because the sheet may open long after the caller's strings are gone.
struct ShareTexts {
    std::string linkUrl, weixinTitle, contextForWeixinT, contextForWeixinS, qqTitle, contextForQQ, contextForQQZone,
        contextForSina;
};

// Fills the kit's shared content first and then opens the sheet. The content belongs to the one
// shared kit, so each call overwrites what the previous share left for these five channels.
void presentSheet(const ShareTexts& texts, const platform::ImagePtr& image,
                  const std::shared_ptr<platform::ViewController>& viewController) {
    using platform::ShareKit;
    auto& kit = ShareKit::shared();
    auto& content = kit.shareContent();
    auto fill = [&texts](platform::SharePlatformData& data, const std::string& channel, const std::string& title,
                         const std::string& text) {
        // The channel is added with "&", so `linkUrl` must already carry a query: "page?id=7"
        // becomes "page?id=7&channel=qq_friend". An empty channel name leaves the address empty,
        // as for Sina below.
        data.url = channel.empty() ? std::string() : texts.linkUrl + "&channel=" + channel;
        data.title = title;
        data.text = text;
        // Clears a message type set earlier on the shared content, so that it does not carry over
        // to this share.
        data.messageType.reset();
    };
    fill(content.wechatSession, "wc_friend", texts.weixinTitle, texts.contextForWeixinS);
    fill(content.wechatTimeline, "wc_moment", "", texts.contextForWeixinT);
    fill(content.qq, "qq_friend", texts.qqTitle, texts.contextForQQ);
    fill(content.qzone, "qq_space", texts.qqTitle, texts.contextForQQZone);
    fill(content.sina, "", "", texts.contextForSina);
    // Without a picture the std::any stays without a value, instead of holding a null pointer; the
    // presenter below is handled the same way.
    std::any picture;
    if (image) picture = image;
    std::any presenter;
    if (viewController) presenter = viewController;
    kit.presentSnsIconSheetView(
        presenter, "", picture,
        {ShareKit::kWechatSession, ShareKit::kWechatTimeline, ShareKit::kQQ, ShareKit::kQzone, ShareKit::kSina});
}

}  // namespace

void KQUtility::shareImageUrl(const std::string& imageUrl, const std::string& linkUrl, const std::string& weixinTitle,
                              const std::string& contextForWeixinT, const std::string& contextForWeixinS,
                              const std::string& qqTitle, const std::string& contextForQQ,
                              const std::string& contextForQQZone, const std::string& contextForSina,
                              const std::shared_ptr<platform::ViewController>& viewController) {
    // The values are matched by position, so their order must follow the members of ShareTexts.
    // All are strings, and the compiler would not notice a swap.
    ShareTexts texts{linkUrl, weixinTitle,  contextForWeixinT, contextForWeixinS,
                     qqTitle, contextForQQ, contextForQQZone,  contextForSina};
    // Whatever does not start with "http" is taken as the name of a local picture, and the sheet
    // opens before this call returns.
    if (imageUrl.rfind("http", 0) != 0) {
        presentSheet(texts, platform::Image::named(imageUrl), viewController);
        return;
    }
    // Addresses load asynchronously: the sheet comes with the answer, and
    // without a picture when there is none to show.
    platform::URLRequest request;
    request.url = imageUrl;
    request.timeout = 20;
    // Held weakly, so that waiting for the picture does not keep a closed screen alive.
    std::weak_ptr<platform::ViewController> screen = viewController;
    // lock() gives null both for a screen that has closed and for one never given. This flag tells
    // them apart: without a screen from the start, the sheet is still presented.
    const bool presented = viewController != nullptr;
    platform::URLLoader::shared()->start(request, [texts, screen, presented](const platform::URLResponse& response) {
        auto presenter = screen.lock();
        // The screen that asked has gone: there is nothing to present over.
        if (presented && !presenter) return;
        platform::ImagePtr image = response.ok() ? platform::Image::withData(response.body) : nullptr;
        presentSheet(texts, image, presenter);
    });
}
