// What a data source keeps of others and of its pages: related fields, the secondary and the sync data
// source, field groups and pagination options, and its package.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceScriptData.h"
#include "core/api/IQVFieldList.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

namespace scripting {
namespace {

/// Names the other data source in one of this one's settings.
ErrorCode NameOtherSource(ScriptRequest& request, const char* setting) {
    // The setting holds the other source's name and not a pointer to it. Since only the name is
    // needed, SourceLookup::Find is asked for here, while RelateField reads the other's field list
    // and asks for SourceLookup::Open.
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Find);
    RequireOn<IQVDataSourceInfo>(source.get())->SetDataSourceSetting(PMString(setting), other->GetName());
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

} // namespace

// Differs from SetSyncSource only in the setting key, so the two relations are kept side by side
// and setting one leaves the other as it was.
ErrorCode SetSecondarySource(ScriptRequest& request) {
    return NameOtherSource(request, "secondarySource");
}

ErrorCode SetSyncSource(ScriptRequest& request) {
    return NameOtherSource(request, "syncSource");
}

/// Relates a field of this data source to the other one; relating the field again replaces it.
ErrorCode RelateField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Open);
    // FieldOrEmpty is given this source's own field list, and an empty result ends the handler
    // before anything is stored.
    const PMString field =
        FieldOrEmpty(request, kRelatedFieldParameter, *RequireOn<IQVFieldList>(source.get()));
    if (field.empty())
        return kFieldNotFoundError;
    const auto& otherFields = *RequireOn<IQVFieldList>(other.get());
    // The last four members start empty and are filled by name below, so their order in
    // FieldRelation does not matter here.
    FieldRelation relation{field, other->GetName(), {}, {}, {}, {}};
    relation.otherKeyField = request.Text(kOtherKeyFieldParameter);
    relation.otherField = request.Text(kOtherFieldParameter);
    relation.before = request.Text(kBeforeTextParameter);
    relation.after = request.Text(kAfterTextParameter);
    // Both names belong to the other source and are looked up there. An empty one passes
    // unchecked, so a relation may leave either out. The check has to stay ahead of SetRelation,
    // so that an unknown name leaves the old relation in place.
    for (const PMString* named : {&relation.otherKeyField, &relation.otherField}) {
        if (!named->empty() && !otherFields.FindFieldDefinition(*named))
            return kFieldNotFoundError;
    }
    RequireOn<IQVDataSourceInfo>(source.get())->SetRelation(relation);
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

ErrorCode DisableRelations(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    RequireOn<IQVDataSourceInfo>(source.get())->SetRelationsDisabled(true);
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

/// Stores the relations and field groups with the workspace.
ErrorCode SaveRelations(ScriptRequest& request) {
    // Nothing is set here. The two change kinds are joined so that one ApplyChange call covers
    // both.
    const auto source = OpenOrFail(request.Object());
    return ApplyChange(*source, ChangeKind::DataSourceSettings | ChangeKind::FieldGroups);
}

ErrorCode SetPaginationOption(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString key = request.Text(kPaginationKeyParameter);
    const PMString value = request.Text(kPaginationValueParameter);
    // Only the key must be present; an empty value is handed on as it is.
    if (key.empty())
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kPaginationKeyParameter.id());
    RequireOn<IQVDataSourceInfo>(source.get())->SetPaginationOption(key, value);
    return ApplyChange(*source, ChangeKind::PaginationSettings);
}

ErrorCode LoadFieldGroups(ScriptRequest& request) {
    const PMString path = request.Text(kFieldGroupFileParameter);
    ErrorCode error = kFailure;
    // This handler opens the source without OpenOrFail, so it has to test for null itself before
    // using it.
    const auto source = OpenScriptDataSource(&request.Object(), error);
    if (!source)
        return kFailure;
    PMString message;
    if (!RequireOn<IQVDataSourceScriptData>(source.get())->LoadFieldGroups(IDFile(path), message))
        return ReportError(kFileNotFoundError, message);
    return ApplyChange(*source, ChangeKind::FieldGroups);
}

ErrorCode PackageDataSource(ScriptRequest& request) {
    const PMString folder = request.Text(kPackageFolderParameter);
    const bool includeSource = request.Flag(kIncludeSourceParameter);
    const auto sources = QueryWorkspaceDataSources();
    if (!sources)
        return kFailure;
    // Packaging goes through the workspace's list by the source's name. No ApplyChange follows,
    // because no setting of the source is changed here.
    const auto source = OpenOrFail(request.Object());
    PMString message;
    const ErrorCode code =
        sources->PackageDataSource(source->GetName(), IDFile(folder), includeSource, message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

} // namespace scripting
