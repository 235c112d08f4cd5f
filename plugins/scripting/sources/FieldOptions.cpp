// The options of a data source's fields as scripts see them: separators and date formats, by name.
#include "core/api/IQVFieldList.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/StringHelpers.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

namespace scripting {
namespace {

struct FieldOption {
    const char* name;
    const PMString& (IQVFieldDefinition::*get)() const;
    void (IQVFieldDefinition::*set)(const PMString&);
};

constexpr FieldOption kFieldOptions[] = {
    {"decimalSeparator", &IQVFieldDefinition::GetDecimalSeparator, &IQVFieldDefinition::SetDecimalSeparator},
    {"thousandsSeparator", &IQVFieldDefinition::GetThousandsSeparator,
     &IQVFieldDefinition::SetThousandsSeparator},
    {"dateInputFormat", &IQVFieldDefinition::GetDateInputFormat, &IQVFieldDefinition::SetDateInputFormat},
    {"dateOutputFormat", &IQVFieldDefinition::GetDateOutputFormat, &IQVFieldDefinition::SetDateOutputFormat},
};

/// The option of a name in any letter case; an unknown one ends the handler.
const FieldOption& OptionNamed(const PMString& name) {
    const PMString wanted = name.ToUpper();
    for (const FieldOption& option : kFieldOptions) {
        if (PMString(option.name).ToUpper() == wanted)
            return option;
    }
    Fail(kFieldNotFoundError);
}

/// "The field ~1 was not found", in the core's words when it has them.
PMString NotFoundMessage(const PMString& field) {
    PMString key("0x53500kQVNamedFieldNotFoundStringKey");
    key.SetTranslatable(true);
    PMString message = key.Translate();
    if (message == key)
        message = PMString("The field \"~1\" was not found.");
    ReplaceAllNotTranslatable(message, PMString("~1"), field);
    return message;
}

/// One field name, or a list of them that ends at the first item that is no text.
std::vector<PMString> FieldNamesOf(ScriptRequest& request) {
    const ScriptData& value = request.Value(kFieldNamesParameter);
    std::vector<PMString> names;
    if (const auto items = value.GetType() == ScriptDataType::List ? value.GetList() : std::nullopt) {
        for (const ScriptData& item : *items) {
            if (item.GetType() != ScriptDataType::Text)
                break;
            names.push_back(*item.GetPMString());
        }
        return names;
    }
    const auto name = value.GetPMString();
    if (!name)
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), kFieldNamesParameter.id()));
    return {*name};
}

} // namespace

ErrorCode GetFieldOption(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const PMString field = request.Text(kFieldNameParameter);
    const PMString name = request.Text(kFieldOptionParameter);
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const IQVFieldDefinition* definition = fields->FindFieldDefinition(field);
    if (!definition)
        FailNoSuchField(field, *source);
    const FieldOption& option = OptionNamed(name);
    request.Answer(ScriptData::FromText((definition->*option.get)()));
    return kSuccess;
}

/// Sets one option on one field or several; a name that is no field sets nothing.
ErrorCode SetFieldOption(ScriptRequest& request) {
    ErrorCode error = kFailure;
    auto source = OpenScriptDataSource(&request.Object(), error);
    if (!source)
        source = FindOrFail(request.Object());
    const std::vector<PMString> names = FieldNamesOf(request);
    const FieldOption& option = OptionNamed(request.Text(kFieldOptionParameter));
    const PMString value = request.Text(kFieldValueParameter);
    const auto fields = RequireOn<IQVFieldList>(source.get());
    for (const PMString& name : names) {
        if (!fields->FindFieldDefinition(name))
            return ReportError(kFieldNotFoundError, NotFoundMessage(name));
    }
    for (const PMString& name : names)
        (fields->FindFieldDefinition(name)->*option.set)(value);
    return ApplyChange(*source, ChangeKind::FieldValues);
}

} // namespace scripting
