; The setup program of Orvanta, made by scripts/package with makensis:
;   makensis -DVERSION=... -DPUBLISHER=... -DHOMEPAGE=... -DICON=... -DSTAGE=DIR -DOUTFILE=... orvanta.nsi
; STAGE holds what is installed: the two programs, the help file, README.txt
; and the folder Licences.
;
; Per user by default, without administrator rights: the user's local
; programs folder, the user's Start menu and an Apps & features entry under
; HKCU. Run elevated, it offers all users (a page of its own, or /AllUsers):
; Program Files, the common Start menu and HKLM. Switches: /S, /CurrentUser,
; /AllUsers, /D=FOLDER (last).

; A 64-bit installer, as the program is: it runs where the program does,
; also under a Wine without 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include x64.nsh

!define PRODUCT "Orvanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanta"
; What the program itself writes (src/shell/SystemIntegration.h).
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Orvanta"
!define VERB_KEY "Software\Classes\Folder\shell\Search with Orvanta..."
!define WINDOW_CLASS "OrvantaWindowClass"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvanta.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Orvanta"

Var AllUsers        ; 1: for all users
Var CanAllUsers     ; 1: this process may write for all users
Var ModeAllRadio
Var ModeUserRadio

!insertmacro MUI_PAGE_WELCOME
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Where the files, the Start menu entry and the uninstall entry go.
!macro SetInstallMode UN
Function ${UN}SetInstallMode
    ${If} $AllUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd
!macroend
!insertmacro SetInstallMode ""
!insertmacro SetInstallMode "un."

Function DefaultFolder
    ${If} $AllUsers == 1
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
FunctionEnd

; An elevated process reports the account type Admin; one with the filtered
; token of an administrator under UAC reports User.
!macro ReadCanAllUsers
    StrCpy $CanAllUsers 0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $CanAllUsers 1
    ${EndIf}
!macroend

; A running Orvanta holds its files open and would write its settings after
; they are gone: it is asked to close as at Exit, and given some seconds.
!macro CloseRunningProgram UN
Function ${UN}CloseRunningProgram
    FindWindow $0 "${WINDOW_CLASS}"
    ${If} $0 == 0
        Return
    ${EndIf}
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    StrCpy $1 0
    ${Do}
        FindWindow $0 "${WINDOW_CLASS}"
        ${If} $0 == 0
        ${OrIf} $1 >= 50
            ${Break}
        ${EndIf}
        Sleep 100
        IntOp $1 $1 + 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro CloseRunningProgram ""
!insertmacro CloseRunningProgram "un."

Function .onInit
    SetRegView 64
    !insertmacro ReadCanAllUsers
    ; For the user alone unless asked otherwise, also when elevated.
    StrCpy $AllUsers 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R1
    ${IfNot} ${Errors}
        ${If} $CanAllUsers != 1
            MessageBox MB_OK|MB_ICONSTOP "Installing for all users needs administrator rights. Run the setup program as an administrator, or without /AllUsers to install for you alone." /SD IDOK
            SetErrorLevel 5
            Quit
        ${EndIf}
        StrCpy $AllUsers 1
    ${EndIf}
    ; /D=FOLDER has set INSTDIR already.
    ${If} $INSTDIR == ""
        Call DefaultFolder
    ${EndIf}
    Call SetInstallMode
FunctionEnd

Function ModePage
    ${If} $CanAllUsers != 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Choose who may use Orvanta" "Orvanta can be installed for you alone or for everyone who uses this computer."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateRadioButton} 0 10u 100% 12u "For &me only ($LOCALAPPDATA\Programs)"
    Pop $ModeUserRadio
    ${NSD_CreateRadioButton} 0 28u 100% 12u "For &all users ($PROGRAMFILES64)"
    Pop $ModeAllRadio
    ${If} $AllUsers == 1
        ${NSD_Check} $ModeAllRadio
    ${Else}
        ${NSD_Check} $ModeUserRadio
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $ModeAllRadio $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    Call DefaultFolder
    Call SetInstallMode
FunctionEnd

Section "Orvanta" SecMain
    SectionIn RO
    Call CloseRunningProgram
    SetOutPath "$INSTDIR"
    File "${STAGE}/orvanta.exe"
    File "${STAGE}/orvanta-cli.exe"
    File "${STAGE}/Orvanta Help.chm"
    File "${STAGE}/README.txt"
    SetOutPath "$INSTDIR\Licences"
    File /r "${STAGE}/Licences/*.*"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orvanta.exe" "" "$INSTDIR\orvanta.exe" 0

    ; SHCTX: HKLM for all users, HKCU for one.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvanta.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AllUsers" $AllUsers
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetRegView 64
    !insertmacro ReadCanAllUsers
    ; Installed for all users when the machine's entry names this folder.
    StrCpy $AllUsers 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
        ${If} $CanAllUsers != 1
            MessageBox MB_OK|MB_ICONSTOP "Orvanta was installed for all users: run its uninstaller as an administrator." /SD IDOK
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${EndIf}
    Call un.SetInstallMode
FunctionEnd

; A value or key the program wrote is removed only while it names this
; installation's program, so that another copy's keeps working.
Function un.RemoveIntegration
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${If} $0 == '"$INSTDIR\orvanta.exe" -autorun'
        DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
    ReadRegStr $0 HKCU "${VERB_KEY}\command" ""
    ${If} $0 == '"$INSTDIR\orvanta.exe" "%1"'
        DeleteRegKey HKCU "${VERB_KEY}"
    ${EndIf}
    ${If} $AllUsers == 1
        ReadRegStr $0 HKLM "${VERB_KEY}\command" ""
        ${If} $0 == '"$INSTDIR\orvanta.exe" "%1"'
            DeleteRegKey HKLM "${VERB_KEY}"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The user's storage folder holds the pages, results, histories and options:
; it stays unless the user says otherwise, and always in a silent uninstall.
Function un.OfferStorageRemoval
    SetShellVarContext current
    ${If} ${FileExists} "$APPDATA\${PRODUCT}\*.*"
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Remove your Orvanta settings too?$\r$\n$\r$\nThe folder $APPDATA\${PRODUCT} holds your pages with their results, the history lists and the options. It is kept unless you choose Yes." /SD IDNO IDYES remove
        Goto done
    remove:
        RMDir /r "$APPDATA\${PRODUCT}"
        ; The console program's journal of replacements.
        RMDir /r "$LOCALAPPDATA\${PRODUCT}"
    done:
    ${EndIf}
    Call un.SetInstallMode
FunctionEnd

Section "Uninstall"
    Call un.CloseRunningProgram
    Delete "$INSTDIR\orvanta.exe"
    Delete "$INSTDIR\orvanta-cli.exe"
    Delete "$INSTDIR\Orvanta Help.chm"
    Delete "$INSTDIR\README.txt"
    RMDir /r "$INSTDIR\Licences"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: files the user put there stay.
    RMDir "$INSTDIR"
    ${If} $AllUsers != 1
        ; Made by the setup program when this was the first one to use it.
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Call un.RemoveIntegration
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Call un.OfferStorageRemoval
SectionEnd
