/*
 * Ties the class names of the archived types to the functions that rebuild them from a decoder.
 * The registrations run once for the whole process, whoever asks first.
 */
#include "api/models/KQModelArchiving.h"

#include <mutex>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/KQSportTypeModel.h"
#include "api/models/KQStadiumSportTypeModel.h"
#include "api/models/KQVideoTransferLogModel.h"

void KQModelArchiving::registerClasses() {
    static std::once_flag once;
    // Callers that arrive while the first is still registering wait for it, so the whole set is in
    // place when any call returns. If a registration throws, the flag stays unset and the next
    // call runs the list again.
    std::call_once(once, [] {
        using platform::ArchiveDecoder;
        using platform::Archiver;
        Archiver::registerClass(KQCachedFileModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQCachedFileModel::initWithCoder(c); });
        Archiver::registerClass(KQCityModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQCityModel::initWithCoder(c); });
        Archiver::registerClass(KQProvinceModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQProvinceModel::initWithCoder(c); });
        Archiver::registerClass(KQSportTypeModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQSportTypeModel::initWithCoder(c); });
        Archiver::registerClass(KQStadiumSportTypeModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQStadiumSportTypeModel::initWithCoder(c); });
        Archiver::registerClass(KQVideoTransferLogModel::kClassName,
                                [](const ArchiveDecoder& c) { return KQVideoTransferLogModel::initWithCoder(c); });
        // The catalogue differs from the records above: it is registered under kArchiveClassName
        // and rebuilt by archiveFromCoder, not by an initWithCoder.
        Archiver::registerClass(KQCacheCatalogue::kArchiveClassName,
                                [](const ArchiveDecoder& c) { return KQCacheCatalogue::archiveFromCoder(c); });
    });
}
