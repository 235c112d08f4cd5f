// The container panel: the settings of the selected containers, or with none selected the front
// document's defaults for new containers. A value that differs across the selection shows as mixed;
// a change writes that one field to every selected container (or to the defaults) as one command.
#include "containers/ContainerPanelWidgets.h"
#include "containers/RuleNames.h"
#include "core/api/IQVFormattingRules.h"
#include "host/api/ActiveContext.h"
#include "host/api/Commands.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/ErrorStrings.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "widgets/api/IQVProductUIUtils.h"

#include <algorithm>

namespace paginationui {
namespace {

using namespace containerpanel;
namespace Field = pagination::ContainerField;

// Selection changes, container notifications and most handled widget changes end in one full
// reread, which fills the scratch settings and two bit masks and then redraws the widgets from
// them. A widget change goes the other way: it sets one scratch field and hands the scratch with
// that field's bit to the utilities, so the stale or mixed rest is not written. The reread
// afterwards replaces the scratch, so values survive only through the document. The lazy
// attachment follows the front document and has to be moved before the panel is reread.
constexpr PMReal kTolerance = 1e-8;

/// Defaults are no container of their own: what only a container decides is not offered for them.
constexpr uint32 kDefaultsEnabledMask = 0xF17FFFFF;

/// The ID of every widget the observer listens to.
const uint32 kObserved[] = {0xDA12E, 0xDA12F, 0xDA130, 0xDA131, 0xDA134, 0xDA135, 0xDA136, 0xDA137, 0xDA138,
                            0xDA139, 0xDA13A, 0xDA13B, 0xDA13C, 0xDA13D, 0xDA13E, 0xDA13F, 0xDA141, 0xDA143,
                            0xDA144, 0xDA145, 0xDA147, 0xDA149, 0xDA14A, 0xDA14B, 0xDA14C, 0xDA152, 0xDA170,
                            0xDA171, 0xDA172, 0xDA17B, 0xDA183, 0xDA188, 0xDA189, 0xDA18A, 0xDA18B, 0xDA18C};

/// A number box and the size field behind it.
struct SizeBox {
    WidgetID box;
    // Pressing this button applies the limit to the containers themselves, while an edit in the
    // box only stores the number.
    WidgetID limitButton;
    // Serves both ways: tested in the valid mask when showing the value, and passed as the field
    // to write when the box changes.
    uint32 bit;
    // A pointer to member lets one loop read and write the right field of whichever settings
    // object is at hand.
    PMReal ContainerSettings::*field;
};
// Refreshing and change handling both walk this table, so a size box added here is shown and
// written without further code, provided its ID is also among the observed ones.
const SizeBox kSizeBoxes[] = {
    {kMinimumWidth, kMinimumWidthLimit, Field::kMinimumWidth, &ContainerSettings::minimumWidth},
    {kMaximumWidth, kMaximumWidthLimit, Field::kMaximumWidth, &ContainerSettings::maximumWidth},
    {kMinimumHeight, kMinimumHeightLimit, Field::kMinimumHeight, &ContainerSettings::minimumHeight},
    {kMaximumHeight, kMaximumHeightLimit, Field::kMaximumHeight, &ContainerSettings::maximumHeight},
};

/// A check box and the flag behind it.
struct FlagBox {
    WidgetID box;
    uint32 bit;
    // Applied to the scratch as scratch_.*flag.field, both to show the flag and to store a click.
    bool ContainerSettings::*field;
};
const FlagBox kFlagBoxes[] = {
    {kThreadable, Field::kThreadable, &ContainerSettings::threadable},
    {kRepeat, Field::kRepeatFlag, &ContainerSettings::repeatFlag},
    {kKeepWithNext, Field::kKeepWithNext, &ContainerSettings::keepWithNext},
    {kFitHorizontally, Field::kFitHorizontally, &ContainerSettings::fitHorizontally},
    {kFitVertically, Field::kFitVertically, &ContainerSettings::fitVertically},
};

// Holds no container data of its own beyond a scratch copy. The flags below are rebuilt together
// by UpdateContainerPanel, and the drawing methods rely on them being from the same reread.
class QVPaginationUIContainerPanelObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        ObservePanelWidgets(*this, Boss(), kObserved, true);
        // The document is tracked before the panel is filled, so a container change that follows
        // the first reading is already listened for.
        TrackFrontDocument(GetWatchedDocument());
        UpdateContainerPanel();
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        ObservePanelWidgets(*this, Boss(), kObserved, false);
        // Passing null detaches from the watched document and resets the serial to 0, so a later
        // AutoAttach attaches afresh even to the same document.
        TrackFrontDocument(nullptr);
    }

    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        const InterfacePtr<IWidget> widget{subject};
        // Only the panel's own widgets; a subject that is no widget is the base's business.
        if (widget && Panel() && Panel()->FindWidget(widget->GetWidgetID()) == widget.get())
            HandleContainerWidgetChange(change, *widget);
    }

    void LazyUpdate(ISubject*, PMIID protocol, const LazyNotificationData&) override {
        // The attachment is made for this protocol alone, and the panel is reread whole because
        // the notification data is not used.
        if (protocol == IQVPaginationContainerData::kIID)
            UpdateContainerPanel();
    }

