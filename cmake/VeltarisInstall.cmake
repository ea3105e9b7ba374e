# What "cmake --install" puts where, and the Debian package built from it ("cpack").
include(GNUInstallDirs)

# On Windows everything lies in the program's folder, which the setup program
# (scripts/windows) fills with the Qt libraries as well.
if(WIN32)
  install(TARGETS veltaris veltaris-cli RUNTIME DESTINATION .)
  install(DIRECTORY resources/Formulare resources/Styles DESTINATION .)
  install(FILES examples/Beispiel.velt DESTINATION examples)
  install(FILES LICENSE resources/debian/copyright DESTINATION .)
  return()
endif()

set(VELTARIS_DATEN ${CMAKE_INSTALL_DATADIR}/veltaris)
# Debian's own name for the package's folder, not GNUInstallDirs' share/doc/Veltaris.
set(VELTARIS_DOKU ${CMAKE_INSTALL_DATADIR}/doc/veltaris)
install(TARGETS veltaris veltaris-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The stripped programs lose the compiler's note too, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(programm $<TARGET_FILE_NAME:veltaris> $<TARGET_FILE_NAME:veltaris-cli>)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${programm}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
# All symbols bound at the start, so that the relocated tables can be made read-only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(veltaris PRIVATE LINKER:-z,now)
  target_link_options(veltaris-cli PRIVATE LINKER:-z,now)
endif()
# The program looks for these in ../share/veltaris beside its binary.
install(DIRECTORY resources/Formulare resources/Styles DESTINATION ${VELTARIS_DATEN})
install(FILES resources/desktop/veltaris.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/veltaris-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME veltaris.xml)
install(FILES resources/desktop/example.veltaris.veltaris.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/veltaris.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(groesse 16 32 48 64 128 256)
  install(FILES resources/icons/veltaris-${groesse}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps
          RENAME veltaris.png)
endforeach()
install(FILES examples/Beispiel.velt DESTINATION ${VELTARIS_DATEN}/Beispiele)

# Man pages and the changelog go in gzipped, with no file name or time inside (gzip -9n),
# so that the same sources give the same package.
find_program(VELTARIS_GZIP gzip REQUIRED)
set(VELTARIS_GEPACKT ${CMAKE_CURRENT_BINARY_DIR}/gepackt)
set(gepackte_dateien)
foreach(quelle docs/man/veltaris.1 docs/man/veltaris-cli.1 resources/debian/changelog)
  cmake_path(GET quelle FILENAME name)
  add_custom_command(
    OUTPUT ${VELTARIS_GEPACKT}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${quelle} ${VELTARIS_GEPACKT}/${name}
    COMMAND ${VELTARIS_GZIP} -9nf ${VELTARIS_GEPACKT}/${name}
    DEPENDS ${quelle}
    VERBATIM)
  list(APPEND gepackte_dateien ${VELTARIS_GEPACKT}/${name}.gz)
endforeach()
add_custom_target(veltaris-doku ALL DEPENDS ${gepackte_dateien})
install(FILES ${VELTARIS_GEPACKT}/veltaris.1.gz ${VELTARIS_GEPACKT}/veltaris-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The package's version has no Debian revision (it is its own upstream), so Debian calls it
# native and wants the changelog as changelog.gz.
install(FILES ${VELTARIS_GEPACKT}/changelog.gz resources/debian/copyright
        DESTINATION ${VELTARIS_DOKU})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltaris)
set(CPACK_PACKAGE_VENDOR "Veltaris")
set(CPACK_PACKAGE_CONTACT "Das Veltaris-Team <kontakt@veltaris.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Notenbuch für Lehrkräfte: Noten, Fehlstunden und Listen")
# Lines of the long description stay below 80 characters; an empty line starts a paragraph.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Veltaris ist das Notenbuch für Lehrkräfte an weiterführenden Schulen. Es\n"
       "öffnet die Notendatei (.velt) der Schulverwaltung, nimmt Teilnoten,\n"
       "Zeugnisnoten, Fehlstunden und Mahnungen je Kurs und je Schüler auf und\n"
       "sichert sie in dieselbe Datei zurück.\n"
       "\n"
       "Kurslisten, Schülerlisten, Mahnungen und Notenspiegel druckt es aus\n"
       "bearbeitbaren Vorlagen auf den Drucker oder als PDF; Kurslisten speichert\n"
       "es als Excel-Arbeitsmappe oder CSV-Datei. Das Kommandozeilenwerkzeug\n"
       "veltaris-cli druckt und exportiert auch ohne Fenster.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Its licence is not free, which Debian marks by the non-free area.
set(CPACK_DEBIAN_PACKAGE_SECTION non-free/education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link decide the dependencies; the fonts the reports embed and
# the German texts of Qt's own dialogs are named as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
