// The product methods that work on what the user has selected: the data-source view chosen in the user
// interface, and the content selected in the front document.
#include "core/api/IQVRecordSuite.h"
#include "frame/DataSourceLookup.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/ActiveContext.h"
#include "host/api/ErrorStrings.h"
#include "product/ProductHandlers.h"

namespace scripting {

ErrorCode GetSelectedView(ScriptRequest& request) {
    const auto views = QueryViewList();
    const UIDRef view = views ? views->GetSelectedView() : UIDRef::gNull;
    if (view.IsNull())
        return kNothingSelectedError;
    const auto data = Instantiate<IQVDataSourceViewData>(view);
    if (!data)
        return kFailure;
    const auto source = MakeDataSourceObject(data->GetDataSourceName(), &request.Object(), 0);
    const auto object = source ? MakeViewObject(view, source.get(), 0) : InterfacePtr<IScript>();
    if (!object)
        return kFailure;
    request.Answer(ScriptData::FromObject(object.get()));
    return kSuccess;
}

ErrorCode UpdateSelectionFromRecords(ScriptRequest&) {
    const IActiveContext* context = GetActiveContext();
    const InterfacePtr<IQVRecordSuite> suite(context ? context->GetContextSelection() : nullptr);
    if (!suite || !suite->HasLinkedContent())
        return kFailure;
    const ErrorCode code = suite->UpdateFromRecords();
    return ReportError(code, ErrorUtils::PMGetErrorString(code));
}

} // namespace scripting
