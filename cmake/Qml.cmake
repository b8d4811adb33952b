# QML modules and icons, compiled into the folder's static library.

find_path(BOOTSTRAP_ICONS_DIR check-lg.svg PATHS /usr/share /usr/local/share PATH_SUFFIXES bootstrap-icons/svg REQUIRED)

# velmora_qml(LIBRARY URI FILES ... ICONS ...): makes a folder's library the QML module URI, holding its
# QML_ELEMENT classes (list their headers among the library's sources) and the FILES of its qml/ folder.
# ICONS names the Bootstrap icons that its views use. A file must import its own module to see those classes.
function(velmora_qml library uri)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES;ICONS")
  foreach(name ${arg_FILES})
    set_source_files_properties(qml/${name} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  list(TRANSFORM arg_FILES PREPEND qml/)
  string(REPLACE "." "/" module_path ${uri})
  qt_add_qml_module(${library} URI ${uri} VERSION 1.0 RESOURCE_PREFIX /qt/qml QML_FILES ${arg_FILES}
                    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${module_path}
                    NO_PLUGIN NO_CACHEGEN NO_LINT NO_IMPORT_SCAN)
  # The generated registration includes the headers by their bare names.
  target_include_directories(${library} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

  # Nothing calls that registration, so the linker would leave it in the archive.
  string(MAKE_C_IDENTIFIER "qml_register_types_${uri}" registration)
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${library}_anchor.cpp)
  file(CONFIGURE OUTPUT ${anchor}
       CONTENT "void ${registration}();\n[[gnu::used]] static void (*const ANCHOR)() = ${registration};\n")
  target_sources(${library} INTERFACE ${anchor})

  if(arg_ICONS)
    list(TRANSFORM arg_ICONS REPLACE ".+" "${BOOTSTRAP_ICONS_DIR}/\\0.svg")
    qt_add_resources(${library} ${library}_icons PREFIX /icons BASE ${BOOTSTRAP_ICONS_DIR} FILES ${arg_ICONS})
  endif()
endfunction()
