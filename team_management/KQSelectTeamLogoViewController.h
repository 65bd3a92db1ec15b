#pragma once
// "内置队徽": a grid of three columns, first the tile "上传队徽" (a photo from
// the library), then one tile per built-in logo, the form's current logo
// outlined in red. A choice goes back through the callback and closes the
// screen; "取消" closes it without one. Given no logos, it asks the service.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/Image.h"
#include "shell/KQRootViewController.h"

namespace platform {
class ImagePicker;
struct ImagePickerResult;
class Button;
class Label;
class ScrollView;
class View;
}  // namespace platform
class KQHttpHelper;

class KQTeamLogoModel;

class KQSelectTeamLogoViewController : public KQRootViewController {
public:
    // (true, the logo's "logoUrl", none) for a built-in logo; (false, "",
    // the W x W picture) for a photo.
    using Selecter = std::function<void(bool builtIn, const std::string& url, const platform::ImagePtr& image)>;
    static constexpr int kTagBase = 100;

    using Logos = std::vector<std::shared_ptr<KQTeamLogoModel>>;

    static std::shared_ptr<KQSelectTeamLogoViewController> initWithDataArray(const Logos& dataArray_,
                                                                             const std::optional<std::string>& url,
                                                                             Selecter selecter);
    // The picture drawn into `size` points at scale 1 (each side rounded to
    // whole pixels), whatever its own size and shape; null for an empty
    // picture or size.
    static platform::ImagePtr imageWithImage(const platform::ImagePtr& image, const platform::Size& size);
    // The same into W x W points (W the screen width).
    static platform::ImagePtr imageWithImageScaledToScreenWidth(const platform::ImagePtr& image);

    void viewDidLoad() override;
    // The title bar: "内置队徽" and the button "取消".
    void constructTitleInterface();
    // The grid's scroll view, under the title bar.
    void createScrollView();
    void ReStartRequest() override;
    void getTeamDefaultLogoList();
    void createUI(const Logos& list);
    void selectLogo(int tag);
    // The tile "上传队徽": picks a photo.
    void uploadLogo();
    // The photo library's picker (with editing), or the alert "Error" when
    // the device has none; a chosen photo, scaled to W x W, is saved.
    void pickImage();
    // The picker's answer: the chosen photo, scaled to W x W, is saved.
    void imagePickerController(platform::ImagePicker& picker,
                               const platform::ImagePickerResult& didFinishPickingMediaWithInfo);
    // Hands the photo to the form and closes the screen (once per opening;
    // nothing for no picture).
    void saveImage(const platform::ImagePtr& image);
    void rightButtonPress();

    const Logos& dataArray() const { return dataArray_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    // Tile 0, "上传队徽": its look, and its button opens the photos.
    void layoutFirstImageView(platform::View& tile, platform::Button& button);
    // Tile `index` (from 1): the logo, the outline of the chosen one, and its
    // button chooses it.
    void layoutImageView(platform::View& tile, platform::Button& button, int index,
                         const std::shared_ptr<KQTeamLogoModel>& image);
    void pop();
    std::shared_ptr<KQHttpHelper> helper_;
    bool chosen_ = false;

    Logos dataArray_;
    std::optional<std::string> selLogoUrl_;
    Selecter getDefaultSel_;
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> rightItem_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
