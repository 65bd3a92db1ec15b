#pragma once
// A text put inside an address: escaped so that it stays one part of it.

#include <string>
#include <string_view>

namespace kqmodel {

// Every character but letters, digits, "-", ".", "_", "~" and those in
// `kept` becomes "%XX" (the address separators, blanks and "%" too), so the
// text cannot change the address around it. (Whole addresses:
// escapedAddress in KQModelSupport.h.)
std::string escapedComponent(const std::string& text, std::string_view kept = {});

}  // namespace kqmodel
