/*
 * Tests the number text used by the transform dialogs. checkNumberText classifies and rewrites a
 * typed string, numberTextValue reads a leading number, and formatNumberG prints one. The field
 * classes for dimensions, scale, move, rotation and tolerance are also tested. The field tests set
 * a field's text with type, as a keystroke would, then call textChanged and focusLost in the order
 * the viewer does, and compare the texts and values that result.
 */
#include "transform/number_text.h"

#include <gtest/gtest.h>

#include "support/fuzz_seeds.h"
#include "transform/number_fields.h"

namespace faltrix {
namespace {

TEST(CheckNumberText, ClassifiesAndCleans) {
  struct Case {
    std::string text;
    int code;
    std::string cleaned;
  };
  // Code 0 is a complete number, 1 an acceptable unfinished entry (empty, blanks, a lone sign or
  // point), -1 is given for " 5", and 2 is a refusal. Blanks are dropped, a comma becomes a point,
  // and d is accepted like e as the exponent letter.
  const Case cases[] = {
      {"", 1, ""},       {"   ", 1, ""},      {"5", 0, "5"},       {" 5", -1, "5"},
      {"+", 1, "+"},     {"-", 1, "-"},       {".", 1, "."},       {",", 1, "."},
      {"x", 2, "x"},     {"12.5", 0, "12.5"}, {"1,5", 0, "1.5"},   {",5", 0, ".5"},
      {"1 2", 0, "12"},  {"-.", 1, "-."},     {"+.5", 0, "+.5"},   {"1.2.3", 2, ""},
      {"1e5", 0, "1e5"}, {"1E-5", 0, "1E-5"}, {"2d+3", 0, "2d+3"}, {"1e", 0, "1e"},
      {"e5", 2, ""},     {"-e", 2, ""},       {"1e5e", 2, ""},     {"1e.5", 2, ""},
      {"1e--5", 2, ""},  {"1e5-", 2, ""},     {"1-", 2, ""},       {"--1", 2, ""},
      {".-1", 2, ""},    {"1a", 2, ""},       {"1,5,", 2, ""},
  };
  for (const Case& c : cases) {
    test::keepFuzzSeed("number", c.text);
    std::string text = c.text;
    EXPECT_EQ(checkNumberText(text), c.code) << '"' << c.text << '"';
    // For a refused text (code 2) the text left behind is not checked.
    if (c.code != 2) {
      EXPECT_EQ(text, c.cleaned) << '"' << c.text << '"';
    }
  }
}

TEST(NumberTextValue, ReadsTheLeadingNumberWhateverTheLocale) {
  struct Case {
    const char* text;
    double value;
  };
  // The leading number is read and trailing letters are ignored ("7x" gives 7). A lone point or
  // sign gives 0, "1e" gives its mantissa, and "1e99" gives 0.
  for (const Case& c :
       {Case{"2.5", 2.5}, Case{"+3", 3}, Case{"-0.5", -0.5}, Case{"1e3", 1000}, Case{"2d2", 200},
        Case{"1e", 1}, Case{".", 0}, Case{"-", 0}, Case{"7x", 7}, Case{"1e99", 0}, Case{"", 0}}) {
    EXPECT_EQ(numberTextValue(c.text), c.value) << c.text;
  }
  // The expected strings follow the %g style: at most six significant digits, with exponent form
  // for 1e7.
  EXPECT_EQ(formatNumberG(10), "10");
  EXPECT_EQ(formatNumberG(0.5), "0.5");
  EXPECT_EQ(formatNumberG(1e7), "1e+07");
  EXPECT_EQ(formatNumberG(1.0 / 3.0), "0.333333");
}

// What the viewer does on a keystroke: the field gets the edited text.
void type(NumberField& field, std::string text) {
  // Only the text is set; nothing is checked until the test calls textChanged.
  field.text = std::move(text);
}

TEST(NumberFields, DimensionsKeepProportionsAndRefuseASign) {
  DimensionsFields fields({10.0f, 5.0f, 2.0f});
  // Raising the first extent from 10 to 20 doubles the ratio, so 5 becomes 10 and 2 becomes 4.
  type(fields.target[0], "20");
  ASSERT_TRUE(fields.textChanged(0));
  EXPECT_EQ(fields.target[1].text, "10");
  EXPECT_EQ(fields.target[2].text, "4");
  EXPECT_EQ(fields.targets(), (std::array<float, 3>{20, 10, 4}));

  // A lone minus is refused for dimensions, and the field returns to its last accepted text.
  type(fields.target[1], "-");
  EXPECT_FALSE(fields.textChanged(1));
  EXPECT_EQ(fields.target[1].text, "10");

  // A 0 is accepted while typing and only handled on focus loss.
  type(fields.target[2], "0");
  ASSERT_TRUE(fields.textChanged(2));
  fields.focusLost(2);  // a target of 0 goes back to the current extents, all three kept in step
  EXPECT_EQ(fields.targets(), (std::array<float, 3>{10, 5, 2}));

  DimensionsFields flat({10.0f, 0.0f, 2.0f});
  type(flat.target[1], "3");
  ASSERT_TRUE(flat.textChanged(1));  // no ratio for an extent of 0: the others stay
  EXPECT_EQ(flat.targets(), (std::array<float, 3>{10, 3, 2}));
}

TEST(NumberFields, ScaleKeepsEqualValuesAndTurnsZeroIntoOne) {
  ScaleFields fields;
  // The comma is read as a decimal point, and with equal values on, 2.5 is copied to all three
  // factors.
  type(fields.factor[1], "2,5");
  ASSERT_TRUE(fields.textChanged(1));
  EXPECT_EQ(fields.factors(), (std::array<float, 3>{2.5f, 2.5f, 2.5f}));
  // A negative factor is refused and the text goes back to "2.5".
  type(fields.factor[0], "-2");
  EXPECT_FALSE(fields.textChanged(0));
  EXPECT_EQ(fields.factor[0].text, "2.5");

  // With equal values off, the 0 turns into 1 for factor 2 alone; switching equal values back on
  // is expected to make all three 1.
  fields.setEqualValues(false);
  type(fields.factor[2], "0");
  ASSERT_TRUE(fields.textChanged(2));
  fields.focusLost(2);
  EXPECT_EQ(fields.factors(), (std::array<float, 3>{2.5f, 2.5f, 1.0f}));
  fields.setEqualValues(true);
  EXPECT_EQ(fields.factors(), (std::array<float, 3>{1, 1, 1}));
}

TEST(NumberFields, MoveCleansOnFocusLossAndRefusesBadKeys) {
  MoveFields fields;
  type(fields.delta[0], "1,5");
  ASSERT_TRUE(fields.textChanged(0));
  type(fields.delta[0], "1,5.");  // a second decimal point
  EXPECT_FALSE(fields.textChanged(0));
  EXPECT_EQ(fields.delta[0].text, "1,5");
  // A letter is refused and the text stays "1,5"; focus loss then rewrites the comma as a point.
  type(fields.delta[0], "1,5x");
  EXPECT_FALSE(fields.textChanged(0));
  fields.focusLost(0);
  EXPECT_EQ(fields.delta[0].text, "1.5");

  type(fields.delta[1], "-");  // allowed while typing, not remembered as complete
  ASSERT_TRUE(fields.textChanged(1));
  fields.focusLost(1);
  EXPECT_EQ(fields.delta[1].text, "0");
  // An empty field shows "0.0" once it gains focus.
  type(fields.delta[2], "");
  fields.focusGained(2);
  EXPECT_EQ(fields.delta[2].text, "0.0");
  EXPECT_EQ(fields.deltas(), (std::array<double, 3>{1.5, 0, 0}));
}

TEST(NumberFields, RotateRewritesTheStoredAngleAndToleranceStaysPositive) {
  RotateFields rotate;
  EXPECT_EQ(rotate.angle.text, "90");
  // On focus loss the stored angle is rewritten without the trailing zero.
  type(rotate.angle, "-45.50");
  ASSERT_TRUE(rotate.textChanged());
  rotate.focusLost();
  EXPECT_EQ(rotate.angle.text, "-45.5");

  // Text that is not a number starts the tolerance at "0.0".
  ToleranceField tolerance("abc");
  EXPECT_EQ(tolerance.field.text, "0.0");
  type(tolerance.field, "-");
  EXPECT_FALSE(tolerance.textChanged());
  EXPECT_EQ(tolerance.field.text, "0.0");
  type(tolerance.field, "0,05");
  ASSERT_TRUE(tolerance.textChanged());
  EXPECT_EQ(tolerance.value(), 0.05);
  tolerance.focusLost();
  EXPECT_EQ(tolerance.field.text, "0.05");
}

}  // namespace
}  // namespace faltrix
