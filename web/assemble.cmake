# Writes the browser page, one self-contained HTML file: the template TEMPLATE with its
# placeholder lines replaced by the style STYLE (its own placeholder line replaced by the rules of
# the plot's key PLOT_KEY, which the report page shares), the script SCRIPT, and the worker's
# source (the core's module MODULE followed by WORKER). Run as
#   cmake -DTEMPLATE=... -DSTYLE=... -DPLOT_KEY=... -DSCRIPT=... -DMODULE=... -DWORKER=...
#         -DOUTPUT=... -P assemble.cmake
# An inlined text that could end its element early fails the build: "</script" or "</style" in
# any case, and "<!--" in a script, which can hide the end of the element from the HTML parser.
cmake_minimum_required(VERSION 3.20)
foreach(input TEMPLATE STYLE PLOT_KEY SCRIPT MODULE WORKER OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "assemble.cmake: ${input} is not given")
  endif()
endforeach()

set(placeholders "/*@PAGE_CSS@*/" "//@PAGE_JS@" "@WORKER_SOURCE@")
set(stylePlaceholders "/*@PLOT_KEY@*/")

# Fails when `text`, read from `file`, holds what would end its element or stand for a
# placeholder.
function(check_inlined text file isScript)
  string(TOLOWER "${text}" lower)
  set(refused "</script" "</style")
  if(isScript)
    list(APPEND refused "<!--")
  endif()
  foreach(part IN LISTS refused placeholders stylePlaceholders)
    string(TOLOWER "${part}" lowerPart)
    string(FIND "${lower}" "${lowerPart}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} holds \"${part}\" at byte ${at}: it cannot be inlined")
    endif()
  endforeach()
endfunction()

# Reads `file` into `variable`, refusing what check_inlined refuses.
function(read_inlined variable file isScript)
  file(READ ${file} text)
  check_inlined("${text}" ${file} ${isScript})
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Fails unless `placeholder` stands alone on one line of `text`, read from `file`, once.
function(require_placeholder text placeholder file)
  string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" pattern "${placeholder}")
  string(REGEX MATCHALL "\n[ \t]*${pattern}[ \t]*\r?\n" found "${text}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file}: \"${placeholder}\" must stand alone on one line, once")
  endif()
endfunction()

# The page's style with the rules of the plot's key in its place: the text after the comment that
# the key's file opens with, as the report page takes it.
file(READ ${STYLE} style)
require_placeholder("${style}" "/*@PLOT_KEY@*/" ${STYLE})
read_inlined(plotKey ${PLOT_KEY} FALSE)
string(FIND "${plotKey}" "*/\n" commentEnd)
if(NOT plotKey MATCHES "^/\\*" OR commentEnd EQUAL -1)
  message(FATAL_ERROR "${PLOT_KEY} must open with a comment")
endif()
math(EXPR rulesStart "${commentEnd} + 3")
string(SUBSTRING "${plotKey}" ${rulesStart} -1 plotKey)
string(REPLACE "/*@PLOT_KEY@*/\n" "${plotKey}" style "${style}")
check_inlined("${style}" ${STYLE} FALSE)

read_inlined(script ${SCRIPT} TRUE)
read_inlined(module ${MODULE} TRUE)
read_inlined(worker ${WORKER} TRUE)
file(READ ${TEMPLATE} page)

foreach(placeholder IN LISTS placeholders)
  require_placeholder("${page}" "${placeholder}" ${TEMPLATE})
endforeach()

string(REPLACE "/*@PAGE_CSS@*/" "${style}" page "${page}")
string(REPLACE "//@PAGE_JS@" "${script}" page "${page}")
string(REPLACE "@WORKER_SOURCE@" "${module}\n${worker}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
