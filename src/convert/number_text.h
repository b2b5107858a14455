// Numbers in tokens, read independently of the process locale.
#pragma once

#include <cstdint>

namespace faltrix {

// Decimal floating-point value of the token's leading part; 0 when it starts with no number.
double leadingDouble(const char* token);

// Decimal integer of the token's leading sign and digits; 0 when there is none. Saturates at the
// 64-bit range.
std::int64_t leadingInteger(const char* token);

// The token is a complete decimal number (nothing after it).
bool parseDouble(const char* token, double& value);
bool parseInteger(const char* token, std::int64_t& value);

}  // namespace faltrix
