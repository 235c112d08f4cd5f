// The product's own scripting object, app.quorvel: its version, its settings and its methods.
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVUtilities.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "jobs/JobMethods.h"
#include "product/ProductClass.h"
#include "product/ProductHandlers.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

// The one source of the numbers that the five version properties answer. The description of the
// "version" row below spells out "21.0.8 33987" as a fixed text, so it has to be edited by hand
// whenever one of these changes.
constexpr int32 kVersionMajor = 21;
constexpr int32 kVersionMinor = 0;
constexpr int32 kVersionPatch = 8;
constexpr int32 kVersionBuild = 33987;

/// The product object is the one element of its class, made by the host: only its members are ours.
using ProductProvider = TableScriptProvider<ProductClass>;

} // namespace

// Joins the four constants into one text, with dots between the version numbers and a space before
// the build: 21, 0, 8 and 33987 give "21.0.8 33987".
ErrorCode GetVersionText(ScriptRequest& request) {
    const PMString text =
        PMString::FromNumber(int64{kVersionMajor}) + "." + PMString::FromNumber(int64{kVersionMinor}) + "." +
        PMString::FromNumber(int64{kVersionPatch}) + " " + PMString::FromNumber(int64{kVersionBuild});
    request.Answer(ScriptData::FromText(text));
    return kSuccess;
}

// Answers a number, not a text, so that a script can compare versions without taking
// GetVersionText's answer apart.
ErrorCode GetVersionMajor(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionMajor));
    return kSuccess;
}

ErrorCode GetVersionMinor(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionMinor));
    return kSuccess;
}

ErrorCode GetVersionPatch(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionPatch));
    return kSuccess;
}

ErrorCode GetVersionBuild(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionBuild));
    return kSuccess;
}

// Works on the core's log utility instead of the workspace preferences, so it does not go through
// Prefs(). A missing utility is answered with kFailure before the direction is looked at, for
// reads and writes alike.
ErrorCode AccessLogging(ScriptRequest& request) {
    const auto log = QueryUtils<IQVLogUtils>();
    if (!log)
        return kFailure;
    if (request.IsWrite()) {
        log->SetLoggingEnabled(request.WrittenBoolean());
        return kSuccess;
    }
    request.Answer(ScriptData::FromBoolean(log->IsLoggingEnabled()));
    return kSuccess;
}

namespace {

// The preferences of the workspace, never null for the caller: Fail ends the handler with kFailure
// when they are not there. The handlers below can therefore use the pointer without a test of
// their own.
InterfacePtr<IQVProductPrefs> Prefs() {
    auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
    if (!prefs)
        Fail(kFailure);
    return prefs;
}

/// A boolean product setting: read, or written through the core's undoable command.
ErrorCode AccessFlag(ScriptRequest& request, bool (IQVProductPrefs::*get)() const,
                     ErrorCode (IQVProductPrefs::*set)(bool)) {
    const auto prefs = Prefs();
    // The setter's code is the handler's answer, so a failed change reaches the script as an error
    // instead of passing for a success.
    if (request.IsWrite())
        return ((*prefs).*set)(request.WrittenBoolean());
    request.Answer(ScriptData::FromBoolean(((*prefs).*get)()));
    return kSuccess;
}

} // namespace

// The two directions differ in type: a write takes a file and stores its path as text, while a
// read answers that text and not a file.
ErrorCode AccessWorkspacePath(ScriptRequest& request) {
    const auto prefs = Prefs();
    if (request.IsWrite())
        return prefs->SetWorkspacePath(FileUtils::IDFileToPMString(request.WrittenFile()));
    request.Answer(ScriptData::FromText(prefs->GetWorkspacePath()));
    return kSuccess;
}

// Only picks the getter and setter; AccessFlag does the work. The two pointers must belong to the
// same setting, since any pair with these signatures would compile.
ErrorCode AccessWorkspaceFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetWorkspaceFlag, &IQVProductPrefs::SetWorkspaceFlag);
}

