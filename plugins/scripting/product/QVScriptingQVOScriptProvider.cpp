// The product's own scripting object, app.quorvel: its version, its settings and its methods.
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVUtilities.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "jobs/JobMethods.h"
#include "product/DocumentHandlers.h"
#include "product/DocumentReaders.h"
#include "product/ProductClass.h"
#include "product/ProductHandlers.h"
#include "product/ProductIDs.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

constexpr int32 kVersionMajor = 21;
constexpr int32 kVersionMinor = 0;
constexpr int32 kVersionPatch = 8;
// Kept apart from the three version numbers: GetVersionText puts it after a space, not after a
// third dot.
constexpr int32 kVersionBuild = 33987;

} // namespace

/// The product object is the one element of its class, made by the host: only its members are ours.
class QVScriptingQVOScriptProvider final : public TableScriptProvider<ProductClass> {
public:
    using TableScriptProvider::TableScriptProvider;
};

// Composes the text anew at each read and keeps nothing between calls. A script that needs one
// part should read the matching number property, which spares it from splitting this text.
ErrorCode GetVersionText(ScriptRequest& request) {
    // The sum is evaluated from left to right and starts with a PMString, so each "." is appended
    // to a PMString and no two literals are ever added. The braces widen the int32 constants to
    // the int64 that FromNumber is given here, and would not compile if the conversion could lose
    // digits. Step by step: "21", "21.", "21.0", "21.0.", "21.0.8", "21.0.8 ", "21.0.8 33987".
    const PMString text =
        PMString::FromNumber(int64{kVersionMajor}) + "." + PMString::FromNumber(int64{kVersionMinor}) + "." +
        PMString::FromNumber(int64{kVersionPatch}) + " " + PMString::FromNumber(int64{kVersionBuild});
    request.Answer(ScriptData::FromText(text));
    return kSuccess;
}

// Like the other version handlers it has no write branch and would answer the number to a write as
// well; the ReadOnlyProperty kind of its row is what marks the property as not writable.
ErrorCode GetVersionMajor(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionMajor));
    return kSuccess;
}

// A minor number of 0 is a real answer, not a sign that the version is unknown.
ErrorCode GetVersionMinor(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionMinor));
    return kSuccess;
}

// Answers 8 for the version text "21.0.8 33987": the number after the second dot, without the
// build.
ErrorCode GetVersionPatch(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionPatch));
    return kSuccess;
}

// Answers 33987 as a number, the part of the version text that follows the space.
ErrorCode GetVersionBuild(ScriptRequest& request) {
    request.Answer(ScriptData::FromInt32(kVersionBuild));
    return kSuccess;
}

// Reads or switches the core's log through its own utility. This setting is not one of the
// workspace preferences, so it shares neither Prefs() nor AccessFlag with the two flags below, and
// its row does not call it undoable.
ErrorCode AccessLogging(ScriptRequest& request) {
    const auto log = QueryUtils<IQVLogUtils>();
    // Tested before the branch because both directions use the pointer. The handler returns the
    // code itself here, where Prefs() would call Fail; the script gets kFailure either way.
    if (!log)
        return kFailure;
    if (request.IsWrite()) {
        // No outcome is taken from this call, so the handler answers kSuccess once it returns. A
        // write returns here and gives no answer value; the answer further down is for reads only.
        log->SetLoggingEnabled(request.WrittenBoolean());
        return kSuccess;
    }
    // Asks the utility at each read, so a change made elsewhere in the core shows up; no copy of
    // the flag is held in this file.
    request.Answer(ScriptData::FromBoolean(log->IsLoggingEnabled()));
    return kSuccess;
}

namespace {

// Fetches the product's preferences for the handlers below and guarantees that they are there:
// when the workspace has none, Fail ends the calling handler with kFailure and control does not
// come back. Callers rely on this and use the pointer untested, so a plain return of null here
// would turn a clean error into a null access.
InterfacePtr<IQVProductPrefs> Prefs() {
    auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
    if (!prefs)
        Fail(kFailure);
    return prefs;
}

/// A boolean product setting: read, or written through the core's undoable command.
ErrorCode AccessFlag(ScriptRequest& request, bool (IQVProductPrefs::*get)() const,
                     ErrorCode (IQVProductPrefs::*set)(bool)) {
    // Comes before the direction is known, so a read and a write fail in the same way when the
    // preferences are missing.
    const auto prefs = Prefs();
    // The member pointers are applied to *prefs because .* needs an object, not a smart pointer.
    // The outer parentheses are needed too: a call binds tighter than .*, so without them the
    // compiler would try to call the pointer by itself. The setter's code goes straight back,
    // which is how a failed command becomes the script's error.
    if (request.IsWrite())
        return ((*prefs).*set)(request.WrittenBoolean());
    // The getter has no way to report an error, so a read succeeds once the preferences have been
    // found.
    request.Answer(ScriptData::FromBoolean(((*prefs).*get)()));
    return kSuccess;
}

} // namespace

