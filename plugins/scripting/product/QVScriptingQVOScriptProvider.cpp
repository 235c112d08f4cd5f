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
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

constexpr int32 kVersionMajor = 21;
constexpr int32 kVersionMinor = 0;
constexpr int32 kVersionPatch = 8;
constexpr int32 kVersionBuild = 33987;

} // namespace

/// The product object is the one element of its class, made by the host: only its members are ours.
class QVScriptingQVOScriptProvider final : public TableScriptProvider<ProductClass> {
public:
    using TableScriptProvider::TableScriptProvider;
};

ErrorCode GetVersionText(ScriptRequest& request) {
    const PMString text =
        PMString::FromNumber(int64{kVersionMajor}) + "." + PMString::FromNumber(int64{kVersionMinor}) + "." +
        PMString::FromNumber(int64{kVersionPatch}) + " " + PMString::FromNumber(int64{kVersionBuild});
    request.Answer(ScriptData::FromText(text));
    return kSuccess;
}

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
    if (request.IsWrite())
        return ((*prefs).*set)(request.WrittenBoolean());
    request.Answer(ScriptData::FromBoolean(((*prefs).*get)()));
    return kSuccess;
}

} // namespace

ErrorCode AccessWorkspacePath(ScriptRequest& request) {
    const auto prefs = Prefs();
    if (request.IsWrite())
        return prefs->SetWorkspacePath(FileUtils::IDFileToPMString(request.WrittenFile()));
    request.Answer(ScriptData::FromText(prefs->GetWorkspacePath()));
    return kSuccess;
}

ErrorCode AccessWorkspaceFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetWorkspaceFlag, &IQVProductPrefs::SetWorkspaceFlag);
}

ErrorCode AccessOwnerFlag(ScriptRequest& request) {
    return AccessFlag(request, &IQVProductPrefs::GetOwnerFlag, &IQVProductPrefs::SetOwnerFlag);
}

