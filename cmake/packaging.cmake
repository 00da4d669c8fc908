# Install rules and packages (CPack, `cmake --build --preset P --target package`):
#   Windows: demo-<version>-win64.zip with demo.exe and README.txt.
#   Linux:   a .deb with demo and demo-capture in /usr/bin, its library
#            dependencies found by dpkg-shlibdeps (CPack needs `file` for
#            that: scripts/setup-debian.sh installs it), and what the
#            programs load at run time, which no linker sees.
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
    # Besides the libraries linked: the font the titles are set in ("Arial"
    # is Liberation Sans on Debian), and what SDL loads when it opens a GL
    # context: the EGL loader (libegl1, with Mesa's EGL through its own
    # Depends) for demo-capture's offscreen context, the GLX loader (libgl1,
    # with Mesa's GLX) for the demo's window, and Mesa's drivers
    # (libgl1-mesa-dri: llvmpipe), which Mesa's EGL loads but does not
    # depend on. Without them demo-capture says "Could not load EGL library".
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libegl1, libgl1, libgl1-mesa-dri")
endif()
include(CPack)
