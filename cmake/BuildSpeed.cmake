# What keeps a build from scratch short on a small machine, and a rebuild after one edit shorter:
# - unity builds: the sources of a library are compiled a few at a time as one unit, so the
#   headers they share are read once per batch (SHOPFRONT_UNITY=OFF compiles each file alone);
# - precompiled Qt headers, one set per library and one set shared by every test program;
# - lld where it is installed;
# - no relinking of the programs when only a shared library below them changed.
option(SHOPFRONT_UNITY "Compile each library's sources in batches (unity build)" ON)
set(SHOPFRONT_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${SHOPFRONT_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${SHOPFRONT_UNITY_BATCH})

# A program loads the shared libraries at start, so it needs relinking only when its own
# objects change (a changed header recompiles them).
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

find_program(SHOPFRONT_LLD ld.lld)
if(SHOPFRONT_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ccache caches the compiles that use a precompiled header only with these.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The Qt headers that most files of a layer include.
set(SHOPFRONT_PCH_CORE
  <QByteArray> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject> <QPointer>
  <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(SHOPFRONT_PCH_WIDGETS
  ${SHOPFRONT_PCH_CORE} <QColor> <QEvent> <QImage> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
  <QPixmap> <QPushButton> <QRect> <QWidget>)
set(SHOPFRONT_PCH_TESTS ${SHOPFRONT_PCH_WIDGETS} <QSignalSpy> <QTest>)

function(shopfront_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
