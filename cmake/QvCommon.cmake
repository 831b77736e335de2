# Shared compile settings and helpers for the subsystem libraries and tests.

add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports -Wrestrict falsely inside libstdc++ for "text" + std::string
  # in optimised builds; the check is sound again from GCC 13.
  target_compile_options(qv_warnings INTERFACE -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # At -O3 GCC follows inlined libstdc++ code (a string read through
  # istreambuf_iterator, a string inserted into a vector) into paths it
  # cannot rule out and reports -Wnull-dereference inside the library's own
  # headers. Only the optimised program builds are spared; the -O2 test build
  # keeps the check, where it finds what our own code dereferences.
  target_compile_options(qv_warnings INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Wno-null-dereference>)
endif()
if(QV_WERROR)
  target_compile_options(qv_warnings INTERFACE -Werror)
endif()

# The linker stores the debug information of the libraries and programs
# compressed: a third of the size on disk, read as usual by gdb and the
# sanitizers' symbolizer. The objects carry it uncompressed, since compressing
# it in every compile costs a sixth of the compile time.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz QV_HAS_GZ)
if(QV_HAS_GZ)
  add_link_options(-gz)
endif()

# gold links the sanitised test programs in a third of the time of the default
# linker; it comes with binutils, like the default one. The clang fuzz build
# keeps the default: gold warns about clang's sanitizer runtime on every link.
if(NOT QV_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold QV_HAS_GOLD)
  if(QV_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

if(QV_FUZZ)
  # Instrument every library for coverage; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # The sanitizer build keeps line tables only, which the reports need to name
  # file and line: full debug information costs a sixth of every compile here.
  # It optimises at -O1, which the sanitizers check as well as -O2 and which
  # compiles in two thirds of the time; the warnings that follow values
  # through the code at -O2 are the optimised build's (scripts/test.sh).
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1>)
  add_link_options(-fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/QvUnity.cmake)

# qv_include_root(SUBSYSTEM OUT_VAR)
# The include root of a subsystem: ${CMAKE_BINARY_DIR}/include/<subsystem>,
# holding one link <subsystem> -> src/<subsystem>. A target that has this root
# on its include path resolves "<subsystem>/<file>.h" and no other folder of
# src/, so a library sees only its own subsystem and the ones it links.
function(qv_include_root subsystem out_var)
  set(source ${CMAKE_SOURCE_DIR}/src/${subsystem})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "src/${subsystem} does not exist")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${subsystem})
  set(link ${root}/${subsystem})
  set(current "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
  endif()
  if(NOT current STREQUAL source)
    file(MAKE_DIRECTORY ${root})
    file(REMOVE ${link})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# qv_own_include_root(TARGET)
# Gives a library of src/<subsystem>/ (or of a folder below it) the include
# root of that subsystem as its public include path; the sub-libraries of one
# subsystem share it.
function(qv_own_include_root target)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" subsystem "${relative}")
  if(subsystem STREQUAL "" OR subsystem MATCHES "^\\.")
    message(FATAL_ERROR "${target}: a subsystem library is declared in src/<subsystem>/")
  endif()
  qv_include_root(${subsystem} root)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Precompiled headers for the tests: every test binary is one source, so the
# tests share two precompiled headers, GoogleTest alone and GoogleTest with
# the common Qt Widgets headers. (The libraries gain nothing measurable from
# their own: under the sanitizers their time goes into code generation.)
# QV_PCH=OFF builds without them, which shows a test that misses an include.
option(QV_PCH "Precompile the GoogleTest and Qt headers of the tests" ON)
set(QV_PCH_STD <algorithm> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(QV_PCH_WIDGETS ${QV_PCH_STD}
  <QString> <QStringList> <QColor> <QFont> <QFontMetrics> <QImage> <QPainter> <QPen> <QRect>
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFormLayout>
  <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QPushButton> <QTimer> <QVBoxLayout>
  <QWidget>)

# qv_qt_level(DEPS OUT_VAR): "widgets" when the dependencies bring Qt Widgets,
# "gui" when they bring Qt Core or Gui only, "" without Qt. Each library keeps
# its level in the property QV_QT for the targets that link it.
function(qv_qt_level deps out_var)
  set(level "")
  foreach(dep ${deps})
    set(dep_level "")
    if(dep STREQUAL "Qt6::Widgets" OR dep STREQUAL "Qt6::PrintSupport" OR dep STREQUAL "Qt6::Test")
      set(dep_level widgets)
    elseif(dep MATCHES "^Qt6::")
      set(dep_level gui)
    elseif(TARGET ${dep})
      get_target_property(dep_level ${dep} QV_QT)
    endif()
    if(dep_level STREQUAL "widgets")
      set(level widgets)
    elseif(dep_level STREQUAL "gui" AND NOT level STREQUAL "widgets")
      set(level gui)
    endif()
  endforeach()
  set(${out_var} ${level} PARENT_SCOPE)
endfunction()

# qv_library(NAME [STATIC] [SOURCES ...] DEPS a b ...)
# A subsystem library built from the given sources, or from every .cpp of the
# calling folder. Its headers are included as "<subsystem>/<file>.h"; it sees
# its own subsystem's headers and those of the libraries it links, no others.
# Libraries are shared unless asked otherwise: the program and every test
# binary then load one copy instead of each carrying its own, which keeps a
# sanitizer build with debug information to a size a small disk can hold.
function(qv_library name)
  cmake_parse_arguments(ARG "STATIC" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(ARG_STATIC)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} SHARED ${srcs})
  endif()
  qv_own_include_root(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE qv_warnings)
  qv_remoc_on_new_headers(${name} "${srcs}")
  qv_qt_level("${ARG_DEPS}" qt)
  set_target_properties(${name} PROPERTIES QV_QT "${qt}")
endfunction()

# qv_program_folder_files(FILE ...)
# Files the build puts into the program folder that ship with the program:
# the install takes these, the programs and the libraries, and nothing else
# that lies in the folder.
function(qv_program_folder_files)
  set_property(GLOBAL APPEND PROPERTY QV_PROGRAM_FOLDER_FILES ${ARGN})
endfunction()

# qv_program_folder_copy(OUT_VAR FROM SOURCE_DIR TO SUB_DIR COMMENT TEXT)
# Copies every file below SOURCE_DIR, sub-folders kept, into the program
# folder's SUB_DIR ("." for the folder itself) and ships the copies; OUT_VAR
# names the copies for the target that makes them.
function(qv_program_folder_copy out_var)
  cmake_parse_arguments(ARG "" "FROM;TO;COMMENT" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${ARG_FROM} ${ARG_FROM}/*)
  set(outputs)
  foreach(file ${files})
    cmake_path(SET output NORMALIZE ${QV_PROGRAM_DIR}/${ARG_TO}/${file})
    cmake_path(GET output PARENT_PATH folder)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_FROM}/${file} ${output}
      DEPENDS ${ARG_FROM}/${file}
      COMMENT "${ARG_COMMENT}: ${file}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  qv_program_folder_files(${outputs})
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# qv_remoc_on_new_headers(TARGET SOURCES)
# With Ninja, the moc step of an AUTOMOC target reruns only when a header it
# has mocced before changes, so a header added to a build folder that exists
# already would never be mocced. When the headers beside the sources change,
# the step's stamp is removed, which makes it run again.
function(qv_remoc_on_new_headers target srcs)
  set(headers)
  foreach(src ${srcs})
    get_filename_component(folder ${src} DIRECTORY)
    file(GLOB folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND headers ${folder_headers})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  string(SHA1 digest "${headers}")
  set(record ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_headers.sha1)
  set(recorded "")
  if(EXISTS ${record})
    file(READ ${record} recorded)
  endif()
  if(NOT recorded STREQUAL digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${record} ${digest})
  endif()
endfunction()

# qv_test_compile_options(TARGET)
# Test code is built without optimisation and with line tables only: the long
# test bodies compile in some 40 % less time than at -O1 under the sanitizers,
# and their reports still name file and line. The libraries they test keep the
# build's optimisation and with it the warnings that need the optimiser.
function(qv_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0 -g1>)
endfunction()

# qv_test_pch_owner(NAME [LIBS ...] HEADERS ...)
# The target that builds a precompiled header the tests reuse: an empty
# program compiled with the tests' settings. Made once, by the first test
# that asks for it.
function(qv_test_pch_owner name)
  if(TARGET ${name})
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "int main() { return 0; }\n")
  endif()
  add_executable(${name} ${src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/CMakeFiles)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock qv_warnings)
  qv_test_compile_options(${name})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# qv_test_program(NAME LIBS a b ... SOURCES ...)
# A GoogleTest program built from the sources, without a main(). It sees the
# headers of the libraries it links and tests/ (shared helpers as
# "support/<file>.h").
function(qv_test_program name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock qv_warnings)
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_PROGRAM_DIR="${QV_PROGRAM_DIR}")
  qv_test_compile_options(${name})
  if(QV_PCH)
    # Qt Test's headers read a macro that names each test folder, so they
    # stay out of the shared header.
    qv_qt_level("${ARG_LIBS}" qt)
    if(qt STREQUAL "widgets")
      qv_test_pch_owner(qv_test_pch_qt LIBS Qt6::Widgets
        HEADERS ${QV_PCH_WIDGETS} <gtest/gtest.h>)
      target_precompile_headers(${name} REUSE_FROM qv_test_pch_qt)
    else()
      qv_test_pch_owner(qv_test_pch HEADERS ${QV_PCH_STD} <gtest/gtest.h>)
      target_precompile_headers(${name} REUSE_FROM qv_test_pch)
    endif()
  endif()
endfunction()

# The support headers through which a test starts a desktop of its own: an X
# server (x_test_main.h starts one through it), a window manager, a Wayland
# compositor, a screen reader.
set(QV_DESKTOP_HEADERS x_server.h window_manager.h wayland_compositor.h screen_reader.h)

# qv_starts_desktop(OUT_VAR SOURCE ...)
# ON when a source includes one of those headers, itself or through headers of
# its folder or of tests/ that it includes, at any depth.
function(qv_starts_desktop out_var)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending file)
    list(APPEND seen ${file})
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      get_filename_component(base ${included} NAME)
      if(included MATCHES "^support/" AND base IN_LIST QV_DESKTOP_HEADERS)
        set(${out_var} ON PARENT_SCOPE)
        return()
      endif()
      foreach(candidate ${folder}/${included} ${CMAKE_SOURCE_DIR}/tests/${included})
        get_filename_component(candidate ${candidate} ABSOLUTE)
        if(EXISTS ${candidate} AND NOT candidate IN_LIST seen AND NOT candidate IN_LIST pending)
          list(APPEND pending ${candidate})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out_var} OFF PARENT_SCOPE)
endfunction()

# qv_label_desktop(TEST)
# The label "desktop" on a test that starts an X server, a window manager, a
# Wayland compositor or a screen reader: ctest -L desktop runs them all, and
# scripts/desktop-under-load.sh runs them beside a busy processor.
function(qv_label_desktop name)
  set_property(TEST ${name} APPEND PROPERTY LABELS desktop)
endfunction()

# qv_test_run(NAME COMMAND ...)
# The ctest test NAME. The time limit only ends a program that hangs: the
# slowest takes seconds. A test of a program that starts a desktop of its own
# (see qv_test) is labelled desktop.
function(qv_test_run name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=;LANG=C.UTF-8")
  if(TARGET ${ARGV1})
    get_target_property(desktop ${ARGV1} QV_STARTS_DESKTOP)
    if(desktop)
      qv_label_desktop(${name})
    endif()
  endif()
endfunction()

# qv_test(NAME LIBS a b ... [SOURCES ...])
# One GoogleTest program with GoogleTest's main(), or with its own where a
# source defines one; every .cpp of the calling folder when no SOURCES are
# given. One ctest test runs it: its tests run in one process, as GoogleTest
# runs them. A process of its own for every test would start Qt and the
# sanitizers and scan for leaks some two thousand times, which cost five
# times the CPU time of the tests themselves.
function(qv_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(own_main OFF)
  foreach(src ${srcs})
    file(STRINGS ${src} main REGEX "^int main\\(")
    if(main)
      set(own_main ON)
    endif()
  endforeach()
  qv_test_program(${name} LIBS ${ARG_LIBS} SOURCES ${srcs})
  if(NOT own_main)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  qv_starts_desktop(desktop ${srcs})
  set_target_properties(${name} PROPERTIES QV_STARTS_DESKTOP ${desktop})
  qv_test_run(${name} ${name})
endfunction()

# qv_test_screens(name screens)
# The test runs on the offscreen platform with the screens of
# tests/support/screens/<screens>.json: "small" (a screen of 800 x 600 alone),
# "small_and_large" (that screen and one of 1920 x 1080 right of it) or
# "small_and_sxga" (that screen and one of 1280 x 1024 right of it).
function(qv_test_screens name screens)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screens/${screens}.json;LC_ALL=;LANG=C.UTF-8")
endfunction()

# qv_test_each(LIBS a b ...)
# The tests of every *_test.cpp of the calling folder, each a ctest test named
# <folder>_<file name>. The files are compiled into one program,
# <folder>_tests, in unity batches (a header that many files include is read
# and its templates compiled once a batch, and one program is linked in place
# of one a file); its main() (tests/support/source_file_main.cpp) runs the
# tests of the file that ctest names, so each file's tests still run in a
# process of their own. A file that defines its own main() (a program on an X
# server of its own, support/x_test_main.h) is a program of its own, of the
# test's name. Each test's name also serves as a build target
# (cmake --build ... --target <folder>_<file name>) that builds its program.
function(qv_test_each)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(program ${folder}_tests)
  set(shared)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    file(STRINGS ${t} main REGEX "^int main\\(")
    if(main)
      qv_test(${folder}_${base} LIBS ${ARG_LIBS} SOURCES ${t})
    else()
      list(APPEND shared ${t})
    endif()
  endforeach()
  if(NOT shared)
    return()
  endif()
  if(NOT TARGET qv_test_source_main)
    add_library(qv_test_source_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/source_file_main.cpp)
    target_link_libraries(qv_test_source_main PRIVATE GTest::gtest qv_warnings)
    qv_test_compile_options(qv_test_source_main)
  endif()
  qv_test_program(${program} LIBS ${ARG_LIBS} SOURCES ${shared} $<TARGET_OBJECTS:qv_test_source_main>)
  foreach(t ${shared})
    get_filename_component(base ${t} NAME_WE)
    file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${t})
    qv_test_run(${folder}_${base} ${program} --source=${source})
    qv_starts_desktop(desktop ${t})
    if(desktop)
      qv_label_desktop(${folder}_${base})
    endif()
    add_custom_target(${folder}_${base})
    add_dependencies(${folder}_${base} ${program})
  endforeach()
endfunction()
