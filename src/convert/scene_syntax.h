// Token-level helpers shared by the Open Inventor and VRML 97 readers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace faltrix {

// Pass-1 input: the next token of the scene file, empty at its end.
class TokenInput {
 public:
  virtual ~TokenInput() = default;
  virtual std::string_view next() = 0;
  // The line, counted from 1, of the token read last.
  virtual std::uint64_t line() const = 0;
};

// A complete, finite decimal number (an optional sign, digits, point, exponent); nothing else
// in the token.
bool readDecimal(std::string_view token, double& value);
// A complete integer in the signed 32-bit range.
bool readInteger(std::string_view token, std::int32_t& value);
inline bool isNumber(std::string_view token) {
  double v;
  return readDecimal(token, v);
}
inline bool isInteger(std::string_view token) {
  std::int32_t v;
  return readInteger(token, v);
}
// The number of a token that pass 1 has checked; 0 for anything else.
double numberOf(std::string_view token);
std::int32_t integerOf(std::string_view token);

// Skips a node whose name has just been read: tokens up to the first "{", then everything to
// the "}" that closes it. False at the end of the file.
bool skipBracedNode(TokenInput& in);

// Whether `name` is one of `names`.
template <typename List>
bool isListed(const List& names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}
inline bool isListed(std::initializer_list<std::string_view> names, std::string_view name) {
  return isListed<std::initializer_list<std::string_view>>(names, name);
}

}  // namespace faltrix
