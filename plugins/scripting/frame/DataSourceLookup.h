#pragma once
// A data-source script object holds nothing but the data source's name: every request looks the data
// source up again, either as it is (find) or read and ready for its records (open).

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "frame/ScriptRequest.h"

namespace scripting {

/// The name a data-source object stands for; empty for anything else.
PMString GetScriptDataSourceName(const IScript* object);
/// The workspace's data sources, or null without a session or workspace.
InterfacePtr<IQVWorkspaceDataSources> QueryWorkspaceDataSources();

/// Opens the data source to read its records: kSuccess, or the code of why it cannot be read (the
/// source's own reason goes through the error channel).
ErrorCode OpenForReading(IQVDataSourceState& source);

/// The data source of the object's name. error: kSuccess, kDataSourceNotFoundError when none has the
/// name, kFailure without an object or a workspace.
InterfacePtr<IQVDataSourceState> FindScriptDataSource(const IScript* object, ErrorCode& error);
/// As the find, and the data source is read when it is not open yet. A read that fails answers the
/// core's code with its message in the error channel; a source that stays closed (it is disabled)
/// kDataSourceNotOpenError.
InterfacePtr<IQVDataSourceState> OpenScriptDataSource(const IScript* object, ErrorCode& error);

/// The forms that handlers use: a failure ends the handler with its code.
InterfacePtr<IQVDataSourceState> FindOrFail(const IScript& object);
InterfacePtr<IQVDataSourceState> OpenOrFail(const IScript& object);

enum class SourceLookup { Find, Open };

/// The other data source of a method between two, named by the data-source object of the 'pQVD'
/// parameter. An absent parameter ends the handler with the host's report, a value that is no
/// data-source object with kNotADocumentError, a name that no data source has with
/// kDataSourceNotFoundError.
InterfacePtr<IQVDataSourceState> OtherSource(ScriptRequest& request, SourceLookup lookup);

/// A field-name parameter that is either empty or a field of the list; any other name ends the handler
/// with kFieldNotFoundError.
PMString FieldOrEmpty(const ScriptRequest& request, const ScriptParameter& parameter,
                      const IQVFieldList& fields);

/// The names of a data source's fields in their order, joined by ", ": "sku, name, price".
PMString FieldNamesOf(const IQVFieldList& fields);
/// Ends the handler with kFieldNotFoundError and a message that names the field, the data source and the
/// fields it has: "There is no field 'pirce' in Prices (sku, name, price)." source is the data source's boss
/// (or any of its interfaces, such as its field list).
[[noreturn]] void FailNoSuchField(const PMString& field, const IPMUnknown& source);

/// An interface of the data source's boss; its absence ends the handler with kFailure.
template <typename Interface> InterfacePtr<Interface> RequireOn(const IPMUnknown* boss) {
    InterfacePtr<Interface> found(boss);
    if (!found)
        Fail(kFailure);
    return found;
}

/// Makes a changed setting take effect: the core's failure becomes a dynamic code with its message.
ErrorCode ApplyChange(IQVDataSourceState& source, ChangeKind change);

/// A new data-source script object for a name, as an element of parent at a position; null when the
/// proxy cannot be made.
InterfacePtr<IScript> MakeDataSourceObject(const PMString& name, IScript* parent, int32 position);

} // namespace scripting
