/*
 * Shows a three-column grid whose first tile uploads a photo and whose other tiles are ready-made
 * logos, and hands one choice back to the caller. The logos come from the caller or, if none were
 * given, from a request; createUI draws the grid in both cases. A tapped logo ends in selectLogo
 * and a picked photo in saveImage. Both set the shared chosen_ flag, call getDefaultSel_ and leave
 * the screen, so a second choice is ignored. "取消" leaves without calling back.
 */
#include "team_management/KQSelectTeamLogoViewController.h"

#include <cmath>

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamLogoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/kits/ImagePicker.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
const Color kLogoBackground(238 / 255.0, 238 / 255.0, 238 / 255.0, 1);
const Color kLine(209 / 255.0, 209 / 255.0, 209 / 255.0, 1);

std::shared_ptr<View> line(const Rect& frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(kLine);
    v->setUserInteractionEnabled(false);
    return v;
}
}  // namespace

std::shared_ptr<KQSelectTeamLogoViewController> KQSelectTeamLogoViewController::initWithDataArray(
    const Logos& dataArray, const std::optional<std::string>& url, Selecter selecter) {
    auto screen = std::make_shared<KQSelectTeamLogoViewController>();
    screen->dataArray_ = dataArray;
    // With no value here no tile gets the red frame.
    screen->selLogoUrl_ = url;
    screen->getDefaultSel_ = std::move(selecter);
    return screen;
}

ImagePtr KQSelectTeamLogoViewController::imageWithImage(const ImagePtr& image, const Size& size) {
    if (!image || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return nullptr;
    // Rounded to whole pixels, so 374.6 becomes 375; a size that rounds to zero is refused below.
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    if (width <= 0 || height <= 0) return nullptr;
    const int sw = image->pixelWidth(), sh = image->pixelHeight();
    const auto& source = image->pixels();
    // Widened before multiplying, so the product is not computed as an int that could overflow.
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Picks the source row under the centre of the target row, without blending. Shrinking 100
        // rows to 4 takes rows 12, 37, 62 and 87. The min keeps a rounded result inside the
        // picture. Rows and columns are scaled separately, so proportions follow the requested
        // size, not the source.
        const int sy = std::min(sh - 1, static_cast<int>((y + 0.5) * sh / height));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(sw - 1, static_cast<int>((x + 0.5) * sw / width));
            out[static_cast<size_t>(y) * width + x] = source[static_cast<size_t>(sy) * sw + sx];
        }
    }
    return Image::fromPixels(width, height, std::move(out), 1);
}

ImagePtr KQSelectTeamLogoViewController::imageWithImageScaledToScreenWidth(const ImagePtr& image) {
    const double side = Device::screenSize().width;
    // The width in points serves as the pixel count of both sides: on a 375-point screen a 750 by
    // 1000 picture becomes 375 by 375.
    return imageWithImage(image, Size(side, side));
}

void KQSelectTeamLogoViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(kLogoBackground);
    constructTitleInterface();
    // Must come before createUI, which clears and fills the scroll view at once when the caller
    // supplied logos.
    createScrollView();
    if (!dataArray_.empty()) {
        createUI(dataArray_);
    } else {
        dataArray_.clear();
        getTeamDefaultLogoList();
    }
}

void KQSelectTeamLogoViewController::constructTitleInterface() {
    const auto screen = Device::screenSize();
    titleBgView_ = std::make_shared<View>(Rect(0, 0, screen.width, 64));
    titleBgView_->setBackgroundColor(KQUtility::navigationBarColor());
    titleLabel_ = std::make_shared<Label>(Rect(0, 20, screen.width, 44));
    titleLabel_->setText("内置队徽");
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setFont(KQUtility::NavigationBarTitleFont());
    titleLabel_->setBackgroundColor(Color::clear());
    titleBgView_->addSubview(titleLabel_);
    rightItem_ = std::make_shared<Button>(Rect(screen.width - 50, 10, 44, 64));
    rightItem_->setTitle("取消");
    rightItem_->setTitleColor(Color(136 / 255.0, 136 / 255.0, 136 / 255.0, 1));
    rightItem_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    // The screen owns the button and the button its handler, so the handler holds the screen
    // weakly. shared_from_this also means this cannot run from a constructor.
    std::weak_ptr<KQSelectTeamLogoViewController> weak = std::static_pointer_cast<KQSelectTeamLogoViewController>(
        shared_from_this());
    rightItem_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->rightButtonPress();
        },
        ControlEventTouchUpInside);
    titleBgView_->addSubview(rightItem_);
    view()->addSubview(titleBgView_);
}

