/*
 * Shows the stored user record in a fixed six-row table at once, then fetches a fresh record and
 * repaints the rows. The row number is the shared index into the titles, the values and the value
 * labels, and showValue keeps the last two in step. Sex and birthday edits are stored and shown
 * only after the service accepts them, while alias and birth notifications change just the text on
 * screen. A picked photo is cut and encoded off the main thread, uploaded, and only then saved and
 * displayed.
 */
#include "account/KQMyInfoViewController.h"

#include <algorithm>
#include <cmath>

#include "account/KQAccountForm.h"
#include "account/KQAliasViewController.h"
#include "account/KQModifyPswViewController.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQUserInfoModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImagePicker.h"
#include "platform/net/URLLoader.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/ImageEncode.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Json;
using platform::Rect;
using platform::Size;

namespace {

// These numbers are table rows and also indexes into titles_, values_ and valueLabels_, so a new
// row needs an entry at the same position in both lists filled by viewDidLoad.
enum Row { kPhotoRow = 0, kAliasRow, kPhoneRow, kSexRow, kBirthRow, kPasswordRow };

double infoScreenWidth() { return platform::Device::screenSize().width; }
double infoScreenHeight() { return platform::Device::screenSize().height; }

bool isWebPhoto(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::shared_ptr<platform::View> line(const Rect& frame) {
    auto view = std::make_shared<platform::View>(frame);
    view->setBackgroundColor(Color::black().withAlpha(0.1));
    return view;
}

}  // namespace

KQMyInfoViewController::KQMyInfoViewController() = default;
KQMyInfoViewController::~KQMyInfoViewController() = default;

std::shared_ptr<KQMyInfoViewController> KQMyInfoViewController::self() {
    // shared_from_this needs a shared_ptr that already owns the object, so this cannot be used in
    // the constructor.
    return std::static_pointer_cast<KQMyInfoViewController>(shared_from_this());
}

// A code other than "1" or "2", the empty text included, gives an empty row.
std::string KQMyInfoViewController::sexText(const std::string& sex) {
    if (sex == "1") return "男";
    if (sex == "2") return "女";
    return "";
}

// ------------------------------------------------------------------ layout

void KQMyInfoViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // One weak pointer serves all the handlers below, so neither the notification centre nor the
    // views keep the screen alive.
    std::weak_ptr<KQMyInfoViewController> weak = self();
    auto& center = platform::NotificationCenter::defaultCenter();
    aliasToken_ = platform::ObserverToken(
        center.addObserver(KQAliasViewController::kAliasNotification, nullptr, [weak](const platform::Notification& n) {
            auto s = weak.lock();
            if (!s) return;
            // The pointer form of any_cast gives null when the object holds another type, so such
            // a notification is ignored instead of throwing.
            if (auto* alias = std::any_cast<std::string>(&n.object)) s->changeAlias(*alias);
        }));
    birthToken_ = platform::ObserverToken(center.addObserver("BIRTH", nullptr, [weak](const platform::Notification& n) {
        auto s = weak.lock();
        if (!s) return;
        if (auto* birth = std::any_cast<std::string>(&n.object)) s->changeBirth(*birth);
    }));

    view()->setBackgroundColor(Color::rgb(238, 238, 238));
    // Nulls become empty text before the model reads the dictionary, so a missing value shows as a
    // blank row.
    const KQUserInfoModel user = *KQUserInfoModel::initWithDictionary(filterDic(KQUtility::userInfo()));
    // Both lists must be filled before the table gets its data source, because the cells index
    // them without a range check.
    titles_ = {"头像", "昵称", "手机号", "性别", "生日", "修改密码"};
    values_ = {"", user.alias(), user.phone(), sexText(user.sex()), user.birthday(), "******"};

    titleBar_ = KQAccountTitleBar::make(view(), "个人资料", "icon_back.png", "", KQUtility::navigationBarColor(),
                                        [weak] {
                                            if (auto s = weak.lock()) s->leftButtonPressed();
                                        });