// The property changes type on its way through: a script writes a file, the preferences keep a
// path text, and a read answers that text. A script that needs a file after reading has to make
// one from the path.
ErrorCode AccessWorkspacePath(ScriptRequest& request) {
    const auto prefs = Prefs();
    // The file is turned into text before the setter runs, since the preferences take a PMString.
    // The setter's own code is returned, so a change that was not made is not reported as a
    // success.
    if (request.IsWrite())
        return prefs->SetWorkspacePath(FileUtils::IDFileToPMString(request.WrittenFile()));
    // Passes on the stored text as it is. Whether the folder exists is not tested here, so a
    // script cannot conclude that from a successful read.
    request.Answer(ScriptData::FromText(prefs->GetWorkspacePath()));
    return kSuccess;
}

// Hands AccessFlag the getter and setter of one setting. They have to be a matching pair: every
// flag of the preferences with these signatures would be accepted by the compiler, and a mixed
// pair would write one setting and read back another.
ErrorCode AccessWorkspaceFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetWorkspaceFlag, &IQVProductPrefs::SetWorkspaceFlag);
}

// Differs from AccessWorkspaceFlag only in the pair it passes; a further boolean preference needs
// just such a handler, its declaration in the header and a row in the table.
ErrorCode AccessOwnerFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetOwnerFlag, &IQVProductPrefs::SetOwnerFlag);
}

// Keeps a file as a file in both directions, so what a script reads can be written back unchanged,
// for example to restore the message file after pointing it elsewhere for a while.
ErrorCode AccessMessageFile(ScriptRequest& request) {
    const auto prefs = Prefs();
    if (request.IsWrite()) {
        // Unlike SetWorkspacePath, this setter's outcome is not passed on: the next line answers
        // kSuccess. The row accordingly leaves out the word "Undoable" that the path and flag rows
        // carry.
        prefs->SetMessageFile(request.WrittenFile());
        return kSuccess;
    }
    // Answers whatever file is stored and does not test that it exists.
    request.Answer(ScriptData::FromFile(prefs->GetMessageFile()));
    return kSuccess;
}

