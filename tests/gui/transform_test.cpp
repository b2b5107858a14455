/*
 * Tests the transform commands (set dimensions, place, move, scale, rotate, mirror, undo), each of
 * which opens a modal dialog. runDialogCommand starts a 20 ms poll before sending the command,
 * because onCommand blocks while the dialog runs. When the poll finds the dialog it records its
 * title and name, lets a callback work in it, and clicks OK or Cancel. Tests then compare document
 * bounds, the transform history count and the modified flag, and sometimes measure the drawn model
 * from the view's framebuffer. The 10 × 5 × 2 box keeps every expected number traceable.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "gui_harness.h"
#include "gui_tests.h"
#include "model/modelstore.h"
#include "support/stl_files.h"
#include "view/faltrixview.h"

namespace faltrix::test {
namespace {

// A 10 × 5 × 2 box from (1, 2, 3) to (11, 7, 5).
QString writeBox(const GuiHarness& gui) {
  std::vector<Facet> facets = cubeFacets(1.0f);
  for (Facet& facet : facets)
    for (Point3f& p : facet.corners) p = {1 + 10 * p[0], 2 + 5 * p[1], 3 + 2 * p[2]};
  const QString path = gui.tempFile("box.stl");
  writeBinaryStl(path.toStdString(), "box", facets);
  return path;
}

// Sends command `id`; once its modal dialog shows, `act` works in it and the dialog closes with
// OK when `act` returns true, else with cancel. Returns the dialog's caption and name.
QStringList runDialogCommand(GuiHarness& gui, int id, const std::function<bool(QDialog*)>& act) {
  QStringList seen;
  QTimer poll;
  int attempts = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // attempts caps the wait at 200 ticks of 20 ms, about 4 s. If no dialog appears by then, the
    // poll stops with seen empty, and the caller's caption comparison fails.
    if (!dialog && ++attempts < 200) return;
    // The timer stops before the click so the handler cannot run again while the dialog closes.
    poll.stop();
    if (!dialog) return;
    seen << dialog->windowTitle() << dialog->objectName();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // act runs before the click, so it sees the dialog as opened and can still change it before OK
    // applies the values.
    buttons->button(act(dialog) ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
  });
  poll.start(20);
  gui.frame()->onCommand(id);
  // settle lets the command finish its work after the dialog closes, before the caller reads the
  // document.
  settle();
  return seen;
}

// Collects labels, then check and radio buttons with " [x]" when checked, then edits as name=text.
// The order within each kind follows findChildren, so callers test membership, not order.
QStringList textsOf(QDialog* dialog) {
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
      texts << button->text() + (button->isChecked() ? " [x]" : "");
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
    texts << edit->objectName() + "=" + edit->text();
  return texts;
}

QLineEdit* edit(QDialog* dialog, const char* name) {
  return dialog->findChild<QLineEdit*>(name);
}

// With replace the existing text is selected first so the keys overwrite it; without it they go in
// at the cursor.
void typeInto(QLineEdit* field, const QString& keys, bool replace = true) {
  if (replace) field->selectAll();
  QTest::keyClicks(field, keys);
}

void loseFocus(QLineEdit* field) {
  // A synthetic focus-out reaches the field directly, so its correction on leaving runs without
  // moving real focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

void gainFocus(QLineEdit* field) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(field, &in);
}

// Reads only the named edits, in the given order, so results can be compared as exact lists.
QStringList textsOf(QDialog* dialog, std::initializer_list<const char*> names) {
  QStringList texts;
  for (const char* name : names) texts << edit(dialog, name)->text();
  return texts;
}

std::array<float, 6> bounds(const CFaltrixDoc& doc) {
  return {doc.boundsMin[0], doc.boundsMin[1], doc.boundsMin[2],
          doc.boundsMax[0], doc.boundsMax[1], doc.boundsMax[2]};
}

// How much of the view shows the model in its grey object colour.
QSize shownModelSize(CFaltrixView* view) {
  // settle(100) lets the view repaint before its framebuffer is grabbed.
  settle(100);
  const QImage image = view->grabFramebuffer();
  QRect shown;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts as model when its red is above 150 and green and blue lie within 8 of it,
      // i.e. light grey. The union of such pixels is a bounding rectangle, so the result is the
      // model's extent on screen, not a pixel count.
      if (c.red() > 150 && std::abs(c.red() - c.green()) < 8 && std::abs(c.red() - c.blue()) < 8)
        shown |= QRect(x, y, 1, 1);
    }
  }
  return shown.size();
}

}  // namespace

void TransformTest::dialogsOpenWithTheirTexts() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  // Each case lists texts that must appear in the dialog; other texts may appear too.
  const struct {
    int id;
    const char* caption;
    const char* name;
    QStringList texts;
  } cases[] = {
      {32864,
       "Abmessungen setzen",
       "dlg158",
       {"Ist", "Soll", "X :", "Y :", "Z :", "10", "5", "2", "Proportionen beibehalten [x]",
        "sollX=10", "sollY=5", "sollZ=2"}},
      {32862,
       "Platzieren",
       "dlg161",
       {"In Ecke +X/+Y/+Z", "Auf +Z - Achse [x]", "Mittig auf Ursprung"}},
      {32865,
       "Verschieben",
       "dlg159",
       {"Delta X :", "Delta Y :", "Delta Z :", "deltaX=0", "deltaY=0", "deltaZ=0"}},
      {32866,
       "Skalieren",
       "dlg160",
       {"X :", "Y :", "Z :", "Gleiche Werte [x]", "factorX=1", "factorY=1", "factorZ=1"}},
      {32867,
       "Drehen",
       "dlg162",
       {"X - Achse", "Y - Achse", "Z - Achse [x]", "Winkel :", "angle=90"}},
      {32868, "Spiegeln", "dlg163", {"X / Y - Ebene", "X / Z - Ebene", "Y / Z - Ebene [x]"}},
      {32869, "Rückgängig", "dlg164", {"--- Keine Transformation! ---"}},
  };
  for (const auto& c : cases) {
    QStringList texts;
    const QStringList seen = runDialogCommand(gui, c.id, [&texts](QDialog* dialog) {
      texts = textsOf(dialog);
      for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
        if (field->maxLength() != 12) texts << "maxLength " + field->objectName();
      // Returning false cancels every dialog, which is what lets the test expect no change
      // afterwards.
      return false;
    });
    QCOMPARE(seen, QStringList({QString::fromUtf8(c.caption), c.name}));
    for (const QString& text : c.texts) QVERIFY2(texts.contains(text), qPrintable(text));
    QVERIFY2(!texts.join(' ').contains("maxLength"), qPrintable(texts.join(' ')));
  }
  // Cancelled dialogs change nothing and leave the model unmodified.
  QCOMPARE(gui.app().document().transformHistory.count, 0);
  QVERIFY(!gui.frame()->isModified());
  gui.messages.clear();
  // Because nothing changed, starting a new document must ask no question.
  QVERIFY(gui.frame()->newDocument());
  QVERIFY(gui.messages.empty());
}

void TransformTest::rotationAboutZChangesBoundsAndUndoRestores() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  const std::array<float, 6> before = bounds(doc);
  // The box is 10 long in X and 5 in Y, so before rotating it must show wider than tall.
  const QSize wide = shownModelSize(gui.frame()->view());
  QVERIFY2(wide.width() > wide.height(),
           qPrintable(QString("%1x%2").arg(wide.width()).arg(wide.height())));
  runDialogCommand(gui, 32867, [](QDialog* dialog) {
    // Clicking another axis first and then Z makes the Z choice come from a click rather than from
    // the preset.
    dialog->findChild<QRadioButton*>("option0")->click();
    dialog->findChild<QRadioButton*>("option2")->click();
    typeInto(edit(dialog, "angle"), "90");
    return true;
  });
  // A 90° turn about Z maps (x, y) to (−y, x). So Y 2..7 becomes X −7..−2, X 1..11 becomes Y
  // 1..11, and Z stays 3..5.
  QCOMPARE(bounds(doc), (std::array<float, 6>{-7, 1, 3, -2, 11, 5}));
  QCOMPARE(doc.transformHistory.count, 1);
  // The view draws the turned model; the camera kept its place, so fit it again from above,
  // where the model now stands upright.
  gui.frame()->onCommand(32771);
  const QSize tall = shownModelSize(gui.frame()->view());
  QVERIFY2(tall.height() > tall.width(),
           qPrintable(QString("%1x%2").arg(tall.width()).arg(tall.height())));

  QStringList texts;
  runDialogCommand(gui, 32869, [&texts](QDialog* dialog) {
    texts = textsOf(dialog);
    return true;
  });
  // The undo dialog names the last step before undoing it.
  QVERIFY(texts.contains("Rotation um Z-Achse rückgängig machen?"));
  QCOMPARE(bounds(doc), before);
  QCOMPARE(doc.transformHistory.count, 0);

  // With the history empty the dialog still shows; OK changes nothing.
  runDialogCommand(gui, 32869, [&texts](QDialog* dialog) {
    texts = textsOf(dialog);
    return true;
  });
  QVERIFY(texts.contains("--- Keine Transformation! ---"));
  QCOMPARE(bounds(doc), before);
}

void TransformTest::fieldsRefuseInvalidKeystrokes() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  QStringList results;
  runDialogCommand(gui, 32865, [&results](QDialog* dialog) {
    QLineEdit* x = edit(dialog, "deltaX");
    typeInto(x, "1a");  // a letter other than an exponent letter
    results << x->text();
    // "1.5." has its second point refused, leaving "1.5" with the cursor at 3.
    typeInto(x, "1.5.", true);  // a second point
    results << x->text() << QString::number(x->cursorPosition());
    x->setCursorPosition(1);
    // With the cursor at 1, between "1" and ".", the exponent letter is refused, so the text stays
    // "1.5" and the cursor stays at 1.
    QTest::keyClicks(x, "e");  // an exponent letter needs no sign but may not precede a point
    results << x->text() << QString::number(x->cursorPosition());
    typeInto(x, "2,5");
    loseFocus(x);  // the comma becomes a point
    results << x->text();
    QLineEdit* y = edit(dialog, "deltaY");
    typeInto(y, "-");
    loseFocus(y);  // incomplete: back to the last complete text
    results << y->text();
    return true;
  });
  QCOMPARE(results, QStringList({"1", "1.5", "3", "1.5", "1", "2.5", "0"}));
  // deltaX 2.5 shifts X from 1..11 to 3.5..13.5. Y and Z keep their range because deltaY fell back
  // to 0.
  QCOMPARE(bounds(gui.app().document()), (std::array<float, 6>{3.5f, 2, 3, 13.5f, 7, 5}));

  // Dimensions refuse a sign; with proportions kept the other targets follow.
  runDialogCommand(gui, 32864, [&results](QDialog* dialog) {
    results.clear();
    QLineEdit* x = edit(dialog, "sollX");
    QTest::keyClicks(x, "-");
    // The refused minus leaves "10" with the cursor at its end, 2.
    results << x->text() << QString::number(x->cursorPosition());
    typeInto(x, "20");
    // Doubling X with proportions kept makes Y 5 → 10 and Z 2 → 4.
    results << edit(dialog, "sollY")->text() << edit(dialog, "sollZ")->text();
    return true;
  });
  QCOMPARE(results, QStringList({"10", "2", "10", "4"}));
  // Doubling every coordinate as from the origin turns 3.5..13.5, 2..7, 3..5 into 7..27, 4..14,
  // 6..10.
  QCOMPARE(bounds(gui.app().document()), (std::array<float, 6>{7, 4, 6, 27, 14, 10}));
}

void TransformTest::focusChangesAndSwitchesCorrectTheFields() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  QStringList results;
  runDialogCommand(gui, 32866, [&results](QDialog* dialog) {
    typeInto(edit(dialog, "factorX"), "0");
    loseFocus(edit(dialog, "factorX"));  // with equal values all three go back to 1
    results << textsOf(dialog, {"factorX", "factorY", "factorZ"});
    dialog->findChild<QCheckBox*>("equalValues")->click();  // off: the fields stay
    // With equal values off, changing factorZ leaves factorX at 1.
    typeInto(edit(dialog, "factorZ"), "3");
    results << textsOf(dialog, {"factorX", "factorZ"});
    dialog->findChild<QCheckBox*>("equalValues")->click();  // on: all three are 1 again
    results << textsOf(dialog, {"factorZ"});
    return false;
  });
  QCOMPARE(results, QStringList({"1", "1", "1", "1", "3", "1"}));

  results.clear();
  runDialogCommand(gui, 32864, [&results](QDialog* dialog) {
    dialog->findChild<QCheckBox*>("keepProportions")->click();  // off
    typeInto(edit(dialog, "sollY"), "0");
    loseFocus(edit(dialog, "sollY"));  // a target of 0 goes back to the current extent
    typeInto(edit(dialog, "sollX"), "7");
    // sollY has gone back to its extent 5, while sollX keeps the typed 7 and sollZ its 2.
    results << textsOf(dialog, {"sollX", "sollY", "sollZ"});
    dialog->findChild<QCheckBox*>("keepProportions")->click();  // on: current extents again
    results << textsOf(dialog, {"sollX", "sollY", "sollZ"});
    return false;
  });
  QCOMPARE(results, QStringList({"7", "5", "2", "10", "5", "2"}));

  results.clear();
  runDialogCommand(gui, 32865, [&results](QDialog* dialog) {
    typeInto(edit(dialog, "deltaY"), "+");
    gainFocus(edit(dialog, "deltaY"));  // an incomplete text becomes "0.0"
    results << textsOf(dialog, {"deltaY"});
    return false;
  });
  runDialogCommand(gui, 32867, [&results](QDialog* dialog) {
    typeInto(edit(dialog, "angle"), "4e");
    // "4e" has no exponent digits; on leaving, the field is rewritten as "4".
    loseFocus(edit(dialog, "angle"));  // rewritten from the angle
    results << textsOf(dialog, {"angle"});
    return false;
  });
  QCOMPARE(results, QStringList({"0.0", "4"}));
  // Every dialog in this test was cancelled, so the history stays empty.
  QCOMPARE(gui.app().document().transformHistory.count, 0);
}

void TransformTest::scaleMirrorAndPlaceThroughTheirDialogs() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  QStringList shown;
  runDialogCommand(gui, 32866, [&shown](QDialog* dialog) {
    // With equal values on, typing into factorY copies 2 into the other two fields.
    typeInto(edit(dialog, "factorY"), "2");
    shown << edit(dialog, "factorX")->text() << edit(dialog, "factorZ")->text();
    return true;
  });
  QCOMPARE(shown, QStringList({"2", "2"}));
  // Scaling by 2 as from the origin takes (1,2,3)..(11,7,5) to (2,4,6)..(22,14,10).
  QCOMPARE(bounds(doc), (std::array<float, 6>{2, 4, 6, 22, 14, 10}));

  runDialogCommand(gui, 32868, [](QDialog*) { return true; });  // Y/Z plane preselected
  // Mirroring at the Y/Z plane negates X, so 2..22 becomes −22..−2.
  QCOMPARE(bounds(doc), (std::array<float, 6>{-22, 4, 6, -2, 14, 10}));
  // The mirrored triangles keep their outward orientation: corners and normal agree.
  for (int32_t t = 0; t < doc.triangleCount; ++t) {
    const Corners& c = doc.triangleVertices[t];
    const Point3f &a = doc.points[c[0]], &b = doc.points[c[1]], &d = doc.points[c[2]];
    // The cross product (b − a) × (d − a) follows the corner order. A positive dot product with
    // the stored normal shows the mirror, which flips handedness, also reordered the corners.
    const float nx = (b[1] - a[1]) * (d[2] - a[2]) - (b[2] - a[2]) * (d[1] - a[1]);
    const float ny = (b[2] - a[2]) * (d[0] - a[0]) - (b[0] - a[0]) * (d[2] - a[2]);
    const float nz = (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]);
    const Point3f& n = doc.triangleNormals[t];
    QVERIFY(nx * n[0] + ny * n[1] + nz * n[2] > 0);
  }

  runDialogCommand(gui, 32862, [](QDialog* dialog) {
    dialog->findChild<QRadioButton*>("option0")->click();  // "In Ecke +X/+Y/+Z"
    return true;
  });
  // Placing in the +X/+Y/+Z corner moves the minimum to the origin while the extents 20, 10, 4
  // stay.
  QCOMPARE(bounds(doc), (std::array<float, 6>{0, 0, 0, 20, 10, 4}));
  QCOMPARE(doc.transformHistory.count, 3);

  QStringList undoTexts;
  // Each undo takes the newest step, so the texts come back in reverse order: place, mirror,
  // scale.
  for (int i = 0; i < 3; ++i) {
    runDialogCommand(gui, 32869, [&undoTexts](QDialog* dialog) {
      undoTexts << dialog->findChild<QLabel*>("undoText")->text();
      return true;
    });
  }
  QCOMPARE(undoTexts, QStringList({"Platzierung in Ecke +X/+Y/+Z rückgängig machen?",
                                   "Spiegelung an Y/Z-Ebene rückgängig machen?",
                                   "Skalierung rückgängig machen?"}));
  // After three undos the box is back at its written bounds.
  QCOMPARE(bounds(doc), (std::array<float, 6>{1, 2, 3, 11, 7, 5}));
}

// A step that grew the model out of the picture fitted it anew; undoing it fits it again, so that
// the model does not stay at a fifth of the view.
void TransformTest::undoFitsTheModelWhereTheStepDid() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  CFaltrixView* view = gui.frame()->view();
  // Showing only the model keeps other drawings out of the grey pixel count.
  showModelOnly(view);
  gui.frame()->onCommand(32778);  // in perspective, where the kept picture follows the eye
  view->setFocus();
  // The Insert key fits the view the way a transformation does, giving the reference width.
  QTest::keyClick(view, Qt::Key_Insert);  // fitted as a transformation fits
  const QSize fitted = shownModelSize(view);
  const auto scaleBy = [&gui](const char* factor) {
    runDialogCommand(gui, 32866, [factor](QDialog* dialog) {
      typeInto(edit(dialog, "factorX"), factor);
      return true;
    });
  };
  scaleBy("3");
  QCOMPARE(gui.app().document().transformHistory.count, 1);
  const QSize grown = shownModelSize(view);  // fitted anew, with the origin in the picture
  // A refitted model stays wider than half its old width yet narrower than the view. Left
  // unfitted, a model three times as wide would overflow the view.
  QVERIFY2(grown.width() > fitted.width() / 2 && grown.width() < view->width(),
           qPrintable(QString("%1 after %2").arg(grown.width()).arg(fitted.width())));
  runDialogCommand(gui, 32869, [](QDialog*) { return true; });
  const QSize undone = shownModelSize(view);
  // Undo must refit to within 4 pixels of the original width.
  QVERIFY2(std::abs(undone.width() - fitted.width()) <= 4,
           qPrintable(QString("%1 after %2").arg(undone.width()).arg(fitted.width())));
}

void TransformTest::scaleBeyondTheFloatRangeIsRefusedWithAMessage() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  CFaltrixDoc& doc = gui.app().document();
  const std::array<float, 6> before = bounds(doc);
  gui.messages.clear();
  runDialogCommand(gui, 32866, [](QDialog* dialog) {
    // The float maximum is about 3.4e38, so 11e38 cannot be stored and the step must be refused.
    typeInto(edit(dialog, "factorX"), "1e38");  // 11e38 for the box's far corner
    return true;
  });
  QCOMPARE(gui.messages.size(), std::size_t(1));
  QCOMPARE(QString::fromStdString(gui.messages[0].caption),
           QString::fromUtf8("Transformation nicht möglich"));
  // A refused step leaves the bounds, the history and the modified flag untouched.
  QCOMPARE(bounds(doc), before);
  QCOMPARE(doc.transformHistory.count, 0);
  QVERIFY(!gui.frame()->isModified());
}

void TransformTest::transformedModelAsksBeforeItIsReplaced() {
  GuiHarness gui;
  QVERIFY(gui.start({writeBox(gui)}));
  // The rotation dialog is accepted with its preset values, 90° about Z, which makes the document
  // modified.
  runDialogCommand(gui, 32867, [](QDialog*) { return true; });
  QVERIFY(gui.frame()->isModified());
  // answers queues the replies to the next questions; Cancel makes newDocument return false and
  // keeps the model.
  gui.answers = {MessageAnswer::Cancel};
  QVERIFY(!gui.frame()->newDocument());
  QCOMPARE(gui.messages.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(gui.messages[0].text),
           QString("Änderungen in box.stl speichern?"));
  QCOMPARE(gui.app().document().triangleCount, 12);

  // Saving clears the flag; the next change sets it again.
  gui.nextFileName = gui.tempFile("turned.stl");
  gui.frame()->onCommand(57604);
  QVERIFY(!gui.frame()->isModified());
  // Any accepted transform after the save must set the flag again; here a move by 1 in Z.
  runDialogCommand(gui, 32865, [](QDialog* dialog) {
    typeInto(edit(dialog, "deltaZ"), "1");
    return true;
  });
  QVERIFY(gui.frame()->isModified());
}

}  // namespace faltrix::test
