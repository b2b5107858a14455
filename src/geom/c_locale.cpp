/*
 * Parses and formats numbers in the C locale, whatever locale the user has set, so the decimal
 * separator is always a point.
 */
#include "geom/c_locale.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace faltrix {
namespace {

locale_t cLocale() {
  // Created on the first call and kept for the rest of the program.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

}  // namespace

double strtodC(const char* text, char** end) {
  return strtod_l(text, end, cLocale());
}

std::string formatC(const char* pattern, ...) {
  // Switches only the calling thread's locale; it is restored after formatting.
  const locale_t previous = uselocale(cLocale());
  std::va_list args, copy;
  va_start(args, pattern);
  va_copy(copy, args);
  // The first pass only measures. Because it consumes args, the writing pass uses the copy, and
  // the size + 1 leaves room for the terminator.
  const int length = std::vsnprintf(nullptr, 0, pattern, args);
  std::string text(length > 0 ? length : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, pattern, copy);
  va_end(copy);
  va_end(args);
  uselocale(previous);
  return text;
}

}  // namespace faltrix
