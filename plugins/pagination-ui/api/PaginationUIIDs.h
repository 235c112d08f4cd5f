#pragma once
// The numbers of the pagination user interface's block 0xDA100: implementations, interfaces, bosses,
// actions and the paginate dialog's widgets. Each kind counts on its own: equal numbers of different
// kinds mean nothing.

#include "host/api/Actions.h"
#include "host/api/Cursors.h"
#include "host/api/Widgets.h"

namespace paginationui {

inline constexpr PluginID kPrefix{0xDA100};

// Implementations.
inline constexpr ImplementationID kPaginationActionComponentImpl{0xDA100};
inline constexpr ImplementationID kPaginationDialogControllerImpl{0xDA107};
inline constexpr ImplementationID kPaginationUIDialogUtilsImpl{0xDA10D};
/// Hand the paginate dialog's events to its IQVUIDialog.
inline constexpr ImplementationID kUIDialogForwardingControllerImpl{0xDA130};
inline constexpr ImplementationID kUIDialogForwardingObserverImpl{0xDA131};
inline constexpr ImplementationID kPaginateDialogDataImpl{0xDA132};
inline constexpr ImplementationID kSeparateOutputValueImpl{0xDA133};
inline constexpr ImplementationID kPaginateDialogOpenerImpl{0xDA134};

// Interfaces.
inline constexpr PMIID kUIDialogIID{0xDA107};
/// The pagination panel's display mode, on the panel's boss.
inline constexpr PMIID kPanelModeIID{0xDA103};
/// What a rule dialog's opener hands it: new or changed, apply or not, the panel's mode.
inline constexpr PMIID kRuleDialogDataIID{0xDA108};
inline constexpr PMIID kPaginateDialogDataIID{0xDA102};
/// The paginate dialog's one value of its own: whether each record goes to a file of its own.
inline constexpr PMIID kSeparateOutputValueIID{0xDA101};
/// The container geometry of a page item, and the hit tests on the utils boss.
inline constexpr PMIID kHitTestHandlerIID{0xDA104};
inline constexpr PMIID kFrameUtilsIID{0xDA105};
inline constexpr PMIID kPaginationUIDialogUtilsIID{0xDA109};
inline constexpr PMIID kPaginateDialogOpenerIID{0xDA10A};

inline constexpr ImplementationID kPaginationObserverImpl{0xDA101};
/// The mouse handler of the pagination panel's table.
inline constexpr ImplementationID kPageItemTableEventHandlerImpl{0xDA102};
inline constexpr ImplementationID kEditAttributeDialogControllerImpl{0xDA103};
inline constexpr ImplementationID kNewActionDialogControllerImpl{0xDA104};
inline constexpr ImplementationID kTableRendererImpl{0xDA105};
inline constexpr ImplementationID kPaginationPanelCreatorImpl{0xDA106};
inline constexpr ImplementationID kNewActionDialogObserverImpl{0xDA109};
inline constexpr ImplementationID kRightClickMenuActionComponentImpl{0xDA10A};
inline constexpr ImplementationID kRightClickMenuImpl{0xDA10B};
inline constexpr ImplementationID kPanelModeImpl{0xDA135};
inline constexpr ImplementationID kRuleDialogDataImpl{0xDA136};
inline constexpr ImplementationID kPanelActionDefinitionsImpl{0xDA137};
inline constexpr ImplementationID kPaletteServiceImpl{0xDA138};
inline constexpr ImplementationID kActionServiceImpl{0xDA139};
inline constexpr ImplementationID kDynamicMenuServiceImpl{0xDA13A};
inline constexpr ImplementationID kRightClickMenuDefinitionsImpl{0xDA13B};
inline constexpr ImplementationID kFormattingRulePanelControllerImpl{0xDA10E};
inline constexpr ImplementationID kFormattingRulePanelCreatorImpl{0xDA10F};
inline constexpr ImplementationID kFormattingRulePanelObserverImpl{0xDA110};
inline constexpr ImplementationID kPanelSizeConstraintImpl{0xDA148};

// Bosses.
inline constexpr ClassID kPaginateDialogBoss{0xDA100};
inline constexpr ClassID kPaginationActionsBoss{0xDA101};
inline constexpr ClassID kPaginationPanelBoss{0xDA102};
inline constexpr ClassID kActionDialogBoss{0xDA103};
inline constexpr ClassID kAttributeDialogBoss{0xDA104};
inline constexpr ClassID kRightClickMenuBoss{0xDA105};
inline constexpr ClassID kRightClickActionsBoss{0xDA106};
/// Draws the panel's rows; a boss of its own, so that the table holds nothing of the panel.
inline constexpr ClassID kTableRendererBoss{0xDA107};
/// The formatting-rule panel, which the rule editor holds.
inline constexpr ClassID kFormattingRulePanelBoss{0xDA108};
/// The pagination panel's table: the table control with a mouse handler of the panel's own and the
/// record a right click stores, where the context menu finds it.
inline constexpr ClassID kPageItemTableBoss{0xDA109};

// The pagination panel's widgets.
inline constexpr WidgetID kPaginationPanelWidgetID{0xDA100};
inline constexpr WidgetID kNewActionButtonWidgetID{0xDA105};
inline constexpr WidgetID kRemoveActionButtonWidgetID{0xDA106};
inline constexpr WidgetID kPageItemFilterButtonWidgetID{0xDA199};

// The action dialog's widgets.
inline constexpr WidgetID kActionFieldTextWidgetID{0xDA108};
inline constexpr WidgetID kActionFieldListWidgetID{0xDA123};
inline constexpr WidgetID kActionConditionWidgetID{0xDA109};
inline constexpr WidgetID kActionValueWidgetID{0xDA10A};
inline constexpr WidgetID kActionKindWidgetID{0xDA10B};

// The attribute dialog's widgets.
inline constexpr WidgetID kAttributeNameWidgetID{0xDA104};
inline constexpr WidgetID kAttributeValuesWidgetID{0xDA103};
inline constexpr WidgetID kAttributeSourceValuesWidgetID{0xDA122};
inline constexpr WidgetID kAttributeTextWidgetID{0xDA102};

/// The pagination panel's fly-out menu and the context menu of its rows.
inline constexpr const char* kPaginationPanelMenu = "QVPaginationUIPanelMenu";
inline constexpr const char* kRightClickPanelMenu = "QVPaginationUIRightClickPanelMenu";
/// Told on the table's subject: the panel builds its table again.
inline constexpr ClassID kRebuildTableChange{0xDA102};

// Actions of the panel's menu.
inline constexpr ActionID kUpdateFurnitureActionID{0xDA103};
inline constexpr ActionID kNewActionActionID{0xDA104};
inline constexpr ActionID kRemoveActionActionID{0xDA105};
inline constexpr ActionID kEditRowActionID{0xDA106};
inline constexpr ActionID kPaginateWithViewActionID{0xDA107};
inline constexpr ActionID kPaginateSelectionActionID{0xDA165};
/// The display modes' entries, in the order of their modes 0, 1, 3, 2, 4, 5.
inline constexpr ActionID kModeActionIDs[] = {ActionID(0xDA166), ActionID(0xDA168), ActionID(0xDA169),
                                              ActionID(0xDA16A), ActionID(0xDA16B), ActionID(0xDA16C)};
inline constexpr int32 kModeOfAction[] = {0, 1, 3, 2, 4, 5};
inline constexpr ActionID kUpdateSelectionFurnitureActionID{0xDA172};
inline constexpr ActionID kEditFilterActionID{0xDA184};

// Actions of the context menu: one entry per value, at most 91, then the fixed ones.
inline constexpr ActionID kFirstValueActionID{0xDA10A};
inline constexpr ActionID kEndValueActionID{0xDA165};
inline constexpr ActionID kReapplyRecordActionID{0xDA16E};
inline constexpr ActionID kAddRecordActionID{0xDA16F};
inline constexpr ActionID kContextSeparatorActionID{0xDA170};
inline constexpr ActionID kCopyRecordActionID{0xDA171};

// The container tools, their drawing and the container panels.
inline constexpr ImplementationID kEdgeToolTrackerRegisterImpl{0xDA112};
inline constexpr ImplementationID kEdgeToolImpl{0xDA113};
inline constexpr ImplementationID kEdgeToolTrackerImpl{0xDA115};
inline constexpr ImplementationID kLinkDragEventHandlerImpl{0xDA116};
inline constexpr ImplementationID kHitTestHandlerImpl{0xDA117};
inline constexpr ImplementationID kDrawEventServiceImpl{0xDA118};
inline constexpr ImplementationID kDrawEventHandlerImpl{0xDA119};
inline constexpr ImplementationID kFrameUtilsImpl{0xDA11A};
inline constexpr ImplementationID kContainerToolImpl{0xDA11C};
inline constexpr ImplementationID kContainerToolTrackerImpl{0xDA11D};
inline constexpr ImplementationID kContainerToolRegisterImpl{0xDA11E};
inline constexpr ImplementationID kContainerAdornmentImpl{0xDA11F};
inline constexpr ImplementationID kOutPortHandleImpl{0xDA120};
inline constexpr ImplementationID kLinkDragTrackerImpl{0xDA121};
inline constexpr ImplementationID kLinkingSpriteImpl{0xDA122};
inline constexpr ImplementationID kContainerTipImpl{0xDA123};
inline constexpr ImplementationID kContainerPanelObserverImpl{0xDA124};
inline constexpr ImplementationID kContainerPanelMenuImpl{0xDA125};
inline constexpr ImplementationID kContainerRulePanelCreatorImpl{0xDA126};
inline constexpr ImplementationID kContainerRulePanelControllerImpl{0xDA127};
inline constexpr ImplementationID kContainerRulePanelObserverImpl{0xDA128};
inline constexpr ImplementationID kContainerProxyImpl{0xDA129};
inline constexpr ImplementationID kToolServiceImpl{0xDA13C};
inline constexpr ImplementationID kContainerPanelCreatorImpl{0xDA13E};
inline constexpr ImplementationID kContainerPanelMenuDefinitionsImpl{0xDA13F};
inline constexpr ImplementationID kTrackerRegisterServiceImpl{0xDA13D};

/// The edge tool's tracker in its port variant: out-port to in-port.
inline constexpr ClassID kPortPickTrackerBoss{0xDA110};
inline constexpr ClassID kEdgeToolBoss{0xDA114};
inline constexpr ClassID kContainerToolBoss{0xDA115};
inline constexpr ClassID kContainerToolTrackerBoss{0xDA116};
inline constexpr ClassID kEdgeToolTrackerBoss{0xDA117};
inline constexpr ClassID kLinkDragTrackerBoss{0xDA11B};
inline constexpr ClassID kEdgeToolRegisterBoss{0xDA118};
inline constexpr ClassID kContainerToolRegisterBoss{0xDA119};
inline constexpr ClassID kDrawEventBoss{0xDA11A};
inline constexpr ClassID kContainerPanelBoss{0xDA11C};
/// The widgets of the container panels: the host's widget with the panels' tips.
inline constexpr ClassID kContainerWidgetBoss{0xDA11D};
inline constexpr ClassID kContainerProxyBoss{0xDA11E};
inline constexpr ClassID kContainerPanelActionsBoss{0xDA11F};
inline constexpr ClassID kContainerRulePanelBoss{0xDA120};
/// A rule editor whose dialog carries the rule's container settings.
inline constexpr ClassID kContainerRuleDialogBoss{0xDA121};
/// The rule editor that the container panel opens on a container's rule: its records and container
/// settings, copied in and written back on OK.
inline constexpr ClassID kContainerRuleEditorBoss{0xDA122};

inline constexpr const char* kContainerPanelMenu = "QVPaginationUIContainerPanelMenu";
// Actions of the container panel's menu.
inline constexpr ActionID kFitContainersActionID{0xDA177};
inline constexpr ActionID kEmptyContainersActionID{0xDA178};
inline constexpr ActionID kGrowFlagActionID{0xDA17B};
inline constexpr ActionID kLinkOrderActionID{0xDA17E};
inline constexpr ActionID kSingleFlagActionID{0xDA180};
inline constexpr ActionID kFitContainerActionID{0xDA182};
inline constexpr ActionID kContainerHelpActionID{0xDA183};
inline constexpr ActionID kShrinkFlagActionID{0xDA186};

inline constexpr WidgetID kContainerToolWidgetID{0xDA129};
inline constexpr WidgetID kEdgeToolWidgetID{0xDA128};

/// The edge tool's cursors while it waits for the first and the second click.
inline constexpr CursorSpec kSourceCursor{kPrefix, 0x4E94};
inline constexpr CursorSpec kTargetCursor{kPrefix, 0x4E95};

} // namespace paginationui
