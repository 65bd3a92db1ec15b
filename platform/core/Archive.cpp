/*
 * Turns records into JSON bytes and back. On the way out, toJson lets a record fill a fresh
 * encoder and wraps the result as a class name plus fields; nested records pass through toJson
 * again. On the way back, fromJson looks the class name up in the registry and hands the fields to
 * that factory through a decoder, which calls fromJson for nested records. A class must therefore
 * be registered before its records are read. Values carry a short type tag that the decoder
 * checks, so a mismatch reads as absent.
 */
#include "platform/core/Archive.h"

#include <mutex>

#include "platform/core/Numbers.h"
#include "platform/core/Utf8.h"

namespace platform {
namespace {

std::mutex gRegistryMutex;
// Built on first use, so a registration made during static initialisation finds the map
// constructed. Callers hold gRegistryMutex while they use it.
std::map<std::string, Archiver::Factory>& registry() {
    static std::map<std::string, Archiver::Factory> r;
    return r;
}

// The deepest nesting read back; deeper archives are refused, not recursed.
constexpr int kMaxDepth = 64;
// Counts the factories now running inside one another on this thread; one per thread, so parallel
// reads do not use up each other's depth.
thread_local int tDepth = 0;

// The 32-bit integer 7 becomes {"t": "i32", "v": 7}. The tags here and those asked for in the
// decode methods must stay the same, or stored values stop reading back.
Json typed(const char* type, Json value) { return Json{{"t", type}, {"v", std::move(value)}}; }

}  // namespace

void ArchiveEncoder::encodeString(const std::string& key, const std::string& value) {
    fields_[key] = typed("s", value);
}
void ArchiveEncoder::encodeInt32(const std::string& key, int32_t value) { fields_[key] = typed("i32", value); }
void ArchiveEncoder::encodeInt64(const std::string& key, int64_t value) { fields_[key] = typed("i64", value); }
void ArchiveEncoder::encodeDouble(const std::string& key, double value) { fields_[key] = typed("d", value); }
void ArchiveEncoder::encodeBool(const std::string& key, bool value) { fields_[key] = typed("b", value); }

void ArchiveEncoder::encodeObject(const std::string& key, const Archivable* value) {
    if (value) fields_[key] = typed("o", Archiver::toJson(*value));
}

void ArchiveEncoder::encodeObjects(const std::string& key, const std::vector<ArchivablePtr>& values) {
    Json list = Json::array();
    for (const auto& v : values) {
        // Null entries are dropped and later ones move up: a, null, b is stored as two records, so
        // positions are not kept.
        if (v) list.push_back(Archiver::toJson(*v));
    }
    fields_[key] = typed("l", std::move(list));
}

void ArchiveEncoder::encodeDictionary(const std::string& key, const std::map<std::string, ArchivablePtr>& values) {
    Json dict = Json::object();
    for (const auto& [k, v] : values) {
        if (v) dict[k] = Archiver::toJson(*v);
    }
    fields_[key] = typed("m", std::move(dict));
}

// Gives a pointer into the decoder's JSON, not a copy. The decoder itself holds only a reference,
// so that JSON must outlive both.
const Json* ArchiveDecoder::field(const std::string& key, const char* type) const {
    const Json* f = jsonFind(fields_, key);
    if (!f || !f->is_object()) return nullptr;
    const Json* t = jsonFind(*f, "t");
    const Json* v = jsonFind(*f, "v");
    if (!t || !v || !t->is_string() || *t != type) return nullptr;
    return v;
}

bool ArchiveDecoder::contains(const std::string& key) const { return jsonHas(fields_, key); }

std::string ArchiveDecoder::decodeString(const std::string& key) const {
    const Json* v = field(key, "s");
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

int32_t ArchiveDecoder::decodeInt32(const std::string& key) const {
    const Json* v = field(key, "i32");
    // The two integer widths read each other's tags, so a field can change width and old archives
    // still read. The wider value goes through clampedInteger before it is returned as 32 bits.
    if (!v) v = field(key, "i64");
    return v && v->is_number_integer() ? clampedInteger<int32_t>(jsonInt(*v)) : 0;
}

int64_t ArchiveDecoder::decodeInt64(const std::string& key) const {
    const Json* v = field(key, "i64");
    if (!v) v = field(key, "i32");
    return v && v->is_number_integer() ? jsonInt(*v) : 0;
}

double ArchiveDecoder::decodeDouble(const std::string& key) const {
    const Json* v = field(key, "d");
    return v && v->is_number() ? v->get<double>() : 0.0;
}

bool ArchiveDecoder::decodeBool(const std::string& key) const {
    const Json* v = field(key, "b");
    return v && v->is_boolean() ? v->get<bool>() : false;
}

ArchivablePtr ArchiveDecoder::decodeObject(const std::string& key) const {
    const Json* v = field(key, "o");
    return v ? Archiver::fromJson(*v) : nullptr;
}

std::vector<ArchivablePtr> ArchiveDecoder::decodeObjects(const std::string& key) const {
    std::vector<ArchivablePtr> out;
    const Json* v = field(key, "l");
    if (!v || !v->is_array()) return out;
    for (const auto& item : *v) {
        if (auto r = Archiver::fromJson(item)) out.push_back(std::move(r));
    }
    return out;
}

std::map<std::string, ArchivablePtr> ArchiveDecoder::decodeDictionary(const std::string& key) const {
    std::map<std::string, ArchivablePtr> out;
    const Json* v = field(key, "m");
    if (!v || !v->is_object()) return out;
    for (const auto& [k, item] : v->items()) {
        // An entry that does not read back loses its key, rather than staying in the map with a
        // null value.
        if (auto r = Archiver::fromJson(item)) out[k] = std::move(r);
    }
    return out;
}

void Archiver::registerClass(const std::string& className, Factory factory) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    registry()[className] = std::move(factory);
}

Json Archiver::toJson(const Archivable& record) {
    ArchiveEncoder encoder;
    record.encodeWithCoder(encoder);
    return Json{{"$class", record.archiveClassName()}, {"fields", encoder.fields()}};
}

ArchivablePtr Archiver::fromJson(const Json& value) {
    const Json* cls = jsonFind(value, "$class");
    const Json* fields = jsonFind(value, "fields");
    if (!cls || !cls->is_string() || !fields || !fields->is_object()) return nullptr;
    // The outermost record enters with a depth of 0 and the 64th nested one with 63; the 65th
    // finds 64 and gives null to its parent's decoder.
    if (tDepth >= kMaxDepth) return nullptr;
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        auto it = registry().find(cls->get<std::string>());
        if (it == registry().end()) return nullptr;
        // The factory is copied and the lock released before the call, because a factory that
        // decodes nested records comes back here and would otherwise lock the same mutex twice.
        factory = it->second;
    }
    ++tDepth;
    ArchivablePtr out;
    try {
        out = factory(ArchiveDecoder(*fields));
    } catch (const std::exception&) {
        // A std::exception from a factory counts as an unreadable record; catching it here also
        // lets the depth count go back down.
        out = nullptr;
    }
    --tDepth;
    return out;
}

