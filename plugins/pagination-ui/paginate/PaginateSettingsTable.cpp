// The paginate dialog's pairs of widgets and settings, group by group.
#include "paginate/PaginateSettingsTable.h"

#include "paginate/PaginateWidgets.h"

#include <algorithm>
#include <array>
#include <map>

namespace paginationui::paginate {
namespace {

using enum SettingKind;

// Shortens the rows below. The controller builds its own keys with the same view::Key, for
// instance when FillBreak selects an entry by its text, so both sides name an entry in the same
// way.
PMString Key(const char* key) {
    return view::Key(key);
}

// The entries that mean "no field" in a field list. Each is also compared in IsNoFieldEntry; one
// added here but not there would be stored by CollectedField as if it were the name of a field.
const char* const kNoField = "0x92100kQVPaginationNoFieldTextKey";
// For lists that may be left alone, here the column and the row number. It stores the same empty
// name as kNoField; only the wording shown differs.
const char* const kOptionalField = "0x53500kQVPaginationOptionalFieldTextKey";
// Used by the page label list alone. Choosing it stores an empty name too, so the setting does not
// tell it apart from the other two.
const char* const kCurrentPage = "0x92100kQVPaginationCurrentPageTextKey";
/// The workspace settings' groups whose keys name the presets.
const char* const kPDFPresetsGroup = "PDF Export Presets";
// A look-up name, not a label: WorkspaceNames passes it to GetEntries as it stands, so it must not
// be translated or reworded for display.
const char* const kPrinterPresetsGroup = "Printer Presets";

/// The entries of a list: its string keys, translated where the list is shown.
std::vector<PMString> Keys(std::span<const char* const> keys) {
    // Entries keep the order of the keys, and duplicates are not dropped. That matters because a
    // Choice setting is the entry's position: reordering the keys of a row gives settings already
    // stored another meaning.
    std::vector<PMString> entries;
    for (const char* key : keys)
        entries.push_back(Key(key));
    return entries;
}
// Lets a row pass a braced list. The span refers to the list's temporary array, which is enough
// because the strings are built before the call returns and nothing keeps the span.
std::vector<PMString> Keys(std::initializer_list<const char*> keys) {
    return Keys(std::span<const char* const>(keys.begin(), keys.size()));
}

// Holds the rows that both directions of the dialog walk: Fill reads a setting into the row's
// widget and Collect writes it back, each switching on the row's kind. A new pair of an existing
// kind needs only a row here and its widget ID; a new kind needs a case in both switches.
const std::vector<PaginateSetting>& Table() {
    // Built once, at the first call, and constant from then on. The spans and row pointers handed
    // out below rely on this: the vector never grows, so they stay valid while the program runs.
    static const std::vector<PaginateSetting> table = [] {
        // The shared entry lists are made once here and copied into each row that uses them, so
        // every row owns its entries.
        const auto noField = Keys({kNoField});
        const auto optional = Keys({kOptionalField});
        const auto currentPage = Keys({kCurrentPage});
        // Taken from BreakKeys() and not spelled out, so that the position in a break list and the
        // index that FillBreak and CollectedBreak use come from one array.
        const auto breaks = Keys(BreakKeys());
        // The default widget ID stands for "no group": rows that carry it belong to no single
        // pagination type and are not tied to one of the groups in kTypeGroups.
        const WidgetID shared{};
        // Class rows differ only in widget, option name and label. They declare no entries,
        // because FillClass clears the list and fills it from kNamedPageItemClasses.
        const auto classRow = [&](WidgetID widget, const char* name, const char* key, const char* label) {
            return PaginateSetting{widget, Class, name, key, label, shared};
        };
        // The fields are given by position, so a row that needs a late one must fill the gap with
        // {}: the preset rows do this to reach fixedEntries and names. The type row has to stay
        // first. It is the one row whose collecting can fail, and CollectSettings then stops
        // before any other row has written to the settings. Option names must be unique, as two
        // rows with one name would overwrite each other's value.
        return std::vector<PaginateSetting>{
            // The rule and where it comes from.
            {kTypeList, Type, "pagination type", "0x92100kQVPaginationUITypeKey", "Paginate:", shared,
             Keys({"0x92100kQVPaginationUITypeSelectedTextKey", "0x92100kQVPaginationUITypePageNumbersKey",
                   "0x92100kQVPaginationUITypeGuidesKey", "0x92100kQVPaginationUITypeGroupsKey",
                   "0x92100kQVPaginationUITypeFilesKey", "0x92100kQVPaginationUITypeContainersKey"})},
            {kSourceList, Source, "", "0x92100kQVPaginationUISourceKey", "Rule from:", shared,
             Keys({"0x92100kQVPaginationUISourceLibraryKey", "0x92100kQVPaginationUISourceRuleSetKey",
                   "0x92100kQVPaginationUISourceSnippetsKey"})},
            {kRuleSetList, RuleSet, "", "0x92100kQVPaginationUIRuleSetKey", "Rule:", shared},
            {kLibraryPath, LibraryPath, "", "0x92100kQVPaginationUILibraryKey", "Rules file:", shared},
            {kSnippetFolderPath, SnippetFolder, "", "0x92100kQVPaginationUISnippetFolderKey",
             "Snippet folder:", shared},
            // Shared by every type.
            classRow(kFrameClassList, "frame class", "0x92100kQVPaginationUIFrameClassKey", "Frames:"),
            classRow(kTextFrameClassList, "text frame class", "0x92100kQVPaginationUITextClassKey",
                     "Text frames:"),
            classRow(kGroupClassList, "group class", "0x92100kQVPaginationUIGroupClassKey", "Groups:"),
            classRow(kImageClassList, "image class", "0x92100kQVPaginationUIImageClassKey", "Images:"),
            {kKeepFrameClassesBox, Check, "keep frame classes", "0x92100kQVPaginationUIKeepClassesKey",
             "Keep the classes of the rule's frames", shared},
            {kUpdateLinksBox, Check, "update links", "0x92100kQVPaginationUIUpdateLinksKey",
             "Update links after paginating", shared},
            {kAllowOverflowBox, Check, "allow overflow", "0x92100kQVPaginationUIAllowOverflowKey",
             "Allow overset text", shared},
            // Into the selected text.
            {kTextLayoutList, Choice, "text layout", "0x92100kQVPaginationUITextLayoutKey",
             "Records:", kSelectedTextGroup,
             Keys({"0x92100kQVPaginationUIOneAfterAnotherKey", "0x92100kQVPaginationUIAsTableKey"})},
            {kRecordTitleField, Field, "title field", "0x92100kQVPaginationUITitleFieldKey",
             "Title field:", kSelectedTextGroup, noField},
            {kRecordBodyField, Field, "body field", "0x92100kQVPaginationUIBodyFieldKey",
             "Body field:", kSelectedTextGroup, noField},
            {kRecordNoteField, Field, "note field", "0x92100kQVPaginationUINoteFieldKey",
             "Note field:", kSelectedTextGroup, noField},
            {kRecordImageField, Field, "image field", "0x92100kQVPaginationUIImageFieldKey",
             "Image field:", kSelectedTextGroup, noField},
            {kTextBreakField, Field, "text break field", "0x92100kQVPaginationUITextBreakFieldKey",
             "Break when this field changes:", kSelectedTextGroup, noField},
            {kTextBreakList, Break, "text break", "0x92100kQVPaginationUITextBreakKey",
             "Break:", kSelectedTextGroup, breaks},
            {kDetailField, Field, "detail field", "0x92100kQVPaginationUIDetailFieldKey",
             "Detail field:", kSelectedTextGroup, noField},
            {kDetailKeyField, Field, "detail key field", "0x92100kQVPaginationUIDetailKeyFieldKey",
             "Detail key:", kSelectedTextGroup, noField},
            {kDetailValueField, Field, "detail value field", "0x92100kQVPaginationUIDetailValueFieldKey",
             "Detail value:", kSelectedTextGroup, noField},
            {kDetailOrderList, Choice, "detail order", "0x92100kQVPaginationUIDetailOrderKey",
             "Detail order:", kSelectedTextGroup,
             Keys({"0x92100kQVPaginationUIAscendingKey", "0x92100kQVPaginationUIDescendingKey"})},
            // By page numbers.
            {kPageNumberField, Field, "page number field", "0x92100kQVPaginationUIPageNumberFieldKey",
             "Page number field:", kPageNumbersGroup, noField},
            {kPageCountField, Field, "page count field", "0x92100kQVPaginationUIPageCountFieldKey",
             "Page count field:", kPageNumbersGroup, noField},
            {kColumnNumberField, Field, "column number field", "0x92100kQVPaginationUIColumnFieldKey",
             "Column field:", kPageNumbersGroup, optional},
            {kRowNumberField, Field, "row number field", "0x92100kQVPaginationUIRowFieldKey",
             "Row field:", kPageNumbersGroup, optional},
            {kPageLabelField, Field, "page label field", "0x92100kQVPaginationUIPageLabelFieldKey",
             "Page label field:", kPageNumbersGroup, currentPage},
            // Along guides.
            {kGuideCornerList, GuideFlow, "guide flow", "0x92100kQVPaginationUIGuideCornerKey",
             "Start at:", kGuidesGroup, Keys(GuideCorners()), kGuideDirectionList, kGuideWrapBox},
            {kGuideSpacingBox, Check, "guide spacing", "0x92100kQVPaginationUIGuideSpacingKey",
             "Space the records", kGuidesGroup},
            {kGuideHorizontalSpacing,
             Spacing,
             "guide spacings",
             "0x92100kQVPaginationUIGuideSpacingsKey",
             "Across:",
             kGuidesGroup,
             {},
             kGuideVerticalSpacing},
            {kGuideSnapBox, Check, "snap to guides", "0x92100kQVPaginationUIGuideSnapKey",
             "Snap the frames to the guides", kGuidesGroup},
            {kGuideFillPageBox, Check, "fill the page", "0x92100kQVPaginationUIGuideFillKey",
             "Fill the page before a new one", kGuidesGroup},
            // By groups.
            {kGroupField, Field, "group field", "0x92100kQVPaginationUIGroupFieldKey",
             "Group by:", kGroupingGroup, noField},
            {kSubgroupField, Field, "subgroup field", "0x92100kQVPaginationUISubgroupFieldKey",
             "Then by:", kGroupingGroup, noField},
            {kSubgroupBreakList, Break, "subgroup break", "0x92100kQVPaginationUISubgroupBreakKey",
             "Break:", kGroupingGroup, breaks},
            {kSectionField, Field, "section field", "0x92100kQVPaginationUISectionFieldKey",
             "Sections by:", kGroupingGroup, noField},
            {kSectionBreakList, Break, "section break", "0x92100kQVPaginationUISectionBreakKey",
             "Break:", kGroupingGroup, breaks},
            {kGroupHeaderBox, Check, "group header", "0x92100kQVPaginationUIGroupHeaderKey",
             "Start each group with its header", kGroupingGroup},
            {kGroupFooterBox, Check, "group footer", "0x92100kQVPaginationUIGroupFooterKey",
             "End each group with its footer", kGroupingGroup},
            {kGroupKeepTogetherBox, Check, "keep groups together", "0x92100kQVPaginationUIKeepGroupsKey",
             "Keep a group on one page", kGroupingGroup},
            {kGroupHeaderText, StoredText, "group header text", "0x92100kQVPaginationUIGroupHeaderTextKey",
             "Header text:", kGroupingGroup},
            {kGroupStyleList, StoredEntryText, "group style", "0x92100kQVPaginationUIGroupStyleKey",
             "Header style:", kGroupingGroup,
             Keys({"0x92100kQVPaginationUIPlainStyleKey", "0x92100kQVPaginationUIBoldStyleKey"})},
            {kGroupRestartBox, Check, "restart numbering", "0x92100kQVPaginationUIRestartKey",
             "Restart page numbers for each group", kGroupingGroup},
            {kSeparateOutputBox, StoredCheck, "separate output", "0x92100kQVPaginationUISeparateKey",
             "Each group in a document of its own", kGroupingGroup},
            {kGroupPositionList, Position, "group position", "0x92100kQVPaginationUIGroupPositionKey",
             "Group frame:", kGroupingGroup, noField},
            {kGroupSortField, Field, "group sort field", "0x92100kQVPaginationUIGroupSortKey",
             "Sort by:", kGroupingGroup, noField},
            {kGroupCountField, StoredField, "group count field", "0x92100kQVPaginationUIGroupCountKey",
             "Count field:", kGroupingGroup, noField},
            // Into files.
            {kTemplatePath, Text, "template", "0x92100kQVPaginationUITemplateKey", "Template:", kFilesGroup},
            {kOutputFolderPath, Text, "output folder", "0x92100kQVPaginationUIOutputFolderKey",
             "Output folder:", kFilesGroup},
            {kOutputNameText, Text, "output name", "0x92100kQVPaginationUIOutputNameKey",
             "File name:", kFilesGroup},
            {kSaveDocumentBox, Check, "save documents", "0x92100kQVPaginationUISaveKey", "Save the documents",
             kFilesGroup},
            {kCloseDocumentBox, Check, "close documents", "0x92100kQVPaginationUICloseKey",
             "Close them after saving", kFilesGroup},
            {kExportPDFBox, Check, "export pdf", "0x92100kQVPaginationUIExportPDFKey", "Export PDF",
             kFilesGroup},
            {kPrintBox, Check, "print", "0x92100kQVPaginationUIPrintKey", "Print", kFilesGroup},
            {kPrintPresetList,
             NameList,
             "print preset",
             "0x92100kQVPaginationUIPrintPresetKey",
             "Printer preset:",
             kFilesGroup,
             {},
             {},
             {},
             0,
             kPrinterPresetsGroup},
            {kPDFPresetList,
             NameList,
             "pdf preset",
             "0x92100kQVPaginationUIPDFPresetKey",
             "PDF preset:",
             kFilesGroup,
             {Key("0x92100kQVPaginationUIDefaultPresetKey"), PMString("-")},
             {},
             {},
             2,
             kPDFPresetsGroup},
            {kExportImagesBox,
             ImageExport,
             "image format",
             "0x92100kQVPaginationUIExportImagesKey",
             "Export images",
             kFilesGroup,
             {PMString("JPEG"), PMString("PNG")},
             kImageFormatList},
            {kOverwriteFilesBox, Check, "overwrite files", "0x92100kQVPaginationUIOverwriteKey",
             "Replace files of the same name", kFilesGroup},
            {kFilePositionList, Position, "file position", "0x92100kQVPaginationUIFilePositionKey",
             "Frame per file:", kFilesGroup, noField},
            {kFileGroupField, Field, "file group field", "0x92100kQVPaginationUIFileGroupKey",
             "A file for each:", kFilesGroup, noField},
            {kFileSubfolderField, Field, "file subfolder field", "0x92100kQVPaginationUIFileSubfolderKey",
             "Subfolder field:", kFilesGroup, noField},
            {kFileSuffixField, Field, "file suffix field", "0x92100kQVPaginationUIFileSuffixKey",
             "Suffix field:", kFilesGroup, noField},
            {kFileSplitList, Choice, "file split", "0x92100kQVPaginationUIFileSplitKey", "Split:",
             kFilesGroup, Keys({"0x92100kQVPaginationUIByRecordKey", "0x92100kQVPaginationUIByGroupKey"})},
            {kFileNumberingList, Choice, "file numbering", "0x92100kQVPaginationUIFileNumberingKey",
             "Numbering:", kFilesGroup,
             Keys({"0x92100kQVPaginationUINoNumberKey", "0x92100kQVPaginationUINumberKey",
                   "0x92100kQVPaginationUIDateKey", "0x92100kQVPaginationUINumberAndDateKey"})},
            // Into containers.
            {kCheckContainersBox, Check, "check containers", "0x92100kQVPaginationUICheckContainersKey",
             "Check the containers first", kContainersGroup},
            {kContainerPositionList, Position, "container position",
             "0x92100kQVPaginationUIContainerPositionKey", "Container frame:", kContainersGroup, noField},
            {kContainerNameText, Text, "container name", "0x92100kQVPaginationUIContainerNameKey",
             "Containers:", kContainersGroup},
            {kContainerOverflowText, Text, "container overflow", "0x92100kQVPaginationUIOverflowKey",
             "When full:", kContainersGroup},
            {kContainerFillBox, Check, "fill containers", "0x92100kQVPaginationUIFillContainersKey",
             "Fill each container before the next", kContainersGroup},
            {kContainerOrderList, Choice, "container order", "0x92100kQVPaginationUIContainerOrderKey",
             "Order:", kContainersGroup,
             Keys({"0x92100kQVPaginationUILinkOrderKey", "0x92100kQVPaginationUIPageOrderKey",
                   "0x92100kQVPaginationUIReadingOrderKey"})},
        };
    }();
    // A reference to the static vector, so callers share the rows and no copy is made.
    return table;
}

// The index in this array is the value stored for a break, so entries may be added at the end but
// not moved. For example, the odd page key is at index 4: choosing it stores "4", and FillBreak
// turns "4" back into this key.
const std::array<const char*, 7> kBreakKeys{
    "0x92100kQVPaginationDontInsertBreakStringKey",    "0x92100kQVPaginationStartInNewColumnStringKey",
    "0x92100kQVPaginationStartOnNewPageStringKey",     "0x92100kQVPaginationStartInNewFrameStringKey",
    "0x92100kQVPaginationStartInNewOddPageStringKey",  "0x92100kQVPaginationStartInNewEvenPageStringKey",
    "0x92100kQVPaginationStartInNewParagraphStringKey"};

// Runs parallel to kTypeGroups and to the entries of the kTypeList row: one position means the
// same type in all three. The stored values are not the positions. Entry 3, for instance, stores 4
// and belongs to kGroupingGroup, and a stored 4 is found at position 3 again. Change the three
// together.
const std::array<int32, 6> kTypeValues{0, 1, 2, 4, 7, 8};
// Must have as many elements as kTypeValues, in the same order, since the index of the chosen type
// selects from both.
const std::array<WidgetID, 6> kTypeGroups{kSelectedTextGroup, kPageNumbersGroup, kGuidesGroup,
                                          kGroupingGroup,     kFilesGroup,       kContainersGroup};

// The index is what the guide flow setting keeps in its second byte: the bottom left corner is 2
// and contributes 2 << 8 = 512. Moving a corner would change the meaning of stored settings.
// GuideDirectionsForCorner refers to the corners by these indexes as well.
const std::array<const char*, 4> kCorners{
    "0x92100kQVPaginationGuideTopLeftStringKey", "0x92100kQVPaginationGuideTopRightStringKey",
    "0x92100kQVPaginationGuideBottomLeftStringKey", "0x92100kQVPaginationGuideBottomRightStringKey"};

} // namespace

// A view of the static table in row order. Both filling and collecting follow that order.
std::span<const PaginateSetting> PaginateSettings() {
    return Table();
}

// Compares only the row's main widget. A widget that a row names as second or third, such as
// kGuideDirectionList or kImageFormatList, is not found, and neither is a button or a group.
// Callers must be ready for a null pointer.
const PaginateSetting* FindPaginateSetting(WidgetID widget) {
    const auto& table = Table();
    // A linear search is enough for a table this short, and it answers the first row if a widget
    // were listed twice.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [widget](const PaginateSetting& row) { return row.widget == widget; });
    // Points into the static table, so the caller neither owns the row nor has to copy it.
    return found == table.end() ? nullptr : &*found;
}

// Also called while the table is being built. That works because the array is set up from
// constants and does not depend on the table.
std::span<const char* const> BreakKeys() {
    return kBreakKeys;
}
// FillType searches these values for the stored one; CollectedType goes the other way and indexes
// them with the chosen entry.
std::span<const int32> TypeValues() {
    return kTypeValues;
}
// Index it with the position in the type list, not with the stored value: the value 7 belongs to
// position 4, and 7 itself lies past the end.
std::span<const WidgetID> TypeGroups() {
    return kTypeGroups;
}
// Supplies the entries of the corner list, so the index chosen there is the index in kCorners.
std::span<const char* const> GuideCorners() {
    return kCorners;
}

// Expects the corner's string key, not its translated text. The order within a pair is part of the
// stored format: FillGuideFlow selects the second direction for a low byte of 0 and the first for
// the other values, and CollectedGuideFlow reverses this. Swapping a pair would flip the flow of
// stored settings.
std::vector<PMString> GuideDirectionsForCorner(const PMString& corner) {
    // Made at the first call and keyed by the strings of kCorners, so the map follows if a key's
    // spelling changes there.
    static const std::map<PMString, std::pair<const char*, const char*>> directions{
        {PMString(kCorners[0]),
         {"0x92100kQVPaginationGuideRightDownStringKey", "0x92100kQVPaginationGuideDownRightStringKey"}},
        {PMString(kCorners[1]),
         {"0x92100kQVPaginationGuideLeftDownStringKey", "0x92100kQVPaginationGuideDownLeftStringKey"}},
        {PMString(kCorners[2]),
         {"0x92100kQVPaginationGuideRightUpStringKey", "0x92100kQVPaginationGuideUpRightStringKey"}},
        {PMString(kCorners[3]),
         {"0x92100kQVPaginationGuideLeftUpStringKey", "0x92100kQVPaginationGuideUpLeftStringKey"}},
    };
    // The search key is made from the corner's characters, just as the map's keys are made from
    // theirs.
    const auto found = directions.find(PMString(corner.view()));
    // No corner chosen, or another text: the empty result leaves the direction list without
    // entries when FillGuideFlow passes it on.
    if (found == directions.end())
        return {};
    // With the top left corner this gives right-down at index 0 and down-right at index 1.
    return {Key(found->second.first), Key(found->second.second)};
}

// Compares string keys, so it has to be given the entry's key and not a translation. It does not
// cover the "-" entry, which CollectedField tests for itself.
bool IsNoFieldEntry(const PMString& entry) {
    return entry == PMString(kNoField) || entry == PMString(kOptionalField) ||
           entry == PMString(kCurrentPage);
}

} // namespace paginationui::paginate
