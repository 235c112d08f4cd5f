/*
 * Reads the host's settings from one JSON file and answers them by key. The first call that needs
 * a value loads the file, and the result, a failure included, is kept until Reload marks it stale.
 * Loading reports no failure to its caller; the values are then empty and GetLoadError holds the
 * reason.
 */
#include "host/api/InstallationSettings.h"

#include "host/api/IDFile.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>

namespace InstallationSettings {
namespace {

struct Loaded {
    bool done = false;
    nlohmann::json values = nlohmann::json::object();
    std::string error;
};

Loaded& TheSettings() {
    static Loaded settings;
    return settings;
}

std::filesystem::path SettingsFile() {
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv("QUORVEL_SETTINGS"); named && *named)
        return named;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config/quorvel/settings.json";
}

bool HoldsClientSecret(const nlohmann::json& values) {
    for (const auto& [key, value] : values.items()) {
        // Only top-level keys are looked at. A key such as "shop.clientSecret" counts,
        // "myclientSecret" does not, and an empty value is no secret.
        if ((key == "clientSecret" || key.ends_with(".clientSecret")) && value.is_string() &&
            !value.get<std::string>().empty())
            return true;
    }
    return false;
}

/// A client secret that others may read is told once a file, however often the file is read again.
void WarnOfReadableSecret(const std::filesystem::path& file, const nlohmann::json& values) {
    struct stat status {};
    // One read bit for the group or for others is enough: mode 0640 warns, 0600 does not.
    if (::stat(file.c_str(), &status) != 0 || (status.st_mode & (S_IRGRP | S_IROTH)) == 0 ||
        !HoldsClientSecret(values))
        return;
    static std::set<std::string> warned;
    // The path is recorded only after the tests above have passed, so a file whose permissions are
    // loosened later still gets its one warning after a reload.
    if (!warned.insert(file.generic_string()).second)
        return;
    std::cerr << "Warning: the settings file \"" << file.generic_string()
              << "\" holds a client secret and others may read it; make it readable by its owner alone "
                 "(chmod 600)."
              << std::endl;
}

const Loaded& Load() {
    Loaded& settings = TheSettings();
    if (settings.done)
        return settings;
    settings = {};
    // Set before the file is read, so that a missing or broken file is not tried again at every
    // Get.
    settings.done = true;
    const std::filesystem::path file = SettingsFile();
    std::error_code ignored;
    // Having no settings file is normal: the values stay empty and no error is set.
    if (!std::filesystem::exists(file, ignored))
        return settings;
    FileError error;
    const auto text = FileUtils::ReadFile(IDFile(file), &error);
    // With exceptions turned off, malformed text gives a discarded value, which is no object. Text
    // that could not be read gives a null value, so the one test below catches both.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        settings.error = text ? "The settings file \"" + file.generic_string() + "\" holds no JSON object."
                              : error.message;
        return settings;
    }
    WarnOfReadableSecret(file, json);
    settings.values = json;
    return settings;
}

} // namespace

std::optional<std::string> Get(const std::string& key) {
    const auto& values = Load().values;
    const auto found = values.find(key);
    if (found == values.end() || found->is_null())
        return std::nullopt;
    // Other JSON types come back as their JSON text, such as 5 as "5" and true as "true". Null was
    // treated above like a missing key.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string Get(const std::string& key, const std::string& fallback) {
    return Get(key).value_or(fallback);
}

std::string GetLoadError() {
    return Load().error;
}

void ReadAtStart() {
    Load();
}

void Reload() {
    // Only marks the settings as stale; the next call that needs them reads the file.
    TheSettings().done = false;
}

} // namespace InstallationSettings
