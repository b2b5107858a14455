// CDlgNormalenBerechnen: how far the stored normals deviate from the corners' normals, in nine
// angle rows, and whether the recomputed normals are to be taken over.
#pragma once

#include <QDialog>

#include "analysis/normals.h"

class QCheckBox;

namespace faltrix {

class CDlgNormalenBerechnen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 137;

  // Fills the bound texts and counts; the check box "Normalen übernehmen" starts set.
  CDlgNormalenBerechnen(QWidget* parent, const NormalDeviations& deviations);

  bool takeOver() const;

 private:
  QCheckBox* takeOver_;
};

}  // namespace faltrix