ErrorCode AccessMessageFile(ScriptRequest& request) {
    const auto prefs = Prefs();
    if (request.IsWrite()) {
        prefs->SetMessageFile(request.WrittenFile());
        return kSuccess;
    }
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
            // Documents: updating links, tagging, listing tags, exporting.
            {"eEUP", "updatePage", Method,
             {kDocumentParameter, {"DVPN", "page", false, "A page number from 1, or a page of the document."},
              {"pROF", "reportOnly", true, "Accepted for older scripts; it changes nothing."}},
             UpdatePageLinks, "Brings the links on one page of a document up to date."},
            {"eEUF", "updateAll", Method,
             {{"pQVD", "object", false, "A document, a book, a story or a text range."},
              {"pROF", "reportOnly", true, "Accepted for older scripts; it changes nothing."}},
             UpdateAllLinks, "Brings every link of a document, of a book's open documents or of a text up to date."},
            {"eERM", "updateDocument", Method, {kDocumentParameter}, UpdateDocumentLinks,
             "Brings every link of the document up to date, those of frames and of text."},
            {"erMt", "updatePageItem", Method, {kPageItemsParameter}, UpdateItemLinks,
             "Brings the links of the first page item, and of what it holds, up to date."},
            {"eEpa", "updateAtPoint", Method,
             {kPageItemsParameter, {"DVxx", "x", false, "The point's horizontal position on the pasteboard."},
              {"DVyy", "y", false, "The point's vertical position on the pasteboard."}},
             UpdateLinksAtPoint,
             "Brings the page items' links up to date when the point lies on the page item; else does nothing."},
            {"eRsU", "updatePages", Method,
             {{"pQVD", "document", false, "A document."},
              {"QVp1", "pages", true, "Pages by number from 1: \"3\", \"1-4\", \"2, 5-6\"; all when empty."}},
             UpdatePagesLinks, "Brings the links on some pages of a document, or on all, up to date."},
            {"DSUs", "updateActiveDocument", Method, {}, UpdateFrontDocument,
             "Brings every link of the document in front up to date."},
            {"eGeF", "getFieldTags", Method, {kPageItemsParameter}, ListPageItemTags,
             "The field tags of page items, frames' own first: for each its data source, key, field, kind and "
             "the left, top, width and height of its frame, in one flat list."},
            {"eEGs", "getTextFieldTags", Method,
             {{"DVSO", "start", true, "The insertion point where the range starts."},
              {"DVEO", "end", true, "The insertion point where it ends, in the same story."}},
             ListTextTags,
             "The data source, key and field of each tag in a range of text, the last first, in one flat list; "
             "without a range, those of the front document's selection."},
            {"eTFM", "tagPageItems", Method,
             {kPageItemsParameter, {"pDSX", "dataSource", false, "The data source's name."},
              {"pFLD", "field", false, "The field's name."}, {"pKey", "key", false, "The record's key."}},
             TagPageItems, "Ties each page item as a whole to a field of a record."},
            {"eTTR", "tagText", Method,
             {{"STof", "start", false, "The insertion point where the text starts."},
              {"pTLG", "length", false, "The length of the text."},
              {"pDSX", "dataSource", false, "The data source's name."},
              {"pFLD", "field", false, "The field's name."}, {"pKey", "key", false, "The record's key."}},
             TagText, "Ties a range of text, as it is, to a field of a record."},
            {"expi", "exportPageItems", Method,
             {kPageItemsParameter, {"pPat", "file", false, "The file to write, replaced when it exists."}},
             ExportPageItems,
             "Writes the page items with their text, labels and tags to a JSON file; answers the number of "
             "items and of tags written."},
            {"eERL", "runScript", Method, {{"path", "path", false, "The script file, or its path."}}, RunScript,
             "Runs a script file with alerts on; its error, if any, is this method's."},
            {"eMng", "writeMessage", Method, {{"pnam", "text", false, "The message."}}, WriteMessage,
             "Writes a message into the message file, in place of what it held; without a message file, "
             "nothing is written."},
            {"eQVz", "checkDataSourceFile", Method, {{"pnam", "name", false, "The data source's name."}},
             CheckDataSourceFile, "Fails unless the file the data source reads is there."},
            {"eExD", "storeDataSources", Method, {}, StoreDataSources,
             "Stores the settings of every data source with the workspace."},
            // A document's own settings.
            {"eSVP", "setVersions", Method,
             {{"pQVD", "document", false, "A document."},
              {"QVp1", "firstAxis", false, "The label key that names a page item's version on the first axis."},
              {"QVp2", "firstValues", false, "The values of the first axis, joined by commas."},
              {"QVp3", "secondAxis", false, "The label key of the second axis."},
              {"QVp4", "secondValues", false, "The values of the second axis, joined by commas."},
              {"QVp5", "firstVersion", true, "The chosen value of the first axis, or \"DEFAULT\" (the default)."},
              {"QVp6", "secondVersion", true, "The chosen value of the second axis, or \"DEFAULT\" (the default)."},
              {"QVp7", "description", true, "A description of the versions; kept as it was when absent."},
              {"QVp8", "versionsOn", true, "Whether the versions are in use; false when absent."}},
             SetDocumentVersions,
             "Sets the document's versions in one undoable step. A chosen value must be \"DEFAULT\" or one of its "
             "axis's values, in any case; else nothing changes."},
            {"eSVD", "setDataSource", Method,
             {{"pQVD", "document", false, "A document."},
              {"pDSX", "dataSource", false, "A data source, or the name of one in the workspace."}},
             SetDocumentDataSource, "Sets the data source the document draws on. Undoable."},
            {"eSVF", "findVersion", Method,
             {{"pQVD", "document", false, "A document."},
              {"QVp1", "first", false, "The value of the first axis."},
              {"QVp2", "second", false, "The value of the second axis."}},
             FindDocumentVersion,
             "The page items of one version, in page order: those whose labels of the two axes hold the two values, "
             "in any ASCII case. Empty while an axis has no name."},
            {"eSTP", "setTextPair", Method,
             {{"QVp1", "first", false, "The first text."}, {"QVp2", "second", false, "The second text."}},
             SetProductTextPair, "Stores a pair of texts with the product's settings in the workspace. Undoable."},
            // Work of parts of the product that this host does not have.
            {"eIFR", "importRulesFile", Method,
             {{"pQVD", "document", false, "A document."}, {"pPat", "file", false, "The rules file."}},
             ImportRulesFile, "Not supported by this host: its parameters are checked, and nothing is imported."},
            {"eCsf", "makeRecordFilter", Method,
             {kPageItemsParameter, {"QVp1", "first", false, "The first text of the filter."},
              {"QVp2", "second", false, "The second text of the filter."}},
             MakeRecordFilter,
             "Nothing to do for a page item that no formatting rule concerns; otherwise not supported by this "
             "host."},
            {"eERs", "updateSelection", Method, {}, UpdateSelectionFromRecords,
             "Rewrites the frames and text selected in the front document from the records they are tied to. "
             "Fails when the selection holds nothing tied to a record."},
            {"eSDV", "selectedView", Method, {}, GetSelectedView,
             "The data-source view selected in the user interface, under an object of its data source; fails "
             "when none is."},
            {"eQVD", "createDataSource", Method,
             {{"pnam", "name", false, "A text for the core."}, {"path", "path", false, "A text for the core."},
              {"fnam", "objectName", false, "The name of the data-source object."}},
             CreateDataSourceFromTexts, "Not supported by this host: its parameters are checked."},
            {"eQVT", "importDocumentFile", Method,
             {kDocumentParameter, {"path", "path", false, "The path of the file."},
              {"pIHF", "flag", true, "A flag for the core; false when absent."}},
             ImportDocumentFile, "Not supported by this host: its parameters are checked."},
            {"eQVX", "importDocumentFiles", Method,
             {kDocumentParameter, {"path", "path", false, "The path of the first file, which must exist."},
              {"pELP", "secondPath", false, "The path of the second file."}},
             ImportDocumentFiles, "Not supported by this host: its parameters are checked."},
            {"eAdC", "addDocumentText", Method,
             {{"pQVD", "document", false, "A document."}, {"QVp1", "text", false, "A text for the core."}},
             AddDocumentText, "Not supported by this host: its parameters are checked."},
            {"eCJR", "sendFrameText", Method,
             {kPageItemsParameter, {"pJRE", "fromParagraph", true, "A flag; false when absent."},
              {"pJFF", "flag", true, "A flag; false when absent."}},
             SendFrameText, "Not supported by this host: its parameters are checked."},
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
        kProductGuide, kProductPreferenceProperty};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::QVScriptingQVOScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingQVOScriptProvider, IScriptProvider, scripting::kProductProviderImpl)
