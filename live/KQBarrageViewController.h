#pragma once
// KQBarrageViewController: the bullet-comment screen, the one user of the
// input bar and the colour board. The bar lies along the bottom of the
// screen (above the keyboard while it is up); the colour button swaps the
// keyboard for the colour board and back, and the chosen colour colours the
// text and the cursor of the field.

#include <memory>
#include <string>

#include "live/KQBarrageInputView.h"
#include "live/KQColorBoardView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ViewController.h"

class KQBarrageViewController : public platform::ViewController,
                                public KQBarrageInputDelegate,
                                public ColorButtonDelegate {
public:
    static std::shared_ptr<KQBarrageViewController> init();

    void viewDidLoad() override;

    // KQBarrageInputDelegate
    void barrageSendBtnClickedWithContent(const std::string& content) override {}
    void barrageDidStartToInput() override;
    void barrageColorBtnClicked() override;
    // ColorButtonDelegate
    void colorButtonClicked(platform::Color color) override;

    std::shared_ptr<const KQBarrageInputView> inputView() const { return inputView_; }
    std::shared_ptr<const KQColorBoardView> colorBoard() const { return colorBoard_; }

private:
    void keyboardWillShow(const platform::Rect& keyboardFrame);
    void keyboardWillHide();
    void showColorButtonImage(const std::string& name);

    std::shared_ptr<KQBarrageInputView> inputView_;
    std::shared_ptr<KQColorBoardView> colorBoard_;
    platform::ObserverToken showObserver_, hideObserver_;
    bool boardShown_ = false;
    static constexpr double kBarHeight = 50;
};