    // Made before the table, whose first cell takes this very view as its subview. The picture is
    // centred in the 70-high part of its row: 15 + 40 + 15.
    photoImageView_ = std::make_shared<platform::ImageView>(Rect(infoScreenWidth() - 86, 15, 40, 40));
    photoImageView_->layer()->setCornerRadius(20);
    photoImageView_->layer()->setMasksToBounds(true);
    photoImageView_->layer()->setBorderWidth(1);
    photoImageView_->layer()->setBorderColor(Color::rgb(204, 204, 204));
    auto stored = KQUtility::photoData();
    // The saved bytes may be missing, empty or impossible to decode; each case ends in a null
    // photo and so in the default picture chosen by isPlayer.
    platform::ImagePtr photo = stored && !stored->empty() ? platform::Image::withData(*stored) : nullptr;
    if (!photo) photo = platform::Image::named(user.isPlayer() ? "球员默认头像_男.png" : "游客默认头像_男.png");
    photoImageView_->setImage(photo);

    // With scrolling off, all rows must fit the frame: a 20 gap, the photo row's 90 and five rows
    // of 50 make 360 of the 370. One more row would be cut off.
    tableView_ = std::make_shared<platform::TableView>(Rect(0, 64, infoScreenWidth(), 370));
    tableView_->setScrollEnabled(false);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clear());
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self()));
    view()->addSubview(tableView_);

    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto s = weak.lock()) s->view()->endEditing(true);
    });
    // Lets touches go on to the table; otherwise this tap, there only to close the keyboard, would
    // keep rows from being selected.
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);

    // Comes last so that the answer finds the values and the table ready to be updated.
    getUserInfo();
}

void KQMyInfoViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // The screen draws its own title bar.
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true);
}

void KQMyInfoViewController::viewWillLayoutSubviews() {
    KQRootViewController::viewWillLayoutSubviews();
    titleBar_.layout(infoScreenWidth());
}

void KQMyInfoViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

std::optional<double> KQMyInfoViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath) {
    // The photo row's 90 is 70 of content plus the 20-high strip that createCell draws as a gap
    // below it.
    return indexPath.row == kPhotoRow ? 90.0 : 50.0;
}

std::shared_ptr<platform::View> KQMyInfoViewController::viewForHeaderInSection(platform::TableView*, int) {
    auto gap = std::make_shared<platform::View>(Rect(0, 0, infoScreenWidth(), 20));
    gap->setBackgroundColor(Color::clear());
    return gap;
}

std::shared_ptr<platform::TableViewCell> KQMyInfoViewController::cellForRowAtIndexPath(
    platform::TableView*, const platform::IndexPath& indexPath) {
    // Cells are built anew, not reused, so createCell can add its subviews without clearing old
    // ones. A reused cell would pile them up.
    auto cell = std::make_shared<platform::TableViewCell>();
    const int row = indexPath.row;
    createCell(*cell, titles_[row], row == kPhotoRow ? std::string() : values_[row], indexPath);
    return cell;
}

void KQMyInfoViewController::createCell(platform::TableViewCell& cell, const std::string& leftStr,
                                        const std::string& rightStr, const platform::IndexPath& indexPath) {
    double W = infoScreenWidth();
    int row = indexPath.row;
    cell.setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell.setBackgroundColor(Color::black().withAlpha(0.01));
    cell.contentView()->setBackgroundColor(Color::black().withAlpha(0.01));
    // The height of the content, not of the row: the photo row's strip is left out, so its title
    // and arrow centre on 70. The arrow lands at (70 - 13) / 2 = 28.5 there and at 18.5 elsewhere.
    double height = row == kPhotoRow ? 70 : 50;
    auto content = cell.contentView();

    auto title = std::make_shared<platform::Label>(Rect(15, 0, 80, height));
    title->setText(leftStr);
    title->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    title->setTextColor(Color::rgb(136, 136, 136));
    content->addSubview(title);

    if (row == kPhotoRow) {
        // The row holds the member view itself, so updatePhoto changes the visible picture by
        // setting its image, with no table reload.
        content->addSubview(photoImageView_);
        auto strip = std::make_shared<platform::View>(Rect(0, 70, W, 20));
        strip->setBackgroundColor(Color::rgb(238, 238, 238));
        content->addSubview(strip);
    } else {
        auto value = std::make_shared<platform::Label>(Rect(0.3 * W, 0, 150, height));
        value->setText(rightStr);
        value->setFont(KQUtility::fontWithName("PingFangSC-Light", 16));
        value->setTextColor(Color::rgb(85, 85, 85));
        content->addSubview(value);
        // Sized on first use to one slot per title, which lets cells be built in any order. The
        // photo row's slot stays null, and showValue checks for that.
        if (valueLabels_.size() < titles_.size()) valueLabels_.resize(titles_.size());
        valueLabels_[row] = value;
    }
    // The phone row alone has no arrow, matching didSelectRowAtIndexPath, where a tap on it does
    // nothing.
    if (row != kPhoneRow) {
        auto arrow = std::make_shared<platform::ImageView>(Rect(W - 25, (height - 13) / 2, 13, 13));
        arrow->setImage(platform::Image::named("icon_arrow.png"));
        content->addSubview(arrow);
    }
    // Each row draws the line at its own top. The photo row adds one where its strip begins, and
    // the last row closes the table at 49.5.
    if (row == kPhotoRow) {
        content->addSubview(line(Rect(0, 0, W, 0.5)));
        content->addSubview(line(Rect(0, 70, W, 0.5)));
    } else if (row == kAliasRow) {
        content->addSubview(line(Rect(0, 0, W, 0.5)));
    } else {
        content->addSubview(line(Rect(15, 0, W - 30, 0.5)));
    }
    if (row == kPasswordRow) content->addSubview(line(Rect(0, 49.5, W, 0.5)));
}

