// Built only by its test, which expects the compiler to refuse the include below.
#include "settings/MainViewFile.h"

#include <QWidget>

int modelTouchingAWidget()
{
    return QWidget().width();
}
