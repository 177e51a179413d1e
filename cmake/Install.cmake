# cmake --install (and make install): the program, the window's module where
# the program looks for it (cmake/Window.cmake), the city file it ships with,
# its manual page, a desktop entry that opens the window and its icon.
include(GNUInstallDirs)
install(TARGETS quorvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorvale_window_module LIBRARY DESTINATION ${QUORVALE_WINDOW_MODULE_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/CITY_LOC.DAT
    DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvale)
install(FILES ${PROJECT_SOURCE_DIR}/doc/quorvale.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/doc/quorvale.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon the desktop entry names (Icon=quorvale), in the hicolor theme.
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quorvale.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quorvale-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME quorvale.png)
endforeach()
