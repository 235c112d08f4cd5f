// How scripts change what a view shows: filters, sorts, groups and hidden fields. Every change is one
// undoable command on the view object; a command that fails leaves the view as it was and its code is
// the answer.
#include "core/api/IQVFieldList.h"
#include "frame/ParameterReaders.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "scripting/api/ScriptingIDs.h"
#include "views/ViewHandlers.h"

namespace scripting {
namespace {

/// Changes the view's filter by one command that can put the old one back.
ErrorCode ChangeFilter(const IQVDataSourceViewData& view, const ViewFilter& filter) {
    if (const auto fault = view.FindFilterFault(filter))
        return ReportError(kFailure, *fault);
    const ViewFilter before = view.GetFilter();
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(&view), "Filter view",
        [filter](IQVDataSourceViewData& data) {
            data.SetFilter(filter);
            return kSuccess;
        },
        [before](IQVDataSourceViewData& data) { data.SetFilter(before); });
}

PMString RequireField(const ScriptRequest& request, const IQVDataSourceViewData& view,
                      const ScriptParameter& parameter = kFieldParameter) {
    PMString field = request.Text(parameter);
    if (!view.HasField(field))
        FailNoSuchFieldOfView(field, view);
    return field;
}

} // namespace

ErrorCode FilterView(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const PMString field = RequireField(request, *view);
    const auto op = FindConditionOperator(request.Text(kOperatorParameter));
    if (!op)
        return kUnknownOperatorError;
    const PMString value = request.Text(kValueParameter);
    const bool replace = request.Flag(kReplaceParameter);
    const bool matchAny = request.Flag(kMatchAnyParameter);

    ViewFilter filter = view->GetFilter();
    if (replace)
        filter.conditions.clear();
    filter.enabled = true;
    filter.match = matchAny ? ConditionMatch::Any : ConditionMatch::All;
    filter.conditions.push_back({field, *op, value});
    return ChangeFilter(*view, filter);
}

ErrorCode FilterViewByConditions(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    ViewFilter filter = view->GetFilter();
    filter.enabled = request.Flag(kEnabledParameter);
    filter.match = request.Flag(kMatchAnyParameter) ? ConditionMatch::Any : ConditionMatch::All;
    filter.matchCase = request.Flag(kMatchCaseParameter);
    filter.conditions.clear();
    for (const ScriptData& element : request.List(kConditionsParameter)) {
        const auto parts = element.GetList();
        if (!parts || parts->size() != 3)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kConditionsParameter.id());
        const auto field = (*parts)[0].GetPMString();
        const auto opText = (*parts)[1].GetPMString();
        const auto value = (*parts)[2].GetPMString();
        if (!field || !opText || !value)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kConditionsParameter.id());
        if (!view->HasField(*field))
            return ReportError(kFailure, PMString("Field '") + *field + PMString("' not found"));
        const auto op = FindConditionOperator(*opText);
        if (!op)
            return ReportError(kFailure, PMString("Illegal operand '") + *opText + PMString("'"));
        filter.conditions.push_back({*field, *op, *value});
    }
    return ChangeFilter(*view, filter);
}

ErrorCode EnableFilter(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    ViewFilter filter = view->GetFilter();
    filter.enabled = true;
    return ChangeFilter(*view, filter);
}

ErrorCode ApplyNamedFilter(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const PMString name = request.Text(kFilterNameParameter);
    if (const ViewFilter* stored = view->FindStoredFilter(name))
        return ChangeFilter(*view, *stored);
    std::optional<PlacementFilter> placement;
    if (name.EqualsIgnoringCase("advanced unplaced only")) {
        placement = PlacementFilter::UnplacedOnly;
    } else if (name.EqualsIgnoringCase("advanced placed only")) {
        placement = PlacementFilter::PlacedOnly;
    } else if (name.EqualsIgnoringCase("advanced reset")) {
        placement = PlacementFilter::All;
    }
    if (!placement)
        return kUnknownFilterError;
    const PlacementFilter before = view->GetPlacementFilter();
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), "Filter view",
        [after = *placement](IQVDataSourceViewData& data) {
            data.SetPlacementFilter(after);
            return kSuccess;
        },
        [before](IQVDataSourceViewData& data) { data.SetPlacementFilter(before); });
}

