#pragma once
// "设置": six fixed rows (the mobile-data playback switch, about, the version,
// feedback, the store rating and help) and, for a user logged in when the
// screen was built, "退出登录". The switch is where the network-play rule
// "user_netState_key" changes: "KQ_Allow_Wifi_PlayVideo" (off; a missing key
// counts as this) or, after the user confirms, "KQ_Allow_WWAN_PlayVideo".
// Logout sends the service's logout and the push-alias unbinding with the
// session as it was, clears the session at once and leaves the screen.
// giveStar, which no row calls, shows the product in the store's own sheet.

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/StoreProduct.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class Label;
class Switch;
}  // namespace platform
class KQHttpHelper;

class KQSetViewController : public KQRootViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public platform::AlertViewDelegate,
                            public platform::StoreProductViewControllerDelegate {
public:
    static constexpr int kSwitchTag = 1330;
    static constexpr int kRowCount = 6;
    static constexpr const char* kNetStateKey = "user_netState_key";
    static constexpr const char* kAllowWifi = "KQ_Allow_Wifi_PlayVideo";
    static constexpr const char* kAllowWWAN = "KQ_Allow_WWAN_PlayVideo";
    static constexpr const char* kVersion = "2.3.0";
    static constexpr const char* kConfirmText = "在2G/3G/4G模式下使用会消耗您的流量，确认要开启吗？";

    static std::shared_ptr<KQSetViewController> init();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void createHeaderView();
    void createTableView();
    void createLogoutButton();
    std::shared_ptr<platform::Label> titleLabelWithTitle(const std::string& title) const;

    // The switch's value change.
    void switch2Gor3G(platform::Switch& sender);
    void alertViewClickedButtonAtIndex(platform::AlertView* alert, int buttonIndex) override;
    void logoutButtonPressed();
    void leftButtonPressed();
    // Row 4: the product's page in the application store.
    void openStorePage();
    // The store's product sheet, presented once the product has loaded (a
    // load error leaves it unpresented, without a message); its "完成"
    // dismisses it.
    void giveStar();
    void productViewControllerDidFinish(platform::StoreProductViewController& viewController) override;
    const std::shared_ptr<platform::StoreProductViewController>& storeProduct() const { return storeProduct_; }
    // Whether the switch shows on for the stored rule.
    static bool mobileDataAllowed();

    int numberOfRowsInSection(platform::TableView*, int) override { return kRowCount; }
    // A cell, new or reused, loses every view of its content.
    static void clearCell(platform::TableViewCell& cell);
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return cellHeight_;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 10.0; }
    std::optional<double> heightForFooterInSection(platform::TableView*, int) override { return 0.1; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    std::shared_ptr<const platform::TableView> tableview() const { return tableview_; }
    bool isLogin() const { return isLogin_; }
    double cellHeight() const { return cellHeight_; }
    std::shared_ptr<const platform::Button> logoutButton() const { return logoutButton_; }

private:
    std::shared_ptr<platform::TableView> tableview_;
    bool isLogin_ = false;
    double cellHeight_ = 50;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQHttpHelper> releaseBindHttp_;
    std::shared_ptr<platform::Button> logoutButton_;
    std::shared_ptr<platform::AlertView> confirmAlert_;
    std::shared_ptr<platform::StoreProductViewController> storeProduct_;
};
