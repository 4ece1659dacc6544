# `cmake --install BUILD [--prefix PREFIX]`: the binary in PREFIX/bin, its content folder in
# PREFIX/share/gloam/content (where the binary looks for it, app/content_dir.h), the font the texts
# are drawn with in the content folder's fonts/, and a desktop entry with its icon.
include(GNUInstallDirs)
set(GLOAM_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/gloam/content)
install(TARGETS gloam RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${GLOAM_INSTALL_CONTENT})
find_file(GLOAM_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/dejavu dejavu TTF dejavu-sans-fonts NO_DEFAULT_PATH
  DOC "The font installed with the content (fonts/DejaVuSans.ttf)")
if(GLOAM_FONT_FILE)
  install(FILES ${GLOAM_FONT_FILE} DESTINATION ${GLOAM_INSTALL_CONTENT}/fonts)
else()
  message(STATUS "DejaVuSans.ttf not found: the installed game will look for it among the system's fonts")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gloam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gloam.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
