# Debian package of the installed files: `cpack -G DEB` in the build directory writes
# vavozazuza_VERSION_ARCH.deb. Name, version and contents come from the project and its
# install rules; included from the root CMakeLists.txt after those rules.
set(CPACK_PACKAGE_NAME vavozazuza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vavozazuza developers")
set(CPACK_PACKAGE_CONTACT "${VAVOZAZUZA_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "thin the surface lines of river cross-sections")
# The long description, in lines of at most 80 characters as Debian wants them; an empty
# line becomes the paragraph mark " .".
set(CPACK_PACKAGE_DESCRIPTION
    "Vavozazuza copies a river geometry file in plain text line by line and,
for every cross-section, drops the surveyed ground points of its surface
line that add nothing for a hydraulic model: points closer than a distance
tolerance to a neighbour and points where the ground slope hardly changes.
The points where the cross-section's cut line bends are always kept, and
every other line of the file comes through untouched.")
if(TARGET Vavozazuza-report)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "

Vavozazuza-report shows what the thinning does to each cross-section, as a
table and as an HTML page with a plot per cross-section.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies (the C and C++ run-time libraries) are read off the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(VAVOZAZUZA_DPKG dpkg)
if(VAVOZAZUZA_DPKG)
  execute_process(COMMAND ${VAVOZAZUZA_DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

include(CPack)
