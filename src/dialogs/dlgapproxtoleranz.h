// CDlgApproxToleranz: the largest distance of tessellated spheres, cylinders and cones from the
// true surface, used by the scene converters; a length in model units, greater than 0.
#pragma once

#include <QDialog>

namespace faltrix {

class CToleranceEdit;

class CDlgApproxToleranz : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 187;

  CDlgApproxToleranz(QWidget* parent, double tolerance);

  double tolerance() const;
  // Refuses a tolerance of 0 with a message; the dialog stays open.
  void accept() override;

 private:
  CToleranceEdit* tolerance_;
};

}  // namespace faltrix
