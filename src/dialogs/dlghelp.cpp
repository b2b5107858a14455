/*
 * Builds the help windows from fixed text tables. The accelerator overview and the dynamic-view
 * overview lay out two-column rows of key and action in a grid, with one OK button under them. The
 * about box shows the icon, the version and a CHyperLink. CHyperLink keeps three flags (pointer
 * over it, visited, underline), and updateLook recomputes font and text colour from them whenever
 * one changes.
 */
#include "dialogs/dlghelp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "app/qt_reporter.h"
#include "version.h"

namespace faltrix {
namespace {

// One grid row: the key or mouse action on the left, its meaning on the right.
struct Row {
  const char* left;
  const char* right;
};

// Adds a two-column block of texts to `grid`, starting at `row`; returns the next free row.
int addRows(QGridLayout* grid, int row, std::initializer_list<Row> rows, QWidget* owner) {
  // Each row fills columns 0 and 1; row is advanced after the right cell, so the returned value is
  // the first row below the block.
  for (const Row& r : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(r.left), owner), row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(r.right), owner), row++, 1);
  }
  return row;
}

QDialogButtonBox* okButton(QDialog* dialog) {
  // Only an OK button, wired to accept.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  return buttons;
}

}  // namespace

CDlgHlpAccelerators::CDlgHlpAccelerators(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Übersicht Beschleunigertasten");
  auto* grid = new QGridLayout(this);
  // The returned row is where the OK button goes.
  const int row = addRows(grid, 0,
                          {{"F1", "Installations- und Benutzerhandbuch anzeigen"},
                           {"F2", "Hilfe zu Beschleunigertasten anzeigen"},
                           {"F4", "Hilfe zu dynamischen Ansichten anzeigen"},
                           {"F5", "Blinkende Titelzeile ein/aus"},
                           {"Strg + C", "Bild der Ansicht in Zwischenablage kopieren"},
                           {"Strg + N", "Datei neu"},
                           {"Strg + O", "Datei öffnen"},
                           {"Strg + P", "Ansicht als Bild drucken"},
                           {"Strg + R", "Datei neu laden, die Ansicht bleibt"},
                           {"Strg + S", "Datei speichern als ..."},
                           {"Strg + Z", "Transformation rückgängig"},
                           {"Strg + Q", "Beenden"},
                           {"Strg + Alt + N", "Dialogfenster Normalvektoren anzeigen"},
                           {"Strg + Alt + R", "Dialogfenster Randsegmente anzeigen"},
                           {"Strg + Alt + S", "Topologie Statistikdaten anzeigen"},
                           {"Strg + Shift + A", "Achsensystem ein-/ausblenden"},
                           {"Strg + Shift + C", "Messergebnis in Zwischenablage kopieren"},
                           {"Strg + Shift + F", "Abgewandte Dreiecke ein-/ausblenden"},
                           {"Strg + Shift + I", "Ansicht \"ISO\""},
                           {"Strg + Shift + M", "Messen ein/aus (Esc: Messung löschen)"},
                           {"Strg + Shift + P", "Perspektive ein-/ausschalten"},
                           {"Strg + Shift + W", "Drahtgitter"},
                           {"Strg + Shift + Y", "Drahtgitter überlagert"},
                           {"Strg + Shift + H / Strg + Numpad 0", "Ansicht \"Hinten\""},
                           {"Strg + Shift + L  / Strg + Numpad 4", "Ansicht \"Links\""},
                           {"Strg + Shift + O / Strg + Numpad 8", "Ansicht \"Oben\""},
                           {"Strg + Shift + R / Strg + Numpad 6", "Ansicht \"Rechts\""},
                           {"Strg + Shift + U / Strg + Numpad 2", "Ansicht \"Unten\""},
                           {"Strg + Shift + V / Strg + Numpad 5", "Ansicht \"Vorne\""}},
                          this);
  // The OK button spans both columns below the table.
  grid->addWidget(okButton(this), row, 0, 1, 2);
}

