# What "cmake --install" puts where, and the Debian package built from it ("cpack").
include(GNUInstallDirs)

set(VELTARIS_DATEN ${CMAKE_INSTALL_DATADIR}/veltaris)
install(TARGETS veltaris veltaris-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for these in ../share/veltaris beside its binary.
install(DIRECTORY resources/Formulare resources/Styles DESTINATION ${VELTARIS_DATEN})
install(FILES resources/desktop/veltaris.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/veltaris-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME veltaris.xml)
install(FILES resources/icons/veltaris.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(groesse 16 32 48 64 128 256)
  install(FILES resources/icons/veltaris-${groesse}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps
          RENAME veltaris.png)
endforeach()
install(FILES examples/Beispiel.velt DESTINATION ${VELTARIS_DATEN}/Beispiele)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltaris)
set(CPACK_PACKAGE_VENDOR "Veltaris")
set(CPACK_PACKAGE_CONTACT "Veltaris <info@veltaris.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Notenbuch für Lehrkräfte: Noten, Fehlstunden und Listen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Veltaris öffnet die Notendatei der Schulverwaltung, nimmt Teilnoten, Zeugnisnoten, "
       "Fehlstunden und Mahnungen je Kurs und je Schüler auf, speichert sie zurück und druckt "
       "Listen aus bearbeitbaren Vorlagen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the binaries link decide the dependencies; the fonts the reports embed and
# the German texts of Qt's own dialogs are named as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
