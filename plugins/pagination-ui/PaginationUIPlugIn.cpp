// The pagination user interface: the paginate dialog's boss, the opener on the utils boss and the string
// table.
#include "containers/ContainerGeometry.h"
#include "host/api/Actions.h"
#include "host/api/DocumentIDs.h"
#include "host/api/HostIDs.h"
#include "host/api/Palettes.h"
#include "host/api/Services.h"
#include "host/api/Subject.h"
#include "host/api/Tools.h"
#include "paginate/IQVPaginateDialogData.h"
#include "paginate/IQVUIDialog.h"
#include "paginate/PaginateDialogView.h"
#include "pagination-ui/api/IQVPaginateDialogOpener.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/PaginationPanel.h"
#include "rules/RuleDialogs.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace {

using namespace paginationui;

/// Offers its boss under one service.
template <uint32 service> class ServiceProvider final : public CPMUnknown<IK2ServiceProvider> {
public:
    using CPMUnknown::CPMUnknown;
    // The template argument is a plain uint32, because the aliases below pass the .value of each
    // service constant, and it is wrapped into a ServiceID again here. The object holds no state
    // for it: the service is fixed by the type, so a boss chooses its service by the
    // implementation it lists under IK2ServiceProvider. The tool boss that lists kToolServiceImpl,
    // for example, answers with kToolService.
    ServiceID GetServiceID() const override { return ServiceID(service); }
};
using PaletteService = ServiceProvider<kPaletteService.value>;
using ActionService = ServiceProvider<kActionService.value>;
using DynamicMenuService = ServiceProvider<kDynamicMenuService.value>;
using ToolService = ServiceProvider<kToolService.value>;
using TrackerRegisterService = ServiceProvider<kTrackerRegisterService.value>;
using DrawEventService = ServiceProvider<kDrawEventService.value>;
// Each of these lines ties one alias to IK2ServiceProvider and to the implementation ID by which
// kBosses refers to it. A new service needs three things that agree: an alias with its service
// constant, a registration with an ID of its own, and a boss that lists that ID. Several bosses
// may share one registration, as the three action bosses share kActionServiceImpl and the two
// panel palettes share kPaletteServiceImpl.
QV_REGISTER_IMPLEMENTATION(PaletteService, IK2ServiceProvider, kPaletteServiceImpl)
QV_REGISTER_IMPLEMENTATION(ActionService, IK2ServiceProvider, kActionServiceImpl)
QV_REGISTER_IMPLEMENTATION(DynamicMenuService, IK2ServiceProvider, kDynamicMenuServiceImpl)
QV_REGISTER_IMPLEMENTATION(ToolService, IK2ServiceProvider, kToolServiceImpl)
QV_REGISTER_IMPLEMENTATION(TrackerRegisterService, IK2ServiceProvider, kTrackerRegisterServiceImpl)
QV_REGISTER_IMPLEMENTATION(DrawEventService, IK2ServiceProvider, kDrawEventServiceImpl)

