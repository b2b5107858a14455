// The approximation tolerance of the converters as the settings dialog shows it.
#pragma once

#include <string>

namespace faltrix {

// "%f" without trailing zeros but with a digit after the point ("0.05", "1.0", "0.0"); a value
// that gives no usable number (not finite) opens as "0.01".
std::string converterToleranceText(double tolerance);

}  // namespace faltrix
