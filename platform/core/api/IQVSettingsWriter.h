#pragma once
// One pass over a data source's settings that both stores and restores them: each exchange hands the
// writer a key and the setting; a writer that saves reads the value, one that loads replaces it in place.

#include "host/api/PMString.h"

#include <string>

/// What a setting says about the data source.
enum class SettingRole : int32 {
    Option = 0,   ///< how to read the source
    Identity = 1, ///< which source it is (the file, the sheet, the name)
};

class IQVSettingsWriter {
public:
    virtual ~IQVSettingsWriter() = default;

    virtual bool IsLoading() const = 0;

    virtual void ExchangeText(const PMString& key, PMString& value, SettingRole role) = 0;
    virtual void ExchangeUTF8Text(const PMString& key, std::string& value, SettingRole role) = 0;
    virtual void ExchangeFlag(const PMString& key, bool16& value, SettingRole role) = 0;
    /// A text that names what the source is: the provider's ID, a path.
    virtual void ExchangeKeyText(const PMString& key, PMString& value, SettingRole role) = 0;

    /// A value out of a few named ones: clear the choices, add each, then exchange. A loaded value that
    /// is not one of the choices leaves the setting as it was.
    virtual void ClearChoices() = 0;
    virtual void AddChoice(int32 value, const PMString& name) = 0;
    virtual void ExchangeChoice(const PMString& key, int32& value, SettingRole role) = 0;
};
