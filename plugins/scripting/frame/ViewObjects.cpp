/*
 * Links the view objects that scripts hold to the views stored in the workspace database.
 * MakeViewObject writes a view's UID into a proxy and GetViewOf turns it back into a reference, on
 * which the other lookups build. Failure is reported in two styles: the functions with an error
 * argument return null and set the code, while the Require functions, OpenViewDataSource and
 * FailNoSuchFieldOfView end the handler through ScriptFailure.
 */
#include "frame/ViewObjects.h"

#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"

#include <array>

namespace scripting {

InterfacePtr<IScript> MakeViewObject(const UIDRef& view, IScript* parent, int32 position) {
    const auto data = Instantiate<IQVDataSourceViewData>(view);
    if (!data)
        return {};
    auto object = ScriptUtils::CreateProxyScriptObject(kViewScriptBoss, kViewClass, parent, position);
    const InterfacePtr<IStringData> name(object.get());
    const InterfacePtr<IIntData> uid(object.get());
    if (!name || !uid)
        return {};
    name->Set(data->GetName());
    // Only the UID is kept, not the database; GetViewOf assumes the workspace database, so the
    // view must come from there. The casts to int32 here and to uint32 there undo each other, also
    // for UIDs above 0x7FFFFFFF.
    uid->Set(static_cast<int32>(view.uid.value));
    return object;
}

UIDRef GetViewOf(const IScript* object) {
    if (!object || !object->IsObjectType(kViewClass))
        return UIDRef::gNull;
    const InterfacePtr<IIntData> uid(object);
    IDataBase* database = GetWorkspaceDataBase();
    if (!uid || !database)
        return UIDRef::gNull;
    const UIDRef view{database, UID(static_cast<uint32>(uid->GetInt()))};
    // A script can hold a proxy longer than its view exists, so the reference is returned only if
    // view data can still be had from it.
    return Instantiate<IQVDataSourceViewData>(view) ? view : UIDRef::gNull;
}

InterfacePtr<IQVDataSourceState> FindViewDataSource(const IScript* object, ErrorCode& error) {
    // Set first so that the early return for an object without a view already carries a code; a
    // view without its source gets a different one.
    error = kFailure;
    const auto view = Instantiate<IQVDataSourceViewData>(GetViewOf(object));
    if (!view)
        return {};
    auto source = view->QueryDataSource();
    error = source ? kSuccess : kDataSourceNotFoundError;
    return source;
}

InterfacePtr<IQVViewItemList> OpenViewItems(const IScript* object, ErrorCode& error) {
    const auto source = FindViewDataSource(object, error);
    if (!source)
        return {};
    // The items are asked for only once the source is open; the code tells the caller which of the
    // steps failed.
    error = OpenForReading(*source);
    if (error != kSuccess)
        return {};
    auto items = Instantiate<IQVViewItemList>(GetViewOf(object));
    error = items ? kSuccess : kFailure;
    return items;
}

InterfacePtr<IQVDataSourceViewList> QueryViewList() {
    return QueryWorkspaceInterface<IQVDataSourceViewList>();
}

InterfacePtr<IQVDataSourceViewData> RequireViewData(const ScriptRequest& request) {
    auto view = Instantiate<IQVDataSourceViewData>(GetViewOf(&request.Object()));
    if (!view)
        Fail(kFailure);
    return view;
}

InterfacePtr<IQVViewItemList> RequireItemList(const ScriptRequest& request) {
    auto list = Instantiate<IQVViewItemList>(GetViewOf(&request.Object()));
    if (!list)
        Fail(kFailure);
    return list;
}

InterfacePtr<IQVDataSourceState> OpenViewDataSource(const IQVDataSourceViewData& view) {
    // The same steps as OpenViewItems, for handlers that hold the view already.
    auto source = view.QueryDataSource();
    if (!source)
        Fail(kDataSourceNotFoundError);
    PMString message;
    // A code other than zero is a failure. The source's own message goes through ReportError, so
    // the script can read it.
    if (const ErrorCode code = source->OpenDataSource(OpenMode::Read, message))
        Fail(ReportError(code, message));
    // Opening may report no error and still leave the source closed, so its state is asked for
    // separately.
    if (!source->IsDataSourceOpen())
        Fail(kDataSourceNotOpenError);
    return source;
}

std::optional<ConditionOperator> FindConditionOperator(const PMString& text) {
    using enum ConditionOperator;
    struct Entry {
        ConditionOperator op;
        const char* text;
    };
    static constexpr std::array<Entry, 23> QVConditionOperatorTable{{
        {Greater, "GREATER THAN"},
        {Greater, ">"},
        {Less, "LESS THAN"},
        {Less, "<"},
        {Equal, "EQUALS"},
        {Equal, "IS"},
        {Equal, "="},
        {Equal, "=="},
        {NotEqual, "NOT EQUALS"},
        {NotEqual, "IS NOT"},
        {NotEqual, "<>"},
        {NotEqual, "!="},
        {NotEqual, "~="},
        {GreaterOrEqual, "GREATER THAN EQUALS"},
        {GreaterOrEqual, ">="},
        {LessOrEqual, "LESS THAN EQUALS"},
        {LessOrEqual, "<="},
        {Contains, "CONTAINS"},
        {DoesNotContain, "DOES NOT CONTAIN"},
        {RegularExpression, "REGULAR EXPRESSION"},
        {RegularExpression, "REGEX"},
        {IsEmpty, "IS EMPTY"},
        {IsNotEmpty, "IS NOT EMPTY"},
    }};
    // Only the script's text is put in upper case, so table entries must be written that way: "is
    // not" becomes "IS NOT" and matches NotEqual. Whole texts are compared, so the order of
    // entries does not matter and "GREATER THAN EQUALS" is not mistaken for "GREATER THAN".
    const PMString upper = text.ToUpper();
    for (const Entry& entry : QVConditionOperatorTable) {
        if (upper == PMString(entry.text))
            return entry.op;
    }
    return std::nullopt;
}

void FailNoSuchFieldOfView(const PMString& field, const IQVDataSourceViewData& view) {
    const auto source = view.QueryDataSource();
    // FailNoSuchField needs the source, so without one the handler ends with the bare code.
    if (!source)
        Fail(kFieldNotFoundError);
    FailNoSuchField(field, *source);
}

} // namespace scripting