const BossDefinition kBosses[] = {
    {kPaginateDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVUIDialog::kIID, kPaginationDialogControllerImpl},
      {IDialogController::kIID, kUIDialogForwardingControllerImpl},
      {IObserver::kIID, kUIDialogForwardingObserverImpl},
      {IQVPaginateDialogData::kIID, kPaginateDialogDataImpl},
      {IQVSeparateOutputValue::kIID, kSeparateOutputValueImpl}}},
    {kPaginationPanelBoss,
     {{IPalette::kIID, kPaletteImpl},
      {IPanelControlData::kIID, kPanelControlDataImpl},
      {IPanelCreator::kIID, kPaginationPanelCreatorImpl},
      {IObserver::kIID, kPaginationObserverImpl},
      {IQVPaginationPanelMode::kIID, kPanelModeImpl},
      {IK2ServiceProvider::kIID, kPaletteServiceImpl}}},
    {kTableRendererBoss, {{IQVUITableRenderer::kIID, kTableRendererImpl}}},
    {kFormattingRulePanelBoss,
     {{IPanelCreator::kIID, kFormattingRulePanelCreatorImpl},
      {IPanelControlData::kIID, kPanelControlDataImpl},
      {IObserver::kIID, kFormattingRulePanelObserverImpl},
      {IDialogController::kIID, kFormattingRulePanelControllerImpl}}},
    {kPaginationActionsBoss,
     {{IActionComponent::kIID, kPaginationActionComponentImpl},
      {IActionDefinitions::kIID, kPanelActionDefinitionsImpl},
      {IK2ServiceProvider::kIID, kActionServiceImpl}}},
    {kRightClickMenuBoss,
     {{IActionComponent::kIID, kRightClickMenuActionComponentImpl},
      {IDynamicMenu::kIID, kRightClickMenuImpl},
      {IK2ServiceProvider::kIID, kDynamicMenuServiceImpl}}},
    {kRightClickActionsBoss,
     {{IActionComponent::kIID, kRightClickMenuActionComponentImpl},
      {IActionDefinitions::kIID, kRightClickMenuDefinitionsImpl},
      {IK2ServiceProvider::kIID, kActionServiceImpl}}},
    {kActionDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IDialogController::kIID, kNewActionDialogControllerImpl},
      {IObserver::kIID, kNewActionDialogObserverImpl},
      {IQVRuleDialogData::kIID, kRuleDialogDataImpl},
      {IQVPaginationRuleActionList::kIID, pagination::kRuleActionListImpl}}},
    {kAttributeDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IDialogController::kIID, kEditAttributeDialogControllerImpl},
      {IQVRuleDialogData::kIID, kRuleDialogDataImpl},
      {IQVPaginationRuleActionList::kIID, pagination::kRuleActionListImpl}}},
    // The container tools, their trackers and the drawing of container links.
    {kEdgeToolBoss, {{ITool::kIID, kEdgeToolImpl}, {IK2ServiceProvider::kIID, kToolServiceImpl}}},
    {kContainerToolBoss, {{ITool::kIID, kContainerToolImpl}, {IK2ServiceProvider::kIID, kToolServiceImpl}}},
    {kEdgeToolRegisterBoss,
     {{ITrackerRegister::kIID, kEdgeToolTrackerRegisterImpl},
      {IK2ServiceProvider::kIID, kTrackerRegisterServiceImpl}}},
    {kContainerToolRegisterBoss,
     {{ITrackerRegister::kIID, kContainerToolRegisterImpl},
      {IK2ServiceProvider::kIID, kTrackerRegisterServiceImpl}}},
    {kEdgeToolTrackerBoss, {{ITracker::kIID, kEdgeToolTrackerImpl}}},
    {kPortPickTrackerBoss, {{ITracker::kIID, kEdgeToolTrackerImpl}}},
    {kContainerToolTrackerBoss, {{ITracker::kIID, kContainerToolTrackerImpl}}},
    {kLinkDragTrackerBoss,
     {{ITracker::kIID, kLinkDragTrackerImpl}, {IEventHandler::kIID, kLinkDragEventHandlerImpl}}},
    {kContainerPanelBoss,
     {{IPalette::kIID, kPaletteImpl},
      {IPanelControlData::kIID, kPanelControlDataImpl},
      {IPanelCreator::kIID, kContainerPanelCreatorImpl},
      {IObserver::kIID, kContainerPanelObserverImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IK2ServiceProvider::kIID, kPaletteServiceImpl}}},
    {kContainerWidgetBoss,
     {{IWidget::kIID, kWidgetImpl}, {ISubject::kIID, kSubjectImpl}, {ITip::kIID, kContainerTipImpl}}},
    {kContainerProxyBoss,
     {{IWidget::kIID, kWidgetImpl},
      {ISubject::kIID, kSubjectImpl},
      {IReferencePointData::kIID, kReferencePointDataImpl},
      {IReferencePointHandler::kIID, kContainerProxyImpl},
      {ITip::kIID, kContainerTipImpl}}},
    {kContainerPanelActionsBoss,
     {{IActionComponent::kIID, kContainerPanelMenuImpl},
      {IActionDefinitions::kIID, kContainerPanelMenuDefinitionsImpl},
      {IK2ServiceProvider::kIID, kActionServiceImpl}}},
    {kContainerRulePanelBoss,
     {{IPanelCreator::kIID, kContainerRulePanelCreatorImpl},
      {IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialogController::kIID, kContainerRulePanelControllerImpl},
      {IObserver::kIID, kContainerRulePanelObserverImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl}}},
    {kContainerRuleDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVPaginationRuleContainerSettings::kIID, pagination::kRuleContainerSettingsImpl}}},
    {kDrawEventBoss,
     {{IDrawEventHandler::kIID, kDrawEventHandlerImpl}, {IK2ServiceProvider::kIID, kDrawEventServiceImpl}}},
};

