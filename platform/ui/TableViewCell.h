/*
 * Declares the row view and the enums that choose its look. The constructor fixes the style; the
 * rest can change while the cell lives, through setters that mark the layout stale. Optional parts
 * are shared pointers whose null state carries meaning, such as no delete button being shown.
 * Subclasses hook in through the virtual two-argument setters, prepareForReuse and layoutSubviews.
 */
#pragma once
// A table row: a content view (with a text label, a detail label and an image
// in the built-in styles), selection backgrounds, an accessory and a separator.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

// Forward declarations are enough for the pointers here; code that calls into a label, image view
// or button has to include its header.
class Label;
class ImageView;
class Button;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
// The cell only tells None from the rest: None suppresses the background and the highlight of
// labels.
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellEditingStyle { None, Delete, Insert };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

// Owns its parts jointly with the view tree, so removing one takes two steps: out of its
// superview, then out of its field.
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const std::string& reuseIdentifier = "");
    ~TableViewCell() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    // Called before the table hands the cell out again.
    virtual void prepareForReuse() {}

    // Set in the constructor and not replaced afterwards, so it is not null.
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Built on first use in the styles that have them.
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    // Not const, unlike backgroundView, because it creates the default view when there is none.
    const std::shared_ptr<View>& selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) {
        selectionStyle_ = s;
        setNeedsLayout();
    }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }

    bool isSelected() const { return selected_; }
    // Forwards to the virtual overload, so a subclass overrides only the two-argument form. That
    // override hides this one by name unless the subclass adds a using declaration.
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);

    bool isEditing() const { return editing_; }
    // The base versions of the three state setters ignore animated and apply the change at once.
    virtual void setEditing(bool editing, bool animated);
    // The button's existence is the state; there is no separate flag to keep in step.
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    // Slides the content aside and shows the delete button (the table does this).
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();
    // Null whenever no confirmation is shown, and a new object each time one is.
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e) {
        separatorInset_ = e;
        setNeedsLayout();
    }
    // Set by the table.
    void setSeparator(bool shown, Color color);

    // An override should call this one, or the content view, accessory and separator keep stale
    // frames.
    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    void setBackgroundColor(Color c) override;

private:
    void updateSelectionBackground();
    std::string reuseIdentifier_;
    TableViewCellStyle style_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    // Can be set while outside the view tree; its superview tells whether it is showing.
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> accessoryView_;
    // Null for accessory type None.
    std::shared_ptr<View> builtInAccessory_;
    std::shared_ptr<View> separatorView_;
    std::shared_ptr<Button> deleteButton_;
    // Exists only while editing_ is true; setEditing changes both together.
    std::shared_ptr<View> editControl_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool separatorShown_ = false;
    Color separatorColor_ = Color::separator();
    EdgeInsets separatorInset_{0, 15, 0, 0};
};

}  // namespace platform
