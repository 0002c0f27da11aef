# Precompiled headers: Qt's and GoogleTest's headers are most of what a source
# of this suite costs to compile, most of all under the sanitizers. A clean
# build (CI) precompiles them once per target; with a compiler launcher such as
# ccache the default is off, because the cache already skips unchanged sources
# and a precompiled header would defeat it.
#
#   suite_precompile(<target> CORE|WIDGETS|TESTS)
#
# CORE takes the standard library and Qt Core only, so that a library without
# widgets stays without them; WIDGETS adds the Qt Widgets most windows use;
# TESTS adds GoogleTest and QTest.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(suite_pch_default OFF)
else()
  set(suite_pch_default ON)
endif()
option(SUITE_PCH "Precompile the Qt and GoogleTest headers once per target" ${suite_pch_default})

set(SUITE_PCH_CORE <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>
                   <QList> <QString> <QStringList>)
set(SUITE_PCH_WIDGETS ${SUITE_PCH_CORE} <QApplication> <QLabel> <QLineEdit> <QPainter> <QPushButton>
                      <QWidget>)
set(SUITE_PCH_TESTS ${SUITE_PCH_WIDGETS} <QTest> <gtest/gtest.h>)

function(suite_precompile target kind)
  if(SUITE_PCH)
    target_precompile_headers(${target} PRIVATE ${SUITE_PCH_${kind}})
  endif()
endfunction()
