# The Windows release: `cpack -G ZIP` in the Windows build directory writes
# vavozazuza-VERSION-win64.zip, one folder holding both programs, the README, the license, the
# changelog, the manual pages as text and the Windows notes the README links to (doc/windows.md). Included from the root CMakeLists.txt after the install rules.
set(CPACK_PACKAGE_NAME vavozazuza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vavozazuza developers")
set(CPACK_PACKAGE_FILE_NAME vavozazuza-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/doc/windows.md DESTINATION doc)
include(CPack)