void KQSelectTeamLogoViewController::createScrollView() {
    const auto screen = Device::screenSize();
    // Starts right below the 64-point title bar and takes the rest of the screen.
    scrollView_ = std::make_shared<ScrollView>(Rect(0, 64, screen.width, screen.height - 64));
    scrollView_->showsVerticalScrollIndicator = false;
    scrollView_->showsHorizontalScrollIndicator = false;
    scrollView_->setBackgroundColor(kLogoBackground);
    view()->addSubview(scrollView_);
}

void KQSelectTeamLogoViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    // The error view has to go before the new attempt, or it would lie over the grid that follows.
    removeErrorView();
    getTeamDefaultLogoList();
}

void KQSelectTeamLogoViewController::getTeamDefaultLogoList() {
    helper_ = KQHttpHelper::create();
    addActivityOnSuperView(view(), view()->bounds());
    std::weak_ptr<KQSelectTeamLogoViewController> weak = std::static_pointer_cast<KQSelectTeamLogoViewController>(
        shared_from_this());
    const auto screen = Device::screenSize();
    // Worked out now and captured by value, since the reply arrives after this method has
    // returned.
    const Rect errorFrame(0, 44, screen.width, screen.height - 140);
    helper_->send(
        kqop::getTeamDefaultLogoList, Json{{"versionNo", "0"}},
        [weak](Logos& logos) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            // Stored before the grid is drawn, because a tapped tile is later looked up in
            // dataArray_ by its position.
            self->dataArray_ = std::move(logos);
            self->createUI(self->dataArray_);
        },
        [weak, errorFrame, screen](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            // An error the server answered gets the load-failed view; any other goes to
            // addFailureView with a text for a poor network as well.
            if (error.answered())
                self->addErrorViewWithType(ErrorType::LoadFailed, self->view(), errorFrame, screen.height / 4, false,
                                           "内置队徽加载失败请点击重试");
            else
                self->addFailureView(error, self->view(), errorFrame, screen.height / 4, false,
                                     "内置队徽加载失败请点击重试", kPoorNetworkShortText);
        });
}

void KQSelectTeamLogoViewController::createUI(const Logos& list) {
    const double W = Device::screenSize().width;
    const double side = W / 3;
    const size_t n = list.size();
    for (const auto& old : scrollView_->subviews()) old->removeFromSuperview();
    // Runs to n inclusive because tile 0 is the upload tile and logo i - 1 sits in tile i. An
    // empty list therefore still offers the upload.
    for (size_t i = 0; i <= n; ++i) {
        // On a 375-point screen the side is 125, so tile 4 falls in column 1 of row 1, at (125,
        // 125).
        auto tile = std::make_shared<View>(Rect((i % 3) * side, (i / 3) * side, side, side));
        auto button = std::make_shared<Button>(Rect(0, 0, side, side));
        if (i == 0) layoutFirstImageView(*tile, *button);
        else layoutImageView(*tile, *button, static_cast<int>(i), list[i - 1]);
        tile->addSubview(line(Rect(side - 0.5, 0, 0.5, side)));
        tile->addSubview(line(Rect(0, side - 0.5, side, 0.5)));
        // Added last so that it covers the picture and the lines and receives the touch anywhere
        // in the tile.
        tile->addSubview(button);
        scrollView_->addSubview(tile);
    }
    // Counts the upload tile: six logos make seven tiles, 7 / 3 rounds up to three rows, and the
    // content is 375 points high at a side of 125.
    const double rows = std::ceil(static_cast<double>(n + 1) / 3);
    scrollView_->setContentSize(Size(W, rows * side));
}

void KQSelectTeamLogoViewController::layoutFirstImageView(View& tile, Button& button) {
    const double side = tile.frame().width();
    tile.setBackgroundColor(Color(0, 0, 0, 0.3));
    // The icon and the caption share one offset: at a side of 125 the icon takes y 40 to 65 and
    // the caption 70 to 90.
    auto icon = std::make_shared<ImageView>(Rect((side - 25) / 2, (side - 45) / 2, 25, 25));
    icon->setImage(Image::named("selectphoto_photo.png"));
    tile.addSubview(icon);
    auto label = std::make_shared<Label>(Rect(15, (side - 45) / 2 + 30, side - 30, 20));
    label->setText("上传队徽");
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    label->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    tile.addSubview(label);
    std::weak_ptr<KQSelectTeamLogoViewController> weak = std::static_pointer_cast<KQSelectTeamLogoViewController>(
        shared_from_this());
    button.addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->uploadLogo();
        },
        ControlEventTouchUpInside);
}

