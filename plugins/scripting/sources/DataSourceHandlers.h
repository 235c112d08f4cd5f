#pragma once
// The handlers of the data-source class, one per row of its table.

#include "frame/ScriptIDs.h"
#include "frame/ScriptRequest.h"

namespace scripting {

// Properties.
ErrorCode GetFieldNames(ScriptRequest& request);
ErrorCode GetProviderName(ScriptRequest& request);
ErrorCode AccessSourceDescription(ScriptRequest& request);
ErrorCode AccessName(ScriptRequest& request);
ErrorCode GetStatus(ScriptRequest& request);
ErrorCode CountUpdated(ScriptRequest& request);
ErrorCode CountInserted(ScriptRequest& request);
ErrorCode CountDeleted(ScriptRequest& request);
ErrorCode AccessLabel(ScriptRequest& request);
ErrorCode AccessFlag(ScriptRequest& request);
ErrorCode CountRecordErrors(ScriptRequest& request);
ErrorCode GetTypeText(ScriptRequest& request);

ErrorCode AccessODBCName(ScriptRequest& request);
ErrorCode SetODBCName(ScriptRequest& request);

// Methods.
ErrorCode AddDataSource(ScriptRequest& request);
ErrorCode RemoveDataSource(ScriptRequest& request);
ErrorCode SynchronizeDataSource(ScriptRequest& request);
ErrorCode SaveDataSource(ScriptRequest& request);
ErrorCode GetOption(ScriptRequest& request);
ErrorCode SetOption(ScriptRequest& request);
ErrorCode SetProperties(ScriptRequest& request);
ErrorCode ApplyOptionList(ScriptRequest& request);
ErrorCode EnableDataSource(ScriptRequest& request);
ErrorCode DisableDataSource(ScriptRequest& request);
ErrorCode PurgeDeletedRecords(ScriptRequest& request);
ErrorCode SortRecords(ScriptRequest& request);
ErrorCode UpdateFromDataSource(ScriptRequest& request);
ErrorCode AppendDataSource(ScriptRequest& request);
ErrorCode CompareDataSources(ScriptRequest& request);
ErrorCode GetFieldOption(ScriptRequest& request);
ErrorCode SetFieldOption(ScriptRequest& request);
ErrorCode AddCustomField(ScriptRequest& request);
ErrorCode RemoveCustomField(ScriptRequest& request);
ErrorCode RecalculateCustomField(ScriptRequest& request);
ErrorCode RecalculateCustomFields(ScriptRequest& request);
ErrorCode AddProviderField(ScriptRequest& request);
ErrorCode RemoveProviderField(ScriptRequest& request);
ErrorCode ChangeConnection(ScriptRequest& request);
ErrorCode RunDataSourceScript(ScriptRequest& request);
ErrorCode RefuseSaveToFile(ScriptRequest& request);
ErrorCode ImportFieldData(ScriptRequest& request);
ErrorCode ExportFieldData(ScriptRequest& request);
ErrorCode SetSecondarySource(ScriptRequest& request);
ErrorCode SetSyncSource(ScriptRequest& request);
ErrorCode RelateField(ScriptRequest& request);
ErrorCode DisableRelations(ScriptRequest& request);
ErrorCode SaveRelations(ScriptRequest& request);
ErrorCode SetPaginationOption(ScriptRequest& request);
ErrorCode LoadFieldGroups(ScriptRequest& request);
ErrorCode PackageDataSource(ScriptRequest& request);
ErrorCode UpdateFieldFrom(ScriptRequest& request);
ErrorCode UpdateFieldsFrom(ScriptRequest& request);
ErrorCode SetCommonKeyFields(ScriptRequest& request);
ErrorCode ReplaceFieldOrGroupReferences(ScriptRequest& request);
ErrorCode ReplaceFieldReferences(ScriptRequest& request);

// Field methods that take a document or its selection.
inline constexpr ScriptParameter kFieldTargetParameter =
    ObjectParameter(kTextStartID, "target", {}, nullptr,
                    "What takes the field: a document, which puts it into its selection.")
        .ReportedMissing(kValueMissingOrWrongError);
ErrorCode ApplyFieldToObject(ScriptRequest& request);
ErrorCode ShowFieldInDocument(ScriptRequest& request);
ErrorCode UpdateFieldInDocument(ScriptRequest& request);

} // namespace scripting
