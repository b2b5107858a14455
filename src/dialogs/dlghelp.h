// The help windows: the two modeless overviews (accelerator keys, dynamic view) and the about box
// with its hyperlink.
#pragma once

#include <QDialog>
#include <QLabel>

namespace faltrix {

class CDlgHlpAccelerators : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 142;
  explicit CDlgHlpAccelerators(QWidget* parent);
};

class CDlgHlpDynamicView : public QDialog {
  Q_OBJECT
 public:
  static constexpr int DialogId = 143;
  explicit CDlgHlpDynamicView(QWidget* parent);
};

// A link text that opens its URL with the desktop's browser; drawn in the link colour, the hover
// colour under the pointer and the visited colour after a successful click.
class CHyperLink : public QLabel {
  Q_OBJECT
 public:
  explicit CHyperLink(QWidget* parent);
  void setUrl(const QString& url);
  void setUnderline(bool underline);
  bool visited() const { return visited_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void updateLook();
  QString url_;
  bool over_ = false, visited_ = false, underline_ = true;
};

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* ProductPage = "https://github.com/halmwerk/faltrix";
  explicit CAboutDlg(QWidget* parent);
};

}  // namespace faltrix
