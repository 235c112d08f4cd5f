/*
 * Holds one script value in a variant and converts it on request. The From functions decide which
 * kind is stored; the getters leave it as it is and answer with a converted copy, or with none
 * when the kind or the value does not fit. GetType derives the kind from the variant's index, so
 * no separate tag can disagree with the value. Most numeric conversions meet in NumberOf, which
 * itself calls back into GetInt32 and GetDouble.
 */
#include "host/api/ScriptData.h"

#include "host/api/Script.h"

#include <cmath>
#include <limits>

namespace {

/// The number a value holds, read from a text only when the whole text is a finite number.
std::optional<double> NumberOf(const ScriptData& data) {
    switch (data.GetType()) {
    case ScriptDataType::Int32:
        // GetInt32 answers an Int32 directly and calls NumberOf just for other kinds, so this call
        // cannot recurse, and the optional is always filled.
        return static_cast<double>(*data.GetInt32());
    case ScriptDataType::Double:
    case ScriptDataType::Text:
        return data.GetDouble();
    default:
        return std::nullopt;
    }
}

// Infinities and NaN fail the first test. The bounds are inclusive, and callers check here before
// they cast, because casting a double outside the target's range is undefined.
bool IsWholeIn(double value, double low, double high) {
    return std::isfinite(value) && std::trunc(value) == value && value >= low && value <= high;
}

} // namespace

ScriptData::ScriptData(const ScriptData& other) = default;
ScriptData::ScriptData(ScriptData&& other) noexcept = default;
ScriptData& ScriptData::operator=(const ScriptData& other) = default;
ScriptData& ScriptData::operator=(ScriptData&& other) noexcept = default;
ScriptData::~ScriptData() = default;

ScriptData ScriptData::FromBoolean(bool value) {
    ScriptData data;
    data.value_ = value;
    return data;
}

ScriptData ScriptData::FromInt32(int32 value) {
    ScriptData data;
    data.value_ = value;
    return data;
}

ScriptData ScriptData::FromDouble(double value) {
    ScriptData data;
    data.value_ = value;
    return data;
}

ScriptData ScriptData::FromText(PMString value) {
    ScriptData data;
    data.value_ = std::move(value);
    return data;
}

ScriptData ScriptData::FromEnumeration(ScriptID value) {
    ScriptData data;
    data.value_ = value;
    return data;
}

ScriptData ScriptData::FromObject(IScript* object) {
    ScriptData data;
    // A null object leaves the data as constructed by default, so no Object value that holds null
    // is made here.
    if (object)
        data.value_ = InterfacePtr<IScript>::Share(object);
    return data;
}

ScriptData ScriptData::FromList(List values) {
    ScriptData data;
    data.value_ = std::move(values);
    return data;
}

ScriptData ScriptData::FromFile(IDFile file) {
    ScriptData data;
    data.value_ = std::move(file);
    return data;
}

ScriptDataType ScriptData::GetType() const {
    // The order must match the alternatives of the variant, because its index picks the entry. A
    // new alternative needs its entry at the same position.
    constexpr ScriptDataType kTypes[] = {
        ScriptDataType::Empty, ScriptDataType::Boolean, ScriptDataType::Text,
        ScriptDataType::Int32, ScriptDataType::Double,  ScriptDataType::Enumeration,
        ScriptDataType::List,  ScriptDataType::Object,  ScriptDataType::File};
    return kTypes[value_.index()];
}

std::optional<bool> ScriptData::GetBoolean() const {
    if (const auto* value = std::get_if<bool>(&value_))
        return *value;
    // Text is left out on purpose of the test: the text "1" gives no boolean, while Int32 1 and
    // Double 1.0 give true. Other numbers, such as 2 or NaN, give none.
    if (GetType() == ScriptDataType::Int32 || GetType() == ScriptDataType::Double) {
        const double number = *NumberOf(*this);
        if (number == 0 || number == 1)
            return number == 1;
    }
    return std::nullopt;
}

std::optional<int32> ScriptData::GetInt32() const {
    if (const auto* value = std::get_if<int32>(&value_))
        return *value;
    const auto number = NumberOf(*this);
    // A Double 3.0 or the text "3" becomes 3; 2.5 has a fraction and 2147483648 is one above the
    // largest int32, so both give none.
    if (!number || !IsWholeIn(*number, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()))
        return std::nullopt;
    return static_cast<int32>(*number);
}

std::optional<double> ScriptData::GetDouble() const {
    if (const auto* value = std::get_if<double>(&value_))
        return *value;
    if (const auto* value = std::get_if<int32>(&value_))
        return static_cast<double>(*value);
    if (const auto* text = std::get_if<PMString>(&value_)) {
        const auto number = text->ToDouble();
        if (number && std::isfinite(*number))
            return number;
    }
    return std::nullopt;
}

// Numbers are written out and a file gives its path. The remaining kinds, booleans and
// enumerations among them, have no text form and give none.
std::optional<PMString> ScriptData::GetPMString() const {
    if (const auto* text = std::get_if<PMString>(&value_))
        return *text;
    if (const auto* value = std::get_if<int32>(&value_))
        return PMString::FromNumber(int64{*value});
    if (const auto* value = std::get_if<double>(&value_))
        return PMString::FromNumber(*value);
    if (const auto* file = std::get_if<IDFile>(&value_))
        return file->GetPath();
    return std::nullopt;
}

std::optional<ScriptID> ScriptData::GetEnumeration() const {
    if (const auto* value = std::get_if<ScriptID>(&value_))
        return *value;
    if (const auto* text = std::get_if<PMString>(&value_)) {
        // The four characters of the ID, as the reference writes it.
        if (text->size() != 4)
            return std::nullopt;
        uint32 value = 0;
        for (const char16_t unit : text->units()) {
            if (unit < 0x20 || unit > 0x7E)
                return std::nullopt;
            // Each character takes eight bits, the first one highest: "pnam" becomes 0x706E616D.
            // The range check above keeps a unit from spilling into its neighbour's bits.
            value = (value << 8) | unit;
        }
        return ScriptID(value);
    }
    // Text never gets here, so "1234" is read as four characters and not as the number 1234.
    // Negative numbers and fractions give none.
    const auto number = NumberOf(*this);
    if (!number || !IsWholeIn(*number, 0, std::numeric_limits<uint32>::max()))
        return std::nullopt;
    return ScriptID(static_cast<uint32>(*number));
}

std::optional<ScriptData::List> ScriptData::GetList() const {
    if (const auto* list = std::get_if<List>(&value_))
        return *list;
    return std::nullopt;
}

std::optional<IDFile> ScriptData::GetFile() const {
    if (const auto* file = std::get_if<IDFile>(&value_))
        return *file;
    // An empty text names no file and gives none; any other text is taken as a path, and nothing
    // here checks that the file exists.
    if (const auto* text = std::get_if<PMString>(&value_); text && !text->empty())
        return IDFile(*text);
    return std::nullopt;
}

InterfacePtr<IScript> ScriptData::QueryObject() const {
    if (const auto* object = std::get_if<InterfacePtr<IScript>>(&value_))
        return *object;
    return {};
}
