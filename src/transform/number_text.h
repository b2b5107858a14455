// The numeric text check every dialog number field applies to each keystroke, and the conversions
// between field text and value. Independent of the process locale.
#pragma once

#include <string>
#include <string_view>

namespace faltrix {

enum NumberTextCode {
  kNumberSingleDigitWithBlanks = -1,  // a single digit typed together with blanks: valid
  kNumberValid = 0,
  kNumberIncomplete = 1,  // e.g. empty, a lone sign or point
  kNumberInvalid = 2,
};

// Cleans `text` in place (blanks removed, commas made points) and classifies it. A sign may stand
// first or right after the exponent letter (D, E, d or e), which needs a mantissa digit before it;
// one point, never in the exponent.
int checkNumberText(std::string& text);

// The value of a field text: the longest leading part that reads as a number (an exponent letter
// D or d counts as E), 0 when none does or when it lies outside the float range, so that a value
// never becomes infinite.
double numberTextValue(std::string_view text);

// A value as "%g" writes it in the C locale, e.g. "10", "0.5", "1e+07".
std::string formatNumberG(double value);

}  // namespace faltrix
