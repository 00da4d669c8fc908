# Install rules and packages (CPack, `cmake --build --preset P --target package`):
#   Windows: demo-<version>-win64.zip with demo.exe and README.txt.
#   Linux:   a .deb with demo and demo-capture in /usr/bin, its library
#            dependencies found by dpkg-shlibdeps.
include(GNUInstallDirs)
set(CPACK_PACKAGE_NAME demo)
set(CPACK_PACKAGE_VENDOR "demo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time audiovisual demo: six OpenGL effects and an XM module, about four minutes")
set(CPACK_PACKAGE_CONTACT "demo developers <demo@localhost>")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}")
if(WIN32)
    install(TARGETS demo RUNTIME DESTINATION .)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows-readme.txt DESTINATION . RENAME README.txt)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-win64")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
    install(TARGETS demo demo-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    # The font the titles are set in: "Arial" is Liberation Sans on Debian.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
endif()
include(CPack)
