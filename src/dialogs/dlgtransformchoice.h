// The transformation dialogs without number fields: "Platzieren" and "Spiegeln" offer three
// choices, "Rückgängig" names the transformation that OK undoes.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "transform/transform_commands.h"

class QRadioButton;

namespace faltrix {

// Dialog 161: corner, on the +Z axis (preselected) or centred on the origin.
class CDlgTransformPlace : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 161;
  explicit CDlgTransformPlace(QWidget* parent);
  // None when no button is checked.
  Placement placement() const;

 private:
  std::array<QRadioButton*, 3> options_;
};

// Dialog 163: the X/Y, X/Z or Y/Z plane (preselected).
class CDlgTransformMirror : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 163;
  explicit CDlgTransformMirror(QWidget* parent);
  MirrorPlane plane() const;

 private:
  std::array<QRadioButton*, 3> options_;
};

// Dialog 164 "Rückgängig": the question whether to undo the newest history entry (undoQuestion).
class CDlgTransformUndo : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 164;
  CDlgTransformUndo(QWidget* parent, const std::string& question);
};

}  // namespace faltrix
