#pragma once
// The three choice overlays of the profile screen: the photo source, the
// sex and the birthday. Each covers the screen, dims it to black at alpha
// 0.4 while a white panel slides up over 0.5 s, hands its choice to its
// delegate (not owned) and closes: the panel slides down to 1.65 x H and
// the overlay fades out over 0.5 s, then removes itself. A touch outside
// the panel's controls closes it without a choice.

#include <memory>
#include <string>

#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace platform {
class DatePicker;
}  // namespace platform

class photoSelectViewDelegate {
public:
    virtual ~photoSelectViewDelegate() = default;
    virtual void chooseFromAlbum() = 0;
    virtual void takePhoto() = 0;
    virtual void remove() = 0;
};

class sexSelectViewDelegate {
public:
    virtual ~sexSelectViewDelegate() = default;
    // "1" male, "2" female.
    virtual void selectSex(const std::string& sex) = 0;
};

class birthSelectDelegate {
public:
    virtual ~birthSelectDelegate() = default;
    // "yyyy-MM-dd".
    virtual void setBirth(const std::string& birth) = 0;
};

// What the three overlays share: the sliding panel and the closing.
class KQChoiceOverlay : public platform::View {
public:
    explicit KQChoiceOverlay(const platform::Rect& frame) : platform::View(frame) {}
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    // Slides the panel out and removes the overlay (once).
    void close();
    bool isClosing() const { return closing_; }

protected:
    // Slides `panel` to `shown` and dims the screen.
    void open(const platform::Rect& shown);
    std::shared_ptr<platform::View> panel_;

private:
    bool closing_ = false;
};

class KQPhotoSelectView : public KQChoiceOverlay {
public:
    static std::shared_ptr<KQPhotoSelectView> initWithFrame(const platform::Rect& frame);
    explicit KQPhotoSelectView(const platform::Rect& frame) : KQChoiceOverlay(frame) {}

    void createButtonView();
    // 0 "拍照", 1 "从手机相册选择", 2 "取消".
    void buttonClick(int index);

    std::weak_ptr<photoSelectViewDelegate> delegate;

private:
    std::shared_ptr<platform::View> bgView_;
};

class KQSexSelectView : public KQChoiceOverlay,
                        public platform::PickerViewDataSource,
                        public platform::PickerViewDelegate {
public:
    // `initialSex` as the profile row shows it: "女" starts on female, anything else on male.
    static std::shared_ptr<KQSexSelectView> initWithFrame(const platform::Rect& frame, const std::string& initialSex);
    explicit KQSexSelectView(const platform::Rect& frame) : KQChoiceOverlay(frame) {}

    void createSexView();
    void chooseSex();

    int numberOfComponentsInPickerView(platform::PickerView*) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView*, int) override { return 2; }
    std::optional<std::string> titleForRow(platform::PickerView*, int row, int) override;
    void didSelectRow(platform::PickerView*, int row, int) override;

    std::weak_ptr<sexSelectViewDelegate> delegate;
    std::shared_ptr<const platform::PickerView> pickerView() const { return pickerView_; }
    const std::string& sexStr() const { return sexStr_; }

private:
    std::shared_ptr<platform::PickerView> pickerView_;
    std::string sexStr_;
    std::shared_ptr<platform::View> view_;
};

class KQBirthSelectView : public KQChoiceOverlay {
public:
    // An empty text starts on "1990-01-01". The wheel shows the text's
    // calendar day and gives back the day it shows, whatever the time zone.
    static std::shared_ptr<KQBirthSelectView> initWithFrame(const platform::Rect& frame, const std::string& birth);
    explicit KQBirthSelectView(const platform::Rect& frame) : KQChoiceOverlay(frame) {}

    void createDatepicker();
    void dataValueChanged();
    void finished();

    std::weak_ptr<birthSelectDelegate> delegate;
    std::shared_ptr<const platform::DatePicker> datePick() const { return datePick_; }

private:
    std::shared_ptr<platform::DatePicker> datePick_;
    std::string birthStr_;
    std::shared_ptr<platform::View> bgView_;
};
