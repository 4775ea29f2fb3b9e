# The header-only number conversion libraries, the same on every platform: Debian's fast_float
# (reading decimals, target fastFloat) and {fmt} (writing them, target fmtHeaderOnly, no library
# linked). Their folders are copied into the build tree, so that a cross compiler (MinGW,
# emscripten) sees these headers and never the rest of the build machine's /usr/include.
set(VAVOZAZUZA_NUMBER_HEADERS /usr/include
    CACHE PATH "Folder holding fast_float/ (libfast-float-dev) and fmt/ (libfmt-dev)")

function(vavozazuza_number_headers target library header)
  if(NOT EXISTS ${VAVOZAZUZA_NUMBER_HEADERS}/${header})
    message(FATAL_ERROR "No ${VAVOZAZUZA_NUMBER_HEADERS}/${header}: install libfast-float-dev / "
                        "libfmt-dev, or run scripts/deps.sh")
  endif()
  # One folder per library, so that a target sees only the library it links.
  file(COPY ${VAVOZAZUZA_NUMBER_HEADERS}/${library}
       DESTINATION ${PROJECT_BINARY_DIR}/numberHeaders/${library})
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/numberHeaders/${library})
endfunction()

vavozazuza_number_headers(fastFloat fast_float fast_float/fast_float.h)
vavozazuza_number_headers(fmtHeaderOnly fmt fmt/format.h)
target_compile_definitions(fmtHeaderOnly INTERFACE FMT_HEADER_ONLY)