/// What a person needs beyond the members to write scripts: it heads the product object's reference.
constexpr const char* kProductGuide =
    "The product's scripting object.\n\n"
    "### Making data sources\n\n"
    "`createTextDataSource(name, path, fieldSeparator, recordSeparator, keyFields, encoding)` makes a data "
    "source of a delimited text file whose first line names the fields. The field separator is the character "
    "itself (`\",\"`, `\";\"`, `\"\\t\"`); the record separator is `\"CR\"`, `\"LF\"` or `\"CR/LF\"`, "
    "written so, or any other text for itself. The key fields are one field name, or several joined by "
    "`||` (`\"sku||size\"`); an empty text keys the records by their row. The encoding is `\"UTF-8\"` or "
    "`\"UTF-16\"`; without it the file is read in the platform's code page. A byte-order mark at the start "
    "of the file says its encoding whatever is given, and a save writes the mark again.\n\n"
    "`app.dataSources.add(name, provider)` makes a data source of any provider: `\"File\"` (delimited text), "
    "`\"Excel\"` (xls and xlsx), `\"Google Spreadsheet\"` or `\"MSExcelOnline\"`; `setOption(key, value)` "
    "then says what it reads. The options of each provider:\n\n"
    "| provider | options |\n|---|---|\n"
    "| `File` | `file` (the path), `fieldsep`, `recordsep`, `header` (`true` or `false`), `format` "
    "(`ASCII`, `UTF-8`, `UTF-16`), `template`, `autodeterminetypes` |\n"
    "| `Excel` | `file` (the path), `sheet`, `range` (`A1:D20` or a defined name), `ingoresinglecellrows`, "
    "`template` |\n"
    "| `Google Spreadsheet` | `spreadsheet`, `sheet`, `range`, `ingoresinglecellrows`, `template` |\n"
    "| `MSExcelOnline` | `workbook`, `worksheet`, `range`, `ingoresinglecellrows`, `template` |\n\n"
    "### Finding a data source again\n\n"
    "With `quorvel run --workspace DIR` the data sources are kept in that folder and are there at the next "
    "run. `item(name)` of a name that no data source has is `undefined`, so a script finds its data source "
    "before it makes it:\n\n"
    "```js\n"
    "var prices = app.dataSources.item(\"Prices\") ||\n"
    "    app.quorvel.createTextDataSource(\"Prices\", \"prices.csv\", \",\", \"LF\", \"sku\", \"UTF-8\");\n"
    "```\n\n"
    "### Job scripts\n\n"
    "The script of a watched folder (`watchFolder`) gets seven `arguments`, also as variables: "
    "`pScriptFile` (`arguments[0]`), `pDropFolder`, `pProcessingFolder`, `pProcessedFolder`, `pErrorsFolder` "
    "(`arguments[1]` to `[4]`), `pTriggerFile` (`arguments[5]`, the file that matched the pattern, in the "
    "processing folder) and `pSupportingFiles` (`arguments[6]`, a list of the files that came with it). "
    "Each is a `File`. A script that fails leaves the batch in a new folder of the errors folder, named by "
    "the "
    "time (`240508.120008`, then `240508.120008.01` and on within the same second), with an "
    "`Error Ticket.xml` that holds the message and the arguments. A scheduled script (`schedule`) gets no "
    "arguments; a failure is logged beside it.\n\n"
    "### Pagination conditions\n\n"
    "`setPaginationProperty(pageItem, field, action, condition, value)` adds an action (`Bring To Front`, "
    "`Delete`, `Ignore`, `Hide`, `Show`, `Send To Back`, `Keep With Next`) taken when the field meets the "
    "condition, which is one of the condition keys: `0x53500kQVPaginationIsEmptyKey`, "
    "`0x53500kQVPaginationIsNotEmptyKey`, `0x53500kQVPaginationEqualsKey`, "
    "`0x53500kQVPaginationNotEqualsKey`, `0x53500kQVPaginationContainsKey`, "
    "`0x53500kQVPaginationDoesNotContainKey`, `0x53500kQVPaginationGreaterThanKey`, "
    "`0x53500kQVPaginationLessThanKey`. Any other condition is refused.";