// Interfaces for bosses that kBosses does not define; they are handed over apart from it in
// Describe. The text frame and the group list the same three implementations, so the frame
// utilities, the container adornment and the port handle are there for either kind of frame, and a
// change to one row usually belongs in the other. kRuleActionListImpl, which the table widget gets
// here, is also on the action dialog and the attribute dialog, so all three keep a rule action
// list of the same kind.
const BossDefinition kAddIns[] = {
    {kUtilsBoss,
     {{IQVPaginateDialogOpener::kIID, kPaginateDialogOpenerImpl},
      {IQVPaginationUIHitTestHandler::kIID, kHitTestHandlerImpl}}},
    {kTextFrameBoss,
     {{IQVPaginationUIFrameUtils::kIID, kFrameUtilsImpl},
      {IAdornmentShape::kIID, kContainerAdornmentImpl},
      {IAdornmentHandleShape::kIID, kOutPortHandleImpl}}},
    {kGroupBoss,
     {{IQVPaginationUIFrameUtils::kIID, kFrameUtilsImpl},
      {IAdornmentShape::kIID, kContainerAdornmentImpl},
      {IAdornmentHandleShape::kIID, kOutPortHandleImpl}}},
    // The record a right click on a row stores, where the context menu finds it.
    {kQVTableWidgetBoss, {{IQVPaginationRuleActionList::kIID, pagination::kRuleActionListImpl}}},
};

