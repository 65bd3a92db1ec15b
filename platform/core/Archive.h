#pragma once
// A small keyed archive for records kept in the user defaults: each record
// carries its class name and its fields by key (texts, 32/64-bit integers,
// reals, flags, nested records, lists and dictionaries of records). A record
// that does not read back (unknown class, broken bytes) gives nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"

namespace platform {

class ArchiveEncoder;
class ArchiveDecoder;

class Archivable {
public:
    virtual ~Archivable() = default;
    virtual std::string archiveClassName() const = 0;
    virtual void encodeWithCoder(ArchiveEncoder& coder) const = 0;
};

using ArchivablePtr = std::shared_ptr<Archivable>;

class ArchiveEncoder {
public:
    void encodeString(const std::string& key, const std::string& value);
    void encodeInt32(const std::string& key, int32_t value);
    void encodeInt64(const std::string& key, int64_t value);
    void encodeDouble(const std::string& key, double value);
    void encodeBool(const std::string& key, bool value);
    void encodeObject(const std::string& key, const Archivable* value);  // null: nothing stored
    void encodeObjects(const std::string& key, const std::vector<ArchivablePtr>& values);
    void encodeDictionary(const std::string& key, const std::map<std::string, ArchivablePtr>& values);

    const Json& fields() const { return fields_; }

private:
    Json fields_ = Json::object();
};

class ArchiveDecoder {
public:
    explicit ArchiveDecoder(const Json& fields) : fields_(fields) {}
    bool contains(const std::string& key) const;
    // Each gives the empty value when the key is absent or of another type.
    std::string decodeString(const std::string& key) const;
    int32_t decodeInt32(const std::string& key) const;
    int64_t decodeInt64(const std::string& key) const;
    double decodeDouble(const std::string& key) const;
    bool decodeBool(const std::string& key) const;
    ArchivablePtr decodeObject(const std::string& key) const;
    template <typename T>
    std::shared_ptr<T> decodeObjectOf(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(decodeObject(key));
    }
    std::vector<ArchivablePtr> decodeObjects(const std::string& key) const;
    std::map<std::string, ArchivablePtr> decodeDictionary(const std::string& key) const;

private:
    const Json* field(const std::string& key, const char* type) const;
    const Json& fields_;
};

class Archiver {
public:
    using Factory = std::function<ArchivablePtr(const ArchiveDecoder&)>;
    // Makes a class readable from an archive.
    static void registerClass(const std::string& className, Factory factory);

    static Bytes archive(const Archivable& root);
    static Bytes archive(const std::vector<ArchivablePtr>& roots);
    // Nothing when the bytes do not hold one record of a registered class.
    static ArchivablePtr unarchive(const Bytes& data);
    // The records of a list; records that do not read back are left out.
    // Nothing when the bytes are not a list.
    static std::optional<std::vector<ArchivablePtr>> unarchiveList(const Bytes& data);

    // The JSON form of records (used inside the archive).
    static Json toJson(const Archivable& record);
    static ArchivablePtr fromJson(const Json& value);
};

}  // namespace platform
