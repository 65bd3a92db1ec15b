#pragma once
// The logged-in user's profile, "个人资料": photo, nickname, phone, sex,
// birthday and the password change. Every change goes to the service at
// once: the photo (a square PNG, cut and scaled off the main thread), the
// nickname (on the one-line input screen, which posts "ALIAS"), the sex and
// the birthday (through their overlays). The rows are read from the stored
// user record, which a refresh from the service replaces when the screen
// loads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/KQAccountTitleBar.h"
#include "account/KQProfileOverlays.h"
#include "platform/core/Base64.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"
#include "shell/KQRootViewController.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform
class KQHttpHelper;

class KQMyInfoViewController : public KQRootViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public photoSelectViewDelegate,
                               public sexSelectViewDelegate,
                               public birthSelectDelegate {
public:
    KQMyInfoViewController();
    ~KQMyInfoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // Table.
    int numberOfRowsInSection(platform::TableView*, int) override { return 6; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView*, int) override { return 20.0; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView*, int) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    // Builds row `indexPath` on a fresh cell: the title `leftStr`, the value
    // `rightStr` (the photo in the first row), the arrow but on the phone
    // row, and the row's separator lines.
    void createCell(platform::TableViewCell& cell, const std::string& leftStr, const std::string& rightStr,
                    const platform::IndexPath& indexPath);

    // Overlays.
    void takePhoto() override;
    void chooseFromAlbum() override;
    void remove() override;
    void selectSex(const std::string& sex) override;
    void setBirth(const std::string& birth) override;

    // The stored user record is the answer's record with every null value
    // the empty text: the record's reading does it (KQUserInfoModel::profile,
    // which is filterDic's rule).
    void getUserInfo();
    void resetInfo();
    // A new dictionary with every null value of `dictionary` the empty text
    // (one level deep), the other values as they are. The stored record the
    // rows are built from goes through it.
    static platform::Json filterDic(const platform::Json& dictionary);
    void changeAlias(const std::string& alias);
    void changeBirth(const std::string& birth);
    void updatePhoto(const platform::Bytes& png);
    void leftButtonPressed();
    // Opens the camera's picker (`takePhoto`).
    void snapImage();

    // A picked picture as the service takes it: the centre square scaled to
    // `side` x `side` pixels, as PNG; nothing when it cannot be read.
    static std::optional<platform::Bytes> squarePhotoPNG(const platform::Bytes& picked, int side);
    // The picture drawn into `size` points at scale 1, filling it: its shape
    // kept, what lies beyond the size cut evenly on both sides.
    static platform::ImagePtr imageWithImage(const platform::ImagePtr& image, const platform::Size& size);
    // The PNG of a drawn picture; nothing without one.
    static std::optional<platform::Bytes> saveImage(const platform::ImagePtr& image);
    // "男" for "1", "女" for "2", "" otherwise (the record's text of a text
    // or a number).
    static std::string sexText(const std::string& sex);

    const std::vector<std::string>& values() const { return values_; }
    std::shared_ptr<const platform::ImageView> photoImageView() const { return photoImageView_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

private:
    std::shared_ptr<KQMyInfoViewController> self();
    void pickImage(int source);
    void updateRecord(const std::string& key, const std::string& value, int row, const std::string& shown);
    void showValue(int row, const std::string& value);
    std::vector<std::shared_ptr<platform::Label>> valueLabels_;
    platform::ObserverToken aliasToken_, birthToken_;
    std::vector<std::string> titles_;
    std::vector<std::string> values_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<KQHttpHelper> helper_;
    std::shared_ptr<KQSexSelectView> sexView_;
    KQAccountTitleBar titleBar_;
};
