/*
 * Both calls drop their text and return; throwException throws nothing.
 */
#include "foundation/KQDebug.h"

void KQDebug::log(const std::string&) {}

void KQDebug::throwException(const std::string&) {}
