// Numbers in tokens, read independently of the process locale. A token is the text of a
// string_view followed by a zero byte, as the token reader leaves it: the common forms are read
// within the view, the rare ones by the C library up to that zero byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace faltrix {

// Decimal floating-point value of the token's leading part; 0 when it starts with no number.
double leadingDouble(std::string_view token);

// Decimal integer of the token's leading sign and digits; 0 when there is none. Saturates at the
// 64-bit range.
std::int64_t leadingInteger(std::string_view token);

// The token is a complete decimal number (nothing after it).
bool parseDouble(std::string_view token, double& value);
bool parseInteger(std::string_view token, std::int64_t& value);

}  // namespace faltrix
