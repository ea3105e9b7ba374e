; The setup program for Windows, made by scripts/windows:
;   makensis -DVERSION=… -DQUELLE=<source> -DDATEIEN=<list> -DENTFERNEN=<list> -DAUSGABE=<exe>
; Installs for the current user without administrator rights; the uninstaller removes what
; was installed and nothing else, so the teacher's files and settings stay.
; 64 bits like the program, so that Wine without its 32-bit part runs it too.
Target amd64-unicode
!include MUI2.nsh

!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltaris"
!define DATEITYP "Veltaris.Notendatei"

Name "Veltaris"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Veltaris"
InstallDirRegKey HKCU "${SCHLUESSEL}" "InstallLocation"
RequestExecutionLevel user
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Veltaris"
VIAddVersionKey /LANG=1031 "FileDescription" "Veltaris einrichten"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© Das Veltaris-Team"

!define MUI_ICON "${QUELLE}/resources/icons/veltaris.ico"
!define MUI_UNICON "${QUELLE}/resources/icons/veltaris.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\veltaris.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Veltaris starten"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${QUELLE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Veltaris"
  !include "${DATEIEN}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "$SMPROGRAMS\Veltaris.lnk" "$INSTDIR\veltaris.exe"

  ; .velt files open in Veltaris and show its icon.
  WriteRegStr HKCU "Software\Classes\.velt" "" "${DATEITYP}"
  WriteRegStr HKCU "Software\Classes\${DATEITYP}" "" "Veltaris-Notendatei"
  WriteRegStr HKCU "Software\Classes\${DATEITYP}\DefaultIcon" "" '"$INSTDIR\veltaris.exe",0'
  WriteRegStr HKCU "Software\Classes\${DATEITYP}\shell\open\command" "" '"$INSTDIR\veltaris.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKCU "${SCHLUESSEL}" "DisplayName" "Veltaris"
  WriteRegStr HKCU "${SCHLUESSEL}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${SCHLUESSEL}" "Publisher" "Das Veltaris-Team"
  WriteRegStr HKCU "${SCHLUESSEL}" "DisplayIcon" '"$INSTDIR\veltaris.exe",0'
  WriteRegStr HKCU "${SCHLUESSEL}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${SCHLUESSEL}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKCU "${SCHLUESSEL}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKCU "${SCHLUESSEL}" "NoModify" 1
  WriteRegDWORD HKCU "${SCHLUESSEL}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${ENTFERNEN}"
  Delete "$INSTDIR\Deinstallieren.exe"
  ; Only an empty folder goes: a file the teacher put there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Veltaris.lnk"

  ; The file type goes only while it is still Veltaris's own.
  ReadRegStr $0 HKCU "Software\Classes\.velt" ""
  StrCmp $0 "${DATEITYP}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.velt"
  DeleteRegKey HKCU "Software\Classes\${DATEITYP}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKCU "${SCHLUESSEL}"
SectionEnd
