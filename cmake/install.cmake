# `cmake --install`: the program, its assets beside it in share/brisko, and its place on the desktop: an icon, a menu
# entry and the handler of brisko:// links. The program finds its assets from its own path, so the prefix is free.
include(GNUInstallDirs)

install(TARGETS brisko brisko-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BRISKO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brisko)

# The entry names the program by its full path, which is known only at install time (--prefix may change it).
install(CODE "set(desktop_template \"${PROJECT_SOURCE_DIR}/cmake/install/brisko.desktop.in\")\nset(bindir \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
    set(CMAKE_INSTALL_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${bindir}")
    set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/brisko.desktop")
    message(STATUS "Installing: ${entry}")
    configure_file("${desktop_template}" "${entry}" @ONLY)
]])
install(FILES ${BRISKO_ASSETS_DIR}/art/app_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
    RENAME brisko.png)

# Tell the desktop of the new entry and handler, when installing straight into a live system.
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            execute_process(COMMAND ${update_desktop} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
        endif()
    endif()
]])
