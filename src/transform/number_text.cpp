/*
 * Classifies and cleans the text typed into a number field, and converts between such text and a
 * value, without using the process locale. checkNumberText rewrites its argument in place, so
 * callers check a copy and then read that cleaned copy with numberTextValue.
 */
#include "transform/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace faltrix {

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'D' || c == 'E' || c == 'd' || c == 'e';
}
}  // namespace

int checkNumberText(std::string& text) {
  const std::size_t blanks = std::erase(text, ' ');
  if (text.empty()) return kNumberIncomplete;
  if (text[0] == ',') text[0] = '.';
  if (text.size() == 1) {
    const char c = text[0];
    // A lone digit is valid, but gives -1 when blanks were removed around it, e.g. " 5".
    if (isDigit(c)) return blanks > 0 ? kNumberSingleDigitWithBlanks : kNumberValid;
    return c == '+' || c == '-' || c == '.' ? kNumberIncomplete : kNumberInvalid;
  }

  bool mantissaDigit = false;
  bool point = false;
  bool exponent = false;
  bool exponentSign = false;
  bool exponentDigit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    if (c == ',') c = '.';
    if (isDigit(c)) {
      (exponent ? exponentDigit : mantissaDigit) = true;
    } else if (c == '.') {
      // A second point, or a point after the exponent letter, is refused: "1.2.3" and "1e2.5" give
      // 2.
      if (point || exponent) return kNumberInvalid;
      point = true;
    } else if (c == '+' || c == '-') {
      if (exponent) {
        if (exponentSign || exponentDigit) return kNumberInvalid;
        exponentSign = true;
      } else if (i != 0) {
        return kNumberInvalid;
      }
    } else if (isExponentLetter(c)) {
      if (exponent || !mantissaDigit) return kNumberInvalid;
      exponent = true;
    } else {
      return kNumberInvalid;
    }
  }
  // Without a mantissa digit the text can still become a number, e.g. "-." is incomplete.
  return mantissaDigit ? kNumberValid : kNumberIncomplete;
}

double numberTextValue(std::string_view text) {
  std::string number(text);
  std::replace_if(
      number.begin(), number.end(), [](char c) { return c == 'd' || c == 'D'; }, 'e');
  const char* first = number.data();
  const char* last = first + number.size();
  if (first != last && *first == '+') ++first;  // from_chars takes a minus only
  double value = 0.0;
  const auto result = std::from_chars(first, last, value);
  // The negated comparison also catches NaN; a magnitude above the float maximum, e.g. "1e39",
  // gives 0.
  if (result.ec != std::errc() || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
    return 0.0;
  }
  return value;
}

std::string formatNumberG(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

}  // namespace faltrix
