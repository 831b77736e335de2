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
if(QV_WERROR)
  target_compile_options(qv_warnings INTERFACE -Werror)
endif()

# Debug information is stored compressed: a third of the size on disk, read
# as usual by gdb and the sanitizers' symbolizer.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz QV_HAS_GZ)
if(QV_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

if(QV_FUZZ)
  # Instrument every library for coverage; the fuzz targets add the driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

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

# qv_test(NAME LIBS a b ... [SOURCES ...])
# One GoogleTest binary; every .cpp of the calling folder when no SOURCES are
# given. It sees the headers of the libraries it links and tests/ (shared
# helpers as "support/<file>.h").
function(qv_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main qv_warnings)
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_PROGRAM_DIR="${QV_PROGRAM_DIR}")
  # A loaded machine may take far longer than the 5 s default to list the tests
  # of a sanitised binary.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=;LANG=C.UTF-8")
endfunction()

# qv_test_each(LIBS a b ...)
# One GoogleTest binary per *_test.cpp of the calling folder, named after the file,
# so a suite that does not compile yet holds up no other suite.
function(qv_test_each)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    qv_test(${folder}_${base} LIBS ${ARG_LIBS} SOURCES ${t})
  endforeach()
endfunction()
