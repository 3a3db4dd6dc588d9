# marlo_qml_resource(<target> <qrc> [OPTIONS <rcc options>...])
#
# Compiles a resource collection that holds QML or JavaScript into <target>,
# with every .qml, .js and .mjs file of it compiled ahead of time by
# qmlcachegen: the engine takes the byte code from the program instead of
# parsing and compiling the files at start-up (a first start has no disk cache
# to fall back on). The sources stay in the collection, so reading a file or
# looking a type up by its file still works. The collection is initialised by
# Q_INIT_RESOURCE(<base name of qrc>), as a plain rcc collection is; the
# generated loader stands in for that function and registers the byte code
# with the engine before it initialises the resources themselves.
#
# A syntax error in a QML file now fails the build.

include_guard(GLOBAL)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Qml)
get_target_property(MARLO_RCC Qt5::rcc IMPORTED_LOCATION)
get_filename_component(qt_bin ${MARLO_RCC} DIRECTORY)
find_program(MARLO_QMLCACHEGEN qmlcachegen PATHS ${qt_bin} NO_DEFAULT_PATH REQUIRED)
set(MARLO_RCC ${MARLO_RCC} CACHE INTERNAL "")

function(marlo_qml_resource target qrc)
  cmake_parse_arguments(R "" "" "OPTIONS" ${ARGN})
  get_filename_component(qrc ${qrc} ABSOLUTE)
  get_filename_component(name ${qrc} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/qmlcache/${name})
  file(MAKE_DIRECTORY ${out})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qrc})

  execute_process(COMMAND ${MARLO_RCC} --list ${qrc}
    OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rcc cannot list ${qrc}")
  endif()
  string(REGEX REPLACE "[\r\n]+" ";" listed "${listed}")
  list(FILTER listed EXCLUDE REGEX "^$")

  # The loader's file name must end so for qmlcachegen to write a loader.
  set(loader ${out}/${name}_qmlcache_loader.cpp)
  set(sources)
  foreach(file IN LISTS listed)
    if(file MATCHES "\\.(qml|js|mjs)$")
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
      string(MAKE_C_IDENTIFIER ${relative} stem)
      set(cpp ${out}/${stem}.cpp)
      add_custom_command(OUTPUT ${cpp}
        COMMAND ${MARLO_QMLCACHEGEN} --resource=${qrc} ${file} -o ${cpp}
        DEPENDS ${file} ${qrc} VERBATIM)
      list(APPEND sources ${cpp})
    endif()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${qrc} holds no QML or JavaScript; compile it with rcc alone")
  endif()

  # The loader defines qInitResources_<name>, which calls the renamed rcc
  # collection's own.
  set(rcc_cpp ${out}/qrc_${name}_qmlcache.cpp)
  add_custom_command(OUTPUT ${rcc_cpp}
    COMMAND Qt5::rcc ${R_OPTIONS} --name ${name}_qmlcache --output ${rcc_cpp} ${qrc}
    DEPENDS ${qrc} ${listed} VERBATIM)
  # qmlcachegen names the loader's functions after the mapped files' base
  # names; the file after "=" need not exist.
  add_custom_command(OUTPUT ${loader}
    COMMAND ${MARLO_QMLCACHEGEN} --resource-file-mapping=${qrc}=${out}/${name}_qmlcache.qrc ${qrc} -o ${loader}
    DEPENDS ${qrc} VERBATIM)
  list(APPEND sources ${rcc_cpp} ${loader})

  target_sources(${target} PRIVATE ${sources})
  target_link_libraries(${target} PRIVATE Qt5::Qml)
  set_source_files_properties(${sources} PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
  # rcc's data and the loader's registry have the same file-local names in
  # every collection, so they stay out of unity batches.
  set_source_files_properties(${rcc_cpp} ${loader} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