CDlgHlpDynamicView::CDlgHlpDynamicView(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Ansicht dynamisch ändern");
  auto* grid = new QGridLayout(this);
  int row = 0;
  // Captures row by reference: each heading takes a full row in bold and moves row on, and each
  // addRows result is stored back into row, so the blocks follow one another.
  const auto group = [&](const char* title) {
    auto* label = new QLabel(QString::fromUtf8(title), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    grid->addWidget(label, row++, 0, 1, 2);
  };
  group("Zoom");
  row = addRows(grid, row,
                {{"Bild \"aufwärts\"", "Zoom +"},
                 {"Bild \"abwärts\"", "Zoom -"},
                 {"Einfg", "Alles zeigen"},
                 {"LM Doppelklick", "Alles zeigen"},
                 {"Mausrad", "Zoom +/- zur Mausposition"}},
                this);
  group("Verschieben und Drehen");
  // The embedded "\n" breaks long entries onto two lines within their cell.
  row =
      addRows(grid, row,
              {{"LM gedrückt bewegen", "Verschieben"},
               {"MM gedrückt bewegen", "Verschieben"},
               {"RM gedrückt bewegen", "3D Rotieren"},
               {"Shift + LM", "Auf Mausposition\nzentrieren"},
               {"Pfeil \"nach oben\" + RM", "Dreieckseite unter Maus-\nposition wird Sichtachse"}},
              this);
  group("3D Rotation definieren");
  row = addRows(grid, row,
                {{"F9", "Geometriemitte (Default)"},
                 {"F9 + LM", "Punkt unter Mausposition"},
                 {"F9 + RM", "Segment unter Mausposition"},
                 {"X + RM", "X-Achse"},
                 {"Y + RM", "Y-Achse"},
                 {"Z + RM", "Z-Achse"}},
                this);
  // The legend spans both columns, and row is advanced so the OK button goes below it.
  grid->addWidget(new QLabel("LM = linke Maustaste,   RM = rechte Maustaste", this), row++, 0, 1,
                  2);
  grid->addWidget(okButton(this), row, 0, 1, 2);
}

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  setAlignment(Qt::AlignCenter);
  // Sets the initial look: not hovered, not visited, underlined.
  updateLook();
}

void CHyperLink::setUrl(const QString& url) {
  url_ = url;
  // The URL becomes the text only when no text was set, so a caption set earlier is kept; the
  // tooltip always shows the URL.
  if (text().isEmpty()) setText(url);
  setToolTip(url);
}

void CHyperLink::setUnderline(bool underline) {
  underline_ = underline;
  updateLook();
}

void CHyperLink::updateLook() {
  QFont f = font();
  f.setUnderline(underline_);
  setFont(f);
  // Hover wins over visited, and visited over unvisited; the hover colour comes from the palette's
  // Highlight role, while the other two are fixed RGB values.
  const QColor colour = over_      ? palette().color(QPalette::Highlight)
                        : visited_ ? QColor(125, 26, 139)
                                   : QColor(0, 0, 238);
  QPalette p = palette();
  // The text is drawn with the WindowText role, so changing that role changes the label's colour.
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

void CHyperLink::enterEvent(QEnterEvent*) {
  over_ = true;
  updateLook();
}

void CHyperLink::leaveEvent(QEvent*) {
  over_ = false;
  updateLook();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button opens the link.
  if (event->button() != Qt::LeftButton) return;
  // visited_ is set only when openUrl reports success; on failure a beep and an exclamation
  // message box follow, and the colour stays as it was.
  if (QDesktopServices::openUrl(QUrl(url_))) {
    visited_ = true;
    updateLook();
  } else {
    QApplication::beep();
    showMessage(
        {"Unable to open hyperlink!\n\n", "Faltrix", MessageIcon::Exclamation, MessageButtons::Ok},
        this);
  }
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Über Faltrix");
  auto* layout = new QVBoxLayout(this);
  auto* icon = new QLabel(this);
  // The application's window icon, drawn at 32 by 32 pixels.
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  layout->addWidget(icon);
  layout->addWidget(new QLabel(QString("Faltrix Version ") + ProgramVersion, this));
  layout->addWidget(new QLabel("X64 Edition", this));
  auto* link = new CHyperLink(this);
  link->setObjectName("ctl1120");
  // No text was set before, so the link shows ProductPage as its text.
  link->setUrl(ProductPage);
  link->setUnderline(true);
  layout->addWidget(link);
  layout->addWidget(okButton(this));
}

}  // namespace faltrix
