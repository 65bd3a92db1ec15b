/*
 * Keeps monitoring records in four in-memory queues, mirrors them to files and sends them in
 * packets. insertLog hands a record to the global queue, where insertNow appends it, trims the
 * queue, saves it and lets checkLogs decide on an upload. The packet's queue sizes are remembered,
 * so that postDataDidFinish removes only that many records from the front of the terminate, event
 * and error queues. One lock guards queues, counts and flags; it is recursive because these
 * methods call each other while holding it.
 */
#include "monitoring/DLMonitorPointDataCenter.h"

#include <utility>
#include <sys/utsname.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "monitoring/DLMonitorPointManager.h"
#include "monitoring/DLMonitorPointUtils.h"
#include "platform/core/Base64.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Locale.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingBound.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"

using platform::Json;

namespace {

// Indexed by DLMonitorPointType, so the order must follow the enum's values: 2 is the detected
// apps and 3 the errors.
const char* const kFileNames[] = {"terminate.log", "event.log", "detectapps.log", "error.log"};

// Takes the zone name from TZ, then from the target of the /etc/localtime link, and falls back to
// UTC. A leading colon in TZ is dropped, so ":Europe/Paris" gives "Europe/Paris".
std::string timeZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
    char buf[512];
    ssize_t n = ::readlink("/etc/localtime", buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (n > 0) {
        std::string target(buf, static_cast<size_t>(n));
        auto at = target.find("zoneinfo/");
        // The 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Paris" gives
        // "Europe/Paris".
        if (at != std::string::npos) return target.substr(at + 9);
    }
    return "UTC";
}

}  // namespace

// Runs while the manager is still being constructed, so front is only stored here and none of its
// fields may be read yet.
DLMonitorPointDataCenter::DLMonitorPointDataCenter(const DLMonitorPointManager* front)
    : front_(front),
      maxRecords_(static_cast<size_t>(platform::settingBound("monitor.maxQueueRecords"))),
      maxBytes_(static_cast<size_t>(platform::settingBound("monitor.maxQueueBytes"))) {
    readLogs();
    uploadLength = 20;
}

std::string DLMonitorPointDataCenter::logsFolder() {
    return platform::joinPath(DLMonitorPointUtils::getPowerSearchPath(), "logs");
}

std::string DLMonitorPointDataCenter::logFilePath(int type) {
    return platform::joinPath(logsFolder(), kFileNames[type]);
}

// The reference points into shared state, so it is to be used only with the lock held. An unknown
// type ends the process, in builds without assertions too.
Json& DLMonitorPointDataCenter::queueOf(int type) {
    switch (type) {
        case DLMonitorPointTerminate: return terminateQueue;
        case DLMonitorPointEvent: return eventsQueue;
        case DLMonitorPointDetectApp: return detectAppQueue;
        case DLMonitorPointError: return errorQueue;
        default: break;
    }
    assert(false && "DLMonitorPointType error.");
    platform::logError("DLMonitorPointType error.");
    std::abort();
}

// Fills each queue from its file. A missing file also ends in an empty queue marked unsaved, so
// the saveLogs at the end creates it.
void DLMonitorPointDataCenter::readLogs() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    platform::makeDirectories(logsFolder());
    for (int type = 0; type < 4; ++type) {
        std::string file = logFilePath(type);
        // A file past the bound was never written by this kit: it is not
        // read (it could fill the memory) and goes aside below.
        auto value = DLMonitorPointUtils::readPropertyList(file, maxBytes_);
        if (value && value->is_array()) {
            queueOf(type) = std::move(*value);
            if (queueOf(type).size() > maxRecords_) dropOldest(type, queueOf(type).size() - maxRecords_);
            continue;
        }
        queueOf(type) = Json::array();
        // An unreadable store (broken, nested too deep, too large) starts
        // empty; its file is kept aside rather than written over.
        if (platform::fileExists(file)) {
            platform::logWarning("monitoring: " + file + " is unreadable; starting it empty (kept as .corrupt)");
            // The rename must come before saveLogs, which would otherwise write the empty queue
            // over the file.
            std::rename(file.c_str(), (file + ".corrupt").c_str());
        }
        unsaved_[static_cast<size_t>(type)] = true;
    }
    saveLogs();
}

