#pragma once
// One value that crosses between a script and a script provider.

#include "host/api/IDFile.h"
#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"
#include "host/api/ScriptID.h"

#include <optional>
#include <variant>
#include <vector>

class IScript;

/// The kinds of value; the numbers are those that providers test.
enum class ScriptDataType : int32 {
    Empty = 0,
    Boolean = 1,
    Text = 2,
    Int32 = 3,
    Double = 4,
    Enumeration = 5,
    List = 6,
    Object = 7,
    File = 11,
};

class QV_HOST_API ScriptData {
public:
    using List = std::vector<ScriptData>;

    ScriptData() = default;
    // Out of line, so that a caller need not see IScript to copy or destroy a value.
    ScriptData(const ScriptData& other);
    ScriptData(ScriptData&& other) noexcept;
    ScriptData& operator=(const ScriptData& other);
    ScriptData& operator=(ScriptData&& other) noexcept;
    ~ScriptData();

    static ScriptData FromBoolean(bool value);
    static ScriptData FromInt32(int32 value);
    static ScriptData FromDouble(double value);
    static ScriptData FromText(PMString value);
    static ScriptData FromEnumeration(ScriptID value);
    static ScriptData FromObject(IScript* object);
    static ScriptData FromList(List values);
    static ScriptData FromFile(IDFile file);

    ScriptDataType GetType() const;

    // Each conversion answers none when the value cannot be read as that kind. Numbers convert into each
    // other where nothing is lost; a text converts to a number only when it is one.
    std::optional<bool> GetBoolean() const;
    std::optional<int32> GetInt32() const;
    std::optional<double> GetDouble() const;
    std::optional<PMString> GetPMString() const;
    std::optional<WideString> GetWideString() const { return GetPMString(); }
    std::optional<ScriptID> GetEnumeration() const;
    std::optional<List> GetList() const;
    /// A file, or a text taken as a path.
    std::optional<IDFile> GetFile() const;
    /// The object with a new reference, or null.
    InterfacePtr<IScript> QueryObject() const;

private:
    std::variant<std::monostate, bool, PMString, int32, double, ScriptID, List, InterfacePtr<IScript>, IDFile>
        value_;
};