ErrorCode SortView(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const PMString field = RequireField(request, *view);
    const bool ascending = request.Flag(kAscendingParameter);
    const auto mode = request.GetPolicy<SortMode>();
    const std::vector<ViewSortKey> before = view->GetSortKeys();
    const ErrorCode code = ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), "Sort view",
        [key = ViewSortKey{field, ascending}, mode](IQVDataSourceViewData& data) {
            return data.Sort(key, mode) ? kSuccess : kFailure;
        },
        [before](IQVDataSourceViewData& data) {
            for (std::size_t index = 0; index < before.size(); ++index)
                data.Sort(before[index], index == 0 ? SortMode::Replace : SortMode::Append);
        });
    return code ? ReportError(code,
                              PMString("The view cannot be sorted by the field ") + field + PMString("."))
                : kSuccess;
}

ErrorCode GroupView(ScriptRequest& request) {
    const bool ascending = request.Flag(kAscendingParameter);
    const auto view = RequireViewData(request);
    QVFieldGroupEntry group{RequireField(request, *view), ascending, {}, {}};
    if (const auto title = request.OptionalText(kTitleParameter))
        group.title = *title;
    if (const auto sortField = request.OptionalText(kSortFieldParameter)) {
        if (!sortField->empty() && !view->HasField(*sortField))
            FailNoSuchFieldOfView(*sortField, *view);
        group.sortField = *sortField;
    }
    std::vector<QVFieldGroupEntry> groups;
    if (request.GetPolicy<GroupMode>() == GroupMode::Add)
        groups = view->GetGroups();
    groups.push_back(group);
    const std::vector<QVFieldGroupEntry> before = view->GetGroups();
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), "Group view",
        [groups](IQVDataSourceViewData& data) {
            data.SetGroups(groups);
            return kSuccess;
        },
        [before](IQVDataSourceViewData& data) { data.SetGroups(before); });
}

ErrorCode Ungroup(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    // A view is grouped by the fields of its data source: without any there is nothing to ungroup.
    const InterfacePtr<IQVFieldList> fields(OpenViewDataSource(*view).get());
    if (!fields || fields->GetCount() == 0)
        return kGroupingRefusedError;
    const std::vector<QVFieldGroupEntry> before = view->GetGroups();
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), "Ungroup view",
        [](IQVDataSourceViewData& data) {
            data.SetGroups({});
            return kSuccess;
        },
        [before](IQVDataSourceViewData& data) { data.SetGroups(before); });
}

ErrorCode ShowOrHideField(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const PMString field = RequireField(request, *view);
    const bool hide = request.GetPolicy<FieldShown>() == FieldShown::Hidden;
    const bool before = view->IsFieldHidden(field);
    return ProcessObjectChange<IQVDataSourceViewData>(
        GetUIDRef(view.get()), hide ? "Hide field" : "Show field",
        [field, hide](IQVDataSourceViewData& data) {
            data.SetFieldHidden(field, hide);
            return kSuccess;
        },
        [field, before](IQVDataSourceViewData& data) { data.SetFieldHidden(field, before); });
}

ErrorCode IsFieldShown(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const PMString field = RequireField(request, *view);
    request.Answer(ScriptData::FromBoolean(!view->IsFieldHidden(field)));
    return kSuccess;
}

ErrorCode GetSortFields(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    ScriptData::List names;
    for (const ViewSortKey& key : view->GetSortKeys())
        names.push_back(ScriptData::FromText(key.field));
    request.Answer(ScriptData::FromList(std::move(names)));
    return kSuccess;
}

ErrorCode GetShownFields(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    ScriptData::List names;
    for (const PMString& name : view->GetShownFieldNames())
        names.push_back(ScriptData::FromText(name));
    request.Answer(ScriptData::FromList(std::move(names)));
    return kSuccess;
}

} // namespace scripting
