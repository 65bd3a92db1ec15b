#pragma once
// The offline catalogue: one entry per cached video, keyed by its video id,
// stored as the keyed archive of one dictionary under "KQ_CacheVideoFileKey"
// in the standard user defaults.
//
// One owner on the main thread holds the catalogue in memory; every writer
// changes it through this owner, and every change is stored whole, in the
// order the changes were made, on one serial queue. So two writers never
// lose each other's changes, and the last change is what is stored. Readers
// get copies: changing an entry they got changes nothing until they put it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCachedFileModel.h"
#include "platform/core/Archive.h"
#include "platform/core/Dispatch.h"

class KQCacheCatalogue {
public:
    static constexpr const char* kDefaultsKey = "KQ_CacheVideoFileKey";
    static constexpr const char* kArchiveClassName = "KQCacheCatalogue";
    using Entries = std::map<std::string, std::shared_ptr<KQCachedFileModel>>;

    static KQCacheCatalogue& shared();

    // Copies of every entry, by video id (read from storage on first use).
    Entries entries();
    // A copy of the entry of a video, or nothing.
    std::shared_ptr<KQCachedFileModel> entryForVideoId(const std::string& videoId);
    bool contains(const std::string& videoId);
    bool isEmpty();

    // Puts entries under their video ids, replacing entries of the same ids.
    void putEntries(const std::vector<std::shared_ptr<KQCachedFileModel>>& changed);
    void putEntry(const std::shared_ptr<KQCachedFileModel>& entry) { putEntries({entry}); }
    // Removes entries; when none is left, the stored value is removed.
    void removeEntries(const std::vector<std::string>& videoIds);
    // At start-up: every entry's progress 0, waiting and downloading entries
    // paused; stored again when the catalogue holds an entry.
    void resetAtStartup();

    // Waits until every change so far is stored (tests, exit).
    void waitUntilStored();
    // Forgets what is in memory; the next use reads storage again (a new start).
    void reload();

    // The catalogue as stored now (decoded from the user defaults).
    static Entries readStored();
    // The archive record of a stored catalogue (for the archiver).
    static platform::ArchivablePtr archiveFromCoder(const platform::ArchiveDecoder& coder);

private:
    KQCacheCatalogue();
    void load();
    void store();

    Entries entries_;
    bool loaded_ = false;
    platform::SerialQueue queue_;
};
