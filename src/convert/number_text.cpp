#include "convert/number_text.h"

#include <locale.h>

#include <cerrno>
#include <cstdlib>

namespace faltrix {

namespace {

// strtod in the "C" locale, so a decimal point is a point whatever the user's locale says.
double toDouble(const char* token, char** end) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(token, end, cLocale);
}

}  // namespace

double leadingDouble(const char* token) {
  char* end = nullptr;
  return toDouble(token, &end);
}

std::int64_t leadingInteger(const char* token) {
  char* end = nullptr;
  return std::strtoll(token, &end, 10);
}

bool parseDouble(const char* token, double& value) {
  char* end = nullptr;
  value = toDouble(token, &end);
  return end != token && *end == '\0';
}

bool parseInteger(const char* token, std::int64_t& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(token, &end, 10);
  return end != token && *end == '\0' && errno == 0;
}

}  // namespace faltrix
