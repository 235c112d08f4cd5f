#include "cloud/CloudRecords.h"

#include "core/api/IQVDataUtils.h"
#include "host/api/Session.h"
#include "shared/api/StringHelpers.h"

#include <algorithm>
#include <cctype>

namespace cloud {
namespace {

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

std::string ColumnLetters(int32 column) {
    // Least significant letter first, as stored data sources name such columns.
    std::string letters = SheetColumnLetters(static_cast<uint32>(column));
    std::reverse(letters.begin(), letters.end());
    return letters;
}

bool HasContent(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t c) { return c > 0x20 && c != 0xA0 && c != 0x3000; });
}

} // namespace

std::vector<std::string> BuildCloudHeaderNames(const CloudSheet& sheet) {
    std::vector<std::string> headers;
    for (int32 column = sheet.firstColumn; column >= 0 && column <= sheet.lastColumn; ++column) {
        bool content = false;
        for (int32 row = sheet.firstRow; row >= 0 && row <= sheet.lastRow && !content; ++row)
            content = !sheet.CellText(row, column).empty();
        const std::string& first = sheet.CellText(sheet.firstRow, column);
        if (!content || !first.empty()) {
            headers.push_back(content ? first : std::string());
            continue;
        }
        const std::string letters = ColumnLetters(column);
        std::string name = letters;
        for (int suffix = 1; std::find(headers.begin(), headers.end(), name) != headers.end(); ++suffix)
            name = letters + "-" + std::to_string(suffix);
        headers.push_back(name);
    }
    return headers;
}

int32 CloudHeaderIndex(const std::vector<std::string>& headers, const std::string& name) {
    const std::string wanted = Folded(name);
    for (std::size_t index = 0; index < headers.size(); ++index) {
        if (Folded(headers[index]) == wanted)
            return int32(index);
    }
    return -1;
}

void BuildCloudFieldDefinitions(const std::vector<std::string>& headers, IQVFieldList& fields) {
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    for (std::size_t index = 0; index < headers.size(); ++index) {
        const std::string& header = headers[index];
        if (header.empty())
            continue;
        const PMString name = PMStringFromUTF8(header);
        const bool repeated = std::find(headers.begin(), headers.begin() + long(index), header) !=
                              headers.begin() + long(index);
        if (!repeated) {
            if (IQVFieldDefinition* existing = fields.FindFieldDefinition(name)) {
                existing->SetColumnIndex(fields.IndexOfField(name));
                continue;
            }
        }
        InterfacePtr<IQVFieldDefinition> definition = utils->NewFieldDefinition();
        definition->SetName(name);
        definition->SetKind(FieldKind::Text);
        definition->SetKeyFlag(false);
        definition->SetThousandsSeparator(PMString(","));
        definition->SetDecimalSeparator(PMString("."));
        IQVFieldDefinition* added = definition.get();
        fields.AddFieldDefinition(std::move(definition));
        added->SetColumnIndex(fields.GetCount() - 1);
    }
}

std::vector<int32> CloudColumnMap(const std::vector<std::string>& headers, const IQVFieldList& fields,
                                  int32 firstColumn) {
    std::vector<int32> map;
    std::vector<std::string> seen;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        const std::string name = Folded(fields.GetFieldDefinition(index)->GetName().ToUTF8());
        const auto earlier = std::count(seen.begin(), seen.end(), name);
        seen.push_back(name);
        int32 column = -1;
        for (std::size_t header = 0, matches = 0; header < headers.size(); ++header) {
            if (Folded(headers[header]) == name && long(matches++) == earlier) {
                column = int32(header) + firstColumn;
                break;
            }
        }
        map.push_back(column);
    }
    return map;
}

bool ReadCloudRangeRecords(const CloudSheet& sheet, IQVRecordSet& records, IQVFieldList& fields,
                           RecordOptions options, int32 sheetNameIndex) {
    const InterfacePtr<IQVDataUtils> utils = QueryUtils<IQVDataUtils>();
    if (!utils)
        return false;
    const std::vector<std::string> headers = BuildCloudHeaderNames(sheet);
    const std::vector<int32> columns = CloudColumnMap(headers, fields, sheet.firstColumn);
    const bool hasSheetField = sheetNameIndex >= 0 && fields.GetFieldDefinition(sheetNameIndex);
    const PMString sheetText = hasSheetField ? PMStringFromUTF8(sheet.name) : PMString();
    int32 rows = sheet.firstRow < 0 ? 0 : sheet.lastRow - sheet.firstRow;
    if (options.preview)
        rows = std::min(rows, kPreviewRecords);
    for (int32 row = sheet.firstRow + 1; row <= sheet.firstRow + rows; ++row) {
        InterfacePtr<IQVRecord> record = utils->NewRecord(fields.GetCount());
        if (!record)
            return false;
        int32 filled = 0;
        for (int32 index = 0; index < fields.GetCount(); ++index) {
            const IQVRecordField field = record->AddField();
            field.BindDefinition(fields.GetFieldDefinition(index));
            if (hasSheetField && index == sheetNameIndex) {
                field.SetText(sheetText.view(), FieldChange::Quiet);
            } else if (const int32 column = columns[std::size_t(index)]; column >= 0) {
                const PMString text = PMStringFromUTF8(sheet.CellText(row, column));
                field.SetText(text.view(), FieldChange::Quiet);
                filled += HasContent(text.view()) ? 1 : 0;
            }
        }
        if (filled > 0 && !(options.ignoreSingleCellRows && filled == 1))
            records.AddRecord(std::move(record));
    }
    return true;
}

bool ReadCloudAllSheets(const std::vector<CloudSheet*>& sheets, IQVRecordSet& records, IQVFieldList& fields,
                        RecordOptions options) {
    bool hasSheetNameHeader = false;
    for (const CloudSheet* sheet : sheets) {
        const std::vector<std::string> headers = BuildCloudHeaderNames(*sheet);
        BuildCloudFieldDefinitions(headers, fields);
        hasSheetNameHeader = hasSheetNameHeader || CloudHeaderIndex(headers, kSheetNameField) >= 0;
    }
    if (!hasSheetNameHeader)
        BuildCloudFieldDefinitions({kSheetNameField}, fields);
    const int32 sheetNameIndex = fields.IndexOfField(PMString(kSheetNameField));
    for (const CloudSheet* sheet : sheets) {
        if (!ReadCloudRangeRecords(*sheet, records, fields, options, sheetNameIndex))
            return false;
    }
    return true;
}

} // namespace cloud
