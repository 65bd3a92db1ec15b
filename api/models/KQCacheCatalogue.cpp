/*
 * Keeps the entries of cached files in memory by video id and mirrors them to user defaults as one
 * archive. The reading and changing methods first call load(), which reads storage once; a change
 * then calls store(), which queues a snapshot for writing. Entries are copied on their way in, out
 * and to the queue, so a caller who alters an entry it was given must pass it to putEntries() for
 * the change to count.
 */
#include "api/models/KQCacheCatalogue.h"

#include "api/models/KQModelArchiving.h"
#include "platform/core/UserDefaults.h"

namespace {

// The stored form: one dictionary from video id to entry.
class CatalogueArchive : public platform::Archivable {
public:
    KQCacheCatalogue::Entries entries;
    std::string archiveClassName() const override { return KQCacheCatalogue::kArchiveClassName; }
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override {
        std::map<std::string, platform::ArchivablePtr> dict(entries.begin(), entries.end());
        coder.encodeDictionary("entries", dict);
    }
};

KQCacheCatalogue::Entries copyOf(const KQCacheCatalogue::Entries& entries) {
    KQCacheCatalogue::Entries out;
    for (const auto& [id, entry] : entries) {
        if (entry) out[id] = entry->copy();
    }
    return out;
}

}  // namespace

KQCacheCatalogue::KQCacheCatalogue() : queue_("KQCacheCatalogue") { KQModelArchiving::registerClasses(); }

KQCacheCatalogue& KQCacheCatalogue::shared() {
    // Never deleted, so no static destructor ends the catalogue at exit while queued work may
    // still run.
    static KQCacheCatalogue* catalogue = new KQCacheCatalogue();
    return *catalogue;
}

platform::ArchivablePtr KQCacheCatalogue::archiveFromCoder(const platform::ArchiveDecoder& coder) {
    auto archive = std::make_shared<CatalogueArchive>();
    for (auto& [id, record] : coder.decodeDictionary("entries")) {
        // The cast gives null for a record of another class, which is left out.
        if (auto entry = std::dynamic_pointer_cast<KQCachedFileModel>(record)) archive->entries[id] = entry;
    }
    return archive;
}

KQCacheCatalogue::Entries KQCacheCatalogue::readStored() {
    KQModelArchiving::registerClasses();
    auto bytes = platform::UserDefaults::standard().data(kDefaultsKey);
    if (!bytes) return {};
    auto root = std::dynamic_pointer_cast<CatalogueArchive>(platform::Archiver::unarchive(*bytes));
    // A root of another class counts as an empty catalogue, just as missing data does.
    return root ? root->entries : Entries();
}

void KQCacheCatalogue::load() {
    if (loaded_) return;
    // A change still on its way to storage is newer than what storage holds.
    queue_.waitIdle();
    entries_ = readStored();
    loaded_ = true;
}

KQCacheCatalogue::Entries KQCacheCatalogue::entries() {
    load();
    return copyOf(entries_);
}

std::shared_ptr<KQCachedFileModel> KQCacheCatalogue::entryForVideoId(const std::string& videoId) {
    load();
    auto it = entries_.find(videoId);
    // An unknown id and a null entry both give nullptr.
    return it == entries_.end() || !it->second ? nullptr : it->second->copy();
}

bool KQCacheCatalogue::contains(const std::string& videoId) {
    load();
    return entries_.count(videoId) > 0;
}

bool KQCacheCatalogue::isEmpty() {
    load();
    return entries_.empty();
}

void KQCacheCatalogue::putEntries(const std::vector<std::shared_ptr<KQCachedFileModel>>& changed) {
    load();
    bool any = false;
    for (const auto& entry : changed) {
        if (!entry) continue;
        // When two items share a video id, the later one wins. Null items are skipped, and a list
        // of nothing else causes no write.
        entries_[entry->videoId()] = entry->copy();
        any = true;
    }
    if (any) store();
}

void KQCacheCatalogue::removeEntries(const std::vector<std::string>& videoIds) {
    load();
    bool any = false;
    // erase() stands left of || so that it runs for every id; the other way round, removing "a"
    // would leave "b" in place.
    for (const auto& id : videoIds) any = entries_.erase(id) > 0 || any;
    if (any) store();
}

void KQCacheCatalogue::resetAtStartup() {
    load();
    if (entries_.empty()) return;
    for (auto& [id, entry] : entries_) {
        if (!entry) continue;
        entry->setDownloadProgress(0);
        // Progress is zeroed for every entry, but only waiting and downloading ones become paused;
        // other states stay as they are.
        if (entry->downStatus() == KQCachedFileModel::kWaiting ||
            entry->downStatus() == KQCachedFileModel::kDownloading)
            entry->setDownStatus(KQCachedFileModel::kPaused);
    }
    store();
}

void KQCacheCatalogue::store() {
    auto snapshot = std::make_shared<CatalogueArchive>();
    // Copied before queueing, so later changes to entries_ cannot reach the archive being written.
    snapshot->entries = copyOf(entries_);
    queue_.async([snapshot] {
        auto& defaults = platform::UserDefaults::standard();
        if (snapshot->entries.empty()) {
            // An empty catalogue is stored as no key at all, which readStored() turns back into an
            // empty one.
            defaults.remove(kDefaultsKey);
        } else {
            defaults.setData(kDefaultsKey, platform::Archiver::archive(*snapshot));
        }
        defaults.synchronize();
    });
}

void KQCacheCatalogue::waitUntilStored() { queue_.waitIdle(); }

void KQCacheCatalogue::reload() {
    // Changes already queued are written first, so the next load() finds them; only the memory is
    // cleared here.
    queue_.waitIdle();
    entries_.clear();
    loaded_ = false;
}
