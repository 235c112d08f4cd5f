#pragma once
// View script objects. One stands for a view of the core, an object of the workspace's database: it
// holds the view's UID and the view's own name, and finds the view again on every request, so a view that
// was deleted meanwhile is simply not found.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVViewItemList.h"
#include "frame/ScriptRequest.h"

namespace scripting {

/// A new view object for the view under parent (a data-source object) at a position; null when it
/// cannot be made.
InterfacePtr<IScript> MakeViewObject(const UIDRef& view, IScript* parent, int32 position);

/// The view a view object stands for; gNull when the object is no view object or the view has gone.
UIDRef GetViewOf(const IScript* object);

/// The data source of the view a view object stands for. error: kSuccess; kFailure without the view;
/// kDataSourceNotFoundError when the view's data source has gone.
InterfacePtr<IQVDataSourceState> FindViewDataSource(const IScript* object, ErrorCode& error);
/// The items of the view a view object stands for, its data source read when it is not open yet; null
/// with the code to answer when either cannot be had.
InterfacePtr<IQVViewItemList> OpenViewItems(const IScript* object, ErrorCode& error);

/// The workspace's list of views, or null.
InterfacePtr<IQVDataSourceViewList> QueryViewList();

/// The forms that handlers use: a view object without its view ends the handler with kFailure.
InterfacePtr<IQVDataSourceViewData> RequireViewData(const ScriptRequest& request);

/// Ends the handler with kFieldNotFoundError for a field that the view's data source lacks, with a
/// message that names the field, the data source and its fields.
[[noreturn]] void FailNoSuchFieldOfView(const PMString& field, const IQVDataSourceViewData& view);
InterfacePtr<IQVViewItemList> RequireItemList(const ScriptRequest& request);
/// The view's data source, read when it is not open yet. A view whose data source has gone ends the
/// handler with kDataSourceNotFoundError; a failed read with the core's code and message.
InterfacePtr<IQVDataSourceState> OpenViewDataSource(const IQVDataSourceViewData& view);

/// The operator a condition's text names, in any letter case and untrimmed; none for an unknown text.
std::optional<ConditionOperator> FindConditionOperator(const PMString& text);

} // namespace scripting
