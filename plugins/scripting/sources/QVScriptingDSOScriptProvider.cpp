// Data-source script objects: the elements of the scripting root, one per data source of the workspace,
// each holding only its data source's name.
#include "core/api/IQVDataSourceInfo.h"
#include "frame/DataSourceLookup.h"
#include "frame/ListedElementsProvider.h"
#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"
#include "host/api/Registration.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/SourceClasses.h"
#include "sources/SourceIDs.h"

namespace scripting {

const ScriptClass& DataSourceClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kDataSourceClass, "DataSource", "dataSources", {kApplicationObject, kDataSourceClass},
        kDataSourceProviderBoss,
        {
            {kNameProperty, "name", Property, {}, AccessName,
             "The name of the data source the object stands for; writing it makes the object stand for another "
             "data source."},
            {kDataSourceNameProperty, "dataSourceName", Property, {}, AccessName, "The same as name."},
            {kProviderNameProperty, "providerName", ReadOnlyProperty, {}, GetProviderName,
             "The name of the data provider, as a person sees it."},
            {kSourceDescriptionProperty, "sourceDescription", Property, {}, AccessSourceDescription,
             "The source in words: a path, or a workbook and sheet. Written, it replaces the provider's "
             "description; an empty text gives it back."},
            {kStatusProperty, "status", ReadOnlyProperty, {}, GetStatus,
             "FLex when open, FLer when the last read failed, FLet when disabled, FLel otherwise."},
            {kFieldNamesProperty, "fieldNames", ReadOnlyProperty, {}, GetFieldNames,
             "The names of the fields, in column order. Opens the data source."},
            {kUpdatedCountProperty, "updatedCount", ReadOnlyProperty, {}, CountUpdated,
             "How many records are updated. Opens the data source."},
            {kInsertedCountProperty, "insertedCount", ReadOnlyProperty, {}, CountInserted,
             "How many records are inserted. Opens the data source."},
            {kDeletedCountProperty, "deletedCount", ReadOnlyProperty, {}, CountDeleted,
             "How many records are deleted. Opens the data source."},
            {kRecordErrorCountProperty, "recordErrorCount", ReadOnlyProperty, {}, CountRecordErrors,
             "How many records had more or fewer texts than there are fields when they were read. Opens the "
             "data source."},
            {kLabelProperty, "label", Property, {}, AccessLabel, "A label of the data source's own, stored with it."},
            {kTypeDescriptionProperty, "typeDescription", ReadOnlyProperty, {}, GetTypeText,
             "The kind of source in one word: File, Excel, ..."},
            {kUnicodeTextProperty, "unicodeText", Property, {}, AccessFlag, "Whether the source's texts are Unicode.", Policy(DataSourceFlag::UnicodeText)},
            {kUpdateChangedFieldsProperty, "updateChangedFields", Property, {}, AccessFlag,
             "Whether an update from another data source takes only the changed fields.", Policy(DataSourceFlag::UpdateChangedFields)},
            {kAutoDeleteLinksProperty, "autoDeleteLinks", Property, {}, AccessFlag, "Whether deleting a record deletes its links.", Policy(DataSourceFlag::AutoDeleteLinks)},
            {kDisabledAtStartProperty, "disabledAtStart", Property, {}, AccessFlag, "Whether the data source starts disabled.", Policy(DataSourceFlag::DisabledAtStart)},
            {kKeepPageItemIDsProperty, "keepPageItemIDs", Property, {}, AccessFlag, "Whether page items keep their record IDs.", Policy(DataSourceFlag::KeepPageItemIDs)},
            {kUpdateAddsRecordsProperty, "updateAddsRecords", Property, {}, AccessFlag,
             "Whether an update from another data source adds the records this one lacks.", Policy(DataSourceFlag::UpdateAddsRecords)},
            {kOdbcDataSourceNameProperty, "odbcDataSourceName", Property, {}, AccessODBCName,
             "The ODBC data-source name of an ODBC data source; \"Not an ODBC data source\" for any other, "
             "where writing it changes nothing."},
            {kSetODBCNameMethod, "setODBCName", Method, {kODBCNameParameter}, SetODBCName,
             "Sets the ODBC data-source name of an open ODBC data source; fails for any other."},
            {kAddMethod, "add", CollectionMethod, {kNameParameter, kProviderParameter}, AddDataSource,
             "Creates a data source of a provider (its key in any letter case) and answers it."},
            {kRemoveMethod, "remove", Method, {}, RemoveDataSource, "Deletes the data source from the workspace."},
            {kSynchronizeMethod, "synchronize", Method, {}, SynchronizeDataSource,
             "Reads the source again: records become updated, inserted or deleted."},
            {kSaveMethod, "save", Method, {}, SaveDataSource, "Writes the records back to the source."},
            {kGetOptionMethod, "getOption", Method, {kOptionKeyParameter}, GetOption,
             "The value of one option of the data provider."},
            {kSetOptionMethod, "setOption", Method, {kOptionKeyParameter, kOptionValueParameter}, SetOption,
             "Sets one option of the data provider and makes it take effect."},
            {kSetPropertiesMethod, "setProperties", Method, {kPropertyListParameter}, SetProperties,
             "Replaces the data source's properties with the [key, value] pairs of a list; other items are "
             "skipped, and an empty list clears them."},
            {kSetOptionsMethod, "setOptions", Method, {kPropertyListParameter}, ApplyOptionList,
             "Hands [key, value] pairs of options to the provider at once; the list ends at the first item "
             "that is no list. The text providers take options only one by one and refuse."},
            {kEnableMethod, "enable", Method, {}, EnableDataSource, "Switches the data source on."},
            {kDisableMethod, "disable", Method, {}, DisableDataSource, "Switches the data source off: it is not read."},
            {kPurgeDeletedMethod, "purgeDeleted", Method, {}, PurgeDeletedRecords,
             "Removes the deleted records from the data source."},
            {kGetFieldOptionMethod, "getFieldOption", Method, {kFieldNameParameter, kFieldOptionParameter}, GetFieldOption,
             "The value of one option of a field."},
            {kSetFieldOptionMethod, "setFieldOption", Method, {kFieldNamesParameter, kFieldOptionParameter, kFieldValueParameter},
             SetFieldOption,
             "Sets one option of a field, or of a list of fields that ends at the first item that is no text. "
             "A name that is no field sets nothing."},
            {kSortRecordsMethod, "sortRecords", Method, {kSortFieldsParameter, kSortAscendingParameter, kSortRecordsParameter},
             SortRecords,
             "New record objects for the records given, in the order of the fields: a number field by number, "
             "a text field without regard to case. The records themselves stay where they are."},
            {kUpdateFromMethod, "updateFrom", Method, {kOtherSourceParameter, kAddRecordsParameter}, UpdateFromDataSource,
             "Takes the texts of another data source's records into the records of the same key, by field "
             "name; records this one lacks are added when addRecords (by default updateAddsRecords) is true, "
             "and with updateChangedFields only fields changed in the other data source are taken."},
            {kAppendFromMethod, "appendFrom", Method, {kOtherSourceParameter, kOnlyNewKeysParameter}, AppendDataSource,
             "Adds the records of another data source as inserted ones, by field name."},
            {kCompareToMethod, "compareTo", Method, {kOtherSourceParameter, kComparisonFileParameter, kOnlyCommonKeysParameter},
             CompareDataSources,
             "Writes to a text file, by key, how the data source differs from another: a header, then a "
             "tab-separated line per key: only here, only there, or different with the fields that differ. A "
             "key holding a tab, a line end or a quote is quoted."},
            {kAddCustomFieldMethod, "addCustomField", Method, {kCustomFieldNameParameter, kCustomFieldValueParameter},
             AddCustomField,
             "Adds a field that the data source computes for every record from a value text, or replaces the "
             "custom field of that name; a source field of that name stays and the new field is refused."},
            {kRemoveCustomFieldMethod, "removeCustomField", Method, {kCustomFieldNameParameter}, RemoveCustomField,
             "Removes a custom field; a source field is not removed."},
            {kRecalculateCustomFieldMethod, "recalculateCustomField", Method, {kCustomFieldParameter}, RecalculateCustomField,
             "Computes the texts of one custom field again."},
            {kRecalculateCustomFieldsMethod, "recalculateCustomFields", Method, {}, RecalculateCustomFields,
             "Computes the texts of every custom field again."},
            {kAddFieldMethod, "addField", Method,
             {kCustomFieldNameParameter, kCustomFieldValueParameter, kAdoptParameter, kUniqueKeysParameter},
             AddProviderField,
             "Has the data provider add a field to the source; the file and workbook providers add none and "
             "refuse."},
            {kRemoveFieldMethod, "removeField", Method, {kCustomFieldNameParameter}, RemoveProviderField,
             "Has the data provider remove a field of the source; the file and workbook providers refuse."},
            {kChangeConnectionMethod, "changeConnection", Method, {kConnectionParameter}, ChangeConnection,
             "Reads the data source from another source path; when that cannot be read, the data source stays "
             "as it was."},
            {kSourceRunScriptMethod, "runScript", Method, {kScriptPathParameter}, RunDataSourceScript,
             "Runs a script file with alerts on; a relative path is taken in the data source's scripts folder "
             "of the workspace."},
            {kSaveToFileMethod, "saveToFile", Method, {}, RefuseSaveToFile, "Not offered for a data source: always fails."},
            {kLoadFieldDataMethod, "loadFieldData", Method, {kFieldDataFileParameter}, ImportFieldData,
             "Takes key flags, formats and custom fields from a field-data file that exportFieldData wrote."},
            {kExportFieldDataMethod, "exportFieldData", Method, {kFieldDataExportParameter}, ExportFieldData,
             "Writes the fields' definitions to a field-data file: names, kinds, key flags, formats and custom "
             "values."},
            {kSetSecondarySourceMethod, "setSecondarySource", Method, {kOtherSourceParameter}, SetSecondarySource,
             "Names another data source as this one's secondary data source; getOption('secondarySource') "
             "reads it back."},
            {kSetSyncSourceMethod, "setSyncSource", Method, {kOtherSourceParameter}, SetSyncSource,
             "Names another data source as the one this one is synchronised with; getOption('syncSource') "
             "reads it back."},
            {kRelateFieldMethod, "relateField", Method,
             {kOtherSourceParameter, kRelatedFieldParameter, kOtherKeyFieldParameter, kOtherFieldParameter,
              kBeforeTextParameter, kAfterTextParameter},
             RelateField,
             "Relates a field to another data source, which then is listed in dataSources of this one; "
             "relating the field again replaces its relation."},
            {kDisableRelationsMethod, "disableRelations", Method, {}, DisableRelations,
             "Marks the relations disabled; they are kept, and stored so."},
            {kSaveRelationsMethod, "saveRelations", Method, {}, SaveRelations,
             "Stores the relations and the field groups with the workspace."},
            {kSetPaginationOptionMethod, "setPaginationOption", Method, {kPaginationKeyParameter, kPaginationValueParameter},
             SetPaginationOption, "Sets one pagination option of the data source, stored with the workspace."},
            {kLoadFieldGroupsMethod, "loadFieldGroups", Method, {kFieldGroupFileParameter}, LoadFieldGroups,
             "Replaces the field groups with those of a file: {\"groups\": [{\"name\": ..., \"fields\": "
             "[...]}]}; a group that names a field the data source lacks refuses the file."},
            {kPackageMethod, "package", Method, {kPackageFolderParameter, kIncludeSourceParameter}, PackageDataSource,
             "Writes the data source into a folder: data-source.json with its settings, and a copy of its "
             "source file when the source is a file and includeSource is true."},
            {kUpdateFieldFromMethod, "updateFieldFrom", Method,
             {kOtherSourceParameter, kRelatedFieldParameter, kOtherKeyFieldParameter, kOtherFieldParameter},
             UpdateFieldFrom,
             "Takes one field (every field of the same name for an empty one) from the records of another "
             "data source: by key, or where otherKeyField of the other holds this record's key."},
            {kUpdateFieldsFromMethod, "updateFieldsFrom", Method,
             {kOtherSourceParameter, kMatchFieldParameter, kUpdateFieldParameters[0], kUpdateFieldParameters[1],
              kUpdateFieldParameters[2], kUpdateFieldParameters[3]},
             UpdateFieldsFrom,
             "Takes up to four fields from another data source's records whose matchField (or key) holds the "
             "same text; every field must be given, empty for none."},
            {kSetCommonKeyFieldsMethod, "setCommonKeyFields", Method, {kOtherSourceParameter, kCommonKeyFieldsParameter},
             SetCommonKeyFields,
             "Makes the fields named (separated by commas) the key fields of this and another data source, "
             "and keys their records anew; an empty text changes nothing."},
            {kReplaceReferencesMethod, "replaceReferences", Method, {kSearchNameParameter, kReplaceNameParameter, kReplaceTargetParameter},
             ReplaceFieldOrGroupReferences,
             "Rewrites the references to fields in the target (a data source's custom fields, or the tags of a "
             "document or page item): from one field of this data source to another, or from the fields of one "
             "field group to those of another, pairwise. "
             "Two names that are neither fields nor groups change nothing."},
            {kReplaceFieldReferencesMethod, "replaceFieldReferences", Method,
             {kSearchNameParameter, kReplaceNameParameter, kReplaceTargetParameter}, ReplaceFieldReferences,
             "Rewrites the references from one field name to another in the target, as replaceReferences "
             "does, without looking the names up."},
        },
        "A data source of the workspace, found by its name on every request."};
    // clang-format on
    return table;
}

