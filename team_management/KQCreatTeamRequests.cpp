// The team form's requests: the built-in logos, adding and updating the
// team, leaving it, and the logo taken or picked.

#include "team_management/KQCreatTeamViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQLocationModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/KQTeamLogoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Base64.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/kits/ImagePicker.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "widgets/RyPlaceHolderTextView.h"
#include "widgets/ToastInfo.h"

using namespace platform;

namespace {
// Base64 in lines of 76 characters separated by CR LF.
std::string base64Lines(const Bytes& data) {
    const std::string flat = base64Encode(data);
    std::string out;
    // 60 bytes encode to 80 characters, giving one line of 76, a CR LF and a line of 4. The break
    // goes in front of each later line, so the text never ends with one, and empty data gives an
    // empty string.
    for (size_t i = 0; i < flat.size(); i += 76) {
        if (i) out += "\r\n";
        out += flat.substr(i, 76);
    }
    return out;
}
}  // namespace

// Fetches the logos offered by the built-in logo picker. In create mode the reply also picks a
// random one as the starting logo; in edit mode the team's own logo stays. A failure is silent and
// leaves the list as it was.
void KQCreatTeamViewController::getTeamDefaultLogoList() {
    auto weak = weakSelf();
    KQHttpHelper::create()->send(
        kqop::getTeamDefaultLogoList, Json{{"versionNo", "0"}},
        [weak](std::vector<std::shared_ptr<KQTeamLogoModel>>& logos) {
            auto self = weak.lock();
            if (!self) return;
            self->defaultLogoArray_ = std::move(logos);
            // The list is stored before this test because the picker needs it in edit mode too.
            // The empty test also guarantees that the random pick below has something to choose
            // from.
            if (self->type_ != CreateMode || self->defaultLogoArray_.empty()) return;
            const auto pick = Random::uniform(self->defaultLogoArray_.size());
            const auto& logo = self->defaultLogoArray_[pick];
            self->useBuiltInLogo(logo ? logo->logoUrl() : "");
        },
        [](const KQApiError&) {});
}

// A built-in logo and a photo exclude each other, so the photo bytes are cleared here and
// saveImage clears the address in turn. showLogo comes last because it reads all three fields.
void KQCreatTeamViewController::useBuiltInLogo(const std::string& url) {
    logoUrl_ = url;
    teamLogoData_.clear();
    isUseDefaultTeamIcon_ = true;
    showLogo();
}

// Builds the body shared by adding and updating. Adding sends the sport type and no team id;
// updating sends the id and no sport type.
Json KQCreatTeamViewController::teamParameters(bool create) const {
    Json params = Json::object();
    if (!create && !teamId_.empty()) params["teamId"] = teamId_;
    params["teamName"] = teamNameString;
    // The text box holds the newest brief, as typing is not copied back to teamBrief_. That field
    // is used when no box was built.
    params["teamBrief"] = briefTextView_ ? briefTextView_->text() : teamBrief_;
    if (create) params["sportType"] = KQUtility::getCurrentSportType();
    // The logo goes out either as an address or as PNG data, never both. If the chosen kind has no
    // value, no logo field is sent.
    if (isUseDefaultTeamIcon_) {
        if (logoUrl_) params["logoUrl"] = *logoUrl_;
    } else if (!teamLogoData_.empty()) {
        params["photoData"] = base64Lines(teamLogoData_);
        params["photoExtension"] = "png";
    }
    if (locationModel && !locationModel->provinceId().empty()) params["proId"] = locationModel->provinceId();
    // Unlike the province and county, the city is always sent, as "0" when no area is known. A
    // county goes out just when both its id and its name are filled.
    params["cityId"] = locationModel ? std::to_string(locationModel->cityId()) : "0";
    if (locationModel && !locationModel->countyId().empty() && !locationModel->countyName().empty())
        params["countyId"] = locationModel->countyId();
    // An unset short name leaves the field out, while one that is set but empty is still sent.
    // Merging the two cases would lose the difference between never given and cleared.
    if (shortNameString) params["teamNameBrief"] = *shortNameString;
    return params;
}

// Covers the form below the title bar, locks it and sends the new team. isRequest_ stops the row
// buttons, and the create button is blocked twice: disabled by unableAllTouchControl and cut off
// from touches below.
void KQCreatTeamViewController::addTeamRequest() {
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 64, screen.width, screen.height - 64));
    isRequest_ = true;
    unableAllTouchControl();
    Json params = teamParameters(true);
    if (!teamHelper_) teamHelper_ = KQHttpHelper::create();
    else teamHelper_->cancelHttp(kqop::addTeam);
    if (createButton_) createButton_->setUserInteractionEnabled(false);
    auto weak = weakSelf();
    teamHelper_->send(
        kqop::addTeam, params,
        [weak](std::shared_ptr<KQResultModel>& created) {
            auto self = weak.lock();
            if (!self) return;
            ToastInfo::showInfo(self->view(), "创建成功", true, 1);
            // leftButtonClicked hands this id to the handler when the form closes. Without an id
            // the form still closes, but the handler is not called.
            if (created && !created->teamId().empty()) self->createdTeamId_ = created->teamId();
            self->closeAfterDelay();
            self->isRequest_ = false;
            self->removeActivityView();
            // This enables the create button again but does not give it back its touches. It
            // therefore stays dead during the delay before closing, and the same team cannot be
            // submitted twice.
            self->ableAllTouchControl();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            // A cancelled request ends here without unlocking, because the lock now belongs to the
            // request that replaced it.
            if (!self || error.cancelled()) return;
            ToastInfo::showInfo(self->view(), "创建失败", true, 1);
            self->removeActivityView();
            self->isRequest_ = false;
            self->ableAllTouchControl();
            // After a failure the user may try again, so the touches switched off before sending
            // must be restored separately from the enabled state.
            if (self->createButton_) self->createButton_->setUserInteractionEnabled(true);
        });
}