protected:
    void HandleSelectionChanged() override {
        // A new selection can come with another front document, so the attachment is moved first.
        // When the document is the same, this call returns at once.
        TrackFrontDocument(GetWatchedDocument());
        UpdateContainerPanel();
    }

private:
    InterfacePtr<IPanelControlData> Panel() const { return InterfacePtr<IPanelControlData>(Boss()); }
    IWidget* Find(WidgetID id) const {
        const auto panel = Panel();
        return panel ? panel->FindWidget(id) : nullptr;
    }
    void Enable(WidgetID id, bool enable) const {
        if (IWidget* widget = Find(id))
            widget->SetEnabled(enable);
    }
    void Show(WidgetID id, bool show) const {
        if (IWidget* widget = Find(id))
            widget->SetShown(show);
    }
    void Check(WidgetID id, std::optional<bool> on) const {
        // Three outcomes from one optional: empty gives Mixed, true gives On, false gives Off.
        // Callers that pass a plain bool therefore never show Mixed.
        if (IWidget* widget = Find(id))
            widget->SetState(!on ? CheckState::Mixed : *on ? CheckState::On : CheckState::Off);
    }
    void SetText(WidgetID id, const PMString& text) const {
        if (IWidget* widget = Find(id))
            widget->SetText(text);
    }
    // Decides both the row's visibility and the palette size, so the two cannot disagree. It reads
    // flags that UpdateContainerPanel must have set already.
    bool ShowsLayers() const { return extraRow_ && holdsContainers_; }
    void SetSize() const {
        if (const InterfacePtr<IPalette> palette{Boss()})
            palette->SetSize(ShowsLayers() ? kPanelSizeWithLayers : kPanelSize);
    }

    /// Moves the lazy attachment for container changes to the document in front.
    void TrackFrontDocument(IDataBase* document) {
        const uint64 serial = document ? document->GetSerial() : 0;
        // The same serial means the attachment is already in place. Going on would detach and
        // attach again on every selection change.
        if (serial == watchedSerial_)
            return;
        // The old document is looked up by serial instead of being kept as a pointer, so when the
        // lookup finds none there is nothing to detach from and the step is skipped.
        if (IDataBase* old = FindDataBase(watchedSerial_)) {
            if (const auto subject = Instantiate<ISubject>({old, old->GetRootUID()}))
                subject->DetachLazyObserver(this, IQVPaginationContainerData::kIID);
        }
        watchedSerial_ = serial;
        if (document) {
            if (const auto subject = Instantiate<ISubject>({document, document->GetRootUID()}))
                subject->AttachLazyObserver(this, IQVPaginationContainerData::kIID);
        }
    }

    UIDList SelectedItems() const {
        IDataBase* document = GetWatchedDocument();
        // Without a document the list is empty, which the button handler takes as nothing to do.
        return document ? LayoutUtils::GetSelectedPageItems(document) : UIDList{};
    }

    /// Reads the selected containers, or the defaults with none selected.
    void UpdateContainerPanel() {
        IDataBase* document = GetWatchedDocument();
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (!Panel() || !utils)
            return;
        // All flags are reset before any early return, so the no-document branch gets the small
        // size from SetSize and no flag is left over from the previous selection.
        valid_ = 0, enabled_ = Field::kAll, holdsContainers_ = false, selection_ = false, extraRow_ = false;
        if (!document) {
            Enable(kPanelPart, false);
            SetSize();
            Show(kExtraRow, false);
            return;
        }
        // The answer of ReadSettings is what separates containers from defaults: true means
        // scratch_ and valid_ now describe the selection, false sends the panel to the document's
        // defaults.
        if (utils->ReadSettings(SelectedItems(), scratch_, valid_)) {
            holdsContainers_ = selection_ = true;
            extraRow_ = utils->OffersLayers(SelectedItems());
        } else if (const auto defaults =
                       Instantiate<IQVPaginationContainerData>({document, document->GetRootUID()})) {
            scratch_ = defaults->GetSettings();
            // One set of defaults cannot differ from itself, so every field is valid.
            // holdsContainers_ becomes true here as well, which keeps the boxes usable, while
            // selection_ stays false.
            valid_ = Field::kAll, enabled_ = kDefaultsEnabledMask, holdsContainers_ = true;
        }
        SetSize();
        RefreshContainerPanel(*document);
        // These three act on page items, so they follow selection_ and not holdsContainers_: with
        // the defaults shown they are off although the rest of the panel is on.
        Enable(kDetach, selection_);
        Enable(kRefresh, selection_);
        Enable(kEmpty, selection_);
    }

    // A set bit means the field has one value to show. A clear bit means that the scratch value
    // for it must not be shown as the shared one.
    bool Valid(uint32 bit) const { return (valid_ & bit) != 0; }

    void RefreshContainerPanel(IDataBase& document) {
        Enable(kPanelPart, true);
        Show(kExtraRow, ShowsLayers());
        if (extraRow_)
            FillDocumentItemList(document, Valid(Field::kListText) ? scratch_.listText : PMString());
        FillContainerRuleList(document);
        for (const FlagBox& flag : kFlagBoxes) {
            // A flag has to pass two tests: there is something to edit, and the mask allows it.
            // For containers the mask is kAll, so only the defaults lose flags here.
            const bool offered = holdsContainers_ && (enabled_ & flag.bit);
            Enable(flag.box, offered);
            if (offered) {
                Check(flag.box, Valid(flag.bit) ? std::optional<bool>(scratch_.*flag.field) : std::nullopt);
            } else if (flag.bit == Field::kKeepWithNext) {
                // A flag that is not offered is disabled but still shows a state: this one shows
                // mixed, the others in the table show on.
                Check(flag.box, std::nullopt);
            } else {
                Check(flag.box, true);
            }
        }
        if (IWidget* proxy = Find(kReferencePoint)) {
            proxy->SetEnabled(holdsContainers_);
            if (const InterfacePtr<IReferencePointData> point{proxy}) {
                // Differing points, like no containers at all, show as no point, so a point held
                // by just some of the containers is not presented as shared.
                point->SetReferencePoint(holdsContainers_ && Valid(Field::kReferencePoint)
                                             ? scratch_.referencePoint
                                             : kNoReferencePoint);
            }
        }
        RefreshArrangement();
        for (const SizeBox& size : kSizeBoxes) {
            Enable(size.box, holdsContainers_);
            const PMReal value = scratch_.*size.field;
            // A size of 0, or anything up to 1e-8, shows as an empty box, and text that gives no
            // number is stored as 0. So clearing a box holding 40 stores 0, and the reread leaves
            // the box empty.
            SetText(size.box,
                    !Valid(size.bit) || value <= kTolerance ? PMString() : PMString::FromNumber(value));
        }
    }

    void FillContainerRuleList(IDataBase& document) {
        IWidget* list = Find(kRuleName);
        if (!list)
            return;
        std::vector<PMString> names = ContainerRuleNames(&document);
        const PMString current = scratch_.ruleName;
        const auto known = std::find_if(names.begin(), names.end(),
                                        [&](const PMString& each) { return SameRuleName(each, current); });
        // This has to be settled before push_back, which may move the vector's storage and leave
        // the iterator known invalid. It also records whether the name came from the document,
        // which can't be told once the name is appended.
        const bool found = !current.empty() && known != names.end();
        // A name without a matching rule is still listed so that it can be shown. With rules A and
        // B and a current name C, the list becomes A, B, C, C is selected at index 2, the missing
        // warning shows and the edit button is hidden.
        if (!current.empty() && !found)
            names.push_back(current);
        list->SetEntries(names);
        list->SetEnabled(holdsContainers_);
        // A rule name that differs across the selection shows as no choice.
        if (Valid(Field::kRuleName) && !current.empty()) {
            // Searched again because the list may have grown. The name is in it by now, either
            // from the document or appended above, so the index is within the entries.
            const auto at = std::find_if(names.begin(), names.end(),
                                         [&](const PMString& each) { return SameRuleName(each, current); });
            list->Select(static_cast<int32>(at - names.begin()));
        }
        if (Valid(Field::kRuleName)) {
            Show(kRuleMissing, holdsContainers_ && !current.empty() && !found);
            Show(kEditRule, holdsContainers_ && found);
        }
    }

    /// The layers of the document, with the one the containers share chosen (none when they differ).
    void FillDocumentItemList(IDataBase& document, const PMString& current) {
        IWidget* list = Find(kListText);
        const auto layers = DocumentUtils::QueryDocument(&document);
        if (!list || !layers)
            return;
        std::vector<PMString> names;
        for (int32 i = 0; i < layers->GetLayerCount(); ++i) {
            const auto layer = Instantiate<ILayer>({&document, layers->GetNthLayerUID(i)});
            if (!layer)
                break;
            PMString name = layer->GetName();
            // Layer names are text from the document and not string keys, so they must not be run
            // through translation.
            name.SetTranslatable(false);
            names.push_back(std::move(name));
        }
        list->SetEntries(names);
        const auto at = std::find(names.begin(), names.end(), current);
        // An index of -1 clears the choice. The caller passes an empty name when the containers
        // are on different layers, and a name that is not listed ends the same way.
        list->Select(current.empty() || at == names.end() ? -1 : static_cast<int32>(at - names.begin()));
    }

    void RefreshArrangement() {
        // Both radio buttons are off when the arrangement differs, since each compares its own
        // value only if this is true.
        const bool known = holdsContainers_ && Valid(Field::kArrangement);
        Check(kArrangeInColumns, known && scratch_.arrangement == 0);
        Check(kArrangeInRows, known && scratch_.arrangement == 1);
        Enable(kArrangeInColumns, holdsContainers_);
        Enable(kArrangeInRows, holdsContainers_);
        // Each space box and its label follow their own field.
        const auto space = [&](WidgetID box, WidgetID label, uint32 bit, PMReal value) {
            // The box stays editable while the values differ, so one can be typed for all
            // containers. Only its label dims, and the text is empty. Unlike the sizes, a space of
            // 0 shows as a number.
            Enable(box, holdsContainers_);
            Enable(label, holdsContainers_ && Valid(bit));
            SetText(box, holdsContainers_ && Valid(bit) ? PMString::FromNumber(value) : PMString());
        };
        space(kColumnSpace, kColumnSpaceLabel, Field::kColumnSpace, scratch_.columnSpace);
        space(kRowSpace, kRowSpaceLabel, Field::kRowSpace, scratch_.rowSpace);
        Show(kColumnsPart, known && scratch_.arrangement == 0);
        // The exact opposite of the line above, so one part is shown at any time. With differing
        // arrangements it is the rows part.
        Show(kRowsPart, !(known && scratch_.arrangement == 0));
        // The vertical buttons follow the same rule as the horizontal ones.
        for (uint32 i = 0; i < 6; ++i) {
            // Button IDs run on without gaps in the order of kAlignmentOfButton: the button at
            // kFirstHorizontal + 2 stands for entry 2. The change handler subtracts the first ID
            // to get back to the entry, so IDs and table must be changed together.
            const WidgetID horizontal(kFirstHorizontal + i), vertical(kFirstVertical + i);
            Enable(horizontal, known);
            Enable(vertical, known);
            Check(horizontal, known && Valid(Field::kHorizontalAlignment) &&
                                  scratch_.horizontalAlignment == kAlignmentOfButton[i]);
            Check(vertical, known && Valid(Field::kVerticalAlignment) &&
                                scratch_.verticalAlignment == kAlignmentOfButton[i]);
        }
    }

    /// Sets one field of the scratch and writes that field alone; a refusal shows after the person's action.
    void ApplyContainerSetting(uint32 bit) {
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        IDataBase* document = GetWatchedDocument();
        if (!utils || !document)
            return;
        ContainerSettings shared;
        uint32 valid = 0;
        const UIDList items = SelectedItems();
        // ReadSettings is asked again only to choose between containers and defaults. It fills a
        // throwaway object, because reading into scratch_ would overwrite the edit that is about
        // to be written.
        const ErrorCode code = utils->ReadSettings(items, shared, valid)
                                   ? utils->WriteSettings(items, scratch_, bit)
                                   : utils->WriteDefaults(document, scratch_, bit);
        if (code != kSuccess)
            ErrorUtils::PMSetGlobalErrorCode(code);
    }

    void HandleContainerWidgetChange(ClassID change, IWidget& widget) {
        const uint32 id = widget.GetWidgetID().value;
        const bool switchedOn = change == kPressedOrOnChange;
        const WidgetKind kind = widget.GetKind();
        // Only a press or a switch to on counts for these kinds. Otherwise the radio button that
        // goes off would act too, and write its own arrangement. Check boxes pass either way, as
        // off is a value to store.
        if ((kind == WidgetKind::RadioButton || kind == WidgetKind::Button) && !switchedOn)
            return;
        if (id == kArrangeInColumns.value || id == kArrangeInRows.value) {
            scratch_.arrangement = id == kArrangeInRows.value ? 1 : 0;
            ApplyContainerSetting(Field::kArrangement);
        } else if (id >= kFirstHorizontal && id < kFirstHorizontal + 6) {
            scratch_.horizontalAlignment = kAlignmentOfButton[id - kFirstHorizontal];
            ApplyContainerSetting(Field::kHorizontalAlignment);
        } else if (id >= kFirstVertical && id < kFirstVertical + 6) {
            scratch_.verticalAlignment = kAlignmentOfButton[id - kFirstVertical];
            ApplyContainerSetting(Field::kVerticalAlignment);
        } else if (id == kColumnSpace.value || id == kRowSpace.value) {
            const PMReal value = widget.GetText().ToDouble().value_or(0);
            (id == kColumnSpace.value ? scratch_.columnSpace : scratch_.rowSpace) = value;
            ApplyContainerSetting(id == kColumnSpace.value ? Field::kColumnSpace : Field::kRowSpace);
        } else if (id == kRuleName.value || id == kListText.value) {
            const int32 index = widget.GetSelectedIndex();
            // With no entry chosen the index is negative and the widget's own text is taken.
            const PMString text = index >= 0 ? widget.GetEntry(index) : widget.GetText();
            (id == kRuleName.value ? scratch_.ruleName : scratch_.listText) = text;
            ApplyContainerSetting(id == kRuleName.value ? Field::kRuleName : Field::kListText);
        } else if (id == kReferencePoint.value) {
            if (const InterfacePtr<IReferencePointData> point{&widget}) {
                scratch_.referencePoint = point->GetReferencePoint();
                ApplyContainerSetting(Field::kReferencePoint);
            }
            return;
        } else if (id == kDetach.value || id == kRefresh.value || id == kEmpty.value) {
            RunContainerButton(id);
        } else if (id == kEditRule.value) {
            // A cancelled or failed edit changed nothing the panel shows, so the reread is
            // skipped.
            if (!EditContainerRule())
                return;
        } else if (!HandleSizeWidget(id, widget)) {
            for (const FlagBox& flag : kFlagBoxes) {
                if (id == flag.box.value) {
                    // Anything other than On is stored as false, a mixed state included.
                    scratch_.*flag.field = widget.GetState() == CheckState::On;
                    ApplyContainerSetting(flag.bit);
                }
            }
        }
        // Rereading also undoes a refused edit: scratch_ still holds the new value, and this
        // brings back the one that is stored.
        UpdateContainerPanel();
    }

    bool HandleSizeWidget(uint32 id, IWidget& widget) {
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        for (const SizeBox& size : kSizeBoxes) {
            if (id == size.box.value) {
                scratch_.*size.field = widget.GetText().ToDouble().value_or(0);
                ApplyContainerSetting(size.bit);
                return true;
            }
            if (id == size.limitButton.value) {
                ContainerSettings shared;
                // The bit is read afresh from the selection. With only defaults shown ReadSettings
                // answers false, so the press does nothing, yet it still counts as handled.
                uint32 valid = 0;
                // Containers whose limits differ are left as they are.
                if (utils && utils->ReadSettings(SelectedItems(), shared, valid) && (valid & size.bit))
                    utils->ApplySizeLimit(SelectedItems(), size.bit);
                return true;
            }
        }
        return false;
    }

    /// Opens the rule editor on the rule the container names: its records and container settings, which
    /// OK writes back to the rule, each as one undoable step. Answers whether they were written.
    bool EditContainerRule() {
        IDataBase* document = GetWatchedDocument();
        const UIDRef rule = FindRule(document, scratch_.ruleName);
        const auto editors = QueryUtils<IQVProductUIUtils>();
        const auto commands = QueryUtils<IQVPaginationRuleCommands>();
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        const auto records = Instantiate<IQVPaginationRuleActionList>(rule);
        const auto settings = Instantiate<IQVPaginationRuleContainerSettings>(rule);
        if (!editors || !commands || !utils || !records || !settings)
            return false;
        const InterfacePtr<IDialog> editor = editors->CreateRuleEditor(
            kContainerRuleEditorBoss, Instantiate<IQVRulePropertyData>(rule)->GetRuleName());
        const InterfacePtr<IQVPaginationRuleActionList> editedRecords{editor.get()};
        const InterfacePtr<IQVPaginationRuleContainerSettings> editedSettings{editor.get()};
        if (!editor || !editedRecords || !editedSettings)
            return false;
        // The editor works on copies, so the rule keeps its content until the dialog is confirmed
        // and the writes below run.
        editedRecords->SetAll(records->GetAll());
        editedSettings->SetSettings(settings->GetSettings());
        if (editor->RunModal() != DialogOutcome::Confirmed)
            return false;
        // One sequence spans both writes. The settings are not written if the records fail, and a
        // failure of either leaves the sequence without its success mark.
        AbortableSequence sequence("Edit rule");
        if (commands->ReplaceRecords(rule, editedRecords->GetAll()) != kSuccess ||
            utils->WriteRuleSettings(rule, editedSettings->GetSettings()) != kSuccess)
            return false;
        sequence.MarkSucceeded();
        return true;
    }

    void RunContainerButton(uint32 id) {
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        const UIDList items = SelectedItems();
        if (!utils || items.uids.empty())
            return;
        if (id == kDetach.value) {
            utils->Detach(items);
        } else if (id == kEmpty.value) {
            utils->Empty(items);
        } else if (IActiveContext* context = GetActiveContext(); context && context->GetContextView()) {
            // What remains is the refresh button, which only asks the view to redraw and writes
            // nothing to the containers.
            context->GetContextView()->Invalidate();
        }
    }

    // The values last read, plus the one edited field until the next reread. Fields without a
    // valid bit may hold a value that the containers do not share.
    ContainerSettings scratch_;
    uint32 valid_ = 0;
    // Consulted for the check boxes only. The size, space and list widgets follow
    // holdsContainers_.
    uint32 enabled_ = Field::kAll;
    // True for the defaults too: it means there are settings to edit, not that a container is
    // selected.
    bool holdsContainers_ = false;
    bool selection_ = false;
    /// Whether the selection may go to another layer (the extra row).
    bool extraRow_ = false;
    // Serial of the document the lazy observer is attached to, 0 for none.
    uint64 watchedSerial_ = 0;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerPanelObserver, IObserver, kContainerPanelObserverImpl)

} // namespace
} // namespace paginationui
