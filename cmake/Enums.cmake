# Enumeration tables: every <folder>/*.txt is an enumeration table (format in cmake/gen_enums.py)
# that the build turns into generated/<folder>/<stem>.h and .cpp, compiled into <target>.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(harlowin_enum_tables target folder)
  file(GLOB tables CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.txt")
  set(outputs)
  foreach(table ${tables})
    get_filename_component(stem ${table} NAME_WE)
    set(out ${PROJECT_BINARY_DIR}/generated/${folder}/${stem})
    add_custom_command(
      OUTPUT ${out}.h ${out}.cpp
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/gen_enums.py ${table} ${out} ${folder}/${stem}.h
      DEPENDS ${table} ${PROJECT_SOURCE_DIR}/cmake/gen_enums.py
      COMMENT "Generating the enumerations of ${folder}/${stem}.txt"
      VERBATIM)
    list(APPEND outputs ${out}.h ${out}.cpp)
  endforeach()
  target_sources(${target} PRIVATE ${outputs})
  # Targets that include the generated headers build after them.
  add_custom_target(${target}_enum_tables DEPENDS ${outputs})
  add_dependencies(${target} ${target}_enum_tables)
endfunction()
