# The Windows build: the programs' icon and version, and tests that run through Wine with
# the Windows libraries found. Included before the targets, which take the emulator then.

# Gives a program of the Windows build its icon and version; elsewhere it does nothing.
function(veltaris_windows_programm ziel)
  if(WIN32)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/veltaris.rc.in
                   ${PROJECT_BINARY_DIR}/veltaris.rc @ONLY)
    target_sources(${ziel} PRIVATE ${PROJECT_BINARY_DIR}/veltaris.rc)
  endif()
endfunction()

if(CMAKE_CROSSCOMPILING AND WIN32 AND VELTARIS_WINE)
  # The runtime of the cross compiler and the libraries scripts/windows built.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(gcc_ordner ${libgcc} DIRECTORY)
  set(VELTARIS_WINEPATH
      "${VELTARIS_WINDOWS_PREFIX}/bin;${gcc_ordner};/usr/${VELTARIS_WINDOWS_ZIEL}/lib")
  set(VELTARIS_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-lauf.in ${PROJECT_BINARY_DIR}/wine-lauf @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-lauf)
endif()
