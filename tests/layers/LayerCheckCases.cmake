# cmake -DCHECK_SCRIPT=... -DQT_INCLUDE_DIR=... -DWORK_DIR=... -P LayerCheckCases.cmake
# Each case is one source in an otherwise empty tree, and whether the layer check accepts it.
cmake_minimum_required(VERSION 3.25)

set(cases
  "settings/Model.cpp|#include <QWidget>|refused"
  "settings/Model.cpp|#include <QtWidgets/QTextEdit>|refused"
  "settings/Model.cpp|#include \"platform/widgets/RichTextView.h\"|refused"
  "livedata/Model.h|#include \"livedata/forms/FormDataSetting.h\"|refused"
  "shell/flows/Connect.cpp|#include \"shell/forms/Form1.h\"|refused"
  "adapter/Exchange.cpp|#include \"shell/flows/FlowWindow.h\"|refused"
  "core/Wait_ms.cpp|  #  include <QApplication>|refused"
  "settings/Model.cpp|#include <QTextDocument>|accepted"
  "settings/Model.cpp|#include \"platform/RichTextContent.h\"|accepted"
  "settings/forms/Window.cpp|#include <QWidget>|accepted"
  "platform/widgets/RichTextView.h|#include <QTextEdit>|accepted"
  "shell/forms/Form1.cpp|#include \"shell/flows/ShellFlows.h\"|accepted"
  "app/main.cpp|#include <QApplication>|accepted"
)

set(failures "")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 path)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(tree ${WORK_DIR}/${n})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/${path} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DQT_INCLUDE_DIR=${QT_INCLUDE_DIR} -P ${CHECK_SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(got accepted)
  else()
    set(got refused)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND failures "${path}: '${line}' was ${got}, expected ${expected}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layer check cases failed:\n  ${text}")
endif()
message(STATUS "${n} layer check cases as expected")
