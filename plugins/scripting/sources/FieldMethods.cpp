// Adding and removing fields of a data source: custom fields, which the core computes from a value text,
// and fields the data provider adds to the source itself.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/HostIDs.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

namespace scripting {
namespace {

constexpr const char* kNotCustomMessage = "field is not a custom field";

ErrorCode Answered(ErrorCode code, const PMString& message) {
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

/// What a reference replacement rewrites: the custom fields of a data source, which refer to fields by
/// name, or the tags of a document or of page items.
struct ReplaceTarget {
    InterfacePtr<IQVDataSourceState> source;
    IDataBase* document = nullptr;
    UIDList items;
};

ReplaceTarget ReadReplaceTarget(ScriptRequest& request) {
    const auto object = request.Object(kReplaceTargetParameter);
    if (object->IsObjectType(kDataSourceClass))
        return {OpenOrFail(*object), nullptr, {}};
    const UIDRef ref = ::GetUIDRef(object.get());
    if (ref.IsNull() || !DocumentUtils::QueryDocument(ref.database))
        Fail(kNotSupportedError);
    if (ref.uid == ref.database->GetRootUID())
        return {{}, ref.database, {}};
    const ClassID kind = ref.database->GetClass(ref.uid);
    if (kind != kTextFrameBoss && kind != kGroupBoss)
        Fail(kNotSupportedError);
    ReplaceTarget target;
    target.items.database = ref.database;
    target.items.uids.push_back(ref.uid);
    return target;
}

constexpr std::u16string_view kReferenceOpening = u"FIELDSTR('";
constexpr std::u16string_view kReferenceClosing = u"')";

/// The value text with every reference to a search name made one to its replacement, all at once, so
/// that a replacement is never replaced again.
PMString ReplacedReferences(const PMString& value, const std::vector<PMString>& search,
                            const std::vector<PMString>& replacement) {
    const std::u16string_view text = value.view();
    std::u16string result;
    std::size_t position = 0;
    while (true) {
        const std::size_t opening = text.find(kReferenceOpening, position);
        const std::size_t begin =
            opening == std::u16string_view::npos ? opening : opening + kReferenceOpening.size();
        const std::size_t closing =
            begin == std::u16string_view::npos ? begin : text.find(kReferenceClosing, begin);
        if (closing == std::u16string_view::npos)
            break;
        result.append(text.substr(position, begin - position));
        PMString name(std::u16string(text.substr(begin, closing - begin)));
        for (std::size_t index = 0; index < search.size() && index < replacement.size(); ++index) {
            if (search[index] == name) {
                name = replacement[index];
                break;
            }
        }
        result.append(name.view());
        result.append(kReferenceClosing);
        position = closing + kReferenceClosing.size();
    }
    result.append(text.substr(position));
    return PMString(std::move(result));
}

/// Makes the tags of this data source in a document or page items name the replacement fields.
ErrorCode RenameTags(const ReplaceTarget& target, const PMString& dataSource,
                     const std::vector<PMString>& search, const std::vector<PMString>& replacement) {
    const auto utilities = QueryUtils<IQVCoreUtils>();
    if (!utilities)
        return kFailure;
    for (std::size_t index = 0; index < search.size() && index < replacement.size(); ++index) {
        const ErrorCode code =
            target.document
                ? utilities->RenameFieldInDocument(target.document, dataSource, search[index],
                                                   replacement[index])
                : utilities->RenameFieldInItems(target.items, dataSource, search[index], replacement[index]);
        if (code != kSuccess)
            return code;
    }
    return kSuccess;
}

/// Rewrites the references of the target's custom fields, or its tags; a custom field whose new value
/// is refused stops the walk with the core's message.
ErrorCode ReplaceReferences(const IQVDataSourceState& source, const ReplaceTarget& replaceTarget,
                            const std::vector<PMString>& search, const std::vector<PMString>& replacement) {
    if (!replaceTarget.source)
        return RenameTags(replaceTarget, source.GetName(), search, replacement);
    IQVDataSourceState& target = *replaceTarget.source;
    const auto fields = RequireOn<IQVFieldList>(&target);
    std::vector<InterfacePtr<IQVFieldDefinition>> changed;
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
        if (!definition->IsCustom())
            continue;
        const PMString value = ReplacedReferences(definition->GetCustomFieldValue(), search, replacement);
        if (value == definition->GetCustomFieldValue())
            continue;
        auto copy = definition->Clone();
        copy->SetCustomFieldValue(value);
        changed.push_back(std::move(copy));
    }
    PMString message;
    for (InterfacePtr<IQVFieldDefinition>& definition : changed) {
        if (const ErrorCode code = target.AddCustomField(std::move(definition), message))
            return ReportError(code, message);
    }
    return kSuccess;
}

const NamedFieldGroup* FindGroup(const IQVDataSourceInfo& info, const PMString& name) {
    for (const NamedFieldGroup& group : info.GetFieldGroups()) {
        if (group.name == name)
            return &group;
    }
    return nullptr;
}

} // namespace

/// Adds a custom field, or replaces the custom field of that name; a refused field leaves the old one.
ErrorCode AddCustomField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const PMString name = request.Text(kCustomFieldNameParameter);
    const PMString value = request.Text(kCustomFieldValueParameter);
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!utilities)
        return kFailure;
    auto definition = utilities->NewFieldDefinition();
    definition->SetKind(value.view().find(u"_numeric") != std::u16string_view::npos ? FieldKind::Number
                                                                                    : FieldKind::Text);
    definition->SetCustomFlag(true);
    definition->SetName(name);
    definition->SetCustomFieldValue(value);
    PMString message;
    return Answered(source->AddCustomField(std::move(definition), message), message);
}