ErrorCode AccessOwnerFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetOwnerFlag, &IQVProductPrefs::SetOwnerFlag);
}

// Takes and answers a file in both directions, unlike AccessWorkspacePath, so no conversion to a
// path text is needed.
ErrorCode AccessMessageFile(ScriptRequest& request) {
    const auto prefs = Prefs();
    if (request.IsWrite()) {
        prefs->SetMessageFile(request.WrittenFile());
        return kSuccess;
    }
    request.Answer(ScriptData::FromFile(prefs->GetMessageFile()));
    return kSuccess;
}

// Built once, at the first call, and then shared by reference; being local to the function, it
// does not depend on the order in which other files set up their statics. A row holds the ID, the
// script name, the kind, the parameters, the handler and the description. ReadOnlyProperty matters
// for the five version rows, because their handlers have no write branch.
const ScriptClass& ProductClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kProductClass, "quorvel", nullptr, {kApplicationObject}, kProductProviderBoss,
        {
            {"eCVS", "version", ReadOnlyProperty, {}, GetVersionText,
             "The product's version and build: \"21.0.8 33987\"."},
            {"eCVM", "majorVersion", ReadOnlyProperty, {}, GetVersionMajor, "The first number of the version."},
            {"eCVm", "minorVersion", ReadOnlyProperty, {}, GetVersionMinor, "The second number of the version."},
            {"eCVs", "patchVersion", ReadOnlyProperty, {}, GetVersionPatch, "The third number of the version."},
            {"eCVb", "buildNumber", ReadOnlyProperty, {}, GetVersionBuild, "The build number."},
            {"pLOG", "logging", Property, {}, AccessLogging, "Whether the core writes its log."},
            {"pWks", "workspacePath", Property, {}, AccessWorkspacePath,
             "The folder of the product's workspace files: read as a path text, written as a file. Undoable."},
            {"pCTk", "workspaceFlag", Property, {}, AccessWorkspaceFlag,
             "Whether the product keeps its own workspace files. Undoable."},
            {"pFMv", "ownerFlag", Property, {}, AccessOwnerFlag,
             "Whether the application, rather than each document, owns the product's settings. Undoable."},
            {"eMnh", "messageFile", Property, {}, AccessMessageFile,
             "The file that scripts write their messages into; a watched-folder run leaves it as it found it."},
            {"eQVP", "createTextDataSource", Method,
             {kNameParameter, kPathParameter, kFieldSeparatorParameter, kRecordSeparatorParameter,
              kKeyFieldsParameter, kEncodingParameter},
             CreateTextDataSource,
             "Creates and opens a data source of a delimited text file and answers it. The record separator is "
             "CR, LF, CR/LF or the separator itself; key fields are names joined by \"||\", or empty for row "
             "numbers; the encoding is UTF-8 or UTF-16, else the one found in the file."},
            // Automation: watched folders and cron jobs.
            {"eMnt", "watchFolder", Method,
             {kJobScriptParameter, kDropFolderParameter, kProcessingFolderParameter, kProcessedFolderParameter,
              kErrorsFolderParameter, kTriggerPatternParameter},
             WatchFolder,
             "Watches a drop folder: a trigger file that stops growing is moved with the files beside it to the "
             "processing folder, the script runs on them, and they go on to the processed folder, or with an "
             "\"Error Ticket.xml\" into a new sub-folder of the errors folder."},
            {"eMnf", "unwatchFolder", Method, {kUnwatchedFolderParameter}, UnwatchFolder,
             "Stops watching a drop folder: the watched folder added first with it goes."},
            {"eCRO", "schedule", Method, {kJobScriptParameter, kCronExpressionParameter}, ScheduleScript,
             "Runs the script whenever the cron expression comes due; a failed run adds a line to the log file "
             "beside the script. Cron jobs last until the host stops."},
        },
        "The product's scripting object."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::ProductProvider;
// Stands outside the namespace, hence the using-declaration above and the qualified implementation
// ID.
QV_REGISTER_IMPLEMENTATION(ProductProvider, IScriptProvider, scripting::kProductProviderImpl)
