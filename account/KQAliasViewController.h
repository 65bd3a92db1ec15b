#pragma once
// One line of text to edit under a title bar with "完成": the user's
// nickname (type 0, saved to the service, then "ALIAS" is posted), a team's
// name (1) or short name (2), a player's name (3) or jersey number (4).
// Types 1, 2 and 4 hand the text to the opener's callback and close; "完成"
// on a player's name only closes the keyboard. Typing is capped in UTF-16
// units (20, 6, 2, else 100); a Chinese composition is cut only once it is
// committed.

#include <functional>
#include <memory>
#include <string>

#include "account/KQAccountTitleBar.h"
#include "platform/core/NotificationCenter.h"
#include "shell/KQRootViewController.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform
class KQHttpHelper;

class KQAliasViewController : public KQRootViewController {
public:
    using SaveClicked = std::function<void(int inputType_, const std::string& text)>;
    static constexpr const char* kAliasNotification = "ALIAS";

    static std::shared_ptr<KQAliasViewController> initWithInputContent(const std::string& content_, int type,
                                                                       SaveClicked saveClicked);
    static std::shared_ptr<KQAliasViewController> initWithInputType(int type);

    KQAliasViewController();
    ~KQAliasViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    void save();
    void leftButtonPressed();
    void textFiledEditChanged(platform::TextField& field);
    // The cap of a type in UTF-16 units.
    static size_t capOfType(int type);

    const std::shared_ptr<platform::TextField>& aliasTextField() const { return aliasTextField_; }

private:
    void constructTitleInterface();
    void createUI();
    void saveAlias();
    platform::ObserverToken textChanges_;
    int inputType_ = 0;
    std::string content_;
    SaveClicked saveButtonClicked_;
    std::shared_ptr<platform::TextField> aliasTextField_;
    std::shared_ptr<KQHttpHelper> helper_;
    KQAccountTitleBar titleBar_;
    std::shared_ptr<platform::Button> rightItem_;
};