// The table is created at the first call and the same object is returned from then on, so
// references to it stay valid while the program runs. A new member needs an ID, a constant for
// each parameter, a declared handler and a row here. Row and handler must use the same constants:
// setVersions lists nine, and SetDocumentVersions reads its document and eight settings through
// exactly those. Members that this host cannot carry out have rows as well, so that their
// parameters are checked before the handler answers. The guide above takes the place of a one-line
// class description.
const ScriptClass& ProductClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kProductClass, "quorvel", nullptr, {kApplicationObject}, kProductProviderBoss,
        {
            {kVersionProperty, "version", ReadOnlyProperty, {}, GetVersionText,
             "The product's version and build: \"21.0.8 33987\"."},
            {kMajorVersionProperty, "majorVersion", ReadOnlyProperty, {}, GetVersionMajor, "The first number of the version."},
            {kMinorVersionProperty, "minorVersion", ReadOnlyProperty, {}, GetVersionMinor, "The second number of the version."},
            {kPatchVersionProperty, "patchVersion", ReadOnlyProperty, {}, GetVersionPatch, "The third number of the version."},
            {kBuildNumberProperty, "buildNumber", ReadOnlyProperty, {}, GetVersionBuild, "The build number."},
            {kLoggingProperty, "logging", Property, {}, AccessLogging, "Whether the core writes its log."},
            {kWorkspacePathProperty, "workspacePath", Property, {}, AccessWorkspacePath,
             "The folder of the product's workspace files: read as a path text, written as a file. Undoable."},
            {kWorkspaceFlagProperty, "workspaceFlag", Property, {}, AccessWorkspaceFlag,
             "Whether the product keeps its own workspace files. Undoable."},
            {kOwnerFlagProperty, "ownerFlag", Property, {}, AccessOwnerFlag,
             "Whether the application, rather than each document, owns the product's settings. Undoable."},
            {kMessageFileProperty, "messageFile", Property, {}, AccessMessageFile,
             "The file that scripts write their messages into; a watched-folder run leaves it as it found it."},
            {kCreateTextDataSourceMethod, "createTextDataSource", Method,
             {kSourceNameParameter, kPathParameter, kFieldSeparatorParameter, kRecordSeparatorParameter,
              kKeyFieldsParameter, kEncodingParameter},
             CreateTextDataSource,
             "Creates and opens a data source of a delimited text file and answers it. The record separator is "
             "CR, LF, CR/LF or the separator itself; key fields are names joined by \"||\", or empty for row "
             "numbers; the encoding is UTF-8 or UTF-16, else the one found in the file."},
            // Documents: updating links, tagging, listing tags, exporting.
            {kUpdatePageMethod, "updatePage", Method,
             {kDocumentParameter, kPagePositionParameter, kReportOnlyParameter},
             UpdatePageLinks, "Brings the links on one page of a document up to date."},
            {kUpdateAllMethod, "updateAll", Method,
             {kUpdateTargetParameter, kReportOnlyParameter},
             UpdateAllLinks, "Brings every link of a document, of a book's open documents or of a text up to date."},
            {kUpdateDocumentMethod, "updateDocument", Method, {kDocumentParameter}, UpdateDocumentLinks,
             "Brings every link of the document up to date, those of frames and of text."},
            {kUpdatePageItemMethod, "updatePageItem", Method, {kPageItemsParameter}, UpdateItemLinks,
             "Brings the links of the first page item, and of what it holds, up to date."},
            {kUpdateAtPointMethod, "updateAtPoint", Method,
             {kPointItemParameter, kPointXParameter, kPointYParameter},
             UpdateLinksAtPoint,
             "Brings the page items' links up to date when the point lies on the page item; else does nothing."},
            {kUpdatePagesMethod, "updatePages", Method,
             {kPagesDocumentParameter, kPagesParameter},
             UpdatePagesLinks, "Brings the links on some pages of a document, or on all, up to date."},
            {kUpdateFrontDocumentMethod, "updateActiveDocument", Method, {}, UpdateFrontDocument,
             "Brings every link of the document in front up to date."},
            {kGetFieldTagsMethod, "getFieldTags", Method, {kPageItemsParameter}, ListPageItemTags,
             "The field tags of page items, frames' own first: for each its data source, key, field, kind and "
             "the left, top, width and height of its frame, in one flat list."},
            {kGetTextFieldTagsMethod, "getTextFieldTags", Method,
             {kRangeStartParameter, kRangeEndParameter},
             ListTextTags,
             "The data source, key and field of each tag in a range of text, the last first, in one flat list; "
             "without a range, those of the front document's selection."},
            {kTagPageItemsMethod, "tagPageItems", Method,
             {kPageItemsParameter, kTagSourceParameter, kTagFieldParameter, kTagKeyParameter},
             TagPageItems, "Ties each page item as a whole to a field of a record."},
            {kTagTextMethod, "tagText", Method,
             {kTextStartParameter, kTextLengthParameter, kTagSourceParameter, kTextFieldParameter,
              kTextKeyParameter},
             TagText, "Ties a range of text, as it is, to a field of a record."},
            {kExportPageItemsMethod, "exportPageItems", Method,
             {kPageItemsParameter, kExportItemsFileParameter},
             ExportPageItems,
             "Writes the page items with their text, labels and tags to a JSON file; answers the number of "
             "items and of tags written."},
            {kRunScriptMethod, "runScript", Method, {kRunScriptParameter}, RunScript,
             "Runs a script file with alerts on; its error, if any, is this method's."},
            {kWriteMessageMethod, "writeMessage", Method, {kMessageParameter}, WriteMessage,
             "Writes a message into the message file, in place of what it held; without a message file, "
             "nothing is written."},
            {kCheckDataSourceFileMethod, "checkDataSourceFile", Method, {kCheckedSourceParameter},
             CheckDataSourceFile, "Fails unless the file the data source reads is there."},
            {kStoreDataSourcesMethod, "storeDataSources", Method, {}, StoreDataSources,
             "Stores the settings of every data source with the workspace."},
            // A document's own settings.
            {kSetVersionsMethod, "setVersions", Method,
             {kSettingsDocumentParameter, kFirstAxisParameter, kFirstValuesParameter, kSecondAxisParameter,
              kSecondValuesParameter, kFirstVersionParameter, kSecondVersionParameter,
              kVersionsDescriptionParameter, kVersionsOnParameter},
             SetDocumentVersions,
             "Sets the document's versions in one undoable step. A chosen value must be \"DEFAULT\" or one of its "
             "axis's values, in any case; else nothing changes."},
            {kSetDataSourceMethod, "setDataSource", Method,
             {kSettingsDocumentParameter, kDocumentSourceParameter},
             SetDocumentDataSource, "Sets the data source the document draws on. Undoable."},
            {kFindVersionMethod, "findVersion", Method,
             {kSettingsDocumentParameter, kFirstValueParameter, kSecondValueParameter},
             FindDocumentVersion,
             "The page items of one version, in page order: those whose labels of the two axes hold the two values, "
             "in any ASCII case. Empty while an axis has no name."},
            {kSetTextPairMethod, "setTextPair", Method,
             {kFirstTextParameter, kSecondTextParameter},
             SetProductTextPair, "Stores a pair of texts with the product's settings in the workspace. Undoable."},
            // Work of parts of the product that this host does not have.
            {kImportRulesFileMethod, "importRulesFile", Method,
             {kRulesDocumentParameter, kRulesFileParameter},
             ImportRulesFile, "Not supported by this host: its parameters are checked, and nothing is imported."},
            {kMakeRecordFilterMethod, "makeRecordFilter", Method,
             {kFilterItemParameter, kFilterFirstParameter, kFilterSecondParameter},
             MakeRecordFilter,
             "Nothing to do for a page item that no formatting rule concerns; otherwise not supported by this "
             "host."},
            {kUpdateSelectionMethod, "updateSelection", Method, {}, UpdateSelectionFromRecords,
             "Rewrites the frames and text selected in the front document from the records they are tied to. "
             "Fails when the selection holds nothing tied to a record."},
            {kSelectedViewMethod, "selectedView", Method, {}, GetSelectedView,
             "The data-source view selected in the user interface, under an object of its data source; fails "
             "when none is."},
            {kCreateDataSourceMethod, "createDataSource", Method,
             {kCoreNameParameter, kCorePathParameter, kObjectNameParameter},
             CreateDataSourceFromTexts, "Not supported by this host: its parameters are checked."},
            {kImportDocumentFileMethod, "importDocumentFile", Method,
             {kDocumentParameter, kImportPathParameter, kImportFlagParameter},
             ImportDocumentFile, "Not supported by this host: its parameters are checked."},
            {kImportDocumentFilesMethod, "importDocumentFiles", Method,
             {kDocumentParameter, kFirstImportPathParameter, kSecondImportPathParameter},
             ImportDocumentFiles, "Not supported by this host: its parameters are checked."},
            {kAddDocumentTextMethod, "addDocumentText", Method,
             {kTextDocumentParameter, kDocumentTextParameter},
             AddDocumentText, "Not supported by this host: its parameters are checked."},
            {kSendFrameTextMethod, "sendFrameText", Method,
             {kPageItemsParameter, kFromParagraphParameter, kFrameFlagParameter},
             SendFrameText, "Not supported by this host: its parameters are checked."},
            // Automation: watched folders and cron jobs.
            {kWatchFolderMethod, "watchFolder", Method,
             {kJobScriptParameter, kDropFolderParameter, kProcessingFolderParameter, kProcessedFolderParameter,
              kErrorsFolderParameter, kTriggerPatternParameter},
             WatchFolder,
             "Watches a drop folder: a trigger file that stops growing is moved with the files beside it to the "
             "processing folder, the script runs on them, and they go on to the processed folder, or with an "
             "\"Error Ticket.xml\" into a new sub-folder of the errors folder."},
            {kUnwatchFolderMethod, "unwatchFolder", Method, {kUnwatchedFolderParameter}, UnwatchFolder,
             "Stops watching a drop folder: the watched folder added first with it goes."},
            {kScheduleMethod, "schedule", Method, {kJobScriptParameter, kCronExpressionParameter}, ScheduleScript,
             "Runs the script whenever the cron expression comes due; a failed run adds a line to the log file "
             "beside the script. Cron jobs last until the host stops."},
        },
        kProductGuide, kProductPreferenceProperty};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::QVScriptingQVOScriptProvider;
// Ties the provider class to its implementation ID as an IScriptProvider. The line stands at
// global scope, so the class is brought in by the using-declaration and the ID is written with its
// namespace. The class adds nothing to TableScriptProvider but the inherited constructors; what it
// offers to scripts is decided by the table that ProductClass() returns.
QV_REGISTER_IMPLEMENTATION(QVScriptingQVOScriptProvider, IScriptProvider, scripting::kProductProviderImpl)