void KQMyInfoViewController::showValue(int row, const std::string& value) {
    // The value is kept even when no label exists yet, so a cell built later starts with it; an
    // existing label changes at once.
    values_[row] = value;
    if (row < static_cast<int>(valueLabels_.size()) && valueLabels_[row]) valueLabels_[row]->setText(value);
}

void KQMyInfoViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    view()->endEditing(true);
    auto frame = Rect(0, 0, infoScreenWidth(), infoScreenHeight());
    switch (indexPath.row) {
        case kPhotoRow: {
            auto overlay = KQPhotoSelectView::initWithFrame(view()->bounds());
            overlay->delegate = std::static_pointer_cast<photoSelectViewDelegate>(self());
            view()->addSubview(overlay);
            break;
        }
        case kAliasRow:
            if (auto* stack = navigationController()) {
                stack->pushViewController(KQAliasViewController::initWithInputType(0), true);
            }
            break;
        case kSexRow:
            // The overlay receives the shown text, such as "男", while selectSex takes the code,
            // such as "1".
            sexView_ = KQSexSelectView::initWithFrame(frame, values_[kSexRow]);
            sexView_->delegate = std::static_pointer_cast<sexSelectViewDelegate>(self());
            view()->addSubview(sexView_);
            break;
        case kBirthRow: {
            auto overlay = KQBirthSelectView::initWithFrame(frame, values_[kBirthRow]);
            overlay->delegate = std::static_pointer_cast<birthSelectDelegate>(self());
            view()->addSubview(overlay);
            break;
        }
        case kPasswordRow: presentViewController(std::make_shared<KQModifyPswViewController>(), true); break;
        default: break;
    }
}

// ----------------------------------------------------------------- refresh

void KQMyInfoViewController::getUserInfo() {
    helper_ = std::make_shared<KQHttpHelper>();
    Json params = {{"accountId", KQUtility::userId()}, {"accountType", "1"}};
    std::weak_ptr<KQMyInfoViewController> weak = self();
    helper_->send(
        kqop::getUserInfo, params,
        [weak](std::shared_ptr<KQUserInfoModel>& record) {
            auto s = weak.lock();
            if (!s || !record) return;
            // Must come before resetInfo, which reads the record back from storage and not from
            // this answer.
            KQUtility::setUserInfo(record->profile());
            s->resetInfo();
            // The favourite sport and the saved photo are touched only when the record names a
            // photo; otherwise both stay as they are.
            if (record->namesPhoto()) {
                KQUtility::setFavoriteSport(record->favoriteSportType());
                const std::string& url = record->photoUrl();
                // An address without a web prefix, the empty one included, counts as no photo, and
                // the saved one is removed.
                if (isWebPhoto(url)) {
                    platform::URLRequest request;
                    request.url = url;
                    request.timeout = KQHttpHelper::kTimeout;
                    // The handler captures nothing, so it finishes even after the screen has gone.
                    // It changes only the saved bytes, which viewDidLoad reads when the screen is
                    // next built.
                    platform::URLLoader::shared()->start(request, [](const platform::URLResponse& response) {
                        if (response.ok() && !response.body.empty()) {
                            KQUtility::savePhoto(platform::Bytes(response.body.begin(), response.body.end()));
                        } else {
                            KQUtility::removePhoto();
                        }
                    });
                } else {
                    KQUtility::removePhoto();
                }
            }
            // An empty sport is skipped so that it cannot overwrite the current one. This runs
            // whether or not the record names a photo.
            if (!record->favoriteSportType().empty()) KQUtility::setCurrentSportType(record->favoriteSportType());
        },
        [](const KQApiError&) {});
}

