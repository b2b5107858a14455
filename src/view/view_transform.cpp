// The view's handlers of the menu "Transform". Each command's dialog is modal; the document
// operation and its history entry are the core's, the view only follows a change up.
#include <QDialog>

#include "app/commands.h"
#include "dialogs/dlgtransformchoice.h"
#include "dialogs/dlgtransformfields.h"
#include "model/modelstore.h"
#include "transform/transform_commands.h"
#include "transform/transform_history.h"
#include "view/faltrixview.h"

namespace faltrix {

void CFaltrixView::runTransformCommand(int id) {
  // A new model starts with an empty history.
  const auto steps = static_cast<std::size_t>(doc_.transformHistory.count);
  if (refittedSteps_.size() > steps) refittedSteps_.clear();
  refittedSteps_.resize(steps);
  bool changed = false;
  switch (id) {
    case cmd::TransformDimensions: {
      CDlgTransformDimensions dialog(this, modelExtents(doc_));
      if (dialog.exec() == QDialog::Accepted)
        changed = applyDimensions(doc_, dialog.targets()).changed;
      break;
    }
    case cmd::TransformPlace: {
      CDlgTransformPlace dialog(this);
      if (dialog.exec() == QDialog::Accepted)
        changed = applyPlacement(doc_, dialog.placement()).changed;
      break;
    }
    case cmd::TransformMove: {
      CDlgTransformMove dialog(this);
      if (dialog.exec() == QDialog::Accepted) changed = applyMove(doc_, dialog.deltas()).changed;
      break;
    }
    case cmd::TransformScale: {
      CDlgTransformScale dialog(this);
      if (dialog.exec() == QDialog::Accepted) changed = applyScale(doc_, dialog.factors()).changed;
      break;
    }
    case cmd::TransformRotate: {
      CDlgTransformRotate dialog(this);
      if (dialog.exec() == QDialog::Accepted)
        changed = applyRotation(doc_, dialog.axis(), dialog.angle()).changed;
      break;
    }
    case cmd::TransformMirror: {
      CDlgTransformMirror dialog(this);
      if (dialog.exec() == QDialog::Accepted) changed = applyMirror(doc_, dialog.plane()).changed;
      break;
    }
    case cmd::TransformUndo: {
      CDlgTransformUndo dialog(this, undoQuestion(peekTransform(doc_).kind));
      if (dialog.exec() == QDialog::Accepted) changed = undoTransform(doc_);
      break;
    }
    default:
      return;
  }
  if (!changed) return;
  if (id == cmd::TransformUndo) {
    // The undone step's fit is undone too: the model would otherwise stay at the size it left.
    const bool refit = refittedSteps_.back();
    refittedSteps_.pop_back();
    finishTransform(refit);
    return;
  }
  if (steps == std::size_t{MaxTransformHistory})
    refittedSteps_.erase(refittedSteps_.begin());  // dropped
  refittedSteps_.push_back(finishTransform(false));
}

bool CFaltrixView::finishTransform(bool refit) {
  measure_.clear();
  resetCut();
  trianglesDirty_ = true;  // the lists are rebuilt at the next paint, with the context current
  // The picture stays where it was, unless the model left it or `refit` asks for a new fit.
  const Vec3 min{doc_.boundsMin[0], doc_.boundsMin[1], doc_.boundsMin[2]};
  const Vec3 max{doc_.boundsMax[0], doc_.boundsMax[1], doc_.boundsMax[2]};
  const TransformedPlacement placed = placeTransformedModel(camera_, min, max, refit);
  axisLength_ = placed.axisLength;
  if (documentChanged) documentChanged();
  return placed.refitted;
}

}  // namespace faltrix