static Bytes toBytes(const Json& j) {
    const std::string text = jsonDumpReplacing(j);
    return Bytes(text.begin(), text.end());
}

Bytes Archiver::archive(const Archivable& root) { return toBytes(Json{{"root", toJson(root)}}); }

Bytes Archiver::archive(const std::vector<ArchivablePtr>& roots) {
    Json list = Json::array();
    for (const auto& r : roots) {
        if (r) list.push_back(toJson(*r));
    }
    return toBytes(Json{{"root", std::move(list)}});
}

ArchivablePtr Archiver::unarchive(const Bytes& data) {
    auto parsed = jsonParse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed) return nullptr;
    const Json* root = jsonFind(*parsed, "root");
    return root ? fromJson(*root) : nullptr;
}

std::optional<std::vector<ArchivablePtr>> Archiver::unarchiveList(const Bytes& data) {
    auto parsed = jsonParse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed) return std::nullopt;
    const Json* root = jsonFind(*parsed, "root");
    // A single-record archive has an object as its root and is refused here, while an empty list
    // gives an empty vector, not nothing.
    if (!root || !root->is_array()) return std::nullopt;
    std::vector<ArchivablePtr> out;
    for (const auto& item : *root) {
        if (auto r = fromJson(item)) out.push_back(std::move(r));
    }
    return out;
}

}  // namespace platform