// Pairs of key and English text. A key is an identifier, not text for the user: its spelling, the
// leading number included, has to agree with the code that asks for it, so reword the right side
// freely but change a key only together with its users. Different keys may have the same text, as
// the two "Containers" titles do, which lets one be reworded without the other. Markers such as ~1
// and ^1 are part of the text and must survive rewording; the message on a field without numbers
// has ^1 twice. Neighbouring literals in a row join into one text, so the space at the break
// matters.
const StringTableEntry kStrings[] = {
    {"0x92100kQVPaginationUIDialogTitleKey", "Paginate"},
    {"0x92100kQVPaginationUITypeSelectedTextKey", "Into the selected text"},
    {"0x92100kQVPaginationUITypePageNumbersKey", "By page numbers"},
    {"0x92100kQVPaginationUITypeGuidesKey", "Along guides"},
    {"0x92100kQVPaginationUITypeGroupsKey", "By groups"},
    {"0x92100kQVPaginationUITypeFilesKey", "Into files"},
    {"0x92100kQVPaginationUITypeContainersKey", "Into containers"},
    {"0x92100kQVPaginationUISourceLibraryKey", "Rules file"},
    {"0x92100kQVPaginationUISourceRuleSetKey", "Rule of the document"},
    {"0x92100kQVPaginationUISourceSnippetsKey", "Snippet folder"},
    {"0x92100kQVPaginationUIAnyClassKey", "Any"},
    {"0x92100kQVPaginationUITextFrameClassKey", "Text frame"},
    {"0x92100kQVPaginationUIGraphicFrameClassKey", "Graphic frame"},
    {"0x92100kQVPaginationUIGroupFrameClassKey", "Group"},
    {"0x92100kQVPaginationUIOneAfterAnotherKey", "One after another"},
    {"0x92100kQVPaginationUIAsTableKey", "As a table"},
    {"0x92100kQVPaginationUIAscendingKey", "Ascending"},
    {"0x92100kQVPaginationUIDescendingKey", "Descending"},
    {"0x92100kQVPaginationUIPlainStyleKey", "Plain"},
    {"0x92100kQVPaginationUIBoldStyleKey", "Bold"},
    {"0x92100kQVPaginationUIDefaultPresetKey", "Default"},
    {"0x92100kQVPaginationUIByRecordKey", "By record"},
    {"0x92100kQVPaginationUIByGroupKey", "By group"},
    {"0x92100kQVPaginationUINoNumberKey", "None"},
    {"0x92100kQVPaginationUINumberKey", "Number"},
    {"0x92100kQVPaginationUIDateKey", "Date"},
    {"0x92100kQVPaginationUINumberAndDateKey", "Number and date"},
    {"0x92100kQVPaginationUILinkOrderKey", "Link order"},
    {"0x92100kQVPaginationUIPageOrderKey", "Page order"},
    {"0x92100kQVPaginationUIReadingOrderKey", "Reading order"},
    {"0x92100kQVPaginationUIGuideDownSpacingKey", "Down:"},
    {"0x92100kQVPaginationUIImageFormatKey", "Format:"},
    {"0x92100kQVPaginationUIGuideDirectionKey", "Direction:"},
    {"0x92100kQVPaginationUIGuideWrapKey", "Wrap at the page edge"},
    {"0x92100kQVPaginationUIBrowseKey", "Browse..."},
    {"0x92100kQVPaginationUIRevealKey", "Reveal"},
    {"0x92100kQVPaginationUISourceOptionsKey", "Options..."},
    {"0x92100kQVPaginationUIDetailHintKey", "Detail records follow their record."},
    {"0x92100kQVPaginationUIDetailOrderHintKey", "in the order chosen"},
    {"0x92100kQVPaginationUIChooseTemplateKey", "Choose Template..."},
    {"0x92100kQVPaginationUIChooseFolderKey", "Choose Folder..."},
    {"0x92100kQVPaginationUIContainerHintKey", "Records fill the linked containers in link order."},
    {"0x92100kQVPaginationUIContainerNamesHintKey", "Separate the container names by commas."},
    {"0x92100kQVPaginationUICopyAsTextKey", "Copy as Text"},
    {"0x92100kQVPaginationUIOKKey", "OK"},
    {"0x92100kQVPaginationUICancelKey", "Cancel"},
    {"0x92100kQVPaginationNoFieldTextKey", "[No field]"},
    {"0x53500kQVPaginationOptionalFieldTextKey", "[Optional]"},
    {"0x92100kQVPaginationCurrentPageTextKey", "[Current page]"},
    {"0x92100kQVPaginationPositionsAreGroupKey", "Frame \"~1\""},
    {"0x92100kQVPaginationDontInsertBreakStringKey", "No break"},
    {"0x92100kQVPaginationStartInNewColumnStringKey", "In a new column"},
    {"0x92100kQVPaginationStartOnNewPageStringKey", "On a new page"},
    {"0x92100kQVPaginationStartInNewFrameStringKey", "In a new frame"},
    {"0x92100kQVPaginationStartInNewOddPageStringKey", "On a new odd page"},
    {"0x92100kQVPaginationStartInNewEvenPageStringKey", "On a new even page"},
    {"0x92100kQVPaginationStartInNewParagraphStringKey", "In a new paragraph"},
    {"0x92100kQVPaginationGuideTopLeftStringKey", "Top left"},
    {"0x92100kQVPaginationGuideTopRightStringKey", "Top right"},
    {"0x92100kQVPaginationGuideBottomLeftStringKey", "Bottom left"},
    {"0x92100kQVPaginationGuideBottomRightStringKey", "Bottom right"},
    {"0x92100kQVPaginationGuideRightDownStringKey", "Right, then down"},
    {"0x92100kQVPaginationGuideDownRightStringKey", "Down, then right"},
    {"0x92100kQVPaginationGuideLeftDownStringKey", "Left, then down"},
    {"0x92100kQVPaginationGuideDownLeftStringKey", "Down, then left"},
    {"0x92100kQVPaginationGuideRightUpStringKey", "Right, then up"},
    {"0x92100kQVPaginationGuideUpRightStringKey", "Up, then right"},
    {"0x92100kQVPaginationGuideLeftUpStringKey", "Left, then up"},
    {"0x92100kQVPaginationGuideUpLeftStringKey", "Up, then left"},
    // The pagination panel, its menus and the rule dialogs.
    {"0x92100kQVPaginationUIPanelTitleKey", "Pagination"},
    {"0x92100kQVPaginationUIFormattingRuleKey", "Formatting Rule"},
    {"0x92100kQVPaginationAttributesTextKey", "Attributes"},
    {"0x92100kQVPaginationActionsTextKey", "Actions"},
    {"0x92100kQVPaginationUINewActionKey", "New Action"},
    {"0x92100kQVPaginationUIRemoveActionKey", "Remove Action"},
    {"0x92100kQVPaginationUIFilterKey", "Filter..."},
    {"0x92100kQVPaginationUINewActionMenuKey", "New Action..."},
    {"0x92100kQVPaginationUIRemoveActionMenuKey", "Remove Action"},
    {"0x92100kQVPaginationUIEditMenuKey", "Edit..."},
    {"0x92100kQVPaginationUIMode0Key", "Show the rule's own records"},
    {"0x92100kQVPaginationUIMode1Key", "Show the records of the selection"},
    {"0x92100kQVPaginationUIMode3Key", "Show the records of the rule's frames"},
    {"0x92100kQVPaginationUIMode2Key", "Show the records of the group"},
    {"0x92100kQVPaginationUIMode4Key", "Show the container records"},
    {"0x92100kQVPaginationUIMode5Key", "Show every record"},
    {"0x92100kQVPaginationUIAddToSelectionKey", "Add to the Selected Frames"},
    {"0x92100kQVPaginationUICopyRecordKey", "Copy as Text"},
    {"0x92100kQVPaginationUIActionDialogTitleKey", "Rule Action"},
    {"0x92100kQVPaginationUIAttributeDialogTitleKey", "Rule Attribute"},
    {"0x92100kQVPaginationUIWhenFieldKey", "When the field"},
    {"0x92100kQVPaginationUIValueKey", "Value:"},
    {"0x92100kQVPaginationUIThenKey", "Then:"},
    {"0x92100kQVPaginationUIChooseActionKey", "Choose an action"},
    {"0x92100kQVPaginationUIBringToFrontKey", "Bring To Front"},
    {"0x92100kQVPaginationUIDeleteKey", "Delete"},
    {"0x92100kQVPaginationUIIgnoreKey", "Ignore"},
    {"0x92100kQVPaginationUIHideKey", "Hide"},
    {"0x92100kQVPaginationUIShowKey", "Show"},
    {"0x92100kQVPaginationUISendToBackKey", "Send To Back"},
    {"0x92100kQVPaginationUIKeepWithNextKey", "Keep With Next"},
    {"0x92100kQVPaginationErrorEnterFieldNameStringKey", "Please enter the name of a field."},
    {"0x53500kQVPaginationIsEmptyKey", "is empty"},
    {"0x53500kQVPaginationIsNotEmptyKey", "is not empty"},
    {"0x53500kQVPaginationEqualsKey", "equals"},
    {"0x53500kQVPaginationNotEqualsKey", "does not equal"},
    {"0x53500kQVPaginationContainsKey", "contains"},
    {"0x53500kQVPaginationDoesNotContainKey", "does not contain"},
    {"0x53500kQVPaginationGreaterThanKey", "is greater than"},
    {"0x53500kQVPaginationLessThanKey", "is less than"},
    {"rule", "Rule"},
    // Alerts.
    {"0x92100kQVPaginationNoSelectedLibrary", "Please choose a rules file."},
    {"0x92100kQVCantOpenPaginationLibStringKey", "The rules file cannot be opened."},
    {"0x92100kQVPaginationNoSnippetPathSelectedStringKey", "Please choose a snippet folder."},
    {"0x92100kQVPaginationCantOpenSnippetPathStringKey", "The snippet folder cannot be opened."},
    {"0x92100kQVPaginationSelectedRuleSetDoesNotExistStringKey",
     "The document has no frames of the rule chosen."},
    {"0x92100kQVPaginationFieldNotNumericKey",
     "The field \"^1\" holds no numbers. Please choose a number field "
     "in place of \"^1\"."},
    {"0x53500kQVPaginationSpecifyTemplateTextKey", "Please choose a template."},
    {"0x53500kQVPaginationSpecifyOutputFolderTextKey", "Please choose an output folder."},
    {"0x53500kQVPaginationSpecifyOutputFilenameTextKey", "Please give the output files a name."},
    {"0x53500kQVPaginationPleaseChooseOutputOptionTextKey",
     "Please choose what to do with the documents: save, export or print them."},
    {"0x53500kQVPaginationCopyToClipboardStringKey", "The pagination settings are on the clipboard."},
    {"0x92100kQVPaginationNoPanelSelectionKey", "Please select the records to paginate."},
    {"0x53500kQVPaginationNoDocumentOpenTextKey", "Please open a document to paginate into."},
    // The container tools and the container panel.
    {"0x92100kQVPaginationUIContainerPanelTitleKey", "Containers"},
    {"0x92100kQVPaginationUIContainerRuleTitleKey", "Containers"},
    {"0x92100kQVPaginationUIGrowFlagKey", "Grow to Fit"},
    {"0x92100kQVPaginationUISingleFlagKey", "One Record Only"},
    {"0x92100kQVPaginationUIShrinkFlagKey", "Shrink to Fit"},
    {"0x92100kQVPaginationUIContainerHelpKey", "Containers Help"},
    {"0x92100kQVPaginationUIThreadingKey", "Threading:"},
    {"0x92100TextThreading", "Text threading"},
    {"0x92100FillAndRepeat", "Fill and repeat"},
    {"0x92100ContainerThreading", "Container threading"},
    {"0x92100kQVPaginationUINextRuleKey", "Next rule:"},
    {"0x92100kQVPaginationUICanSplitKey", "Can split"},
    {"0x92100kQVPaginationUIKeepTogetherKey", "Keep together"},
    {"0x92100kQVPaginationUISplitByRecordKey", "By record"},
    {"0x92100kQVPaginationUISplitByGroupKey", "By group"},
    {"0x92100kQVPaginationUILabelKey", "Label:"},
    {"0x92100kQVPaginationUIContainerRuleKey", "Rule:"},
    {"0x92100kQVPaginationUIRuleMissingKey", "No such rule"},
    {"0x92100kQVPaginationUIThreadableKey", "Threadable"},
    {"0x92100kQVPaginationUIRepeatKey", "Repeat"},
    {"0x92100kQVPaginationUIKeepWithNextKey", "Keep with next"},
    {"0x92100kQVPaginationUIColumnSpaceKey", "Columns:"},
    {"0x92100kQVPaginationUIRowSpaceKey", "Rows:"},
    {"0x92100kQVPaginationUIFitHorizontallyKey", "Fit horizontally"},
    {"0x92100kQVPaginationUIFitVerticallyKey", "Fit vertically"},
    {"0x92100kQVPaginationUIDetachKey", "Detach"},
    {"0x92100kQVPaginationUIRefreshKey", "Refresh"},
    {"0x92100kQVPaginationUIEmptyKey", "Empty"},
    {"0x92100ContainerToolTip", "Container Tool"},
    {"0x92100EdgeToolTip", "Link Containers Tool"},
    {"0x92100SpaceBetweenColumns", "Space between columns"},
    {"0x92100SpaceBetweenRows", "Space between rows"},
    {"0x92100ArrangeInCols", "Arrange in columns"},
    {"0x92100ArrangeInRows", "Arrange in rows"},
    {"0x92100AlignLeft", "Align left"},
    {"0x92100Centre", "Centre"},
    {"0x92100AlignRight", "Align right"},
    {"0x92100DistributeLeft", "Distribute from the left"},
    {"0x92100DistributeRowSpace", "Distribute with the row space"},
    {"0x92100DistributeRowCenter", "Distribute about the row centre"},
    {"0x92100AlignTop", "Align top"},
    {"0x92100AlignCentrer", "Align centre"},
    {"0x92100AlignBottom", "Align bottom"},
    {"0x92100DistributeTop", "Distribute from the top"},
    {"0x92100DistributeColSpace", "Distribute with the column space"},
    {"0x92100DistributeColCenter", "Distribute about the column centre"},
    {"0x92100MinimumWidth", "Minimum width"},
    {"0x92100MaximimWidth", "Maximum width"},
    {"0x92100MinimumHeight", "Minimum height"},
    {"0x92100MaximimHeight", "Maximum height"},
    {"0x92100DetachContainer", "Detach the selected containers"},
    {"0x92100CanSplitTip", "The records may be split across containers"},
    {"0x92100MinimumRecordsTip", "Minimum number of records"},
    {"0x92100MaximumRecordsTip", "Maximum number of records"},
    {"0x92100RuleTip", "The pagination rule of the container"},
    {"0x92100LastSplitRule", "Rule of the last split"},
    {"0x92100FirstSplitRule", "Rule of the first split"},
    {"0x92100RegularSplitRule", "Rule of the regular splits"},
    {"0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey", "The document has no rule of this name."},
    {"0x92100kQVPaginationUIContainerRuleNotCompatibleKey", "This rule cannot be used here."},
    {"0x92100kQVPaginationUIContainerRefreshContainersKey", "Refresh the selected containers"},
    {"0x92100kQVPaginationUIContainerEmptyContainersKey", "Empty the selected containers"},
    {"0x53500kQVEditRuleMenuStringKey", "Edit Rule..."},
    {"0x92100ThreadableTip", "Records may thread into the next container"},
    {"0x92100KeepWithNextTip", "Keep with the next container"},
    {"0x92100NextRuleTip", "The rule that follows"},
};

