/*
 * Prints the labels and other widgets of the main window that are too small for their content or
 * stick out of an ancestor, and saves an enlarged picture of one page. It goes through four tabs
 * in turn, as widgets on hidden pages are skipped. Findings do not change the exit status.
 */
#include "platform/SystemFonts.h"
#include "shell/forms/Form1.h"
#include <QApplication>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QGroupBox>
#include <QTabWidget>
#include <cstdio>
int main(int argc, char* argv[]) {
  // Fonts are mapped before the form exists, so the measured widths are those of the mapped fonts.
  QApplication app(argc, argv); velkari::mapSystemFonts();
  velkari::Form1 form; form.Form_Load(); form.show();
  form.SSTab_Main->setCurrentIndex(1); QApplication::processEvents();
  { QLabel* l = form.Lb_PID_Meter(17); printf("L17 geom %d,%d %dx%d adv=%d text=%s\n", l->x(), l->y(), l->width(), l->height(), l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text())); QPixmap p = form.SSTab_Main->currentWidget()->grab(); p.scaled(p.size()*3).save("/tmp/page1.png"); }
  for (int t = 0; t < 4; ++t) { form.SSTab_Main->setCurrentIndex(t); QApplication::processEvents();
   for (QLabel* l : form.findChildren<QLabel*>()) if (l->isVisible() && !l->text().isEmpty()) {
     int need = l->fontMetrics().horizontalAdvance(l->text());
     // Climbs to the window and reports the first ancestor that cuts the label: 60 wide at x 50
     // ends at 110, outside a parent 100 wide.
     for (QWidget* a = l->parentWidget(); a; a = a->parentWidget()) { QRect r(l->mapTo(a, QPoint(0,0)), l->size()); if (!a->rect().contains(r)) { printf("tab%d label '%s' %d,%d %dx%d outside %s %dx%d\n", t, qPrintable(l->text()), r.x(), r.y(), r.width(), r.height(), a->metaObject()->className(), a->width(), a->height()); break; } if (a->isWindow()) break; }
     if (l->contentsRect().width() < need || l->height() < l->fontMetrics().height()) printf("tab%d label '%s' w=%d need=%d h=%d\n", t, qPrintable(l->text()), l->contentsRect().width(), need, l->height());
   }
   for (QWidget* w : form.findChildren<QWidget*>()) if (w->isVisible()) { QSize m = w->minimumSizeHint(); if (m.isValid() && (w->width() < m.width() || w->height() < m.height())) printf("tab%d %s %s size %dx%d min %dx%d\n", t, w->metaObject()->className(), qPrintable(w->objectName()), w->width(), w->height(), m.width(), m.height()); }
  }
}
