// Delimited text files through the text provider. The first byte picks the encoding, the separators and
// whether there is a header; the rest is the file.
#include "FuzzHost.h"
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/ObjectModel.h"
#include "textfeed/api/TextfeedIDs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost* host = new FuzzHost("text");
    if (size < 1)
        return 0;
    // Each table has four entries because two bits pick from it, so no choice byte can run past
    // the end; "UTF-8" fills the spare place.
    static const char* const kFormats[] = {"ASCII", "UTF-8", "UTF-16", "UTF-8"};
    static const char* const kFieldSeparators[] = {",", "\t", "||", ";"};
    static const char* const kRecordSeparators[] = {"\n", "\r\n", "##", "\r"};
    const uint8_t choice = data[0];
    const std::filesystem::path file = host->Folder() / "data.txt";
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written before the provider reads it. An input of one byte gives an empty file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    // A new boss for each input, so no option or record carries over from the last one.
    InterfacePtr<IPMUnknown> boss(kAdopt, CreateObject(textfeed::kQVTextfeedBoss));
    InterfacePtr<IQVDataProvider> provider(boss);
    provider->ApplyOption("file", PMString(file.generic_string().c_str()));
    // A choice of 0x59 gives UTF-8 (1), fields split by "||" (2), records by "\r\n" (1), a header,
    // and no type detection.
    provider->ApplyOption("format", kFormats[choice & 3]);
    provider->ApplyOption("fieldsep", kFieldSeparators[(choice >> 2) & 3]);
    provider->ApplyOption("recordsep", kRecordSeparators[(choice >> 4) & 3]);
    provider->ApplyOption("header", (choice & 0x40) ? "true" : "false");
    provider->ApplyOption("autodeterminetypes", (choice & 0x80) ? "true" : "false");
    InterfacePtr<IQVRecordSet> records(boss);
    InterfacePtr<IQVFieldList> fields(boss);
    PMString error;
    if (provider->ReadRecords(records.get(), fields.get(), OpenMode::Read, &error) == ProviderResult::Done) {
        // Fetches and converts every field's text, since a fault may show only when the text is
        // used; the results themselves don't matter.
        for (const auto& record : records->Records())
            for (int32 index = 0; index < record->GetFieldCount(); ++index)
                (void)PMString(record->GetFieldText(index)).ToUTF8();
    }
    host->Forget();
    return 0;
}