void KQSelectTeamLogoViewController::layoutImageView(View& tile, Button& button, int index,
                                                     const std::shared_ptr<KQTeamLogoModel>& image) {
    const double side = tile.frame().width();
    // The frame is 100 points on a 375-point screen and grows with the width. There it is inset
    // 12.5 points in its tile against 18 for the logo, so it runs outside the picture.
    const double outline = Device::screenSize().width * 100 / 375;
    tile.setBackgroundColor(Color(235 / 255.0, 235 / 255.0, 235 / 255.0, 1));
    auto logo = std::make_shared<ImageView>(Rect(18, 18, side - 36, side - 36));
    logo->setBackgroundColor(Color::white());
    const std::string url = image ? image->logoUrl() : "";
    // Other texts, the empty one of a null entry included, are not loaded and leave a white square
    // that can still be tapped.
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
        KQUtility::setImageForImageView(logo, url, "", "");
    tile.addSubview(logo);
    // Compared by address, so every entry that has the chosen address is framed.
    if (selLogoUrl_ && *selLogoUrl_ == url) {
        auto frame = std::make_shared<View>(Rect((side - outline) / 2, (side - outline) / 2, outline, outline));
        frame->layer()->setBorderWidth(1);
        frame->layer()->setBorderColor(Color(255 / 255.0, 60 / 255.0, 60 / 255.0, 1));
        frame->setBackgroundColor(Color::clear());
        frame->setUserInteractionEnabled(false);
        tile.addSubview(frame);
    }
    // Tile 1 gets kTagBase itself, and selectLogo subtracts kTagBase to reach entry 0. The two
    // sums must change together.
    const int tag = index + kTagBase - 1;
    button.setTag(tag);
    std::weak_ptr<KQSelectTeamLogoViewController> weak = std::static_pointer_cast<KQSelectTeamLogoViewController>(
        shared_from_this());
    button.addTarget(
        this,
        [weak, tag](Control*, unsigned) {
            if (auto self = weak.lock()) self->selectLogo(tag);
        },
        ControlEventTouchUpInside);
}

void KQSelectTeamLogoViewController::selectLogo(int tag) {
    const int index = tag - kTagBase;
    // The flag stops a second tap while the screen is still sliding away, and the range check
    // guards the lookup below.
    if (chosen_ || index < 0 || index >= static_cast<int>(dataArray_.size())) return;
    // Set before the callback, so a choice made from within it is already ignored.
    chosen_ = true;
    // True marks a ready-made logo, given by its address and no picture; saveImage passes false,
    // an empty address and the picture.
    if (getDefaultSel_) getDefaultSel_(true, dataArray_[index] ? dataArray_[index]->logoUrl() : "", nullptr);
    pop();
}

void KQSelectTeamLogoViewController::uploadLogo() { pickImage(); }

void KQSelectTeamLogoViewController::pickImage() {
    if (!ImagePicker::shared().isSourceTypeAvailable(ImagePickerSource::PhotoLibrary)) {
        AlertView::make("Error", "无法打开手机相册", {}, "Drat!")->show();
        // The grid stays, so a ready-made logo can still be chosen.
        return;
    }
    std::weak_ptr<KQSelectTeamLogoViewController> weak = std::static_pointer_cast<KQSelectTeamLogoViewController>(
        shared_from_this());
    ImagePicker::shared().pickImage(ImagePickerSource::PhotoLibrary, true, [weak](const ImagePickerResult& result) {
        auto self = weak.lock();
        // Cancelling the picker changes nothing here, and chosen_ stays unset for another try.
        if (self && !result.cancelled) self->imagePickerController(ImagePicker::shared(), result);
    });
}

void KQSelectTeamLogoViewController::imagePickerController(ImagePicker&,
                                                           const ImagePickerResult& didFinishPickingMediaWithInfo) {
    // Decoding, scaling and saving run in one chain. A null picture passes through the scaling as
    // null and is dropped by saveImage.
    saveImage(imageWithImageScaledToScreenWidth(Image::withData(didFinishPickingMediaWithInfo.data)));
}

void KQSelectTeamLogoViewController::saveImage(const ImagePtr& image) {
    // A picture that cannot be read hands nothing back; the grid stays.
    if (!image || chosen_) return;
    chosen_ = true;
    if (getDefaultSel_) getDefaultSel_(false, "", image);
    pop();
}

void KQSelectTeamLogoViewController::rightButtonPress() { pop(); }

void KQSelectTeamLogoViewController::pop() {
    // Outside a navigation stack this does nothing.
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
