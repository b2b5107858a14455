/*
 * Collects the repair options in two groups: closing holes up to a maximum loop size, and removing
 * isolated triangles or meshes below a triangle count or an area share. updateEnabled runs after
 * every change of a check box or of the two limits. It greys out the limits of unticked choices
 * and enables OK only when some choice would do something. choices() builds a RepairOptions from
 * the controls; when the small-mesh box is unticked, both mesh limits keep whatever a
 * default-constructed RepairOptions holds.
 */
#include "dialogs/dlgreparieren.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"

namespace faltrix {

namespace {

// Defaults offered when the small-mesh removal is ticked for the first time.
constexpr int kDefaultMinMeshTriangles = 10;

}  // namespace

CDlgReparieren::CDlgReparieren(QWidget* parent, const RepairOptions& choices) : QDialog(parent) {
  setWindowTitle("Reparieren");
  auto* layout = new QVBoxLayout(this);

  auto* holes = new QGroupBox("Löcher", this);
  auto* holesLayout = new QFormLayout(holes);
  fillHoles_ = new QCheckBox("Löcher schließen", holes);
  fillHoles_->setObjectName("fillHoles");
  fillHoles_->setChecked(choices.fillHoles);
  holesLayout->addRow(fillHoles_);
  maxHoleEdges_ = new QSpinBox(holes);
  maxHoleEdges_->setObjectName("maxHoleEdges");
  maxHoleEdges_->setRange(3, kMaxHoleEdges);
  maxHoleEdges_->setValue(choices.maxHoleEdges);
  holesLayout->addRow("Höchstens Randsegmente je Loch:", maxHoleEdges_);
  layout->addWidget(holes);

  const StrayPartLimits& limits = choices.strayParts;
  auto* stray = new QGroupBox("Einzelteile", this);
  auto* strayLayout = new QFormLayout(stray);
  removeIsolated_ = new QCheckBox("Isolierte Dreiecke entfernen", stray);
  removeIsolated_->setObjectName("removeIsolated");
  removeIsolated_->setChecked(limits.isolated);
  strayLayout->addRow(removeIsolated_);
  removeSmallMeshes_ = new QCheckBox("Kleine Netze entfernen", stray);
  removeSmallMeshes_->setObjectName("removeSmallMeshes");
  // The box starts ticked when either limit in `choices` is above zero, so two zero limits mean
  // the small-mesh removal is off.
  removeSmallMeshes_->setChecked(limits.minMeshTriangles > 0 || limits.minMeshAreaPercent > 0);
  strayLayout->addRow(removeSmallMeshes_);
  minMeshTriangles_ = new QSpinBox(stray);
  minMeshTriangles_->setObjectName("minMeshTriangles");
  minMeshTriangles_->setRange(0, MaxTriangles);
  minMeshTriangles_->setSpecialValueText("-");
  // While the box is unticked, the count starts at kDefaultMinMeshTriangles instead of the stored
  // value. Ticking the box therefore gives a usable limit at once: limits of 0 and 0 open with 10
  // shown. The minimum, 0, is displayed as "-".
  minMeshTriangles_->setValue(removeSmallMeshes_->isChecked() ? limits.minMeshTriangles
                                                              : kDefaultMinMeshTriangles);
  strayLayout->addRow("Netze mit weniger Dreiecken als:", minMeshTriangles_);
  minMeshAreaPercent_ = new QDoubleSpinBox(stray);
  minMeshAreaPercent_->setObjectName("minMeshAreaPercent");
  minMeshAreaPercent_->setRange(0.0, 100.0);
  minMeshAreaPercent_->setDecimals(2);
  minMeshAreaPercent_->setSuffix(" %");
  minMeshAreaPercent_->setSpecialValueText("-");
  minMeshAreaPercent_->setValue(limits.minMeshAreaPercent);
  strayLayout->addRow("oder mit weniger Anteil an der Gesamtfläche als:", minMeshAreaPercent_);
  layout->addWidget(stray);

  auto* hint = new QLabel(
      "Geschlossen werden nur Löcher, deren Rand an keine Kante mit mehr als zwei Dreiecken "
      "grenzt. Die Reparatur wird zur Grundlage jeder weiteren Neuberechnung der Topologie.",
      this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  QDialogButtonBox* buttons = okCancelButtons(this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  layout->addWidget(buttons);
  // Every control that takes part in the OK rule is connected, so the button state follows each
  // change; the call after the connections sets it for the opening values.
  for (QCheckBox* box : {fillHoles_, removeIsolated_, removeSmallMeshes_}) {
    connect(box, &QCheckBox::toggled, this, &CDlgReparieren::updateEnabled);
  }
  connect(minMeshTriangles_, &QSpinBox::valueChanged, this, &CDlgReparieren::updateEnabled);
  connect(minMeshAreaPercent_, &QDoubleSpinBox::valueChanged, this, &CDlgReparieren::updateEnabled);
  updateEnabled();
  setMinimumWidth(440);
}

RepairOptions CDlgReparieren::choices() const {
  RepairOptions options;
  options.fillHoles = fillHoles_->isChecked();
  options.maxHoleEdges = maxHoleEdges_->value();
  options.strayParts.isolated = removeIsolated_->isChecked();
  // With the box unticked, neither spin box value is copied, so the limits shown there have no
  // effect.
  if (removeSmallMeshes_->isChecked()) {
    options.strayParts.minMeshTriangles = minMeshTriangles_->value();
    options.strayParts.minMeshAreaPercent = minMeshAreaPercent_->value();
  }
  return options;
}

void CDlgReparieren::updateEnabled() {
  maxHoleEdges_->setEnabled(fillHoles_->isChecked());
  const bool smallMeshes = removeSmallMeshes_->isChecked();
  minMeshTriangles_->setEnabled(smallMeshes);
  minMeshAreaPercent_->setEnabled(smallMeshes);
  // Small-mesh removal counts only when at least one limit is above zero. If that box is ticked
  // with both spin boxes at "-" (0) and the other two boxes are unticked, OK stays disabled.
  const bool meshLimit = minMeshTriangles_->value() > 0 || minMeshAreaPercent_->value() > 0;
  ok_->setEnabled(fillHoles_->isChecked() || removeIsolated_->isChecked() ||
                  (smallMeshes && meshLimit));
}

}  // namespace faltrix
