include_guard(GLOBAL)

# Translation catalogues: a library's <Catalogue>_<language>.ts files are
# compiled with lrelease at build time and embedded in its resources under
# ":/translation", where the translator discovers them at run time.
#
#   marlo_add_translations(<target> CATALOGUE <name> DIRECTORY <dir> [SCAN <dir>...])
#
# A static library's catalogue lives in an object library placed on the link
# line of every program that links the library: a resource object inside a
# static archive would be dropped by the linker, since nothing refers to it.
# SCAN names the source folders the target `marlo_lupdate` extracts the
# texts from to refresh the committed .ts files (it is not part of the build).

if(NOT TARGET marlo_lupdate)
  add_custom_target(marlo_lupdate)
endif()

function(marlo_add_translations target)
  cmake_parse_arguments(T "" "CATALOGUE;DIRECTORY" "SCAN" ${ARGN})
  # Imported tools are visible only in the folder that looked them up.
  find_package(Qt5 5.15 REQUIRED COMPONENTS Core LinguistTools)
  if(NOT T_CATALOGUE OR NOT T_DIRECTORY)
    message(FATAL_ERROR "marlo_add_translations: CATALOGUE and DIRECTORY are required")
  endif()
  file(GLOB ts_files CONFIGURE_DEPENDS "${T_DIRECTORY}/${T_CATALOGUE}_*.ts")
  list(SORT ts_files)
  if(NOT ts_files)
    message(FATAL_ERROR "marlo_add_translations: no ${T_CATALOGUE}_*.ts in ${T_DIRECTORY}")
  endif()

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/translation/${T_CATALOGUE}")
  set(qrc "${out_dir}/${T_CATALOGUE}.qrc")
  set(qrc_text "<RCC>\n  <qresource prefix=\"/translation\">\n")
  set(qm_files "")
  foreach(ts IN LISTS ts_files)
    get_filename_component(stem "${ts}" NAME_WE)
    set(qm "${out_dir}/${stem}.qm")
    add_custom_command(OUTPUT "${qm}"
      COMMAND Qt5::lrelease -silent "${ts}" -qm "${qm}"
      DEPENDS "${ts}" VERBATIM)
    list(APPEND qm_files "${qm}")
    string(APPEND qrc_text "    <file alias=\"${stem}.qm\">${qm}</file>\n")
  endforeach()
  string(APPEND qrc_text "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT "${qrc}" CONTENT "${qrc_text}")

  # The resource name becomes a C identifier in rcc's output.
  string(MAKE_C_IDENTIFIER "${target}_${T_CATALOGUE}_translations" rcc_name)
  set(rcc_cpp "${out_dir}/qrc_${rcc_name}.cpp")
  add_custom_command(OUTPUT "${rcc_cpp}"
    COMMAND Qt5::rcc --name ${rcc_name} --output "${rcc_cpp}" "${qrc}"
    DEPENDS "${qrc}" ${qm_files} VERBATIM)

  add_library(${rcc_name} OBJECT "${rcc_cpp}")
  target_link_libraries(${rcc_name} PRIVATE Qt5::Core)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${rcc_name}>)
  else()
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${rcc_name}>)
  endif()
  add_dependencies(${target} ${rcc_name})

  if(T_SCAN)
    add_custom_target(${rcc_name}_lupdate
      COMMAND Qt5::lupdate -silent -locations none -no-ui-lines ${T_SCAN} -ts ${ts_files}
      WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" VERBATIM)
    add_dependencies(marlo_lupdate ${rcc_name}_lupdate)
  endif()
endfunction()
