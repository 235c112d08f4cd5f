// The field methods that take a document or its selection: putting the field into the selection,
// selecting where it is shown, and updating where it is shown.
#include "core/api/IQVDataSourceScriptData.h"
#include "core/api/IQVDataSourceSuite.h"
#include "frame/DataSourceLookup.h"
#include "frame/ParameterReaders.h"
#include "frame/ScriptIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "product/DocumentReaders.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/RecordObjects.h"

namespace scripting {
namespace {

/// The field object's field and its data source; a missing one ends the handler with its code.
struct PlacedField {
    IQVRecordField field;
    InterfacePtr<IQVDataSourceState> source;
};

PlacedField RequirePlacedField(const ScriptRequest& request, ErrorCode noSource, ErrorCode noField) {
    const InterfacePtr<IScript> recordObject(kAdopt, request.Object().QueryParent());
    PlacedField placed{GetFieldOf(&request.Object()), FindRecordDataSource(recordObject.get())};
    if (!placed.source)
        Fail(noSource);
    if (!placed.field)
        Fail(noField);
    return placed;
}

} // namespace

ErrorCode ApplyFieldToObject(ScriptRequest& request) {
    const PlacedField placed = RequirePlacedField(request, kFailure, kFailure);
    const auto suite = request.Object<IQVDataSourceSuite>(kFieldTargetParameter);
    if (!suite)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kFieldTargetParameter.id());
    if (!suite->CanApplyField())
        return kFailure;
    PMString message;
    const ErrorCode code = suite->ApplyField(placed.source->GetName(), *placed.field.GetRecord(),
                                             placed.field.GetFieldName(), message);
    return ReportError(code, message);
}

ErrorCode ShowFieldInDocument(ScriptRequest& request) {
    const PlacedField placed = RequirePlacedField(request, kFailure, kFailure);
    const UIDRef document = ReadDocument(request);
    const auto suite = Instantiate<IQVDataSourceSuite>(document);
    if (!suite)
        return kFailure;
    // Nothing that shows the field is no failure: the selection stays as it was.
    suite->SelectPlacedField(placed.source->GetName(), placed.field.GetRecord()->GetKey(),
                             placed.field.GetFieldName());
    return kSuccess;
}

ErrorCode UpdateFieldInDocument(ScriptRequest& request) {
    const PlacedField placed = RequirePlacedField(request, kDataSourceNotFoundError, kFieldNotFoundError);
    const InterfacePtr<IQVDataSourceScriptData> data(placed.source.get());
    if (!data)
        return kFailure;
    const UIDRef document = ReadDocument(request);
    const ErrorCode code = data->UpdateFieldInDocument(document.database, placed.field.GetRecord()->GetKey(),
                                                       placed.field.GetFieldName());
    return ReportError(code, ErrorUtils::PMGetErrorString(code));
}

} // namespace scripting