platform::Json KQMyInfoViewController::filterDic(const platform::Json& dictionary) {
    return kqmodel::nullsAsEmptyText(dictionary);
}

// Repaints the four rows that come from the record. The photo has its own view, and the password
// row is a fixed row of asterisks.
void KQMyInfoViewController::resetInfo() {
    const KQUserInfoModel user = KQUtility::user();
    showValue(kAliasRow, user.alias());
    showValue(kPhoneRow, user.phone());
    showValue(kSexRow, sexText(user.sex()));
    showValue(kBirthRow, user.birthday());
}

void KQMyInfoViewController::changeAlias(const std::string& alias) { showValue(kAliasRow, alias); }

// Changes only the shown text; setBirth is the one that sends a birthday to the service.
void KQMyInfoViewController::changeBirth(const std::string& birth) { showValue(kBirthRow, birth); }

// ----------------------------------------------------------- sex, birthday

void KQMyInfoViewController::updateRecord(const std::string& key, const std::string& value, int row,
                                          const std::string& shown) {
    // Works on a copy of the whole record, so the other keys are sent along with the changed one
    // and the stored record stays as it was until the service accepts.
    Json record = KQUtility::userInfo();
    // With no usable stored record the update starts from an empty object and carries just the one
    // key.
    if (!record.is_object()) record = Json::object();
    record[key] = value;
    helper_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQMyInfoViewController> weak = self();
    helper_->send(
        kqop::updateUserInfo, {{"user", record}},
        [weak, record, row, shown](std::string&) {
            auto s = weak.lock();
            if (!s) return;
            // Row and storage change together, and only here. The record stored is the copy
            // captured at sending, so it is exactly what the service accepted.
            s->showValue(row, shown);
            KQUtility::setUserInfo(record);
        },
        [weak](const KQApiError& error) {
            // A refusal changes nothing.
            auto s = weak.lock();
            // A cancelled request is no network failure, so it stays silent too.
            if (s && !error.answered() && !error.cancelled()) ToastInfo::showInfo(s->view(), "网络出错", true, 3);
        });
}

// The code is sent and its text is shown: "1" goes to the service, "男" to the row.
void KQMyInfoViewController::selectSex(const std::string& sex) { updateRecord("sex", sex, kSexRow, sexText(sex)); }

void KQMyInfoViewController::setBirth(const std::string& birth) { updateRecord("birthday", birth, kBirthRow, birth); }

// ------------------------------------------------------------------- photo

void KQMyInfoViewController::takePhoto() { snapImage(); }

void KQMyInfoViewController::snapImage() { pickImage(static_cast<int>(platform::ImagePickerSource::Camera)); }

void KQMyInfoViewController::chooseFromAlbum() {
    pickImage(static_cast<int>(platform::ImagePickerSource::PhotoLibrary));
}

void KQMyInfoViewController::remove() {
    // A copy of the list, since removing an overlay changes the view's own list during the loop.
    // The cast picks out photo overlays and leaves the other subviews alone; with none present
    // nothing happens.
    auto subviews = view()->subviews();
    for (const auto& sub : subviews) {
        if (std::dynamic_pointer_cast<KQPhotoSelectView>(sub)) sub->removeFromSuperview();
    }
}

