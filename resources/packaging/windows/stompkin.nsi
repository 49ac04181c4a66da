; The Windows installer: makensis -DVERSION=... -DSTAGE=... -DOUTFILE=... stompkin.nsi
; scripts/package.sh win64 stages the files and writes files.nsh (what to
; install and, by name, what to remove again) beside them.
;
;   VST3          $COMMONFILES64\VST3\Stompkin.vst3            (every Windows host scans it)
;   Standalone    $PROGRAMFILES64\Velmora\Stompkin\Stompkin.exe (and stompkin-render.exe)
;   presets       the factory bank in the shared Velmora tree ($DOCUMENTS of all users) and as
;                 .vstpreset files in $APPDATA\VST3 Presets\Velmora\Stompkin (for all users: C:\ProgramData)
;
; The uninstaller removes exactly those files and the folders they leave
; empty: the user's own presets, in the same tree, and the settings stay.
; /S installs or uninstalls silently.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The three programs share most of their bytes (the artwork): a window that
; spans them lets the solid stream store those bytes once.
SetCompressorDictSize 128
RequestExecutionLevel admin

Name "Stompkin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velmora\Stompkin"
BrandingText "Velmora Stompkin ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora Stompkin"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

!include "${STAGE}/files.nsh"

Section "Stompkin"
  SetOutPath "$INSTDIR"
  !insertmacro InstallProgramFiles
  SetOutPath "$COMMONFILES64\VST3"
  !insertmacro InstallVst3Bundle
  SetOutPath "$APPDATA\VST3 Presets\Velmora\Stompkin"
  !insertmacro InstallVst3Presets
  SetOutPath "$DOCUMENTS\Velmora\Presets\Stompkin\Factory"
  !insertmacro InstallFactoryPresets

  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Stompkin.lnk" "$INSTDIR\Stompkin.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Stompkin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Stompkin.lnk"
  !insertmacro RemoveProgramFiles
  !insertmacro RemoveVst3Bundle
  !insertmacro RemoveVst3Presets
  !insertmacro RemoveFactoryPresets
  Delete "$INSTDIR\Uninstall.exe"
  ; Folders go only when empty: anything of the user's keeps its folder.
  RMDir "$INSTDIR"
  RMDir "$PROGRAMFILES64\Velmora"
  RMDir "$APPDATA\VST3 Presets\Velmora\Stompkin"
  RMDir "$APPDATA\VST3 Presets\Velmora"
  RMDir "$DOCUMENTS\Velmora\Presets\Stompkin\Factory"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
