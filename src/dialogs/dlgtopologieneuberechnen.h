// CDlgTopologieNeuBerechnen: the tolerance for identical points and the choice to remove duplicate
// triangles before the topology is recomputed.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;

namespace faltrix {

class CToleranceEdit;

class CDlgTopologieNeuBerechnen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 146;

  // `toleranceText` opens the field (an unusable text shows "0.0").
  CDlgTopologieNeuBerechnen(QWidget* parent, const std::string& toleranceText,
                            bool removeDuplicates);

  double tolerance() const;
  bool removeDuplicates() const;

 private:
  CToleranceEdit* tolerance_;
  QCheckBox* removeDuplicates_;
};

}  // namespace faltrix