// Gives this file's strings and those of the paginate dialog as one table, since the description
// takes a single span. The dialog keeps its labels in a table of its own, so a label that belongs
// to it is added there and arrives here without a change. The span only points at the entries and
// does not own them; it stays usable because the vector behind it is static.
std::span<const StringTableEntry> Strings() {
    // The lambda runs once, when Strings is first called, and the language makes that first run
    // safe against a second thread arriving meanwhile. Building inside a lambda lets the finished
    // vector be const. As it is never changed afterwards, its storage does not move and spans
    // given out earlier stay good. Labels that PaginateDialogStrings might give later would not be
    // seen.
    static const std::vector<StringTableEntry> strings = [] {
        // The parentheses choose the constructor that copies a range, and the range comes from the
        // array itself, so a row added to kStrings needs no count to be kept in step.
        std::vector<StringTableEntry> all(std::begin(kStrings), std::end(kStrings));
        // The labels go behind the rows of kStrings, in the order in which they come. The vector
        // may move its storage while it grows here, which does no harm, as no span of it exists
        // before the lambda has returned.
        for (const StringTableEntry& label : PaginateDialogStrings())
            all.push_back(label);
        // Returns the vector by value; it is moved or built in place into the static, so the
        // entries are not copied a second time.
        return all;
    }();
    // The vector turns into a span of its whole length. Were it an ordinary local, the span would
    // point at freed memory as soon as the function returned.
    return strings;
}

// Gathers what the file defines into one description and returns its address. Nothing is built
// before the first call, and every call returns the same pointer, so the caller does not own the
// result and must not delete it.
const PlugInDescription* Describe() {
    // The values are matched to the members by position, so their order here is that of
    // PlugInDescription: the name, the prefix, the implementations, the bosses, the add-ins, the
    // strings, and a last member left null. A table that is defined above but not listed here
    // would have no effect. As the object is a local static, LocalImplementations and Strings are
    // called when Describe first runs and not again; whatever is to appear in their results has to
    // be in place by then.
    static const PlugInDescription description{"Quorvel Pagination UI",
                                               kPrefix,
                                               registration::LocalImplementations(),
                                               kBosses,
                                               kAddIns,
                                               Strings(),
                                               nullptr};
    // The address may be kept, since the object lives until the program or the library that holds
    // it is torn down. The tables it refers to have static storage as well, so they do not go away
    // when this function returns.
    return &description;
}

} // namespace

// Stands outside the unnamed namespace but in the same file, where Describe can still be named.
// Describe has internal linkage and cannot be reached by name from another source file, so the
// plug-in's description gets out through this line alone.
QV_EXPORT_PLUGIN(Describe)
