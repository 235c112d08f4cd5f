#pragma once
// The paginate dialog's widgets. The dialog shows one group of widgets per pagination type; the source
// of the rule and the frame classes are shared by all types.

#include "host/api/Widgets.h"

namespace paginationui::paginate {

// Pagination type and the group each type shows.
inline constexpr WidgetID kTypeList{0xDA1C1};
inline constexpr WidgetID kSelectedTextGroup{0xDA1B9};
inline constexpr WidgetID kPageNumbersGroup{0xDA1BA};
inline constexpr WidgetID kGuidesGroup{0xDA10F};
inline constexpr WidgetID kGroupingGroup{0xDA1D0};
inline constexpr WidgetID kFilesGroup{0xDA1F0};
inline constexpr WidgetID kContainersGroup{0xDA17D};
/// Shown by no type.
inline constexpr WidgetID kSpareGroup{0xDA1D5};
inline constexpr WidgetID kSpareGroup2{0xDA1E7};

// The source of the rule.
inline constexpr WidgetID kSourceList{0xDA1ED};
inline constexpr WidgetID kRuleSetList{0xDA1EE};
inline constexpr WidgetID kLibraryPath{0xDA10E};
inline constexpr WidgetID kSnippetFolderPath{0xDA127};
inline constexpr WidgetID kBrowseSourceButton{0xDA10D};
inline constexpr WidgetID kRevealSourceButton{0xDA1CA};
inline constexpr WidgetID kSourceOptionsButton{0xDA120};
inline constexpr WidgetID kCopyAsTextButton{0xDA11F};

// Shared by every type.
inline constexpr WidgetID kFrameClassList{0xDA1C2};
inline constexpr WidgetID kTextFrameClassList{0xDA1C3};
inline constexpr WidgetID kGroupClassList{0xDA1C4};
inline constexpr WidgetID kImageClassList{0xDA1C5};
inline constexpr WidgetID kKeepFrameClassesBox{0xDA1C8};
inline constexpr WidgetID kUpdateLinksBox{0xDA1E4};
inline constexpr WidgetID kAllowOverflowBox{0xDA121};

// Into the selected text.
inline constexpr WidgetID kTextLayoutList{0xDA1D3}; ///< entry 0: one record after the other
inline constexpr WidgetID kRecordTitleField{0xDA1C0};
inline constexpr WidgetID kRecordBodyField{0xDA1C9};
inline constexpr WidgetID kRecordNoteField{0xDA112};
inline constexpr WidgetID kRecordImageField{0xDA1CF};
inline constexpr WidgetID kTextBreakField{0xDA1D2}; ///< enables its break
inline constexpr WidgetID kTextBreakList{0xDA111};
inline constexpr WidgetID kDetailField{0xDA1EF}; ///< enables the detail widgets
inline constexpr WidgetID kDetailKeyField{0xDA119};
inline constexpr WidgetID kDetailValueField{0xDA11A};
inline constexpr WidgetID kDetailOrderList{0xDA11C};

// By page numbers.
inline constexpr WidgetID kPageNumberField{0xDA1BB};
inline constexpr WidgetID kPageCountField{0xDA1BC};
inline constexpr WidgetID kColumnNumberField{0xDA1BE};
inline constexpr WidgetID kRowNumberField{0xDA1BD};
inline constexpr WidgetID kPageLabelField{0xDA1BF};

// Along guides.
inline constexpr WidgetID kGuideCornerList{0xDA159};
inline constexpr WidgetID kGuideDirectionList{0xDA110};
inline constexpr WidgetID kGuideWrapBox{0xDA15A};
inline constexpr WidgetID kGuideSpacingBox{0xDA1CB}; ///< enables the two spacings
inline constexpr WidgetID kGuideHorizontalSpacing{0xDA1CC};
inline constexpr WidgetID kGuideVerticalSpacing{0xDA1D8};
inline constexpr WidgetID kGuideSnapBox{0xDA1CD};
inline constexpr WidgetID kGuideFillPageBox{0xDA1CE};

// By groups.
inline constexpr WidgetID kGroupField{0xDA1D1};
inline constexpr WidgetID kSubgroupField{0xDA1DA}; ///< enables its break
inline constexpr WidgetID kSubgroupBreakList{0xDA1DD};
inline constexpr WidgetID kSectionField{0xDA1DB}; ///< enables its break
inline constexpr WidgetID kSectionBreakList{0xDA1DC};
inline constexpr WidgetID kGroupHeaderBox{0xDA1D4};
inline constexpr WidgetID kGroupFooterBox{0xDA1EC};
inline constexpr WidgetID kGroupKeepTogetherBox{0xDA1D6};
inline constexpr WidgetID kGroupHeaderText{0xDA1D7};
inline constexpr WidgetID kGroupStyleList{0xDA1D9};
inline constexpr WidgetID kGroupRestartBox{0xDA1DE};
inline constexpr WidgetID kSeparateOutputBox{0xDA1DF};
inline constexpr WidgetID kGroupPositionList{0xDA1E5};
inline constexpr WidgetID kGroupSortField{0xDA1E6};
inline constexpr WidgetID kGroupCountField{0xDA1EB};

// Into files.
inline constexpr WidgetID kTemplatePath{0xDA1F1};
inline constexpr WidgetID kChooseTemplateButton{0xDA1F2};
inline constexpr WidgetID kRevealTemplateButton{0xDA1F3};
inline constexpr WidgetID kOutputFolderPath{0xDA1F4};
inline constexpr WidgetID kChooseOutputFolderButton{0xDA1F5};
inline constexpr WidgetID kRevealOutputFolderButton{0xDA1F6};
inline constexpr WidgetID kOutputNameText{0xDA1F7};
inline constexpr WidgetID kSaveDocumentBox{0xDA114}; ///< enables closing
inline constexpr WidgetID kCloseDocumentBox{0xDA115};
inline constexpr WidgetID kExportPDFBox{0xDA116};  ///< enables the PDF presets
inline constexpr WidgetID kPDFPresetList{0xDA1FC}; ///< its first two entries are fixed
inline constexpr WidgetID kPrintBox{0xDA117};      ///< enables the printer presets
inline constexpr WidgetID kPrintPresetList{0xDA118};
inline constexpr WidgetID kExportImagesBox{0xDA158}; ///< enables the format
inline constexpr WidgetID kImageFormatList{0xDA157};
inline constexpr WidgetID kOverwriteFilesBox{0xDA124};
inline constexpr WidgetID kFilePositionList{0xDA1F8};
inline constexpr WidgetID kFileGroupField{0xDA1FE};
inline constexpr WidgetID kFileSubfolderField{0xDA1FF};
inline constexpr WidgetID kFileSuffixField{0xDA125};
inline constexpr WidgetID kFileSplitList{0xDA126};
inline constexpr WidgetID kFileNumberingList{0xDA11B};

// Into containers.
inline constexpr WidgetID kCheckContainersBox{0xDA17E}; ///< enables the container widgets
inline constexpr WidgetID kContainerPositionList{0xDA17F};
inline constexpr WidgetID kContainerNameText{0xDA181};
inline constexpr WidgetID kContainerOverflowText{0xDA184};
inline constexpr WidgetID kContainerFillBox{0xDA186};
inline constexpr WidgetID kContainerOrderList{0xDA18F};

} // namespace paginationui::paginate
