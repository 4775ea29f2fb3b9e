# vavozazuza_embed_text(TARGET NAME FILE): compiles the exact bytes of FILE into TARGET as
# `extern const std::string_view NAME`, declared in the generated header NAME.h on TARGET's
# include path. The source is written at build time, again whenever FILE changes, by this same
# file run as a script (EmbedText.cmake in script mode: -DNAME=... -DINPUT=... -DSOURCE=...
# -DHEADER=...). The bytes are written as character literals, so no text needs escaping and no
# string literal grows beyond what a compiler takes.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
  foreach(input NAME INPUT SOURCE HEADER)
    if(NOT DEFINED ${input})
      message(FATAL_ERROR "EmbedText.cmake: ${input} is not given")
    endif()
  endforeach()
  if(NOT NAME MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "EmbedText.cmake: \"${NAME}\" is not a C++ name")
  endif()
  file(READ ${INPUT} hex HEX)
  string(LENGTH "${hex}" digits)
  get_filename_component(inputName ${INPUT} NAME)
  set(header "// The bytes of ${inputName}, embedded at build time (cmake/EmbedText.cmake).\n")
  string(APPEND header "#pragma once\n\n#include <string_view>\n\n")
  string(APPEND header "extern const std::string_view ${NAME};\n")
  set(source "// Generated from ${INPUT} by cmake/EmbedText.cmake: its bytes, one by one.\n")
  string(APPEND source "#include \"${NAME}.h\"\n\n")
  if(digits EQUAL 0)
    string(APPEND source "const std::string_view ${NAME}{};\n")
  else()
    string(REGEX REPLACE "(..)" "'\\\\x\\1'," bytes "${hex}")
    string(REGEX REPLACE "(('\\\\x..',){16})" "\\1\n" bytes "${bytes}")
    string(APPEND source "namespace {\nconst char ${NAME}Bytes[] = {\n${bytes}};\n} // namespace\n\n")
    string(APPEND source "const std::string_view ${NAME}{${NAME}Bytes, sizeof ${NAME}Bytes};\n")
  endif()
  file(WRITE ${HEADER} "${header}")
  file(WRITE ${SOURCE}.part "${source}")
  file(RENAME ${SOURCE}.part ${SOURCE})
  return()
endif()

set(VAVOZAZUZA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(vavozazuza_embed_text target name file)
  get_filename_component(input ${file} ABSOLUTE)
  set(directory ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(source ${directory}/${name}.cpp)
  set(header ${directory}/${name}.h)
  add_custom_command(OUTPUT ${source} ${header}
                     COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DINPUT=${input} -DSOURCE=${source}
                             -DHEADER=${header} -P ${VAVOZAZUZA_EMBED_SCRIPT}
                     DEPENDS ${input} ${VAVOZAZUZA_EMBED_SCRIPT}
                     COMMENT "Embedding ${file} as ${name}"
                     VERBATIM)
  target_sources(${target} PRIVATE ${source} ${header})
  target_include_directories(${target} PUBLIC ${directory})
endfunction()