namespace {

class QVScriptingDSOScriptProvider final
    : public ListedElementsProvider<DataSourceClass, QVScriptingDSOScriptProvider, PMString> {
public:
    using ListedElementsProvider::ListedElementsProvider;

    /// The names that the elements of a parent stand for: the workspace's data sources under the root,
    /// the related ones under a data source; none without a workspace.
    std::optional<std::vector<PMString>> ElementsUnder(const IScriptRequestData* request,
                                                       const IScript* parent) const {
        const auto sources = QueryWorkspaceDataSources();
        if (!sources)
            return std::nullopt;
        if (!request || request->GetRequestID() != kDataSourceClass)
            return std::vector<PMString>();
        if (!parent || !parent->IsObjectType(kDataSourceClass))
            return sources->GetDataSourceNames();
        // Under a data source: the data sources its fields are related to.
        const auto source = sources->FindDataSource(GetScriptDataSourceName(parent));
        const InterfacePtr<IQVDataSourceInfo> info(source.get());
        return info ? info->GetRelatedNames() : std::vector<PMString>();
    }

    static InterfacePtr<IScript> MakeElement(const PMString& name, IScript* parent, int32 position) {
        return MakeDataSourceObject(name, parent, position);
    }

    /// The data source of that name, whatever the parent.
    static ErrorCode AppendNamed(const IScriptRequestData*, IScript* parent, const PMString& name,
                                 std::vector<InterfacePtr<IScript>>& out) {
        const auto sources = QueryWorkspaceDataSources();
        if (!sources)
            return kFailure;
        if (!sources->FindDataSource(name))
            return kDataSourceNotFoundError;
        return AppendMade(MakeDataSourceObject(name, parent, 0), out);
    }
};

} // namespace
} // namespace scripting

using scripting::QVScriptingDSOScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingDSOScriptProvider, IScriptProvider, scripting::kDataSourceProviderImpl)
