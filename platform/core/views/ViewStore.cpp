// A view's settings in the workspace's store of views.
#include "core/api/IQVDataSourceViewList.h"
#include "host/api/Alerts.h"
#include "views/DataSourceView.h"

namespace core {
namespace {

using Json = nlohmann::ordered_json;

std::string Text(const PMString& text) {
    return text.ToUTF8();
}

// A missing key, a value that is no string and text that FromUTF8 rejects all read as empty text,
// so callers cannot tell them apart.
PMString TextOf(const Json& stored, const char* key) {
    const auto found = stored.find(key);
    if (found == stored.end() || !found->is_string())
        return {};
    return PMString::FromUTF8(found->get<std::string>()).value_or(PMString());
}

// Takes JSON booleans only: a stored 1 or "true" gives the fallback in otherwise.
bool FlagOf(const Json& stored, const char* key, bool otherwise) {
    const auto found = stored.find(key);
    return found != stored.end() && found->is_boolean() ? found->get<bool>() : otherwise;
}

// Takes whole numbers only: a stored 2.0 or "2" gives the fallback.
int32 NumberOf(const Json& stored, const char* key, int32 otherwise) {
    const auto found = stored.find(key);
    return found != stored.end() && found->is_number_integer() ? found->get<int32>() : otherwise;
}

// Returns a reference, so the empty array has to be static to outlive the call. A found array
// belongs to stored, which must stay alive while the result is used.
const Json& ArrayOf(const Json& stored, const char* key) {
    static const Json kEmpty = Json::array();
    const auto found = stored.find(key);
    return found != stored.end() && found->is_array() ? *found : kEmpty;
}

// The keys must match those FilterOf reads. Operators are stored by number, so reordering
// ConditionOperator would change the meaning of filters already stored.
Json FilterJson(const ViewFilter& filter) {
    Json conditions = Json::array();
    for (const ViewCondition& condition : filter.conditions) {
        conditions.push_back({{"field", Text(condition.field)},
                              {"operator", static_cast<int32>(condition.op)},
                              {"value", Text(condition.value)}});
    }
    return {{"enabled", filter.enabled},
            {"matchAny", filter.match == ConditionMatch::Any},
            {"matchCase", filter.matchCase},
            {"conditions", conditions}};
}

ViewFilter FilterOf(const Json& stored) {
    ViewFilter filter;
    if (!stored.is_object())
        return filter;
    filter.enabled = FlagOf(stored, "enabled", false);
    filter.match = FlagOf(stored, "matchAny", false) ? ConditionMatch::Any : ConditionMatch::All;
    filter.matchCase = FlagOf(stored, "matchCase", true);
    for (const Json& condition : ArrayOf(stored, "conditions")) {
        // An entry that is no object, or has no whole-number operator, gets -1 and so fails the
        // range check below.
        const int32 op = condition.is_object() ? NumberOf(condition, "operator", -1) : -1;
        // IsNotEmpty is taken as the last operator; one added after it would be dropped here until
        // this bound moves too.
        if (op < 0 || op > static_cast<int32>(ConditionOperator::IsNotEmpty))
            continue; // a condition that is not understood filters nothing
        filter.conditions.push_back(
            {TextOf(condition, "field"), static_cast<ConditionOperator>(op), TextOf(condition, "value")});
    }
    return filter;
}

} // namespace

// FromJson reads these same keys back, so a key renamed here has to be renamed there as well.
Json DataSourceViewData::ToJson() const {
    Json stored{{"name", Text(name_)},
                {"dataSource", Text(source_)},
                {"filter", FilterJson(filter_)},
                {"placement", static_cast<int32>(placement_)},
                {"removesEmptyGroups", removesEmptyGroups_},
                {"visible", visible_}};
    Json filters = Json::object();
    for (const auto& [name, filter] : storedFilters_)
        filters[Text(name)] = FilterJson(filter);
    stored["storedFilters"] = filters;
    // Starting from an array keeps an empty list as [] instead of null.
    Json keys = Json::array();
    for (const ViewSortKey& key : sortKeys_)
        keys.push_back({{"field", Text(key.field)}, {"ascending", key.ascending}});
    stored["sort"] = keys;
    Json groups = Json::array();
    for (const QVFieldGroupEntry& group : groups_) {
        groups.push_back({{"field", Text(group.field)},
                          {"ascending", group.ascending},
                          {"sortField", Text(group.sortField)},
                          {"title", Text(group.title)}});
    }
    stored["groups"] = groups;
    Json hidden = Json::array();
    for (const PMString& name : hidden_)
        hidden.push_back(Text(name));
    stored["hiddenFields"] = hidden;
    Json path = Json::array();
    for (const PMString& value : drillPath_)
        path.push_back(Text(value));
    stored["drillPath"] = path;
    // A keys_ without a value and an empty list are different states: the first writes no
    // "recordKeys" at all, the second writes []. FromJson tells them apart by whether the array is
    // there.
    if (keys_) {
        Json recordKeys = Json::array();
        for (const PMString& key : *keys_)
            recordKeys.push_back(Text(key));
        stored["recordKeys"] = recordKeys;
    }
    return stored;
}

// Expects a newly made object, since the lists are appended to and not cleared first. While
// loading_ is set, Stored returns at once, so nothing reached from here writes the store in the
// middle of a load.
void DataSourceViewData::FromJson(const Json& stored) {
    loading_ = true;
    name_ = TextOf(stored, "name");
    source_ = TextOf(stored, "dataSource");
    // Without a "filter" key filter_ stays as it is, while one that is no object sets a default
    // filter.
    if (const auto filter = stored.find("filter"); filter != stored.end())
        filter_ = FilterOf(*filter);
    const int32 placement = NumberOf(stored, "placement", 0);
    // The number is compared with known values instead of being cast, so an unknown one, such as
    // 99, becomes All and never an enumerator that does not exist.
    placement_ = placement == static_cast<int32>(PlacementFilter::PlacedOnly) ? PlacementFilter::PlacedOnly
                 : placement == static_cast<int32>(PlacementFilter::UnplacedOnly)
                     ? PlacementFilter::UnplacedOnly
                     : PlacementFilter::All;
    removesEmptyGroups_ = FlagOf(stored, "removesEmptyGroups", false);
    visible_ = FlagOf(stored, "visible", true);
    if (const auto filters = stored.find("storedFilters"); filters != stored.end() && filters->is_object()) {
        // Names are lowered as they come in, so "Sale" and "SALE" share one entry and the later
        // one replaces the earlier.
        for (const auto& [name, filter] : filters->items())
            storedFilters_[PMString::FromUTF8(name).value_or(PMString()).ToLower()] = FilterOf(filter);
    }
    for (const Json& key : ArrayOf(stored, "sort")) {
        // Only entries that are no objects are skipped. An empty object {} still adds a key, with
        // an empty field and ascending order.
        if (key.is_object())
            sortKeys_.push_back({TextOf(key, "field"), FlagOf(key, "ascending", true)});
    }
    for (const Json& group : ArrayOf(stored, "groups")) {
        if (group.is_object()) {
            groups_.push_back({TextOf(group, "field"), FlagOf(group, "ascending", true),
                               TextOf(group, "sortField"), TextOf(group, "title")});
        }
    }
    for (const Json& name : ArrayOf(stored, "hiddenFields")) {
        if (name.is_string())
            hidden_.push_back(PMString::FromUTF8(name.get<std::string>()).value_or(PMString()));
    }
    for (const Json& value : ArrayOf(stored, "drillPath")) {
        if (value.is_string())
            drillPath_.push_back(PMString::FromUTF8(value.get<std::string>()).value_or(PMString()));
    }
    if (const auto keys = stored.find("recordKeys"); keys != stored.end() && keys->is_array()) {
        // Giving keys_ a value before reading the entries makes a stored [] an empty list and not
        // an absent one.
        keys_.emplace();
        for (const Json& key : *keys) {
            if (key.is_string())
                keys_->push_back(PMString::FromUTF8(key.get<std::string>()).value_or(PMString()));
        }
    }
    ++generation_;
    loading_ = false;
}

// Writes through the workspace's list of views. There is no return value, so a failed write shows
// as an alert, and the settings in memory stay as they are.
void DataSourceViewData::Stored() const {
    if (loading_)
        return;
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    PMString message;
    if (views && views->StoreViews(message) != kSuccess)
        CAlert::ErrorAlert(message);
}

} // namespace core
