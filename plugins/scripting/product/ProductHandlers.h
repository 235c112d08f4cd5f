#pragma once
// The handlers of the product object, one per row of its table.

#include "frame/ScriptRequest.h"

namespace scripting {

inline constexpr ScriptParameterInfo kPathParameter{"path", "path", false, "The path of the text file."};
inline constexpr ScriptParameterInfo kFieldSeparatorParameter{"pQVf", "fieldSeparator", false,
                                                              "The text between two fields."};
inline constexpr ScriptParameterInfo kRecordSeparatorParameter{
    "pQVr", "recordSeparator", false, "CR, LF, CR/LF or the text between two records."};
inline constexpr ScriptParameterInfo kKeyFieldsParameter{
    "pQVK", "keyFields", false, "Key field names joined by ||; empty for row numbers."};
inline constexpr ScriptParameterInfo kEncodingParameter{"pEeK", "encoding", true,
                                                        "UTF-8 or UTF-16; else the one found in the file."};

ErrorCode GetVersionText(ScriptRequest& request);
ErrorCode GetVersionMajor(ScriptRequest& request);
ErrorCode GetVersionMinor(ScriptRequest& request);
ErrorCode GetVersionPatch(ScriptRequest& request);
ErrorCode GetVersionBuild(ScriptRequest& request);
ErrorCode AccessLogging(ScriptRequest& request);
ErrorCode AccessWorkspacePath(ScriptRequest& request);
ErrorCode AccessWorkspaceFlag(ScriptRequest& request);
ErrorCode AccessOwnerFlag(ScriptRequest& request);
ErrorCode AccessMessageFile(ScriptRequest& request);

ErrorCode CreateTextDataSource(ScriptRequest& request);

ErrorCode SetDocumentVersions(ScriptRequest& request);
ErrorCode SetDocumentDataSource(ScriptRequest& request);
ErrorCode FindDocumentVersion(ScriptRequest& request);
ErrorCode SetProductTextPair(ScriptRequest& request);
ErrorCode ImportRulesFile(ScriptRequest& request);
ErrorCode CreateDataSourceFromTexts(ScriptRequest& request);
ErrorCode ImportDocumentFile(ScriptRequest& request);
ErrorCode ImportDocumentFiles(ScriptRequest& request);
ErrorCode AddDocumentText(ScriptRequest& request);
ErrorCode SendFrameText(ScriptRequest& request);
ErrorCode MakeRecordFilter(ScriptRequest& request);

// What the user has selected.
ErrorCode GetSelectedView(ScriptRequest& request);
ErrorCode UpdateSelectionFromRecords(ScriptRequest& request);

} // namespace scripting
