// Numbers read and written as in the "C" locale, whatever locale the program runs in: the Qt
// viewer switches the C library to the user's locale, where a decimal comma would creep into
// texts and misread files.
#pragma once

#include <string>

namespace faltrix {

// strtod with a decimal point.
double strtodC(const char* text, char** end);

// snprintf with a decimal point.
std::string formatC(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace faltrix
