// CDlgMaterialAuswahl: "Materialauswahl", a material preset chosen by group and name.
#pragma once

#include <QDialog>

class QComboBox;

namespace faltrix {

class CDlgMaterialAuswahl : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 148;

  // Opens with `group` and, within it, the preset `index` selected; none for an index outside
  // the group (−1: the model shows the plain object colour).
  CDlgMaterialAuswahl(QWidget* parent, int group, int index);

  // The chosen group (its number in the group table) and preset index within it.
  int group() const;
  int index() const;

 private:
  void fillPresets();

  QComboBox* groups_;
  QComboBox* presets_;
};

}  // namespace faltrix
