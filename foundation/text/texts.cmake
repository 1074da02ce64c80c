# The text table: foundation/text/gen_texts.py turns the language files in
# foundation/text/lang/ into the getters of hw::TextTable, compiled into `foundation`.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(HARLOWIN_TEXT_DIR ${PROJECT_SOURCE_DIR}/foundation/text)
set(HARLOWIN_TEXT_OUT ${PROJECT_BINARY_DIR}/generated/foundation/text)
set(HARLOWIN_TEXT_LANGUAGES
    Chinese English French Japanese Italian Korean Spanish Russian German Portuguese Turkish)
set(HARLOWIN_TEXT_INPUTS ${HARLOWIN_TEXT_DIR}/lang/KINDS.tsv)
foreach(language IN LISTS HARLOWIN_TEXT_LANGUAGES)
  list(APPEND HARLOWIN_TEXT_INPUTS ${HARLOWIN_TEXT_DIR}/lang/${language}.tsv)
endforeach()

add_custom_command(
  OUTPUT ${HARLOWIN_TEXT_OUT}/text_getters.inc
         ${HARLOWIN_TEXT_OUT}/text_table_data.cpp
         ${HARLOWIN_TEXT_OUT}/text_table_config.h
  COMMAND Python3::Interpreter ${HARLOWIN_TEXT_DIR}/gen_texts.py
          ${HARLOWIN_TEXT_DIR}/lang ${PROJECT_BINARY_DIR}/generated
  # The generator writes only what changed; touch the outputs so the rule is not rerun.
  COMMAND ${CMAKE_COMMAND} -E touch_nocreate
          ${HARLOWIN_TEXT_OUT}/text_getters.inc
          ${HARLOWIN_TEXT_OUT}/text_table_data.cpp
          ${HARLOWIN_TEXT_OUT}/text_table_config.h
  DEPENDS ${HARLOWIN_TEXT_DIR}/gen_texts.py ${HARLOWIN_TEXT_INPUTS}
  COMMENT "Generating the text table"
  VERBATIM)
add_custom_target(harlowin_texts DEPENDS
  ${HARLOWIN_TEXT_OUT}/text_getters.inc
  ${HARLOWIN_TEXT_OUT}/text_table_data.cpp
  ${HARLOWIN_TEXT_OUT}/text_table_config.h)

target_sources(foundation PRIVATE ${HARLOWIN_TEXT_OUT}/text_table_data.cpp)
# Every library above foundation may include text_table.h, which includes the generated getters.
add_dependencies(foundation harlowin_texts)
