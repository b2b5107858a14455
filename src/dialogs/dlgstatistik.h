// CDlgStatistik: the topology statistics of the model. Modeless after loading (one at a time, in
// the view's modeless list), modal from the command "Statistik".
#pragma once

#include <QDialog>
#include <string>

namespace faltrix {

class CFaltrixDoc;
class ModelessList;

class CDlgStatistik : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 144;

  // Closes a statistics dialog already open in `modeless`, then fills the fields from `doc` and
  // the message line.
  CDlgStatistik(QWidget* parent, ModelessList* modeless, const CFaltrixDoc& doc,
                const std::string& messageLine);

  // Shows the dialog modeless, centred, and lists it.
  void showModeless();

 private:
  void finish();
  ModelessList* modelessList_;
  bool modeless_ = false;
};

}  // namespace faltrix
