# Unity builds: each library and program compiles its sources in batches,
# one translation unit a batch, so the Qt and standard headers are read and
# their templates compiled once a batch instead of once a file. Two sources
# that define the same file-local name (in an anonymous namespace, or static)
# cannot share a batch: qv_unity_names() reads the names each source defines
# at the left margin, and qv_unity_batches() makes the batches so that no two
# sources with a name in common meet. The batches depend on the sources only,
# so every build type compiles the same batches. QV_UNITY=OFF compiles every
# source on its own, which shows a source that misses an include that another
# source of its batch makes.
option(QV_UNITY "Compile the sources of each target in unity batches" ON)
# Batches of 16 compile in a fifth to a third less time than batches of 8 (the
# Qt Widgets code and the tests most), at a gigabyte of memory a compile.
set(QV_UNITY_BATCH_SIZE 16 CACHE STRING "The most sources in one unity batch")
set(CMAKE_UNITY_BUILD ${QV_UNITY})

# qv_unity_scan(FILE OUT_VAR)
# The names FILE defines at namespace scope, as the code is laid out here
# (namespace bodies not indented): the name before the first "(", "=", "{",
# "[" or ";" of a line that starts at the left margin, unless "::" qualifies
# it; the type of "struct", "class", "enum" or "union"; the enumerators of an
# unscoped enumeration; the first argument of a macro in capitals (a
# registration that defines a name), or for a GoogleTest test or
# instantiation its first two ("Suite.Name", which its generated names
# join). A name that a using-declaration or a namespace alias brings in is
# given with what it names ("fs=std::filesystem"): two sources may bring in
# one name for the same thing. More names than the compiler would object to
# only make smaller batches.
function(qv_unity_scan file out_var)
  file(STRINGS ${file} lines REGEX "^[A-Za-z_}]|^ +[A-Za-z_][A-Za-z0-9_]* *(=|,|$)")
  set(names)
  set(in_enum OFF)
  foreach(line IN LISTS lines)
    if(in_enum)
      if(line MATCHES "^}")
        set(in_enum OFF)
      elseif(line MATCHES "^ +([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
      continue()
    endif()
    if(line MATCHES "^namespace +([A-Za-z_][A-Za-z0-9_]*) *= *:*([A-Za-z0-9_:]+) *;")
      list(APPEND names "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
      continue()
    endif()
    if(line MATCHES "^(namespace|using namespace|template|extern|typedef|friend|static_assert)[^A-Za-z0-9_]"
       OR line MATCHES "^[ }]")
      continue()
    endif()
    if(line MATCHES "^using +(([A-Za-z0-9_:]*::)?([A-Za-z_][A-Za-z0-9_]*)) *;")
      set(name ${CMAKE_MATCH_3})
      string(REGEX REPLACE "^::" "" target "${CMAKE_MATCH_1}")
      list(APPEND names "${name}=${target}")
    elseif(line MATCHES "^(struct|class|union|enum class|enum struct) +([A-Za-z_][A-Za-z0-9_]*) *;")
      # A declaration only.
    elseif(line MATCHES "^(struct|class|union|enum class|enum struct) +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^enum( +[A-Za-z_][A-Za-z0-9_]*)?[^{;]*{([^}]*)(}?)")
      string(STRIP "${CMAKE_MATCH_1}" type)
      set(closed "${CMAKE_MATCH_3}")
      string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]* *(=|,|$)" enumerators "${CMAKE_MATCH_2}")
      foreach(enumerator ${type} ${enumerators})
        string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" enumerator "${enumerator}")
        list(APPEND names ${enumerator})
      endforeach()
      if(NOT closed)
        set(in_enum ON)
      endif()
    elseif(line MATCHES "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|INSTANTIATE_TEST_SUITE_P|INSTANTIATE_TYPED_TEST_SUITE_P)\\( *([A-Za-z_][A-Za-z0-9_]*) *, *([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
    elseif(line MATCHES "^[A-Z][A-Z0-9_]*\\( *([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([^(={[;]*[^:A-Za-z0-9_])?([A-Za-z_][A-Za-z0-9_]*) *[(={[;]")
      if(NOT CMAKE_MATCH_2 STREQUAL "operator")
        list(APPEND names ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

# qv_unity_names(FILE OWN_VAR HEADERS_VAR)
# OWN_VAR: the names the source FILE defines. HEADERS_VAR: the names defined
# by the headers of its own folder that it includes by file name alone (a
# subsystem's headers are included with the subsystem's name and define no
# file-local names); two sources that include one such header may share a
# batch, but not with a source that defines one of its names itself.
function(qv_unity_names file own_var headers_var)
  qv_unity_scan(${file} own)
  cmake_path(GET file PARENT_PATH folder)
  file(STRINGS ${file} includes REGEX "^#include \"[^/\"]+\"")
  set(header_names)
  foreach(include ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
    if(EXISTS ${folder}/${header})
      qv_unity_scan(${folder}/${header} names)
      list(APPEND header_names ${names})
    endif()
  endforeach()
  set(${own_var} ${own} PARENT_SCOPE)
  set(${headers_var} ${header_names} PARENT_SCOPE)
endfunction()

# qv_unity_clash(OWN HEADERS BATCH_OWN BATCH_HEADERS OUT_VAR)
# Whether a source with the names OWN and HEADERS (qv_unity_names) cannot
# join a batch of sources with the names BATCH_OWN and BATCH_HEADERS: a name
# that the source defines is defined or brought in by the batch, or the
# other way round, or both bring in one name for different things. A name
# that a header of the folder defines (in a namespace of its own) may be
# brought in by the sources that include it.
function(qv_unity_clash own headers batch_own batch_headers out_var)
  set(header_defined)
  foreach(name ${batch_headers})
    string(REGEX REPLACE "=.*" "" name "${name}")
    list(APPEND header_defined ${name})
  endforeach()
  set(defined)
  set(brought)
  foreach(name ${batch_own})
    if(name MATCHES "^([^=]+)=")
      list(APPEND brought ${CMAKE_MATCH_1})
    else()
      list(APPEND defined ${name})
    endif()
  endforeach()
  set(clash OFF)
  foreach(name ${own})
    if(name MATCHES "^([^=]+)=")
      if(CMAKE_MATCH_1 IN_LIST defined OR (CMAKE_MATCH_1 IN_LIST brought AND NOT name IN_LIST batch_own))
        set(clash ON)
      endif()
    elseif(name IN_LIST defined OR name IN_LIST brought OR name IN_LIST header_defined)
      set(clash ON)
    endif()
  endforeach()
  foreach(name ${headers})
    string(REGEX REPLACE "=.*" "" name "${name}")
    if(name IN_LIST defined)
      set(clash ON)
    endif()
  endforeach()
  set(${out_var} ${clash} PARENT_SCOPE)
endfunction()

# qv_unity_alone(FILE ...)
# Sources compiled on their own in a unity build: a file-local type that a
# type of wider linkage uses draws -Wsubobject-linkage once the file is
# included into another.
function(qv_unity_alone)
  foreach(file ${ARGN})
    set_property(GLOBAL PROPERTY "QV_UNITY_ALONE:${CMAKE_SOURCE_DIR}/${file}" ON)
  endforeach()
endfunction()
qv_unity_alone(src/foundation/lang_strings.cpp)

# qv_unity_test_outside(FILE OUT_VAR)
# Whether FILE defines a GoogleTest test of a fixture outside the anonymous
# namespace: the test's class then has a base that may be file-local, which
# draws -Wsubobject-linkage once the file is included into another, so such
# a file is compiled on its own.
function(qv_unity_test_outside file out_var)
  file(STRINGS ${file} lines REGEX "^(namespace|}.*// *namespace|(TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\()")
  set(open)
  set(outside OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^namespace *{")
      list(APPEND open anonymous)
    elseif(line MATCHES "^namespace [^=]*{")
      list(APPEND open named)
    elseif(line MATCHES "^}")
      if(open)
        list(POP_BACK open)
      endif()
    elseif(line MATCHES "^[A-Z_]+\\(" AND NOT "anonymous" IN_LIST open)
      set(outside ON)
    endif()
  endforeach()
  set(${out_var} ${outside} PARENT_SCOPE)
endfunction()

# qv_unity_batches(TARGET)
# Puts the C++ sources of TARGET into unity batches of at most
# QV_UNITY_BATCH_SIZE sources, in their order, each into the first batch that
# has room and where no name would meet its namesake. A source that defines
# macros or includes the X11 headers (which define None, Bool, Status...) is
# compiled on its own, and so are a source of qv_unity_alone() or
# qv_unity_test_outside() and a target of one source.
function(qv_unity_batches target)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(type ${target} TYPE)
  if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files)
  foreach(source ${sources})
    if(NOT source MATCHES "^\\$<" AND source MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
      list(APPEND files ${file})
    endif()
  endforeach()
  list(LENGTH files file_count)
  if(file_count LESS 2)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    return()
  endif()
  set(count 0)
  foreach(file ${files})
    get_property(alone GLOBAL PROPERTY "QV_UNITY_ALONE:${file}")
    file(STRINGS ${file} leaks REGEX "^#(define|include <X11/)")
    qv_unity_test_outside(${file} test_outside)
    if(alone OR leaks OR test_outside)
      set_source_files_properties(${file} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    qv_unity_names(${file} own header_names)
    set(batch 0)
    while(batch LESS count)
      if(size_${batch} LESS QV_UNITY_BATCH_SIZE)
        qv_unity_clash("${own}" "${header_names}" "${own_${batch}}" "${headers_${batch}}" clash)
        if(NOT clash)
          break()
        endif()
      endif()
      math(EXPR batch "${batch} + 1")
    endwhile()
    if(batch EQUAL count)
      math(EXPR count "${count} + 1")
      set(size_${batch} 0)
      set(own_${batch})
      set(headers_${batch})
    endif()
    math(EXPR size_${batch} "${size_${batch}} + 1")
    list(APPEND own_${batch} ${own})
    list(APPEND headers_${batch} ${header_names})
    set_source_files_properties(${file} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP ${target}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# qv_unity_batches_everywhere()
# qv_unity_batches() for every target of the project, once all are declared.
function(qv_unity_batches_everywhere)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      qv_unity_batches(${target})
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()
