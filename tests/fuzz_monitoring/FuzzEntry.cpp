#include "tests/fuzz_monitoring/FuzzEntry.h"

#include <string>

#include "monitoring/DLMonitorPointUtils.h"
#include "platform/core/Json.h"

int kqFuzzMonitoringOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto value = DLMonitorPointUtils::propertyListValue(text);
    if (!value) return 0;
    std::string json;
    if (!platform::jsonDump(*value, json)) __builtin_trap();
    auto again = DLMonitorPointUtils::propertyListValue(DLMonitorPointUtils::propertyListText(*value));
    std::string jsonAgain;
    // Compared as JSON text: a real that is not a number reads back as one
    // too, and both write as null.
    if (!again || !platform::jsonDump(*again, jsonAgain) || jsonAgain != json) __builtin_trap();
    return 0;
}
