/*
 * Registers the options that change a loaded model on a CLI11 subcommand, and later applies them
 * to the document. The transformation options are checked while parsing by the same parseTransform
 * that builds their steps when applying. addModelOptions records each transformation's CLI::Option
 * pointer in options.transforms. applyModelOptions then walks command.parse_order() to replay the
 * transformations in command-line order, after the topology recomputation, the repair and the
 * normals. The lambdas capture `options` by reference, so the ModelOptions must live until parsing
 * and applying are over.
 */
#include "cli/model_options.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/normals.h"
#include "analysis/topology_recompute.h"
#include "transform/transform_commands.h"

namespace faltrix::cli {

namespace {

using TransformAction = std::function<TransformResult(CFaltrixDoc&)>;

// The whole text must be consumed and the value finite: "1e3" gives 1000, while "", "12abc" and
// "inf" give nothing. std::from_chars also refuses leading whitespace and a leading '+'.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Always yields at least one part, empty parts included: "" gives {""}, "1,,2" gives {"1", "",
// "2"} and "1," gives {"1", ""}. A count check by the caller therefore refuses stray commas.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // On the last part `comma` is npos, so the count exceeds what is left and substr takes the
    // rest of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Three comma-separated finite numbers, all positive when `positive` is set.
std::optional<std::array<double, 3>> parseTriple(std::string_view text, bool positive) {
  const std::vector<std::string_view> parts = splitCommas(text);
  if (parts.size() != 3) return std::nullopt;
  std::array<double, 3> values{};
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> value = parseNumber(parts[i]);
    // `!(*value > 0.0)` refuses both zero and negatives. The bound refuses values such as 1e39
    // that would not fit in a float, so the later float casts stay finite.
    if (!value || (positive && !(*value > 0.0)) ||
        std::fabs(*value) > std::numeric_limits<float>::max()) {
      return std::nullopt;
    }
    values[i] = *value;
  }
  return values;
}

// parseTriple's bound keeps every value within float range, so none of these casts overflows.
std::array<float, 3> toFloats(const std::array<double, 3>& values) {
  return {static_cast<float>(values[0]), static_cast<float>(values[1]),
          static_cast<float>(values[2])};
}

// Each char goes through unsigned char first, because std::toupper takes only values representable
// as unsigned char (or EOF).
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Case-insensitive axis, then the angle in degrees: "z,-90" gives axis Z and -90. Anything other
// than exactly two parts is refused.
std::optional<TransformAction> parseRotation(std::string_view text) {
  const std::vector<std::string_view> parts = splitCommas(text);
  if (parts.size() != 2) return std::nullopt;
  const std::string axisName = upper(parts[0]);
  const std::optional<double> angle = parseNumber(parts[1]);
  // With a length of 1, find_first_of returning 0 means the single character is X, Y or Z.
  if (axisName.size() != 1 || axisName.find_first_of("XYZ") != 0 || !angle) return std::nullopt;
  // Takes the offset from 'X', so X, Y and Z become Axis values 0, 1 and 2.
  const Axis axis = static_cast<Axis>(axisName[0] - 'X');
  const float degrees = static_cast<float>(*angle);
  return [axis, degrees](CFaltrixDoc& doc) { return applyRotation(doc, axis, degrees); };
}

std::optional<TransformAction> parseMirror(std::string_view text) {
  // Upper-casing makes the match case-insensitive: "xz" and "Xz" both select MirrorPlane::XZ.
  const std::string name = upper(text);
  for (const auto& [planeName, plane] :
       {std::pair{"XY", MirrorPlane::XY}, std::pair{"XZ", MirrorPlane::XZ},
        std::pair{"YZ", MirrorPlane::YZ}}) {
    // Init-captures: clang before 16 cannot capture a structured binding by name.
    if (name == planeName) {
      return [plane = plane](CFaltrixDoc& doc) { return applyMirror(doc, plane); };
    }
  }
  return std::nullopt;
}

// Unlike the axis and plane names, the placement names must match exactly in lower case: "Centre"
// is refused.
std::optional<TransformAction> parsePlacement(std::string_view text) {
  for (const auto& [placeName, placement] :
       {std::pair{"corner", Placement::Corner}, std::pair{"zaxis", Placement::ZAxis},
        std::pair{"centre", Placement::Centre}}) {
    if (text == placeName) {
      return [placement = placement](CFaltrixDoc& doc) { return applyPlacement(doc, placement); };
    }
  }
  return std::nullopt;
}

// The one reading of a transformation value: used to refuse bad values while parsing and to build
// the step when applying.
std::optional<TransformAction> parseTransform(TransformOption option, std::string_view text) {
  // Each case returns a closure that owns its parsed values, so the step can run later without the
  // text. An invalid text gives nullopt, which the validator turns into a usage error.
  switch (option) {
    case TransformOption::Scale:
    case TransformOption::Dimensions: {
      // One scale factor serves all three axes.
      const bool uniform = option == TransformOption::Scale && text.find(',') == text.npos;
      // A scale without a comma is spread over three parts: "2" becomes "2,2,2". "2,1,1" is passed
      // as it stands, and --dimensions always needs all three.
      const std::string triple =
          uniform ? std::string(text) + ',' + std::string(text) + ',' + std::string(text)
                  : std::string(text);
      const auto values = parseTriple(triple, true);
      if (!values) return std::nullopt;
      const std::array<float, 3> floats = toFloats(*values);
      if (option == TransformOption::Scale) {
        return [floats](CFaltrixDoc& doc) { return applyScale(doc, floats); };
      }
      return [floats](CFaltrixDoc& doc) { return applyDimensions(doc, floats); };
    }
    case TransformOption::Move: {
      const auto values = parseTriple(text, false);
      if (!values) return std::nullopt;
      // The move keeps the parsed doubles, unlike scale and dimensions, which are narrowed to
      // float. Zero and negative distances are allowed here.
      return [deltas = *values](CFaltrixDoc& doc) { return applyMove(doc, deltas); };
    }
    case TransformOption::Rotate:
      return parseRotation(text);
    case TransformOption::Mirror:
      return parseMirror(text);
    case TransformOption::Place:
      return parsePlacement(text);
  }
  // Reached only for a TransformOption value outside the listed enumerators.
  return std::nullopt;
}

// "N" (meshes of fewer than N triangles, N ≥ 1) or "P%" (meshes of less than P % of the area,
// 0 < P ≤ 100).
bool parseSmallMeshLimit(std::string_view text, StrayPartLimits& limits) {
  // "0.5%" sets minMeshAreaPercent to 0.5. Only the one matching field of `limits` is written, and
  // on failure nothing is written.
  if (text.ends_with('%')) {
    const std::optional<double> percent = parseNumber(text.substr(0, text.size() - 1));
    if (!percent || !(*percent > 0.0) || *percent > 100.0) return false;
    limits.minMeshAreaPercent = *percent;
    return true;
  }
  // Parsed as int32_t, so a count too large for it fails with an out-of-range error and is
  // refused, as are "0" and "-3".
  int32_t triangles = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), triangles);
  if (error != std::errc() || end != text.data() + text.size() || triangles < 1) return false;
  limits.minMeshTriangles = triangles;
  return true;
}

