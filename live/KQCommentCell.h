#pragma once
// KQCommentCell: one comment of a game's discussion as a table row: a round
// avatar on the left, the author's alias and the comment's relative time on
// one line, the text below over as many lines as it needs, and a thin
// separator under it. Every owner sizes the row with heightForComment, which
// follows the same measures as the fill.

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class KQCommentModel;

class KQCommentCell : public platform::TableViewCell {
public:
    explicit KQCommentCell(const std::string& reuseIdentifier);

    // Fills the row for the comment; everything of a previous comment goes.
    // The index path is not read.
    void createViewWithModel(const std::shared_ptr<KQCommentModel>& model, const platform::IndexPath& index);
    // Takes every subview off the content view.
    void cleanOldData();

    // The separator made by the last fill; an owner may move it.
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    void setLineView(std::shared_ptr<platform::View> view) { lineView_ = std::move(view); }

    // The height of a comment's row: 20 + one line of the small type + 10 +
    // the text's height + 20 + the separator's 0.5.
    static double heightForComment(const std::shared_ptr<KQCommentModel>& model);
    // The placeholder of the avatar.
    static constexpr const char* kAvatarPlaceholder = "游客默认头像_男.png";

private:
    std::shared_ptr<platform::View> lineView_;
};
