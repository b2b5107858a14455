// Fuzz target: the dialog number fields. Each line of the input is one text a field receives, as
// by a keystroke; every field kind takes it, on the axis the line number chooses, and loses and
// regains the focus after it.
#include <cstdint>
#include <string>
#include <string_view>

#include "transform/number_fields.h"
#include "transform/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace faltrix;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  DimensionsFields dimensions({10.0f, 0.0f, 3e-30f});
  ScaleFields scale;
  MoveFields move;
  RotateFields rotate;
  ToleranceField tolerance(std::string{input.substr(0, input.find('\n'))});
  int line = 0;
  for (std::size_t start = 0; start <= input.size(); ++line) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string text{input.substr(start, end - start)};
    start = end + 1;
    const int axis = line % 3;

    std::string cleaned = text;
    checkNumberText(cleaned);
    formatNumberG(numberTextValue(text));

    dimensions.setKeepProportions(line % 2 == 0);
    dimensions.target[axis].text = text;
    dimensions.textChanged(axis);
    dimensions.focusLost(axis);
    scale.setEqualValues(line % 4 < 2);
    scale.factor[axis].text = text;
    scale.textChanged(axis);
    scale.focusLost(axis);
    move.delta[axis].text = text;
    move.textChanged(axis);
    move.focusLost(axis);
    move.focusGained(axis);
    rotate.angle.text = text;
    rotate.textChanged();
    rotate.focusLost();
    tolerance.field.text = text;
    tolerance.textChanged();
    tolerance.focusLost();
    tolerance.focusGained();
  }
  dimensions.targets();
  scale.factors();
  move.deltas();
  tolerance.value();
  return 0;
}