void KQMyInfoViewController::pickImage(int sourceNumber) {
    auto source = static_cast<platform::ImagePickerSource>(sourceNumber);
    auto& picker = platform::ImagePicker::shared();
    // Asked before the picker opens, as a device may lack the source; the alert then names the one
    // that is missing.
    if (!picker.isSourceTypeAvailable(source)) {
        std::string message = source == platform::ImagePickerSource::Camera ? "你没有摄像头" : "你没有相册";
        platform::AlertView::make("Error", message, {}, "Drat!")->show();
        return;
    }
    std::weak_ptr<KQMyInfoViewController> weak = self();
    // The square's side is the screen width in whole units, any fraction dropped. It is read here,
    // before the work moves to another thread.
    int side = static_cast<int>(infoScreenWidth());
    picker.pickImage(source, true, [weak, side](const platform::ImagePickerResult& result) {
        // A plain cancel carries no error text and ends quietly.
        if (result.cancelled || result.data.empty()) {
            // A file the picker refused (too large, not a picture) says so.
            auto s = weak.lock();
            if (s && !result.error.empty()) ToastInfo::showInfo(s->view(), "图片无法读取", true, 3);
            return;
        }
        // Cutting, scaling and encoding a camera-sized picture stays off the main thread.
        platform::Bytes picked = result.data;
        // The bytes are captured by value because the result is only a reference passed to this
        // handler. The screen goes along weakly, so the background thread never holds it and
        // cannot be the one to destroy it.
        platform::dispatchGlobal([weak, side, picked] {
            auto png = squarePhotoPNG(picked, side);
            // Toasts, views and the upload belong to the main thread, so the outcome returns there
            // before the screen is looked up.
            platform::dispatchMain([weak, png] {
                auto s = weak.lock();
                if (!s) return;
                if (!png) {
                    ToastInfo::showInfo(s->view(), "图片无法读取", true, 3);
                    return;
                }
                s->updatePhoto(*png);
            });
        });
    });
}

// Runs on a background thread without a screen, so it must not use member state. For a side of
// 375, a 4000 by 3000 picture needs about 500 by 375 to cover the square, and the extra width is
// then cut.
std::optional<platform::Bytes> KQMyInfoViewController::squarePhotoPNG(const platform::Bytes& picked, int side) {
    if (side <= 0) return std::nullopt;
    // Decoded no larger than the square needs: a camera JPEG is scaled down
    // in the decoder, its full size never made.
    std::string data(picked.begin(), picked.end());
    auto image = platform::imageWithDataCovering(data, platform::PixelBox{side, side});
    if (!image) return std::nullopt;
    // A null image passes through both calls and comes out as no value, which pickImage reports as
    // unreadable.
    return saveImage(imageWithImage(image, Size(side, side)));
}

std::optional<platform::Bytes> KQMyInfoViewController::saveImage(const platform::ImagePtr& image) {
    if (!image) return std::nullopt;
    return platform::encodePNG(*image);
}

platform::ImagePtr KQMyInfoViewController::imageWithImage(const platform::ImagePtr& image, const Size& size) {
    if (!image) return nullptr;
    // Rounds to the nearest whole pixel: 375.6 gives 376, where a plain cast would give 375.
    return platform::imageFilling(*image, static_cast<int>(std::lround(size.width)),
                                  static_cast<int>(std::lround(size.height)));
}

// Uploads first and changes the local photo only on success, so a failed upload leaves both the
// saved and the shown picture as they were.
void KQMyInfoViewController::updatePhoto(const platform::Bytes& png) {
    addActivityOnSuperView(view(), Rect(0, 0, infoScreenWidth(), infoScreenHeight()));
    // The PNG travels as base64 text because JSON cannot carry raw bytes.
    Json params = {
        {"userId", KQUtility::userId()}, {"photoData", platform::base64EncodeLines(png)}, {"fileExtension", "png"}};
    helper_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQMyInfoViewController> weak = self();
    helper_->send(
        kqop::setUserPhoto, params,
        [weak, png](std::string&) {
            auto s = weak.lock();
            if (!s) return;
            // The bytes saved and displayed are the same ones that were uploaded, held by the
            // callback until the answer comes.
            KQUtility::savePhoto(png);
            s->photoImageView_->setImage(platform::Image::withData(png));
            s->removeActivityView();
        },
        [weak](const KQApiError& error) {
            auto s = weak.lock();
            if (!s) return;
            // Both kinds of failure take the activity view off; left up, it would keep covering
            // the screen. A refusal gets an alert, a missing answer a toast.
            if (error.answered()) {
                KQAccountForm::refusalAlert(error, false);
                s->removeActivityView();
                return;
            }
            s->removeActivityView();
            ToastInfo::showInfo(s->view(), "网络出错", true, 3);
        });
}
