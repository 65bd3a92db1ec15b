#pragma once
// The team form: creates a team (type 0, "创建球队"), edits a team the user
// manages (type 1, "球队资料" with "保存") or shows a team the user belongs to
// with "退出球队" (type 2). Rows: logo, name, short name, area, sport type and
// the brief. The logo is a built-in one (a random one for a new team) or a
// photo; the area of a new team is located and matched against the stored
// province tree, or chosen on the area wheel.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/LocationKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextView.h"
#include "shell/KQRootViewController.h"
#include "team_management/KQLocationPickerView.h"

namespace platform {
class ImagePicker;
struct ImagePickerResult;
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform
class KQHttpHelper;
class KQLocationModel;
class KQProvinceModel;
class RyPlaceHolderTextView;

class KQTeamLogoModel;

class KQCreatTeamViewController : public KQRootViewController,
                                  public platform::TextViewDelegate,
                                  public platform::AlertViewDelegate,
                                  public platform::ActionSheetDelegate,
                                  public platform::LocationServiceListener,
                                  public platform::GeoCodeSearchListener,
                                  public locationPickerViewDelegate {
public:
    enum OperateType { CreateMode = 0, EditMode = 1, ViewMode = 2 };
    enum RowTag { LogoRow = 500, NameRow = 501, ShortNameRow = 502, AreaRow = 503 };
    static constexpr int kBriefLimit = 200;
    using Handler = std::function<void(const std::string& teamId_)>;

    static std::shared_ptr<KQCreatTeamViewController> initWithOperateType(int type_,
                                                                          const KQTeamProfileModel& teamInfoDic_,
                                                                          Handler createTeamHandler_);
    ~KQCreatTeamViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Observes the keyboard's will-show and will-hide notices: the brief
    // field's keyboard lifts the form and its hiding puts it back.
    void registerForKeyboardNotifications();

    void buttonClicked(int tag);
    void submitTeamContent();
    void rightButtonClicked();
    // View mode's leave question: "确定要退出“name”吗?", "取消" and "确定".
    void creatAlert();
    // A tap on the form's background: the brief field gives up the keyboard.
    void tapBgView();
    void leftButtonClicked();

    // Requests and logo.
    void getTeamDefaultLogoList();
    void addTeamRequest();
    void updateTeamInfoRequest();
    void quitTeam();
    // The parameters of the create (true) or save (false) request.
    platform::Json teamParameters(bool create) const;
    // A logo photo, already W x W (the picker's answer or the logo picker's
    // photo): kept as PNG bytes and shown; the built-in address goes.
    void saveImage(const platform::ImagePtr& image);
    // The picture drawn into `size` points at scale 1, whatever its own
    // shape: the logo picker's drawing.
    static platform::ImagePtr imageWithImage(const platform::ImagePtr& image, const platform::Size& size);
    void useBuiltInLogo(const std::string& url);
    void snapImage();
    void pickImage();
    // The picker's answer: the photo taken or chosen is drawn into W x W
    // points (imageWithImage) and saved as the logo (saveImage).
    void imagePickerController(platform::ImagePicker& picker,
                               const platform::ImagePickerResult& didFinishPickingMediaWithInfo);

    // Area.
    bool canLocation() const;
    void startLocation();
    void isSupposeWithProvince(const std::string& province, const std::string& city, const std::string& district);
    void defaultCityAndCounty();
    bool isNeedCounty() const;
    // The area row's text by the build rule (at building) or the update rule.
    std::string areaText(bool buildRule) const;
    void didSelectLocation(const std::shared_ptr<KQLocationModel>& location) override;

    // Delegates.
    void textViewDidChange(platform::TextView* tv) override;
    bool shouldChangeTextInRange(platform::TextView* tv, size_t location, size_t length,
                                 const std::string& text) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* sheet, int buttonIndex) override;
    void didUpdateUserLocation(const platform::LocationCoordinate& coordinate) override;
    void didFailToLocateUserWithError(const platform::LocationError& error) override;
    void onGetReverseGeoCodeResult(const std::optional<platform::ReverseGeoCodeResult>& result, int errorCode) override;

    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    // What the form holds; the tests fill it as a user would have.
    std::string teamNameString;
    // Unset until entered (an unset short name is not sent).
    std::optional<std::string> shortNameString;
    const std::string& teamId() const { return teamId_; }
    const std::optional<std::string>& logoUrl() const { return logoUrl_; }
    bool isUseDefaultTeamIcon() const { return isUseDefaultTeamIcon_; }
    std::shared_ptr<KQLocationModel> locationModel;
    const std::string& createdTeamId() const { return createdTeamId_; }
    bool isRequest() const { return isRequest_; }

    std::shared_ptr<const platform::Label> teamNameLabel() const { return teamNameLabel_; }
    const std::shared_ptr<RyPlaceHolderTextView>& briefTextView() const { return briefTextView_; }
    std::shared_ptr<const platform::Button> createButton() const { return createButton_; }
    const std::shared_ptr<platform::AlertView>& alertView() const { return alertView_; }
    std::shared_ptr<const KQLocationPickerView> locationPicker() const { return locationPicker_; }

private:
    void createNavigationBar();
    void createScrollView();
    void createSubViewsForScrollView();
    double createrGetTeamBriefViewWithY(double y);
    double playerGetTeamBriefViewWithY(double y);
    std::shared_ptr<platform::View> makeRow(double y, double height, const std::string& title, bool fullLine, int tag,
                                            std::shared_ptr<platform::Label>* valueLabel);
    void showLogo();
    void setNameText();
    void setShortNameText();
    void updateCounter();
    void unableAllTouchControl();
    void ableAllTouchControl();
    void closeAfterDelay();
    void showAlert(const std::string& title, const std::string& message);
    std::weak_ptr<KQCreatTeamViewController> weakSelf();

    std::shared_ptr<KQHttpHelper> teamHelper_;
    std::shared_ptr<platform::LocationService> locService_;
    std::shared_ptr<platform::GeoCodeSearch> geocodesearch_;
    platform::ObserverToken keyboardShow_;
    platform::ObserverToken keyboardHide_;

    // State.
    int type_ = CreateMode;
    KQTeamProfileModel teamInfoDic_;
    Handler createTeamHandler_;
    std::string teamBrief_;
    std::string teamId_;
    std::optional<std::string> logoUrl_;
    platform::Bytes teamLogoData_;
    bool isUseDefaultTeamIcon_ = false;
    std::vector<std::shared_ptr<KQTeamLogoModel>> defaultLogoArray_;
    std::vector<std::shared_ptr<KQProvinceModel>> prosArray_;
    std::string createdTeamId_;
    bool isRequest_ = false;
    std::shared_ptr<platform::ScrollView> mainScrollView_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> teamIconImageView_;
    std::shared_ptr<platform::Label> teamNameLabel_;
    std::shared_ptr<platform::Label> shortNameLabel_;
    std::shared_ptr<platform::Label> areaLabel_;
    std::shared_ptr<platform::View> teamBriefCellView_;
    std::shared_ptr<RyPlaceHolderTextView> briefTextView_;
    std::shared_ptr<platform::Label> placeholderLabel_;
    std::shared_ptr<platform::Label> textNumLabel_;
    std::shared_ptr<platform::Button> createButton_;
    std::shared_ptr<platform::Button> rightButton_;
    std::shared_ptr<platform::AlertView> alertView_;
    std::shared_ptr<platform::ActionSheet> logoSheet_;
    std::shared_ptr<KQLocationPickerView> locationPicker_;
};
