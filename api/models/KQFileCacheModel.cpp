/*
 * Starts a download record from its three texts and puts its progress and task number in the state
 * of a file not yet begun.
 */
#include "api/models/KQFileCacheModel.h"

std::shared_ptr<KQFileCacheModel> KQFileCacheModel::initWithFileTitle(const std::string& fileTitle,
                                                                      const std::string& sourceUrl,
                                                                      const std::string& fileId) {
    auto r = std::make_shared<KQFileCacheModel>();
    r->fileTitle_ = fileTitle;
    r->sourceUrl_ = sourceUrl;
    r->fileId_ = fileId;
    // The status, the task object and the resume bytes are not assigned here and keep their field
    // defaults.
    r->downloadProgress_ = 0;
    r->isDownloading_ = false;
    r->taskIdentifier_ = kNoTask;
    r->fileTotalSize_ = 0;
    r->fileWrittenSize_ = 0;
    return r;
}
