#include "convert/number_text.h"

#include <cerrno>
#include <cstdlib>

#include "geom/c_locale.h"

namespace faltrix {

double leadingDouble(const char* token) {
  char* end = nullptr;
  return strtodC(token, &end);
}

std::int64_t leadingInteger(const char* token) {
  char* end = nullptr;
  return std::strtoll(token, &end, 10);
}

bool parseDouble(const char* token, double& value) {
  char* end = nullptr;
  value = strtodC(token, &end);
  return end != token && *end == '\0';
}

bool parseInteger(const char* token, std::int64_t& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(token, &end, 10);
  return end != token && *end == '\0' && errno == 0;
}

}  // namespace faltrix
