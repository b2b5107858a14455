// CDlgReparieren: the choices of the repair: close holes up to a loop size, remove isolated
// triangles, remove meshes below a triangle count or a share of the area. OK is offered only while
// at least one choice is ticked.
#pragma once

#include <QDialog>

#include "analysis/model_repair.h"

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace faltrix {

class CDlgReparieren : public QDialog {
  Q_OBJECT
 public:
  // Opens with `choices` (the last ones of this run).
  CDlgReparieren(QWidget* parent, const RepairOptions& choices);

  RepairOptions choices() const;

 private:
  void updateEnabled();

  QCheckBox* fillHoles_;
  QSpinBox* maxHoleEdges_;
  QCheckBox* removeIsolated_;
  QCheckBox* removeSmallMeshes_;
  QSpinBox* minMeshTriangles_;
  QDoubleSpinBox* minMeshAreaPercent_;
  QPushButton* ok_;
};

}  // namespace faltrix
