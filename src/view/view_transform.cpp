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
      CDlgTransformUndo dialog(this, undoText(peekTransform(doc_).kind));
      if (dialog.exec() == QDialog::Accepted) changed = undoTransform(doc_);
      break;
    }
    default:
      return;
  }
  if (changed) finishTransform();
}

void CFaltrixView::finishTransform() {
  measure_.clear();
  resetCut();
  trianglesDirty_ = true;  // the lists are rebuilt at the next paint, with the context current
  takeModelBoxes(true);    // the picture stays where it was
  if (documentChanged) documentChanged();
}

}  // namespace faltrix
