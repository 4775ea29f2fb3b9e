# Writes the browser page, one self-contained HTML file: the template TEMPLATE with its
# placeholder lines replaced by the style STYLE, the script SCRIPT, and the worker's source (the
# core's module MODULE followed by WORKER). Run as
#   cmake -DTEMPLATE=... -DSTYLE=... -DSCRIPT=... -DMODULE=... -DWORKER=... -DOUTPUT=... -P assemble.cmake
# An inlined text that could end its element early fails the build: "</script" or "</style" in
# any case, and "<!--" in a script, which can hide the end of the element from the HTML parser.
foreach(input TEMPLATE STYLE SCRIPT MODULE WORKER OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "assemble.cmake: ${input} is not given")
  endif()
endforeach()

set(placeholders "/*@PAGE_CSS@*/" "//@PAGE_JS@" "@WORKER_SOURCE@")

# Reads `file` into `variable`, refusing what would end its element or stand for a placeholder.
function(read_inlined variable file isScript)
  file(READ ${file} text)
  string(TOLOWER "${text}" lower)
  set(refused "</script" "</style")
  if(isScript)
    list(APPEND refused "<!--")
  endif()
  foreach(part IN LISTS refused placeholders)
    string(TOLOWER "${part}" lowerPart)
    string(FIND "${lower}" "${lowerPart}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} holds \"${part}\" at byte ${at}: it cannot be inlined")
    endif()
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

read_inlined(style ${STYLE} FALSE)
read_inlined(script ${SCRIPT} TRUE)
read_inlined(module ${MODULE} TRUE)
read_inlined(worker ${WORKER} TRUE)
file(READ ${TEMPLATE} page)

# Each placeholder stands alone on its line, once.
foreach(placeholder IN LISTS placeholders)
  string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" pattern "${placeholder}")
  string(REGEX MATCHALL "\n[ \t]*${pattern}[ \t]*\r?\n" found "${page}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${TEMPLATE}: \"${placeholder}\" must stand alone on one line, once")
  endif()
endforeach()

string(REPLACE "/*@PAGE_CSS@*/" "${style}" page "${page}")
string(REPLACE "//@PAGE_JS@" "${script}" page "${page}")
string(REPLACE "@WORKER_SOURCE@" "${module}\n${worker}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
