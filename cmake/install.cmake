# `cmake --install`: the program, its assets beside it in share/brisko, and its place on the desktop: an icon, a menu
# entry and the handler of brisko:// links. The program finds its assets from its own path, so the prefix is free.
# Everything it writes is listed in install_manifest.txt; `cmake --build BUILD --target uninstall` removes those files
# again and tells the desktop.
include(GNUInstallDirs)

install(TARGETS brisko brisko-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BRISKO_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brisko)

# The entry names the program by its full path, which is known only at install time (--prefix may change it). It is
# made in the build folder and installed from there, so that the manifest lists it as it lists every other file.
install(CODE "set(desktop_template \"${PROJECT_SOURCE_DIR}/cmake/install/brisko.desktop.in\")\nset(bindir \"${CMAKE_INSTALL_BINDIR}\")\nset(desktop_staging \"${CMAKE_CURRENT_BINARY_DIR}/install\")")
install(CODE [[
    set(CMAKE_INSTALL_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${bindir}")
    configure_file("${desktop_template}" "${desktop_staging}/brisko.desktop" @ONLY)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
         FILES "${desktop_staging}/brisko.desktop")
]])
install(FILES ${BRISKO_ASSETS_DIR}/art/app_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
    RENAME brisko.png)

# Tell the desktop of the new entry and handler, when installing straight into a live system. The desktop's cache
# that this writes is listed only when the install made it: one that was there already serves other programs too, and
# the uninstall brings it up to date instead.
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            set(cache "${CMAKE_INSTALL_PREFIX}/share/applications/mimeinfo.cache")
            set(had_cache FALSE)
            if(EXISTS "${cache}")
                set(had_cache TRUE)
            endif()
            execute_process(COMMAND ${update_desktop} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
            if(NOT had_cache AND EXISTS "${cache}")
                list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${cache}")
            endif()
        endif()
    endif()
]])

# Removes what the last install from this build folder wrote, then the folders it leaves empty, and brings the
# desktop's cache up to date where another program's entries keep it.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/install/uninstall.cmake
    COMMENT "Removing the files of install_manifest.txt")
