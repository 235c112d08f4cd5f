#pragma once
// The script library of the script server: installed into a local scripts folder, one sub-folder per
// category, and kept in step with the server; and a local script uploaded to it. On the utils boss.

#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"
#include "scripting/api/ScriptingIDs.h"

class IQVManageServerScripts : public IPMUnknown {
public:
    static constexpr PMIID kIID = scripting::kManageServerScriptsIID;

    /// Installs what is new or changed on the server; a changed local script is replaced only when told
    /// to overwrite without asking. Answers the number installed, -1 when everything was up to date, 0
    /// when the list could not be had or nothing was installed; the message says what happened.
    virtual int32 InstallServerScripts(PMString& message, bool overwriteWithoutAsking) = 0;
    /// Uploads the script and files it under the category its folder names; false with the reason.
    virtual bool UploadScriptFile(const IDFile& script, PMString& error) = 0;
    virtual bool UploadScriptFile(const IDFile& script, PMString& error, bool encrypt) = 0;
    /// The local scripts folder, made when missing; false when there is no place for it.
    virtual bool GetServerScriptsFolder(PMString& path) = 0;
};
