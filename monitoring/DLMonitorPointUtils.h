#pragma once
// The small class operations the monitoring kit shares: the documents
// folder, the millisecond time text, MD5 in hexadecimal, the session id,
// and the property-list files the kit keeps its records in.

#include <optional>
#include <string>

#include "platform/core/Json.h"

class DLMonitorPointUtils {
public:
    // The application's documents folder.
    static std::string getPowerSearchPath();
    // Milliseconds since 1970 in decimal digits.
    static std::string getTimeSince1970();
    // MD5 of the text's bytes, 32 lower-case hexadecimal digits.
    static std::string getMd5_32Bit_String(const std::string& text);
    // MD5 of the current millisecond time text, 32 upper-case hexadecimal digits.
    static std::string genSessionId();

    // An XML property list of a value made of dictionaries, arrays, texts,
    // numbers and booleans; and the value read back (nothing when the text
    // is not such a property list).
    static std::string propertyListText(const platform::Json& value);
    static std::optional<platform::Json> propertyListValue(const std::string& text);
    // Reads a property-list file; nothing when absent, unreadable, not a
    // regular file or larger than `maxBytes` (then not read at all).
    static std::optional<platform::Json> readPropertyList(const std::string& path, size_t maxBytes);
    // Writes a property-list file whole or not at all: false (and the old
    // file left as it was) when the text is not a whole document or a write
    // fails.
    static bool writePropertyList(const std::string& path, const platform::Json& value);
    static bool writePropertyListText(const std::string& path, const std::string& text);
};
