// The field-data file of a data source: its field definitions as JSON, so that what a person chose for
// the fields (key flags, formats, custom fields) moves to another data source or another workspace.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "host/api/Session.h"
#include "source/CustomFields.h"
#include "source/DataSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace core {
namespace {

// Export and import both go through this table, so a kind added here is known in both directions.
constexpr std::pair<FieldKind, const char*> kKindNames[] = {{FieldKind::Text, "text"},
                                                            {FieldKind::Number, "number"},
                                                            {FieldKind::Date, "date"},
                                                            {FieldKind::Table, "table"}};

// A kind that the table lacks is written as "text", which import can read back.
const char* KindName(FieldKind kind) {
    for (const auto& [known, name] : kKindNames) {
        if (known == kind)
            return name;
    }
    return "text";
}

// The comparison is exact, so "Number" does not match "number". An unknown name gives no kind, and
// ParseEntries then rejects the file.
std::optional<FieldKind> KindNamed(const std::string& name) {
    for (const auto& [kind, known] : kKindNames) {
        if (name == known)
            return kind;
    }
    return std::nullopt;
}

// Ties a member name in the file to the getter and setter of a definition, so that export and
// import can loop over one table instead of naming each format.
struct FormatMember {
    const char* name;
    const PMString& (IQVFieldDefinition::*get)() const;
    void (IQVFieldDefinition::*set)(const PMString&);
};

// Lives as long as the program, which lets FieldEntry keep plain pointers to its elements.
constexpr FormatMember kFormats[] = {
    {"decimalSeparator", &IQVFieldDefinition::GetDecimalSeparator, &IQVFieldDefinition::SetDecimalSeparator},
    {"thousandsSeparator", &IQVFieldDefinition::GetThousandsSeparator,
     &IQVFieldDefinition::SetThousandsSeparator},
    {"dateInputFormat", &IQVFieldDefinition::GetDateInputFormat, &IQVFieldDefinition::SetDateInputFormat},
    {"dateOutputFormat", &IQVFieldDefinition::GetDateOutputFormat, &IQVFieldDefinition::SetDateOutputFormat},
};

// A missing member and one that is no string both give no value. The test for presence must come
// first, since reading an absent key from a const JSON object is not allowed.
std::optional<PMString> TextAt(const nlohmann::json& object, const char* key) {
    if (!object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return PMString::FromUTF8(object[key].get<std::string>());
}

/// One entry of the file, checked whole before anything is changed.
struct FieldEntry {
    PMString name;
    FieldKind kind = FieldKind::Text;
    bool key = false;
    // Holds only the formats found in the file; a format left out keeps its present value in the
    // definition.
    std::vector<std::pair<const FormatMember*, PMString>> formats;
    // Set even when the file gives an empty text: its presence, not its content, makes the entry a
    // custom one.
    std::optional<PMString> customValue;
};

// Answers either the complete list or nothing: one bad entry rejects the file, so the import does
// not start on half of it.
std::optional<std::vector<FieldEntry>> ParseEntries(const std::string& text) {
    // The last argument turns parse exceptions off. Malformed text yields a discarded value, which
    // is no object and so fails the next test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("fields") || !json["fields"].is_array())
        return std::nullopt;
    std::vector<FieldEntry> entries;
    for (const auto& field : json["fields"]) {
        if (!field.is_object())
            return std::nullopt;
        const auto name = TextAt(field, "name");
        // An absent kind, or one that is no string, counts as text, but a string outside the table
        // is an error: an entry with only a name is accepted, one with the kind "money" is not.
        const auto kind = field.contains("kind") && field["kind"].is_string()
                              ? KindNamed(field["kind"].get<std::string>())
                              : std::optional<FieldKind>(FieldKind::Text);
        if (!name || name->empty() || !kind)
            return std::nullopt;
        FieldEntry entry{*name, *kind, field.value("key", false), {}, TextAt(field, "custom")};
        for (const FormatMember& format : kFormats) {
            if (const auto value = TextAt(field, format.name))
                entry.formats.emplace_back(&format, *value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

/// Why the custom fields of a file cannot all be added, before any is: each may name the data source's
/// fields and the custom fields before it in the file.
std::optional<PMString> CheckCustomEntries(const IQVFieldList& fields,
                                           const std::vector<FieldEntry>& entries) {
    // Starts with the source fields only. Custom fields the data source already has are not
    // counted, so an entry can name one only if the file lists it earlier.
    std::vector<PMString> known;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        if (!fields.GetFieldDefinition(index)->IsCustom())
            known.push_back(fields.GetFieldDefinition(index)->GetName());
    }
    for (const FieldEntry& entry : entries) {
        const IQVFieldDefinition* existing = fields.FindFieldDefinition(entry.name);
        // Must agree with the condition in ImportFromFile: an entry without a custom value, or
        // with the name of a source field, adds no custom field and has nothing to check.
        if (!entry.customValue || (existing && !existing->IsCustom()))
            continue;
        for (const ValuePiece& piece : ParseValueText(*entry.customValue)) {
            if (piece.isField && std::find(known.begin(), known.end(), PMString(piece.text)) == known.end()) {
                return PMString("The custom field \"") + entry.name + PMString("\" names the field \"") +
                       PMString(piece.text) + PMString("\", which comes not before it.");
            }
        }
        // Known only after its own check, so a field cannot name itself. With the source field
        // Net, an entry Gross that uses Net passes, and a later entry Label may use Gross; with
        // Label listed first, the file is refused.
        known.push_back(entry.name);
    }
    return std::nullopt;
}

} // namespace

bool DataSourceScriptData::ExportToFile(const IDFile& file, PMString& message) const {
    const InterfacePtr<IQVFieldList> fields(Boss());
    if (!fields)
        return false;
    // Ordered JSON keeps the members in the order they are added, where the plain type would sort
    // them. The explicit array makes a list without fields come out as [] and not as null, which
    // ParseEntries would reject.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
        nlohmann::ordered_json field = {{"name", definition->GetName().ToUTF8()},
                                        {"kind", KindName(definition->GetKind())},
                                        {"key", definition->GetKeyFlag()}};
        // Empty formats are written too, so an import can reset a format that the other data
        // source has set.
        for (const FormatMember& format : kFormats)
            field[format.name] = (definition->*format.get)().ToUTF8();
        if (definition->IsCustom())
            field["custom"] = definition->GetCustomFieldValue().ToUTF8();
        list.push_back(std::move(field));
    }
    FileError error;
    if (!FileUtils::WriteFileAtomically(file, nlohmann::ordered_json{{"fields", list}}.dump(2) + "\n",
                                        &error)) {
        message = PMString(error.message);
        return false;
    }
    return true;
}

bool DataSourceScriptData::ImportFromFile(const IDFile& file, PMString& message) {
    const InterfacePtr<IQVFieldList> fields(Boss());
    const InterfacePtr<IQVDataSourceState> source(Boss());
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!fields || !source || !utilities)
        return false;
    FileError error;
    const auto text = FileUtils::ReadFile(file, &error);
    // An unreadable file and a malformed one meet in the same refusal; only the unreadable one has
    // a file error to add to the message.
    const auto entries = text ? ParseEntries(*text) : std::nullopt;
    if (!entries) {
        message = PMString("\"") + file.GetPath() + PMString("\" is no field-data file") +
                  (text ? PMString(".") : PMString(": ") + PMString(error.message));
        return false;
    }
    if (const auto refused = CheckCustomEntries(*fields, *entries)) {
        message = *refused;
        return false;
    }
    for (const FieldEntry& entry : *entries) {
        IQVFieldDefinition* definition = fields->FindFieldDefinition(entry.name);
        // A source field with this name wins: the custom value is then ignored, and only kind, key
        // flag and formats are applied to it.
        if (entry.customValue && (!definition || definition->IsCustom())) {
            auto custom = utilities->NewFieldDefinition();
            custom->SetName(entry.name);
            custom->SetKind(entry.kind);
            custom->SetCustomFieldValue(*entry.customValue);
            if (const ErrorCode added = source->AddCustomField(std::move(custom), message); added != kSuccess)
                return false;
            // Looked up again because AddCustomField, when it replaces a field, changes the
            // definition already in the list and does not put the new one there.
            definition = fields->FindFieldDefinition(entry.name);
        }
        // A plain entry whose field this data source lacks is skipped, so a file from a source
        // with more columns can still be used.
        if (!definition)
            continue;
        definition->SetKind(entry.kind);
        definition->SetKeyFlag(entry.key);
        for (const auto& [format, value] : entry.formats)
            (definition->*format->set)(value);
    }
    // The records are keyed by the key fields as they now are.
    std::vector<PMString> keys;
    // Gathered from the whole list and not just from the entries, since SetKeyFields clears the
    // flag of every field it is not given: key fields the file does not mention must be passed
    // too. That call also stores the data source, after the definitions were changed directly.
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        if (fields->GetFieldDefinition(index)->GetKeyFlag())
            keys.push_back(fields->GetFieldDefinition(index)->GetName());
    }
    return source->SetKeyFields(keys, message) == kSuccess;
}

bool DataSourceScriptData::LoadFieldGroups(const IDFile& file, PMString& message) {
    const InterfacePtr<IQVFieldList> fields(Boss());
    const InterfacePtr<IQVDataSourceInfo> info(Boss());
    if (!fields || !info)
        return false;
    FileError error;
    const auto text = FileUtils::ReadFile(file, &error);
    if (!text) {
        message = PMString("\"") + file.GetPath() + PMString("\" cannot be read: ") + PMString(error.message);
        return false;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    // Completes the message and answers false, so that a failed check can return it directly. The
    // argument ends the sentence: a full stop, or a colon and the reason.
    const auto refuse = [&](const PMString& why) {
        message = PMString("\"") + file.GetPath() + PMString("\" is no field-group file") + why;
        return false;
    };
    if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array())
        return refuse(PMString("."));
    // Groups are collected here and handed over in one call after the last check, so a refused
    // file leaves the present groups as they were.
    std::vector<NamedFieldGroup> groups;
    for (const auto& group : json["groups"]) {
        const auto name = group.is_object() ? TextAt(group, "name") : std::nullopt;
        // The name is tested first: a group that is no object has none, and its members are then
        // not looked at. An empty field array is accepted.
        if (!name || name->empty() || !group.contains("fields") || !group["fields"].is_array())
            return refuse(PMString("."));
        NamedFieldGroup loaded{*name, {}};
        for (const auto& field : group["fields"]) {
            const auto fieldName =
                field.is_string() ? PMString::FromUTF8(field.get<std::string>()) : std::nullopt;
            if (!fieldName || !fields->FindFieldDefinition(*fieldName)) {
                return refuse(PMString(": the group \"") + *name +
                              PMString("\" names a field the data source lacks."));
            }
            loaded.fields.push_back(*fieldName);
        }
        groups.push_back(std::move(loaded));
    }
    info->SetFieldGroups(std::move(groups));
    return true;
}

} // namespace core
