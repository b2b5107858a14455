/*
 * Builds the three transformation dialogs that offer choices instead of numbers. Each constructor
 * names the dialog, stacks its controls in a vertical layout and ends with OK and cancel. The
 * accessors read the checked radio button back through chosenOption after the dialog has closed.
 */
#include "dialogs/dlgtransformchoice.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/transformdialog.h"

namespace faltrix {

CDlgTransformPlace::CDlgTransformPlace(QWidget* parent) : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Platzieren");
  auto* layout = new QVBoxLayout(this);
  // Index 1 preselects "Auf +Z - Achse".
  options_ =
      addOptions(this, layout, {"In Ecke +X/+Y/+Z", "Auf +Z - Achse", "Mittig auf Ursprung"}, 1);
  addOkCancel(this, layout);
}

Placement CDlgTransformPlace::placement() const {
  // The order must match the button texts, because chosenOption's index selects the entry
  // directly; for example, index 2 yields Centre.
  constexpr Placement placements[] = {Placement::Corner, Placement::ZAxis, Placement::Centre};
  const int chosen = chosenOption(options_);
  return chosen < 0 ? Placement::None : placements[chosen];
}

CDlgTransformMirror::CDlgTransformMirror(QWidget* parent) : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Spiegeln");
  auto* layout = new QVBoxLayout(this);
  options_ = addOptions(this, layout, {"X / Y - Ebene", "X / Z - Ebene", "Y / Z - Ebene"}, 2);
  addOkCancel(this, layout);
}

MirrorPlane CDlgTransformMirror::plane() const {
  const int chosen = chosenOption(options_);
  // The index is cast straight to the MirrorPlane enumerator with that underlying value. With no
  // button checked, the result is YZ, the preselected plane.
  return chosen < 0 ? MirrorPlane::YZ : static_cast<MirrorPlane>(chosen);
}

CDlgTransformUndo::CDlgTransformUndo(QWidget* parent, const std::string& question)
    : QDialog(parent) {
  nameTransformDialog(this, DialogId, "Rückgängig");
  auto* layout = new QVBoxLayout(this);
  // The question is shown exactly as the caller passes it.
  auto* what = new QLabel(QString::fromStdString(question), this);
  what->setObjectName("undoText");
  layout->addWidget(what);
  addOkCancel(this, layout);
}

}  // namespace faltrix