// Runs the same lock, send and unlock steps as addTeamRequest, with the existing team's id in the
// body. It stores no created id, so closing after a save does not call the handler.
void KQCreatTeamViewController::updateTeamInfoRequest() {
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 64, screen.width, screen.height - 64));
    isRequest_ = true;
    unableAllTouchControl();
    Json params = teamParameters(false);
    if (!teamHelper_) teamHelper_ = KQHttpHelper::create();
    else teamHelper_->cancelHttp(kqop::updateTeamInfo);
    auto weak = weakSelf();
    teamHelper_->send(
        kqop::updateTeamInfo, params,
        [weak](std::string&) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            self->isRequest_ = false;
            ToastInfo::showInfo(self->view(), "保存成功", true, 1);
            self->closeAfterDelay();
            self->ableAllTouchControl();
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self || error.cancelled()) return;
            self->removeActivityView();
            ToastInfo::showInfo(self->view(), "保存失败", true, 1);
            self->isRequest_ = false;
            self->ableAllTouchControl();
        });
}

void KQCreatTeamViewController::quitTeam() {
    // The confirmation alert can be answered while an earlier request is still running; a second
    // one is refused here. No control needs locking, because view mode has neither a brief box nor
    // a create button.
    if (isRequest_) return;
    const auto screen = Device::screenSize();
    addActivityOnSuperView(view(), Rect(0, 64, screen.width, screen.height - 64));
    isRequest_ = true;
    auto weak = weakSelf();
    KQHttpHelper::create()->send(
        kqop::quitTeam, Json{{"userId", KQUtility::userId()}, {"teamId", teamId_}},
        [weak](std::string&) {
            auto self = weak.lock();
            if (!self) return;
            ToastInfo::showInfo(self->view(), "退出成功", true, 1);
            self->closeAfterDelay();
            self->removeActivityView();
            self->isRequest_ = false;
        },
        [weak](const KQApiError&) {
            auto self = weak.lock();
            if (!self) return;
            self->removeActivityView();
            ToastInfo::showInfo(self->view(), "退出失败", true, 1);
            self->isRequest_ = false;
        });
}

// Receives the choice from the sheet opened by the logo row. It compares titles, not positions, so
// these three strings must stay equal to those in buttonClicked, while their order there is free.
void KQCreatTeamViewController::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {
    if (!sheet || buttonIndex == sheet->cancelButtonIndex()) return;
    const std::string choice = sheet->buttonTitleAtIndex(buttonIndex);
    if (choice == "内置队徽") {
        auto weak = weakSelf();
        // The picker answers through one callback for both kinds of logo: a built-in one is kept
        // as its address, any other comes as an image and is encoded by saveImage.
        auto picker = KQSelectTeamLogoViewController::initWithDataArray(
            defaultLogoArray_, logoUrl_, [weak](bool builtIn, const std::string& url, const ImagePtr& image) {
                auto self = weak.lock();
                if (!self) return;
                if (builtIn) self->useBuiltInLogo(url);
                else self->saveImage(image);
            });
        if (auto* stack = navigationController()) stack->pushViewController(picker, true);
    } else if (choice == "拍照") {
        snapImage();
    } else if (choice == "从手机相册选择") {
        pickImage();
    }
}

void KQCreatTeamViewController::snapImage() {
    if (!ImagePicker::shared().isSourceTypeAvailable(ImagePickerSource::Camera)) {
        showAlert("Error", "你没有摄像头");
        return;
    }
    auto weak = weakSelf();
    // The form may be gone by the time the camera answers, so the callback holds it weakly. A
    // cancelled shot leaves the current logo untouched.
    ImagePicker::shared().pickImage(ImagePickerSource::Camera, true, [weak](const ImagePickerResult& result) {
        auto self = weak.lock();
        if (self && !result.cancelled) self->imagePickerController(ImagePicker::shared(), result);
    });
}

void KQCreatTeamViewController::pickImage() {
    if (!ImagePicker::shared().isSourceTypeAvailable(ImagePickerSource::PhotoLibrary)) {
        showAlert("Error", "无法打开手机相册");
        return;
    }
    auto weak = weakSelf();
    ImagePicker::shared().pickImage(ImagePickerSource::PhotoLibrary, true, [weak](const ImagePickerResult& result) {
        auto self = weak.lock();
        if (self && !result.cancelled) self->imagePickerController(ImagePicker::shared(), result);
    });
}

void KQCreatTeamViewController::imagePickerController(ImagePicker&,
                                                      const ImagePickerResult& didFinishPickingMediaWithInfo) {
    // Asks for a square with the screen's width as its side, whatever the size of the source
    // picture. This bounds the data that is later encoded and uploaded.
    const double side = Device::screenSize().width;
    saveImage(imageWithImage(Image::withData(didFinishPickingMediaWithInfo.data), Size(side, side)));
}

ImagePtr KQCreatTeamViewController::imageWithImage(const ImagePtr& image, const Size& size) {
    return KQSelectTeamLogoViewController::imageWithImage(image, size);
}

// Switches the form from a built-in logo to this image. The address is dropped and the flag
// cleared only once PNG bytes exist, so a failed encoding leaves a built-in logo in force. The PNG
// format must agree with the photoExtension sent by teamParameters.
void KQCreatTeamViewController::saveImage(const ImagePtr& image) {
    if (!image) return;
    teamLogoData_ = encodeImagePNG(*image);
    if (teamLogoData_.empty()) return;
    logoUrl_.reset();
    isUseDefaultTeamIcon_ = false;
    if (teamIconImageView_) teamIconImageView_->setImage(image);
}
