/*
 * Keeps a side table of values for views, so a view can carry data its class has no field for.
 * Setters go through slot, which drops dead entries, then finds or creates the one for the view
 * and key and records its owner. Getters go through find, which checks that owner again, and hand
 * back copies, never references into the table.
 */
#include "widgets/ButtonExtension.h"

#include <map>

#include "api/models/KQVideoClipModel.h"
#include "api/models/Model.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// Values by view and key. An entry lives as long as its view: the view is
// watched through a weak reference, and entries of views that are gone are
// dropped whenever a value is set.
enum Key { IndieBandNameKey, IndieBandNameKey1, IndieBandNameKey2, IndieBandNameKey3, ImageIndieBandNameKey };

struct Entry {
    std::weak_ptr<const View> owner;
    std::shared_ptr<Model> model;
    std::shared_ptr<KQVideoClipModel> clip;
    Json value;
};

std::map<std::pair<const View*, Key>, Entry>& table() {
    static std::map<std::pair<const View*, Key>, Entry> t;
    return t;
}

void purge() {
    auto& t = table();
    for (auto it = t.begin(); it != t.end();) {
        it = it->second.owner.expired() ? t.erase(it) : std::next(it);
    }
}

// The pointer is good only until the entry is erased, which a later set can do through purge, so
// callers copy what they need at once.
const Entry* find(const View& view, Key key) {
    auto& t = table();
    auto it = t.find({&view, key});
    if (it == t.end()) return nullptr;
    auto owner = it->second.owner.lock();
    if (owner.get() != &view) return nullptr;  // another view at a reused address
    return &it->second;
}

Entry& slot(const View& view, Key key) {
    // Purging comes before the lookup because a new view may sit at a dead one's address and would
    // otherwise inherit its model, clip and value.
    purge();
    Entry& e = table()[{&view, key}];
    // A view not owned by a shared_ptr gives an empty weak reference, so its value reads back as
    // nothing.
    e.owner = view.weak_from_this();
    return e;
}

Json valueOf(const View& view, Key key) {
    const Entry* e = find(view, key);
    return e ? e->value : Json();
}

}  // namespace

namespace ButtonExtension {

std::shared_ptr<Model> model(const View& button) {
    const Entry* e = find(button, IndieBandNameKey);
    return e ? e->model : nullptr;
}
void setModel(const View& button, std::shared_ptr<Model> m) { slot(button, IndieBandNameKey).model = std::move(m); }
Json dict(const View& button) { return valueOf(button, IndieBandNameKey1); }
void setDict(const View& button, Json d) { slot(button, IndieBandNameKey1).value = std::move(d); }
std::shared_ptr<KQVideoClipModel> dictRecord(const View& button) {
    // The record shares its entry with the dictionary but has its own field, so setting one leaves
    // the other as it was.
    const Entry* e = find(button, IndieBandNameKey1);
    return e ? e->clip : nullptr;
}
void setDictRecord(const View& button, std::shared_ptr<KQVideoClipModel> clip) {
    slot(button, IndieBandNameKey1).clip = std::move(clip);
}
Json ID(const View& button) { return valueOf(button, IndieBandNameKey2); }
void setID(const View& button, Json id) { slot(button, IndieBandNameKey2).value = std::move(id); }
Json isFavourite(const View& button) { return valueOf(button, IndieBandNameKey3); }
void setIsFavourite(const View& button, Json f) { slot(button, IndieBandNameKey3).value = std::move(f); }

}  // namespace ButtonExtension

namespace ImageViewExtension {

Json dict(const View& imageView) { return valueOf(imageView, ImageIndieBandNameKey); }
void setDict(const View& imageView, Json d) { slot(imageView, ImageIndieBandNameKey).value = std::move(d); }

}  // namespace ImageViewExtension