// The repair runs only when one of its switches is set. A maxHoleEdges value alone does not count,
// because only fillHoles marks that hole filling was asked for.
bool wantsRepair(const RepairOptions& repair) {
  const StrayPartLimits& limits = repair.strayParts;
  return repair.fillHoles || limits.isolated || limits.minMeshTriangles > 0 ||
         limits.minMeshAreaPercent > 0;
}

// One row per transformation option: its enumerator, its flag, the value pattern shown in the help
// and in errors, and its help text.
struct TransformOptionInfo {
  TransformOption option;
  const char* name;
  const char* valueName;
  const char* help;
};

// Options are registered in this order, which is therefore their order in the help.
constexpr TransformOptionInfo kTransformOptions[] = {
    {TransformOption::Scale, "--scale", "F|FX,FY,FZ",
     "Scale by a positive factor, or by one per axis"},
    {TransformOption::Move, "--move", "DX,DY,DZ", "Move by a distance per axis"},
    {TransformOption::Rotate, "--rotate", "X|Y|Z,DEGREES", "Rotate about a coordinate axis"},
    {TransformOption::Mirror, "--mirror", "XY|XZ|YZ", "Mirror at a coordinate plane"},
    {TransformOption::Place, "--place", "corner|zaxis|centre",
     "Move the box corner, the bottom centre or the centre to the origin"},
    {TransformOption::Dimensions, "--dimensions", "X,Y,Z",
     "Scale to positive extents per axis (an axis of extent 0 stays)"},
};

}  // namespace

