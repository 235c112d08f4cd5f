/*
 * Lets the person pick files through the host's chooser and opens a file's folder through the
 * host's browser call. Both open choosers pass their filters through one helper, while the save
 * chooser takes its filters and its starting file from the caller. Without a session there is no
 * host environment: each chooser then answers as if cancelled, and revealing a folder does
 * nothing.
 */
#include "frame/ProviderDialog.h"

#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"

#include <filesystem>
#include <optional>

namespace textfeedui {
namespace {

IHostEnvironment* Environment() {
    const ISession* session = GetExecutionContextSession();
    return session ? &session->GetEnvironment() : nullptr;
}

/// A file address for a folder, with every byte outside the unreserved set and "/" escaped.
std::string FolderAddress(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().generic_string();
    std::string address = "file://";
    for (const char character : folder) {
        // Taken as unsigned because a negative char is outside what std::isalnum accepts and would
        // index kHex below zero.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || byte == '/' || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            address += character;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            address += '%';
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
            address += kHex[byte >> 4];
            address += kHex[byte & 0xF];
        }
    }
    return address;
}

/// Both file providers' choosers have the same title.
std::optional<IDFile> ChooseOpenFile(std::span<const FileFilter> filters) {
    IHostEnvironment* environment = Environment();
    if (!environment)
        return std::nullopt;
    const auto chosen = environment->ChooseFile(
        FileChoice::Open, Translated("0x8CF00kTFEEDSelectCSVFileTextKey"), std::string(), filters);
    // An empty answer counts as a cancelled one, so the caller does not get an IDFile with an
    // empty path.
    if (!chosen || chosen->empty())
        return std::nullopt;
    return IDFile(std::filesystem::path(*chosen));
}

} // namespace

PMString TranslatedWith(const char* key, const PMString& detail) {
    PMString message = Translated(key);
    // The lookup comes first, so the placeholder is sought in the translated text and may stand
    // wherever the translation puts it.
    ReplaceFirstInString(message, PMString("~1"), detail);
    return message;
}

void RevealFile(const PMString& path) {
    IHostEnvironment* environment = Environment();
    if (!path.empty() && environment)
        environment->OpenBrowser(FolderAddress(path.ToUTF8()));
}

std::vector<FileFilter> TextFileFilters() {
    std::vector<FileFilter> filters;
    // Each extension gets a filter entry of its own, so the list holds six entries with the same
    // label.
    for (const char* extension : {kCSVExtension, "txt", "text", "tdf", "dat", "mer"})
        filters.push_back({PMString(kCSVFileType), {extension}});
    return filters;
}

std::vector<FileFilter> ExcelFileFilters() {
    return {{PMString(kXLSXFilterLabel), {"xlsx"}},
            {PMString(kXLSFilterLabel), {"xls"}},
            {PMString(kXLSMFilterLabel), {"xlsm"}}};
}

std::vector<FileFilter> TextSaveFilters() {
    return {{PMString(kCSVFileType), {kCSVExtension}}};
}

std::vector<FileFilter> ExcelSaveFilters() {
    // The macro-enabled type comes second here, while the open filters put it last.
    return {{PMString(kXLSXFilterLabel), {"xlsx"}},
            {PMString(kXLSMFilterLabel), {"xlsm"}},
            {PMString(kXLSFilterLabel), {"xls"}}};
}

std::optional<IDFile> ChooseTextFile() {
    return ChooseOpenFile(TextFileFilters());
}

std::optional<IDFile> ChooseExcelFile() {
    return ChooseOpenFile(ExcelFileFilters());
}

std::optional<IDFile> ChooseSaveFile(const IDFile& defaultFile, std::span<const FileFilter> filters) {
    IHostEnvironment* environment = Environment();
    if (!environment)
        return std::nullopt;
    const auto chosen = environment->ChooseFile(FileChoice::Save, Translated("0x8CF00kTFEEDSaveAsTextKey"),
                                                defaultFile.GetPath().ToUTF8(), filters);
    if (!chosen || chosen->empty())
        return std::nullopt;
    return IDFile(std::filesystem::path(*chosen));
}

} // namespace textfeedui
