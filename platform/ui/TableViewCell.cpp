/*
 * Builds a table row from subviews and keeps their frames, stacking and highlight in step with the
 * cell's state. The setters change a field, add or remove the matching subview and call
 * setNeedsLayout, and layoutSubviews then works out the frames from bounds and whichever parts
 * exist. Labels, the image view and the selection background are made on first request, so layout
 * reads the fields directly rather than through the accessors, which would create them. Selection
 * and highlight share one path, updateSelectionBackground, which swaps the background and passes
 * the state down to labels and images.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

// The red round minus sign in front of a row being edited.
class DeleteControl : public View {
public:
    // Only a picture, so interaction is off; layoutSubviews places it with the same 22 by 22 size.
    DeleteControl() : View(Rect{0, 0, 22, 22}) { setUserInteractionEnabled(false); }
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        Rect b = bounds();
        ctx.setFillColor(Color::rgb(255, 59, 48));
        ctx.fillEllipse(b);
        ctx.setFillColor(Color::white());
        // In the 22 by 22 bounds the bar starts at x 5 and y 10 and is 12 wide and 2 high, which
        // centres it in the circle.
        ctx.fillRect({b.x() + 5, b.midY() - 1, b.width() - 10, 2});
    }
};

// Draws a check mark in the tint color, or a gray chevron for every other type it is given.
class AccessoryGlyph : public View {
public:
    explicit AccessoryGlyph(TableViewCellAccessoryType t) : type(t) {
        setUserInteractionEnabled(false);
        // The points in drawRect are fixed numbers that fit these sizes. The stroke is 2 wide, so
        // the chevron's ends at y 1 and 12 reach 0 and 13, the full height. Change the frame and
        // the points together.
        setFrame({0, 0, t == TableViewCellAccessoryType::Checkmark ? 14.0 : 8.0, 13});
    }
    TableViewCellAccessoryType type;
    void drawRect(GraphicsContext& ctx, const Rect&) override {
        BezierPath p;
        if (type == TableViewCellAccessoryType::Checkmark) {
            p.moveTo({1, 7});
            p.lineTo({5, 11});
            p.lineTo({13, 2});
            ctx.setStrokeColor(tintColor());
        } else {
            p.moveTo({1, 1});
            p.lineTo({6.5, 6.5});
            p.lineTo({1, 12});
            ctx.setStrokeColor(Color::rgb(199, 199, 204));
        }
        ctx.setLineWidth(2);
        ctx.setLineCap(LineCap::Round);
        ctx.setLineJoin(LineJoin::Round);
        ctx.strokePath(p);
    }
};

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : reuseIdentifier_(reuseIdentifier), style_(style) {
    // A starting size only: layoutSubviews derives the content view's frame from the current
    // bounds on each pass.
    setFrame({0, 0, 320, 44});
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(Rect{0, 0, 320, 44});
    addSubview(contentView_);
    separatorView_ = std::make_shared<View>();
    separatorView_->setUserInteractionEnabled(false);
    // Hidden until setSeparator is called with shown set.
    separatorView_->setHidden(true);
    addSubview(separatorView_);
}

TableViewCell::~TableViewCell() = default;

// Creates the label on first call, so even a caller that only reads it adds a subview. The style
// fixes the font at that moment.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::systemFont(style_ == TableViewCellStyle::Subtitle ? 16 : 17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Returns a null pointer in the Default style, so callers must check it before use. The other
// styles build the label on first call.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        bool sub = style_ == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFont(sub ? 12 : 17));
        detailTextLabel_->setTextColor(sub ? Color::black() : Color::rgb(142, 142, 147));
        // Value1 puts the detail at the right edge, where layoutSubviews gives it a frame that
        // ends 15 before the content's edge.
        if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// Index 0 keeps this view below everything else, including a selection background that is already
// showing. Null just removes the old one.
void TableViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Only creates the default gray view; updateSelectionBackground decides when it enters the view
// tree.
const std::shared_ptr<View>& TableViewCell::selectedBackgroundView() {
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = std::make_shared<View>();
        selectedBackgroundView_->setBackgroundColor(Color::rgb(217, 217, 217));
    }
    return selectedBackgroundView_;
}

// The old view must leave the tree before the pointer is replaced, since nothing else here would
// remove it later. After a null, the getter builds the default gray view again the next time a
// selection shows.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    updateSelectionBackground();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType t) {
    accessoryType_ = t;
    // The glyph's size depends on its type, so a change replaces the view instead of altering it.
    if (builtInAccessory_) builtInAccessory_->removeFromSuperview();
    builtInAccessory_.reset();
    if (t != TableViewCellAccessoryType::None) {
        builtInAccessory_ = std::make_shared<AccessoryGlyph>(t);
        addSubview(builtInAccessory_);
    }
    setNeedsLayout();
}

void TableViewCell::setBackgroundColor(Color c) { View::setBackgroundColor(c); }

// Must run after each change of selected_ or highlighted_. Either flag alone is enough to show the
// background, so ending a touch on a selected row leaves it in place.
void TableViewCell::updateSelectionBackground() {
    bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (show) {
        auto& v = selectedBackgroundView();
        // Already in place when the second of the two flags is set, so it is not inserted again.
        // The frame is set here because the view joins between layout passes.
        if (v->superviewPtr() != this) {
            v->setFrame(bounds());
            // Above the background view if there is one, and below the content view in both cases.
            insertSubview(v, backgroundView_ ? 1 : 0);
        }
    } else if (selectedBackgroundView_) {
        // Leaves the tree but stays in the field, ready for the next selection.
        selectedBackgroundView_->removeFromSuperview();
    }
    // Walks the whole content tree, so labels nested in a caller's own views follow too. A lambda
    // cannot name itself, hence the self parameter.
    auto setLabels = [&](View* root, bool h, auto& self) -> void {
        for (auto& s : root->subviews()) {
            if (auto* l = dynamic_cast<Label*>(s.get())) l->setHighlighted(h);
            else if (auto* iv = dynamic_cast<ImageView*>(s.get())) iv->setHighlighted(h);
            self(s.get(), h, self);
        }
    };
    setLabels(contentView_.get(), show, setLabels);
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateSelectionBackground();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateSelectionBackground();
}

void TableViewCell::setEditing(bool editing, bool) {
    editing_ = editing;
    // The delete button does not outlive editing mode. Calling this without a button does nothing.
    if (!editing) hideDeleteConfirmation();
    if (editing && !editControl_) {
        editControl_ = std::make_shared<DeleteControl>();
        addSubview(editControl_);
    } else if (!editing && editControl_) {
        editControl_->removeFromSuperview();
        editControl_.reset();
    }
    setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete) {
    // A second call keeps the first button with its title and callback; hide it first to change
    // them.
    if (deleteButton_) return;
    deleteButton_ = std::make_shared<Button>();
    deleteButton_->setBackgroundColor(Color::rgb(255, 59, 48));
    deleteButton_->setTitle(title);
    deleteButton_->setTitleColor(Color::white());
    deleteButton_->titleLabel()->setFont(Font::systemFont(17));
    // The lambda holds its own copy of onDelete, which may be empty.
    deleteButton_->addTarget(
        this,
        [onDelete](Control*, unsigned) {
            if (onDelete) onDelete();
        },
        ControlEventTouchUpInside);
    addSubview(deleteButton_);
    setNeedsLayout();
    // Gives the button its frame at once rather than in a later layout pass.
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
}

void TableViewCell::setSeparator(bool shown, Color color) {
    separatorShown_ = shown;
    separatorColor_ = color;
    separatorView_->setHidden(!shown);
    separatorView_->setBackgroundColor(color);
    setNeedsLayout();
}

// Works from the outside in: the accessory and the edit control take their room, the content view
// gets the rest, and the labels are placed inside the content view.
void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double right = 0;
    View* acc = accessoryView_ ? accessoryView_.get() : builtInAccessory_.get();
    if (acc) {
        Size s = acc->frame().size;
        acc->setFrame({b.width() - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height});
        // The accessory's width, its 15 margin and a gap of 10. An 8 wide chevron takes 33,
        // leaving 287 of a 320 wide cell for the content.
        right = s.width + 15 + 10;
    }
    double shift = 0;
    if (deleteButton_) {
        // At least 74 wide, otherwise the title's width plus 30: a title of 60 gives 90.
        double w = std::max(74.0, deleteButton_->sizeThatFits({}).width + 30);
        deleteButton_->setFrame({b.width() - w, 0, w, b.height()});
        shift = -w;
    }
    double editInset = editing_ ? 38 : 0;
    if (editControl_) editControl_->setFrame({8 + shift, (b.height() - 22) / 2, 22, 22});
    // The delete button moves the content left without narrowing it, so text keeps its line
    // breaks. With a 74 wide button, editing on and no accessory, a 320 wide cell puts the content
    // at x -36 with width 282.
    contentView_->setFrame({editInset + shift, 0, b.width() - right - editInset, b.height()});
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superviewPtr() == this)
        selectedBackgroundView_->setFrame(b);
    double sepH = 0.5;
    separatorView_->setFrame({separatorInset_.left, b.height() - sepH,
                              std::max(0.0, b.width() - separatorInset_.left - separatorInset_.right), sepH});
    // Subviews added since the last pass, such as the delete button, would otherwise cover the
    // line.
    bringSubviewToFront(separatorView_.get());

    // Built-in styles.
    Rect c = contentView_->bounds();
    double x = 15;
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame({15, (c.height() - s.height) / 2, s.width, s.height});
        // Text starts after the image and a margin of 15 on both sides: a 30 wide image moves it
        // from 15 to 60.
        x = 15 + s.width + 15;
    } else if (imageView_) {
        imageView_->setFrame({});
    }
    double w = std::max(0.0, c.width() - x - 15);
    // Both labels are centred as one block: heights 20 and 15 in a 44 high cell start at 4.5. With
    // an empty detail the last branch gives the title the full height.
    if (style_ == TableViewCellStyle::Subtitle && textLabel_ && detailTextLabel_ && !detailTextLabel_->text().empty()) {
        Size t = textLabel_->sizeThatFits({w, 0}), d = detailTextLabel_->sizeThatFits({w, 0});
        double top = (c.height() - t.height - d.height) / 2;
        textLabel_->setFrame({x, top, w, t.height});
        detailTextLabel_->setFrame({x, top + t.height, w, d.height});
    } else if (style_ == TableViewCellStyle::Value1 && textLabel_ && detailTextLabel_) {
        Size d = detailTextLabel_->sizeThatFits({0, 0});
        // The detail takes its width first, up to all of w, and the title gets what is left minus
        // a gap of 10. With w 290 and a detail of 60, the title is 220 wide.
        double dw = std::min(d.width, w);
        detailTextLabel_->setFrame({c.width() - 15 - dw, 0, dw, c.height()});
        textLabel_->setFrame({x, 0, std::max(0.0, w - dw - 10), c.height()});
    } else {
        if (textLabel_) textLabel_->setFrame({x, 0, w, c.height()});
        if (detailTextLabel_) detailTextLabel_->setFrame({x, 0, w, c.height()});
    }
}

void TableViewCell::drawRect(GraphicsContext&, const Rect&) {}

}  // namespace platform
