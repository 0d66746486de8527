; The Windows installer: the game's folder into Program Files, the 64-bit program on 64-bit
; Windows and the 32-bit one elsewhere, each into its own Program Files; a Start-menu shortcut
; that starts the game in that folder, where its picture lies, and an uninstaller that Windows
; lists. The installer itself is a 32-bit program, which every Windows runs.
; makensis -DVERSION=... -DSOURCE64=<the 64-bit game's folder> -DSOURCE32=<the 32-bit one's>
;   -DOUTFILE=<installer> -DICON=<the game's icon> picture-puzzle.nsi
Unicode true
SetCompressor /SOLID lzma

!include FileFunc.nsh
!include LogicLib.nsh
!include x64.nsh

!define NAME "picture-puzzle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "Picture puzzle ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
ShowInstDetails nevershow
Icon "${ICON}"
UninstallIcon "${ICON}"

; The installer's own version information, as Windows shows it in the file's properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Picture puzzle"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Picture puzzle ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "The picture puzzle developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The picture puzzle developers, MIT License"

LicenseData "${SOURCE64}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\Picture puzzle"
  ${Else}
    StrCpy $INSTDIR "$PROGRAMFILES32\Picture puzzle"
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File /r "${SOURCE64}\*"
  ${Else}
    File /r "${SOURCE32}\*"
  ${EndIf}
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; Shortcuts start in the folder SetOutPath names: the game's own, with BMP.bmp.
  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Picture puzzle.lnk" "$INSTDIR\${NAME}.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Picture puzzle"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The picture puzzle developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${NAME}.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; What the game's folder takes, in KiB, as Windows lists it among the installed programs.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Picture puzzle.lnk"
  Delete "$INSTDIR\${NAME}.exe"
  Delete "$INSTDIR\BMP.bmp"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
