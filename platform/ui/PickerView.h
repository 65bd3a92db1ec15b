#pragma once
// A picker: columns (components) of rows; the row in the middle band is the
// selected one. A finger drags a column and it settles on a row; a tap on a
// row above or below the band selects it. The delegate is told of each choice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView* picker) { return 0; }
    virtual int numberOfRowsInComponent(PickerView* picker, int component) { return 0; }
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView* picker, int row, int component) { return {}; }
    virtual std::optional<AttributedString> attributedTitleForRow(PickerView* picker, int row, int component) {
        return {};
    }
    virtual std::optional<double> widthForComponent(PickerView* picker, int component) { return {}; }
    virtual std::optional<double> rowHeightForComponent(PickerView* picker, int component) { return {}; }
    virtual void didSelectRow(PickerView* picker, int row, int component) {}
};

class PickerView : public View {
public:
    PickerView();
    explicit PickerView(const Rect& frame);

    void setDataSource(std::weak_ptr<PickerViewDataSource> ds);
    void setDelegate(std::weak_ptr<PickerViewDelegate> d);
    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    void reloadAllComponents();
    void reloadComponent(int component);
    // Selects in code (the delegate is not told).
    void selectRow(int row, int component, bool animated = false);
    int selectedRowInComponent(int component) const;
    double rowHeightForComponent(int component);
    // The column's rectangle in the bounds.
    Rect rectForComponent(int component);
    // Whether a finger is turning a column (its row is not settled yet).
    bool isDragging() const { return dragComponent_ >= 0; }
    bool showsSelectionIndicator = true;
    Font font = Font::systemFont(21);
    Color textColor = Color::black();

    Size sizeThatFits(Size) const override { return {bounds().width() > 0 ? bounds().width() : 320, 216}; }
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    void ensureSelection();
    std::string titleFor(int row, int component);
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<int> selected_;
    int dragComponent_ = -1;
    double dragStartY_ = 0;
    double dragOffset_ = 0;
};

}  // namespace platform
