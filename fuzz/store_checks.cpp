/*
 * Turns the invariant and comparison reports of the test support into hard failures: an empty
 * report passes, any other is printed to stderr with the step or stores named, and the process
 * aborts.
 */
#include "store_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/store_compare.h"
#include "support/store_fixture.h"

namespace faltrix::fuzz {

void requireInvariants(const CFaltrixDoc& doc, const char* step) {
  const std::string broken = test::brokenInvariant(doc);
  if (broken.empty()) return;
  std::fprintf(stderr, "store invariant broken after %s: %s\n", step, broken.c_str());
  std::abort();
}

void requireSameStores(CFaltrixDoc& a, CFaltrixDoc& b, const char* what) {
  const std::string differences = test::storeDifferences(a, b);
  if (differences.empty()) return;
  std::fprintf(stderr, "%s differ: %s\n", what, differences.c_str());
  std::abort();
}

}  // namespace faltrix::fuzz