void DLMonitorPointDataCenter::saveLogs() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // A queue unchanged since it was last written already stands in its file.
    for (int type : {DLMonitorPointTerminate, DLMonitorPointEvent, DLMonitorPointError, DLMonitorPointDetectApp}) {
        // Reads and clears the flag in one step, so each changed queue is written once per call.
        if (std::exchange(unsaved_[static_cast<size_t>(type)], false)) saveLog(type);
    }
}

void DLMonitorPointDataCenter::saveLog(int type) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    platform::makeDirectories(logsFolder());
    Json& queue = queueOf(type);
    std::string text = DLMonitorPointUtils::propertyListText(queue);
    // The file stays within its bound: the oldest records go first, about
    // as many as the excess takes, until the rest fits.
    while (text.size() > maxBytes_ && !queue.empty()) {
        // The share of bytes in excess is taken as the share of records to drop. With a bound of
        // 1000 bytes, a text of 2000 and 100 records, the share is 0.5 and 51 records go. Records
        // differ in size, so the text is made again and measured; at least one record goes each
        // round, so the loop ends.
        double share = 1.0 - static_cast<double>(maxBytes_) / static_cast<double>(text.size());
        size_t drop = std::max<size_t>(1, static_cast<size_t>(share * static_cast<double>(queue.size()) + 1));
        dropOldest(type, std::min(drop, queue.size()));
        text = DLMonitorPointUtils::propertyListText(queue);
    }
    // A failed write leaves the queue in memory and the old file in place;
    // the next save writes it again.
    if (!DLMonitorPointUtils::writePropertyListText(logFilePath(type), text)) {
        platform::logWarning(std::string("monitoring: ") + kFileNames[type] + " cannot be written; kept in memory");
    }
}

void DLMonitorPointDataCenter::dropOldest(int type, size_t count) {
    Json& queue = queueOf(type);
    count = std::min<size_t>(count, queue.size());
    if (count == 0) return;
    queue.erase(queue.begin(), queue.begin() + static_cast<long>(count));
    // A packet in flight carried the records dropped first.
    uint64_t* sent = type == DLMonitorPointTerminate ? &terminatePos
                     : type == DLMonitorPointEvent   ? &eventsPos
                     : type == DLMonitorPointError   ? &errorPos
                                                     : nullptr;
    // Keeps the count in step with the queue's front. If a packet carried 20 events and 5 of them
    // are dropped here, 15 are left for postDataDidFinish to remove; without this it would also
    // take 5 newer ones. The minimum keeps the unsigned count from wrapping below zero.
    if (sent) *sent -= std::min<uint64_t>(*sent, count);
    platform::logWarning("monitoring: " + std::to_string(count) + " oldest records of " + kFileNames[type] +
                         " dropped (the queue holds at most " + std::to_string(maxRecords_) + " records and " +
                         std::to_string(maxBytes_) + " bytes)");
}

void DLMonitorPointDataCenter::insertLog(const Json& record, int type) {
    if (type < 0 || type > 3) queueOf(type);  // a programming error: stops here, on the caller's thread
    // The captured pointer keeps the store alive until the insertion has run. It requires that the
    // store is owned by a shared_ptr.
    auto self = shared_from_this();
    platform::dispatchGlobal([self, record, type] { self->insertNow(record, type); });
}

void DLMonitorPointDataCenter::insertNow(const Json& record, int type) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    queueOf(type).push_back(record);
    if (queueOf(type).size() > maxRecords_) dropOldest(type, queueOf(type).size() - maxRecords_);
    // The files are saved: only the queue that changed is written.
    unsaved_[static_cast<size_t>(type)] = true;
    saveLogs();
    checkLogs();
}

void DLMonitorPointDataCenter::checkLogs() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Detected apps are not counted: they never start an upload but travel with the next one. With
    // uploadLength at 20, 12 events, 5 terminate records and 3 errors are enough.
    auto pending = static_cast<int64_t>(terminateQueue.size() + eventsQueue.size() + errorQueue.size());
    if (pending >= uploadLength && !isPostLogs) uploadLogs(packetPostData());
}

