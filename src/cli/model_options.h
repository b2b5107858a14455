// The options that change the model between loading and output, shared by the subcommands that
// load a model: the topology recomputation, the repair, the normals and the transformations. Bad
// values are refused while parsing (usage error).
#pragma once

#include <CLI/CLI.hpp>
#include <map>
#include <optional>

#include "analysis/model_repair.h"
#include "model/modelstore.h"

namespace faltrix::cli {

enum class TransformOption { Scale, Move, Rotate, Mirror, Place, Dimensions };

struct ModelOptions {
  std::optional<double> tolerance;
  bool removeDuplicates = false;
  RepairOptions repair;
  bool recomputeNormals = false;
  bool reverseNormals = false;
  std::map<const CLI::Option*, TransformOption> transforms;  // filled by addModelOptions
};

// Adds --tolerance, --remove-duplicates, the repair --fill-holes[=MAXEDGES], --remove-isolated,
// --remove-small-meshes N|P%, --recompute-normals, --reverse-normals and the transformations
// --scale, --move, --rotate, --mirror, --place, --dimensions (each repeatable).
void addModelOptions(CLI::App& command, ModelOptions& options);

// Applies the options to the loaded model: first the topology recomputation (when a tolerance or
// --remove-duplicates is given), then the repair (when one of its options is given), then
// recomputing and reversing the normals (all triangles), then the transformations in the order of
// the command line, each recorded in the history. Returns what the repair did, or nothing when a
// transformation was refused because its result would leave the float range (reported through
// doc.reporter; the later ones are not applied).
std::optional<RepairResult> applyModelOptions(CFaltrixDoc& doc, const ModelOptions& options,
                                              const CLI::App& command);

}  // namespace faltrix::cli