// Every lambda captures `options` by reference, so `options` must outlive the parse and any later
// applyModelOptions call.
void addModelOptions(CLI::App& command, ModelOptions& options) {
  command
      .add_option_function<double>(
          "--tolerance", [&options](const double& value) { options.tolerance = value; },
          "Recompute the topology, joining points that differ by at most 2 T per axis")
      ->type_name("T")
      ->check(CLI::Validator(
          [](std::string& text) {
            // A validator returning an empty string accepts the value. Negative or non-numeric
            // tolerances are refused before the option's function runs.
            const std::optional<double> value = parseNumber(text);
            return value && *value >= 0.0 ? std::string()
                                          : "the tolerance must be a number of at least 0";
          },
          ""));
  command.add_flag("--remove-duplicates", options.removeDuplicates,
                   "Recompute the topology and remove duplicate triangles");
  // fillHoles is set only by the each callback when the option is processed. wantsRepair reads
  // fillHoles rather than maxHoleEdges.
  command
      .add_option("--fill-holes", options.repair.maxHoleEdges,
                  "Close every hole of at most MAXEDGES boundary segments (3 to " +
                      std::to_string(kMaxHoleEdges) + ")")
      ->expected(0, 1)
      ->default_str(std::to_string(kMaxHoleEdges))
      ->type_name("MAXEDGES")
      ->check(CLI::Range(3, kMaxHoleEdges))
      ->each([&options](const std::string&) { options.repair.fillHoles = true; });
  command.add_flag("--remove-isolated", options.repair.strayParts.isolated,
                   "Remove the isolated triangles");
  command
      .add_option_function<std::string>(
          "--remove-small-meshes",
          [&options](const std::string& text) {
            // The return value is ignored because the validator below has already refused any text
            // this would reject.
            parseSmallMeshLimit(text, options.repair.strayParts);
          },
          "Remove meshes of fewer than N triangles, or of less than P % of the model's area")
      ->type_name("N|P%")
      ->check(CLI::Validator(
          [](std::string& text) {
            // Parses into a throwaway, so validation leaves the real options untouched.
            StrayPartLimits limits;
            return parseSmallMeshLimit(text, limits)
                       ? std::string()
                       : "expected a triangle count of at least 1 or a share such as 0.5%";
          },
          ""));
  command.add_flag("--recompute-normals", options.recomputeNormals,
                   "Replace every normal by the one the corners give");
  command.add_flag("--reverse-normals", options.reverseNormals, "Reverse every triangle");
  // Starts from an empty map so that only the options registered here are looked up when applying.
  options.transforms.clear();
  for (const TransformOptionInfo& info : kTransformOptions) {
    const TransformOption option = info.option;
    // expected(1) takes one value per occurrence, and TakeAll keeps every occurrence in results()
    // in the order given, so repeats are not collapsed.
    CLI::Option* added =
        command.add_option(info.name)
            ->description(info.help)
            ->type_name(info.valueName)
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->check(CLI::Validator(
                [option, valueName = std::string(info.valueName)](std::string& text) {
                  // Only whether the text parses matters here; the built step is discarded and
                  // rebuilt when applying.
                  return parseTransform(option, text) ? std::string()
                                                      : "expected " + valueName + ", got " + text;
                },
                ""));
    // The Option pointer is the key, so applyModelOptions can recognise the entries of
    // parse_order() and tell which transformation each one is.
    options.transforms[added] = option;
  }
}

std::optional<RepairResult> applyModelOptions(CFaltrixDoc& doc, const ModelOptions& options,
                                              const CLI::App& command) {
  // A recomputation is asked for by a tolerance or by --remove-duplicates, and runs only when the
  // geometry check passes. With only --remove-duplicates the tolerance is 0.
  if ((options.tolerance || options.removeDuplicates) && checkGeometryForRecompute(doc)) {
    recomputeTopologyWith(doc, options.tolerance.value_or(0.0), options.removeDuplicates);
  }
  // Without a repair the result is a default RepairResult, so callers always get one unless a
  // transformation is refused.
  const RepairResult repaired =
      wantsRepair(options.repair) ? repairModel(doc, options.repair) : RepairResult{};
  if (options.recomputeNormals) recomputeNormals(doc, true);
  if (options.reverseNormals) reverseNormals(doc, false);

  // Counts per option how many of its results have been used. For example, with "--scale 2 --move
  // 1,0,0 --scale 3", parse_order() lists scale, move, scale, and the two scales take results()[0]
  // "2" and results()[1] "3".
  std::map<const CLI::Option*, std::size_t> used;
  for (const CLI::Option* given : command.parse_order()) {
    const auto found = options.transforms.find(given);
    if (found == options.transforms.end()) continue;
    const std::string& text = given->results().at(used[given]++);
    // A text that does not parse is skipped here; the validator has already refused it during
    // parsing.
    if (const std::optional<TransformAction> action = parseTransform(found->second, text)) {
      // Stops at the first refused step. Earlier steps stay applied and later ones are not run.
      if ((*action)(doc).refused) return std::nullopt;
    }
  }
  return repaired;
}

}  // namespace faltrix::cli