ErrorCode RemoveCustomField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const PMString name = request.Text(kCustomFieldNameParameter);
    const IQVFieldDefinition* definition = RequireOn<IQVFieldList>(source.get())->FindFieldDefinition(name);
    if (!definition)
        FailNoSuchField(name, *source);
    if (!definition->IsCustom())
        return ReportError(kFailure, PMString(kNotCustomMessage));
    PMString message;
    return Answered(source->RemoveCustomField(name, message), message);
}

ErrorCode RecalculateCustomField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString name = request.Text(kCustomFieldParameter);
    const IQVFieldDefinition* definition = RequireOn<IQVFieldList>(source.get())->FindFieldDefinition(name);
    if (!definition)
        return kFieldNotFoundError;
    if (!definition->IsCustom())
        return ReportError(kFailure, PMString(kNotCustomMessage));
    PMString message;
    return Answered(source->RecalculateCustomFields({name}, message), message);
}

ErrorCode RecalculateCustomFields(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    PMString message;
    return Answered(source->RecalculateCustomFields({}, message), message);
}

/// A field of the source itself: only providers that can change their source's columns add one.
ErrorCode AddProviderField(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    const PMString name = request.Text(kCustomFieldNameParameter);
    const PMString value = request.Text(kCustomFieldValueParameter);
    const IQVDataProvider::NewFieldOptions options{request.Flag(kAdoptParameter),
                                                   request.Flag(kUniqueKeysParameter)};
    return provider->AddField(name, value, options);
}

ErrorCode RemoveProviderField(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    return provider->RemoveField(request.Text(kCustomFieldNameParameter));
}

/// Replaces references to a field, or to the fields of a group pairwise, in the target's custom fields.
ErrorCode ReplaceFieldOrGroupReferences(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString search = request.Text(kSearchNameParameter);
    const PMString replacement = request.Text(kReplaceNameParameter);
    const auto target = ReadReplaceTarget(request);
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    const bool searchField = fields->FindFieldDefinition(search) != nullptr;
    const bool replaceField = fields->FindFieldDefinition(replacement) != nullptr;
    if (searchField && replaceField)
        return ReplaceReferences(*source, target, {search}, {replacement});
    const NamedFieldGroup* searchGroup = FindGroup(*info, search);
    const NamedFieldGroup* replaceGroup = FindGroup(*info, replacement);
    if (searchGroup && replaceGroup)
        return ReplaceReferences(*source, target, searchGroup->fields, replaceGroup->fields);
    const char* message = nullptr;
    if ((searchField && replaceGroup) || (searchGroup && replaceField)) {
        message = "mixing field names and group names not allowed";
    } else if (searchField) {
        message = "'replace' field not found";
    } else if (replaceField) {
        message = "'search' field not found";
    } else if (searchGroup) {
        message = "'replace' group not found";
    } else if (replaceGroup) {
        message = "'search' group not found";
    }
    // Two names that are neither fields nor groups of this data source ask for nothing.
    return message ? ReportError(kFailure, PMString(message)) : kSuccess;
}

/// Replaces references to one field name by another, without looking either up.
ErrorCode ReplaceFieldReferences(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString search = request.Text(kSearchNameParameter);
    const PMString replacement = request.Text(kReplaceNameParameter);
    const auto target = ReadReplaceTarget(request);
    return ReplaceReferences(*source, target, {search}, {replacement});
}

} // namespace scripting
