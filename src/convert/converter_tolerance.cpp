#include "convert/converter_tolerance.h"

#include <charconv>

#include "model/statistics.h"
#include "transform/number_text.h"

namespace faltrix {

std::string converterToleranceText(double tolerance) {
  // "%f" of the C locale, whatever locale a GUI has set; 400 digits hold any finite double.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, tolerance, std::chars_format::fixed, 6);
  std::string text = trimDecimal(std::string(buffer, result.ptr));
  std::string cleaned = text;
  return checkNumberText(cleaned) > 0 ? std::string("0.01") : text;
}

}  // namespace faltrix