// Gathers the fields that describe the kit, the app and the device. An empty app key, channel or
// version is left out rather than sent empty.
Json DLMonitorPointDataCenter::packetHeader() {
    Json header = Json::object();
    if (front_) {
        if (!front_->appKey().empty()) header["app_key"] = front_->appKey();
        if (!front_->appChannel().empty()) header["app_channel"] = front_->appChannel();
    }
    struct utsname names {};
    if (::uname(&names) == 0) header["os"] = names.sysname;
    std::string version = platform::Paths::infoValue("CFBundleVersion");
    if (!version.empty()) header["app_version"] = version;
    if (front_) header["device_id"] = front_->deviceId();
    auto screen = platform::Device::screenSize();
    char resolution[64];
    // The size is cut to whole numbers before doubling: 375 by 667 gives "750*1334".
    std::snprintf(resolution, sizeof resolution, "%i*%i", static_cast<int>(screen.width) * 2,
                  static_cast<int>(screen.height) * 2);
    header["resolution"] = resolution;
    header["language_country"] = platform::Locale::displayName();
    header["language"] = platform::Locale::languageCode();
    header["os_version"] = platform::Device::systemVersion();
    header["device_model"] = platform::Device::machine();
    header["timezone"] = timeZoneName();
    if (front_) header["sdk_version"] = front_->sdkVersion;
    header["sign"] = DLMonitorPointUtils::genSessionId();
    return header;
}

std::string DLMonitorPointDataCenter::gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 asks for a gzip wrapper instead of a zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    std::string out;
    // deflate is called only once, with Z_FINISH, so the buffer must hold the whole result from
    // the start. It is cut to total_out afterwards.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END ? out : "";
}

std::string DLMonitorPointDataCenter::packetPostData() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    Json header = packetHeader();
    // The counts are taken under the same lock as the copies in the body, so they match what the
    // packet carries. They also replace any counts left by a failed upload.
    eventsPos = eventsQueue.size();
    terminatePos = terminateQueue.size();
    errorPos = errorQueue.size();
    Json body = {{"header", header}, {"event", eventsQueue}, {"terminate", terminateQueue}, {"error", errorQueue}};
    if (!detectAppQueue.empty()) body["apps"] = detectAppQueue;
    const std::string json = platform::jsonDumpReplacing(Json{{"body", body}});
    return platform::base64Encode(gzip(json));
}

void DLMonitorPointDataCenter::uploadLogs(const std::string& postData) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto operation = DLMonitorPointOperation::initWithPostData(postData);
    // The store must already be owned by a shared_ptr here, or the delegate would be empty and no
    // report would clear isPostLogs.
    operation->delegate = weak_from_this();
    isPostLogs = true;
    // One upload at a time: the flag stays set until the operation reports.
    platform::dispatchMain([operation] { operation->main(); });
}

void DLMonitorPointDataCenter::postDataDidFinish() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    isPostLogs = false;
    // Only the queues the packet took records from are written again.
    auto dropFront = [this](int type, uint64_t& count) {
        Json& queue = queueOf(type);
        if (count == 0) return;
        // After a packet of 20 records with 3 added meanwhile, 20 are erased and 3 stay. A count
        // of the whole queue or more simply empties it.
        if (count >= queue.size()) queue = Json::array();
        else queue.erase(queue.begin(), queue.begin() + static_cast<long>(count));
        count = 0;
        unsaved_[static_cast<size_t>(type)] = true;
    };
    dropFront(DLMonitorPointTerminate, terminatePos);
    dropFront(DLMonitorPointEvent, eventsPos);
    dropFront(DLMonitorPointError, errorPos);
    if (!detectAppQueue.empty()) {
        detectAppQueue = Json::array();
        unsaved_[DLMonitorPointDetectApp] = true;
    }
    saveLogs();
}

// The records stay queued. Nothing is resent from here: with the flag cleared, the next insertion
// that finds enough pending records builds a new packet.
void DLMonitorPointDataCenter::postDataFailWithError(const platform::URLError*) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    isPostLogs = false;
}
