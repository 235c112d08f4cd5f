// The settings and links of containers, and the undoable operations on them.
#include "containers/ContainerFit.h"
#include "core/api/IQVFormattingRules.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/HostIDs.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Subject.h"
#include "host/api/Text.h"
#include "pagination/api/IQVPaginationContainers.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace pagination {

namespace {

/// One row per field: its bit and how two settings compare and copy it.
template <auto member> bool Same(const ContainerSettings& a, const ContainerSettings& b) {
    // Exact comparison with no tolerance, for lengths as much as for texts and flags: two heights
    // that differ in the last decimal count as different.
    return a.*member == b.*member;
}
template <auto member> void Copy(ContainerSettings& to, const ContainerSettings& from) {
    to.*member = from.*member;
}
// Ties the mask bit of one setting to a function that compares it and one that copies it. Members
// of different types fit in one table because the type is hidden behind the instantiated function,
// so the loops over the rows need no case per field.
struct FieldRow {
    uint32 bit;
    bool (*same)(const ContainerSettings&, const ContainerSettings&);
    void (*copy)(ContainerSettings&, const ContainerSettings&);
};
// The member pointer is a template argument, so each row gets its own pair of functions. The macro
// takes bit and member separately; a wrong pairing still compiles, and the mask would then speak
// for another field.
#define QV_FIELD(bit, member)                                                                                \
    FieldRow {                                                                                               \
        ContainerField::bit, &Same<&ContainerSettings::member>, &Copy<&ContainerSettings::member>            \
    }
// EqualFields and CopyFields know only the members listed here. A setting added to
// ContainerSettings needs a row as well; without one it is neither compared nor copied, so a
// panel's write of it would leave the container unchanged and report no error.
const FieldRow kFields[] = {
    QV_FIELD(kHoldsContainers, isContainer),
    QV_FIELD(kRuleName, ruleName),
    QV_FIELD(kMinimumHeight, minimumHeight),
    QV_FIELD(kMaximumHeight, maximumHeight),
    QV_FIELD(kMinimumWidth, minimumWidth),
    QV_FIELD(kMaximumWidth, maximumWidth),
    QV_FIELD(kColumnSpace, columnSpace),
    QV_FIELD(kRowSpace, rowSpace),
    QV_FIELD(kArrangement, arrangement),
    QV_FIELD(kHorizontalAlignment, horizontalAlignment),
    QV_FIELD(kVerticalAlignment, verticalAlignment),
    QV_FIELD(kGrowFlag, growFlag),
    QV_FIELD(kListText, listText),
    QV_FIELD(kThreadable, threadable),
    QV_FIELD(kRepeatFlag, repeatFlag),
    QV_FIELD(kKeepWithNext, keepWithNext),
    QV_FIELD(kFitHorizontally, fitHorizontally),
    QV_FIELD(kFitVertically, fitVertically),
    QV_FIELD(kReferencePoint, referencePoint),
    QV_FIELD(kShrinkFlag, shrinkFlag),
    QV_FIELD(kSingleFlag, singleFlag),
};
#undef QV_FIELD

} // namespace

// Moves only the bottom edge; top, left and right stay where they are. The target is given in
// pasteboard coordinates while the bounds are in the item's inner ones, so the distance from the
// top is converted before it is stored. The code asks for geometry only; whether the item is a
// container is checked by the caller.
ErrorCode FitHeight(const UIDRef& container, PMReal pasteboardBottom) {
    const auto geometry = Instantiate<IGeometry>(container);
    if (!geometry)
        return kNotContainerError;
    PMRect bounds = geometry->GetBounds();
    const PMRect onPasteboard = PageItemUtils::GetPasteboardBounds(container);
    // A target at or above the top would give a height of zero or less, and an extent without
    // height would make the division below fail. Both cases leave the frame as it is and still
    // count as success.
    if (pasteboardBottom <= onPasteboard.top || onPasteboard.Height() <= 0)
        return kSuccess;
    // Inner units per pasteboard unit, for a container that is scaled.
    const PMReal scale = bounds.Height() / onPasteboard.Height();
    // With an inner height of 100 shown as 200 on the pasteboard, the scale is 0.5. A top at 50
    // and a target of 350 are 300 apart, so the inner height becomes 150.
    bounds.bottom = bounds.top + (pasteboardBottom - onPasteboard.top) * scale;
    return geometry->SetBounds(bounds);
}

// Answers with one bit per equal field. When two settings differ in rowSpace alone, the result
// holds the bit of every row in the table except kRowSpace.
uint32 ContainerSettings::EqualFields(const ContainerSettings& other) const {
    uint32 mask = 0;
    for (const FieldRow& row : kFields) {
        if (row.same(*this, other))
            mask |= row.bit;
    }
    return mask;
}

// Fields whose bit is not in the mask keep their present value, so a mask of 0 changes nothing.
// Bits that no row of the table carries are ignored.
void ContainerSettings::CopyFields(const ContainerSettings& other, uint32 mask) {
    for (const FieldRow& row : kFields) {
        if (mask & row.bit)
            row.copy(*this, other);
    }
}

namespace {

// The same interface serves two places. On a page item it holds that item's settings and content;
// on the document's root it holds the defaults that MakeContainer starts from and the switch that
// shows the link order. The setters only assign: undo and the notice to observers come from the
// functions that wrap them in ProcessObjectChange, so document changes should go through those.
class ContainerData final : public CPMUnknown<IQVPaginationContainerData> {
public:
    using CPMUnknown::CPMUnknown;
    // Hands out a reference to the live settings, not a snapshot. Code that needs the old values
    // after a change has to copy them first, as ChangeSettings does.
    const ContainerSettings& GetSettings() const override { return settings_; }
    void SetSettings(const ContainerSettings& settings) override { settings_ = settings; }
    const ContainerContent& GetContent() const override { return content_; }
    void SetContent(const ContainerContent& content) override { content_ = content; }
    bool ShowsLinkOrder() const override { return showsLinkOrder_; }
    void SetShowsLinkOrder(bool shows) override { showsLinkOrder_ = shows; }

private:
    ContainerSettings settings_;
    ContainerContent content_;
    bool showsLinkOrder_ = false;
};

// A link is stored only with the container it starts from and names its target by UID. The target
// knows nothing of it, which is why finding what leads to an item means searching the document, as
// PreviousContainer and Detach do.
class ContainerLinkList final : public CPMUnknown<IQVPaginationContainerLinkList> {
public:
    using CPMUnknown::CPMUnknown;
    const std::vector<ContainerLink>& GetLinks() const override { return links_; }
    void SetLinks(std::vector<ContainerLink> links) override { links_ = std::move(links); }

private:
    std::vector<ContainerLink> links_;
};

ContainerResult Refusal(ErrorCode code, const char* message) {
    return {code, PMString(message)};
}

// Having the data interface is not enough, since ordinary frames can carry it too; the isContainer
// flag decides.
bool IsContainer(const UIDRef& item) {
    const auto data = Instantiate<IQVPaginationContainerData>(item);
    return data && data->IsContainer();
}

/// Tells the document's observers that container settings or links changed, so that panels follow
/// changes, undo and redo alike.
/// The centre of a frame in the coordinates of its spread; none off a spread or without geometry.
std::optional<PMPoint> SpreadCentre(const UIDRef& item) {
    const auto geometry = Instantiate<IGeometry>(item);
    const auto hierarchy = Instantiate<IHierarchy>(item);
    if (!geometry || !hierarchy || !hierarchy->GetSpreadUID())
        return std::nullopt;
    const PMRect bounds = geometry->GetBounds();
    // The matrix takes the centre from the item's inner coordinates to those of its spread, so a
    // moved or scaled frame gives the place where it really stands. Inner bounds from (0, 0) to
    // (80, 40) give the point (40, 20) before the transformation.
    return PageItemUtils::InnerToArbitraryParentMatrix(item, hierarchy->GetSpreadUID())
        .Transform(PMPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

// The notice goes to the subject of the document's root, not to that of the changed item, so an
// observer registers once per document. An object that belongs to no database has nobody to tell
// and is passed over.
void NotifyContainerChange(const IPMUnknown& changed) {
    const UIDRef item = GetUIDRef(&changed);
    if (!item.database)
        return;
    if (const auto subject = Instantiate<ISubject>({item.database, item.database->GetRootUID()}))
        subject->Change(kContainerChange, IQVPaginationContainerData::kIID);
}

// The one path by which settings are changed, for items and for the defaults on the root. Only the
// masked fields are taken over, so one panel field can be written to many containers without
// levelling the others.
ErrorCode ChangeSettings(const UIDRef& item, const char* name, const ContainerSettings& settings,
                         uint32 mask) {
    // Shared, because the change and its reversal are two separate lambdas: captured by value,
    // each would hold its own settings and the reversal would never see what the change recorded.
    // It is filled when the change runs, not when the command is built, so it holds the state
    // directly before the change.
    auto before = std::make_shared<ContainerSettings>();
    return ProcessObjectChange<IQVPaginationContainerData>(
        item, name,
        [before, settings, mask](IQVPaginationContainerData& data) {
            *before = data.GetSettings();
            ContainerSettings changed = *before;
            changed.CopyFields(settings, mask);
            data.SetSettings(changed);
            NotifyContainerChange(data);
            return kSuccess;
        },
        [before](IQVPaginationContainerData& data) {
            data.SetSettings(*before);
            NotifyContainerChange(data);
        });
}

// Runs an edit on a copy of the link list and stores the result as a whole; the old list is kept
// for undo. The edit is called through a const capture, so it must be callable as const, and it
// should depend only on its own captures and the list it is given.
template <typename Edit> ErrorCode ChangeLinks(const UIDRef& item, const char* name, Edit edit) {
    auto before = std::make_shared<std::vector<ContainerLink>>();
    return ProcessObjectChange<IQVPaginationContainerLinkList>(
        item, name,
        [before, edit](IQVPaginationContainerLinkList& list) {
            *before = list.GetLinks();
            std::vector<ContainerLink> links = *before;
            edit(links);
            list.SetLinks(std::move(links));
            NotifyContainerChange(list);
            return kSuccess;
        },
        [before](IQVPaginationContainerLinkList& list) {
            list.SetLinks(*before);
            NotifyContainerChange(list);
        });
}

// Carries a bare error code without a message; Refusal is the counterpart for errors that come
// with an explanation.
ContainerResult FromCode(ErrorCode code) {
    return {code, {}};
}

/// The page items of a document that can be containers, for finding links that lead to an item.
std::vector<UID> LinkedItems(IDataBase* database) {
    // An item qualifies by carrying a link list, even an empty one, and need not be a container at
    // the moment. The result is a separate list of UIDs in spread order, so callers can change
    // links and settings while they walk through it.
    std::vector<UID> items;
    const auto document = Instantiate<IDocument>({database, database->GetRootUID()});
    for (int32 i = 0; document && i < document->GetSpreadCount(); ++i) {
        for (const UID uid : LayoutUtils::GetSpreadPageItems({database, document->GetNthSpreadUID(i)}).uids) {
            if (Instantiate<IQVPaginationContainerLinkList>({database, uid}))
                items.push_back(uid);
        }
    }
    return items;
}

/// The box in pasteboard coordinates that the frames still in the document take; none without one.
std::optional<PMRect> FramesExtent(IDataBase* database, const ContainerContent& content) {
    std::optional<PMRect> extent;
    for (const UID uid : content.frames) {
        // The content keeps plain UIDs, which stay listed after a frame has been deleted from the
        // document. Such entries, and items without geometry, are passed over instead of failing
        // the whole measurement.
        if (!database->IsValidUID(uid) || !Instantiate<IGeometry>({database, uid}))
            continue;
        const PMRect frame = PageItemUtils::GetPasteboardBounds({database, uid});
        // The first frame sets the box and each later one widens it: left, top, right, bottom of
        // 0, 0, 50, 40 and 30, 20, 80, 90 together give 0, 0, 80, 90.
        extent = extent ? extent->Union(frame) : frame;
    }
    return extent;
}

/// Whether the frames of the container's records reach beyond it.
bool Overset(const UIDRef& item, const ContainerContent& content) {
    const auto extent = FramesExtent(item.database, content);
    if (!extent)
        return false;
    // Absorbs the rounding of coordinate transformations, so that a frame ending exactly on the
    // container's edge is not reported. With the edge at 500, a frame bottom of 500.000000001
    // still fits, while 500.001 is overset.
    constexpr PMReal kTolerance = 1e-8;
    const PMRect bounds = PageItemUtils::GetPasteboardBounds(item);
    return extent->right > bounds.right + kTolerance || extent->bottom > bounds.bottom + kTolerance ||
           extent->left < bounds.left - kTolerance || extent->top < bounds.top - kTolerance;
}

/// Whether a page item of the document is the rule of the name.
bool DocumentHasRule(IDataBase* database, const PMString& name) {
    // Letter case and spaces around a name do not make another rule.
    const auto key = [](const PMString& text) {
        // Only plain spaces at both ends are cut off, and spaces inside the name count. " Price
        // List " and "price list" are the same rule, "pricelist" is another. A name of nothing but
        // spaces becomes empty.
        const std::u16string& units = text.units();
        const auto first = units.find_first_not_of(u' ');
        return first == std::u16string::npos
                   ? PMString()
                   : PMString(units.substr(first, units.find_last_not_of(u' ') - first + 1)).ToLower();
    };
    const auto document = Instantiate<IDocument>({database, database->GetRootUID()});
    for (int32 i = 0; document && i < document->GetSpreadCount(); ++i) {
        for (const UID uid : LayoutUtils::GetSpreadPageItems({database, document->GetNthSpreadUID(i)}).uids) {
            const auto rule = Instantiate<IQVRulePropertyData>({database, uid});
            if (rule && key(rule->GetRuleName()) == key(name))
                return true;
        }
    }
    return false;
}

/// The layer of the name in the document, or kInvalidUID.
UID FindLayer(IDataBase* database, const PMString& name) {
    // Layer names are compared exactly, including letter case, unlike the rule names above. When
    // two layers share a name, the first in document order is taken.
    const auto document = DocumentUtils::QueryDocument(database);
    for (int32 i = 0; document && i < document->GetLayerCount(); ++i) {
        const auto layer = Instantiate<ILayer>({database, document->GetNthLayerUID(i)});
        if (layer && layer->GetName() == name)
            return document->GetNthLayerUID(i);
    }
    return kInvalidUID;
}

/// The settings of a container as the panels see them: its list text is the name of its layer.
ContainerSettings SettingsOf(const UIDRef& item, const IQVPaginationContainerData& data) {
    // Works on a copy, so the layer's name is never written into the stored settings by reading
    // them. It replaces whatever list text is stored, because the item may have been moved to
    // another layer since; without a layer the text is empty.
    ContainerSettings settings = data.GetSettings();
    const auto hierarchy = Instantiate<IHierarchy>(item);
    const auto layer =
        hierarchy ? Instantiate<ILayer>({item.database, hierarchy->GetLayerUID()}) : InterfacePtr<ILayer>();
    settings.listText = layer ? layer->GetName() : PMString();
    return settings;
}

// Operations that touch several items run inside one AbortableSequence and reach MarkSucceeded
// only when every step has worked. Each early return on an error leaves the sequence unmarked, so
// a new step must return its error before that call. The link queries read the stored links afresh
// each time; nothing is cached here.
class ContainerUtils final : public CPMUnknown<IQVPaginationContainerUtils> {
public:
    using CPMUnknown::CPMUnknown;

    ContainerResult MakeContainer(const UIDRef& item) override {
        if (!Instantiate<IQVPaginationContainerData>(item))
            return Refusal(kNotContainerError, "Only frames and groups can be containers.");
        // Starts from the defaults on the document's root, or from a plain ContainerSettings when
        // the root carries none. The flag is set afterwards because WriteDefaults never stores it
        // there. Since all fields are written, settings left on the item from an earlier time as a
        // container are replaced.
        ContainerSettings settings;
        if (const auto defaults =
                Instantiate<IQVPaginationContainerData>({item.database, item.database->GetRootUID()}))
            settings = defaults->GetSettings();
        settings.isContainer = true;
        return FromCode(ChangeSettings(item, "Make container", settings, ContainerField::kAll));
    }

    ContainerResult LinkSides(const UIDRef& source, ContainerEdge sourceEdge, const UIDRef& target,
                              ContainerEdge targetEdge) override {
        if (!IsContainer(source) || !IsContainer(target))
            return Refusal(kNotContainerError, "Only containers can be linked.");
        // Two different sides of the same container may be linked with each other; only a side
        // with itself is refused.
        if (source == target && sourceEdge == targetEdge)
            return Refusal(kSelfLinkError, "A side of a container cannot be linked to itself.");
        ContainerLink link{ContainerLink::Kind::Side, sourceEdge, target.uid, targetEdge, false, {}};
        const auto from = SpreadCentre(source);
        const auto to = SpreadCentre(target);
        // The anchor is the way from the source's centre to the target's: centres at (100, 200)
        // and (300, 260) give (200, 60). If either centre is unknown, the link is still made, but
        // without an anchor.
        if (from && to) {
            link.anchored = true;
            link.anchor = {to->x - from->x, to->y - from->y};
        }
        return FromCode(ChangeLinks(source, "Link containers", [link](std::vector<ContainerLink>& links) {
            // Linking the same sides again anchors the link where the frames stand now.
            const auto same = std::find_if(links.begin(), links.end(),
                                           [&link](const ContainerLink& each) { return each.Joins(link); });
            if (same == links.end()) {
                links.push_back(link);
            } else {
                *same = link;
            }
        }));
    }

    ContainerResult LinkPorts(const UIDRef& source, const UIDRef& target) override {
        if (!IsContainer(source) || !IsContainer(target))
            return Refusal(kNotContainerError, "Only containers can be linked.");
        if (source == target)
            return Refusal(kSelfLinkError, "A container cannot be its own next container.");
        // Follows the chain from the target onwards. With A leading to B and B to C, a link from C
        // to A walks A, B, C, meets the source and is refused. This keeps port chains open at the
        // end, and the loop itself relies on that to finish, so port links must not be added by a
        // way that skips this check.
        for (UIDRef next = target; !next.IsNull(); next = GetNextContainer(next)) {
            if (next == source)
                return Refusal(kLinkCycleError, "The containers would lead back to the first one.");
        }
        const ContainerLink link{
            ContainerLink::Kind::Port, ContainerEdge::Port, target.uid, ContainerEdge::Port, false, {}};
        return FromCode(ChangeLinks(source, "Link containers", [link](std::vector<ContainerLink>& links) {
            // A container has one out-port, so an earlier next container is replaced, not joined
            // by a second one. Side links in the same list are left alone.
            std::erase_if(links,
                          [](const ContainerLink& each) { return each.kind == ContainerLink::Kind::Port; });
            links.push_back(link);
        }));
    }

    ContainerResult Unlink(const UIDRef& source, const UIDRef& target) override {
        const auto list = Instantiate<IQVPaginationContainerLinkList>(source);
        if (!list)
            return Refusal(kNotContainerError, "Only containers can be unlinked.");
        // Removes every link from the source to the target, side links and port link alike, but
        // none that leads the other way; that one is in the target's own list. The source needs
        // only a link list here, so links of an item that is no longer a container can be removed
        // too.
        const UID uid = target.uid;
        return FromCode(ChangeLinks(source, "Unlink containers", [uid](std::vector<ContainerLink>& links) {
            std::erase_if(links, [uid](const ContainerLink& each) { return each.target == uid; });
        }));
    }

    UIDRef GetNextContainer(const UIDRef& source) const override {
        const auto list = Instantiate<IQVPaginationContainerLinkList>(source);
        if (!list)
            return UIDRef::gNull;
        for (const ContainerLink& link : list->GetLinks()) {
            // A link can outlive its target, since deleting a page item does not touch the lists
            // that name it. Such a link is skipped, and the container then counts as the end of
            // its chain.
            if (link.kind == ContainerLink::Kind::Port && source.database->IsValidUID(link.target))
                return {source.database, link.target};
        }
        return UIDRef::gNull;
    }

    /// The container whose out-port leads to the item, or null.
    UIDRef PreviousContainer(const UIDRef& item) const {
        // Links are stored at their source only, so this looks through every linkable item of the
        // document. If several ports lead to the item, the first in document order is the answer.
        for (const UID other : LinkedItems(item.database)) {
            if (other != item.uid && GetNextContainer({item.database, other}) == item)
                return {item.database, other};
        }
        return UIDRef::gNull;
    }

    std::vector<UID> GetChain(const UIDRef& first) const override {
        std::vector<UID> chain;
        for (UIDRef next = first; !next.IsNull(); next = GetNextContainer(next)) {
            // The stop at a container already listed ends the walk even if the links form a ring.
            // A container without a next one gives a chain of just itself, and a null start gives
            // an empty chain.
            if (std::find(chain.begin(), chain.end(), next.uid) != chain.end())
                break;
            chain.push_back(next.uid);
        }
        return chain;
    }

    // Answers false, with a mask of 0, when the list holds no container, and then leaves the
    // settings as the caller passed them. Items that are no containers are ignored and do not make
    // a field count as mixed.
    bool ReadSettings(const UIDList& items, ContainerSettings& settings, uint32& valid) const override {
        bool any = false;
        valid = 0;
        for (const UID uid : items.uids) {
            const auto data = Instantiate<IQVPaginationContainerData>({items.database, uid});
            if (!data || !data->IsContainer())
                continue;
            const ContainerSettings each = SettingsOf({items.database, uid}, *data);
            if (!any) {
                settings = each, valid = ContainerField::kAll;
            } else {
                // Each further container is compared with the first, and bits can only drop out.
                // For row spaces of 4, 4 and 6, the third clears kRowSpace; settings.rowSpace
                // still reads 4, so a caller must look at the mask before it shows a value.
                valid &= settings.EqualFields(each);
            }
            any = true;
        }
        return any;
    }

    bool OffersLayers(const UIDList& items) const override {
        const auto document = DocumentUtils::QueryDocument(items.database);
        // With a single layer there is nothing to choose, and a layer can only be set on a
        // container, so at least one must be among the items.
        return document && document->GetLayerCount() > 1 &&
               std::any_of(items.uids.begin(), items.uids.end(), [&](UID uid) {
                   return IsContainer({items.database, uid});
               });
    }

    ErrorCode WriteSettings(const UIDList& items, const ContainerSettings& settings, uint32 mask) override {
        // The item state says what a container is; a panel never unmakes one by a write.
        mask &= ~ContainerField::kHoldsContainers;
        // The layer is looked up before the first change, so an unknown name is refused with every
        // item still untouched. When the list text is not in the mask, the layer stays invalid and
        // the move further down is left out.
        const UID layer =
            (mask & ContainerField::kListText) ? FindLayer(items.database, settings.listText) : kInvalidUID;
        if ((mask & ContainerField::kListText) && !layer)
            return kNoLayerError;
        AbortableSequence sequence("Set container");
        for (const UID uid : items.uids) {
            if (!IsContainer({items.database, uid}))
                continue;
            if (const ErrorCode code = ChangeSettings({items.database, uid}, "Set container", settings, mask))
                return code;
            if (layer) {
                // SettingsOf reads the list text from the item's layer, so storing the text alone
                // would not show; moving the item is what makes the chosen name take effect.
                if (const ErrorCode code = PageItemUtils::SetLayer({items.database, uid}, layer))
                    return code;
            }
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    ErrorCode WriteDefaults(IDataBase* document, const ContainerSettings& settings, uint32 mask) override {
        if (!document)
            return kNoDocumentError;
        // The document itself is no container. Leaving the flag out of the mask keeps its data
        // from being taken for one by IsContainer.
        return ChangeSettings({document, document->GetRootUID()}, "Set container defaults", settings,
                              mask & ~ContainerField::kHoldsContainers);
    }

    ErrorCode Detach(const UIDList& items) override {
        AbortableSequence sequence("Detach containers");
        for (const UID uid : items.uids) {
            const UIDRef item{items.database, uid};
            if (!IsContainer(item))
                continue;
            // First the links of others that lead here, then the item's own. Done only on one
            // side, the remaining links would still name an item that is no container any more.
            // The list is gathered anew for each item and includes the item itself, which matters
            // for a link between two of its own sides.
            for (const UID other : LinkedItems(items.database)) {
                const auto list = Instantiate<IQVPaginationContainerLinkList>({items.database, other});
                const bool leads =
                    std::any_of(list->GetLinks().begin(), list->GetLinks().end(),
                                [uid](const ContainerLink& link) { return link.target == uid; });
                if (leads && Unlink({items.database, other}, item).code != kSuccess)
                    return kFailure;
            }
            if (const ErrorCode code = ChangeLinks(item, "Detach container",
                                                   [](std::vector<ContainerLink>& links) { links.clear(); }))
                return code;
            // Only the flag is in the mask, so the other settings and the content stay with the
            // item. They no longer count, because the queries here test the flag first.
            ContainerSettings frame;
            frame.isContainer = false;
            if (const ErrorCode code =
                    ChangeSettings(item, "Detach container", frame, ContainerField::kHoldsContainers))
                return code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    uint32 GetItemState(const UIDRef& item) const override {
        namespace State = ContainerItemState;
        const auto data = Instantiate<IQVPaginationContainerData>(item);
        if (!data || !data->IsContainer())
            return 0;
        uint32 state = 0;
        // An empty rule name means that none was chosen, which is not reported as missing. Only a
        // name that no page item of the document answers to sets the flag.
        const PMString& rule = data->GetSettings().ruleName;
        if (!rule.empty() && !DocumentHasRule(item.database, rule))
            state |= State::kRuleMissing;
        if (Overset(item, data->GetContent()))
            state |= State::kOverset;
        const bool hasNext = !GetNextContainer(item).IsNull();
        if (hasNext)
            state |= State::kHasNext;
        const auto document =
            Instantiate<IQVPaginationContainerData>({item.database, item.database->GetRootUID()});
        if (document && document->ShowsLinkOrder()) {
            state |= State::kLinkOrder;
            // Unlinked means neither a next nor a previous container, and it is reported only
            // while the link order is shown. The search for a previous one goes through the whole
            // document, so it is made last and only when there is no next.
            if (!hasNext && PreviousContainer(item).IsNull())
                state |= State::kUnlinked;
        }
        return state;
    }

    PMString GetLinkOrderLabel(const UIDRef& item) const override {
        UIDRef first = item;
        // Back to the chain's first container; a chain never closes, but a guard costs nothing.
        for (std::size_t steps = 0; steps < 100000; ++steps) {
            const UIDRef previous = PreviousContainer(first);
            if (previous.IsNull() || previous == item)
                break;
            first = previous;
        }
        // Gives the item's place in its chain, counted from 1. With A leading to B and B to C, the
        // walk back from B ends at A, the chain is A, B, C, and B gets "2". A container that
        // stands alone gets an empty label.
        const std::vector<UID> chain = GetChain(first);
        if (chain.size() < 2)
            return {};
        const auto at = std::find(chain.begin(), chain.end(), item.uid);
        return at == chain.end() ? PMString()
                                 : PMString::FromNumber(static_cast<int64>(at - chain.begin() + 1));
    }

    ErrorCode ToggleLinkOrder(IDataBase* document) override {
        if (!document)
            return kNoDocumentError;
        return ProcessObjectChange<IQVPaginationContainerData>(
            {document, document->GetRootUID()}, "Show link order",
            [](IQVPaginationContainerData& data) {
                // Change and reversal are the same flip, so no earlier value has to be kept. The
                // switch is on the document's root and applies to all its containers at once.
                data.SetShowsLinkOrder(!data.ShowsLinkOrder());
                NotifyContainerChange(data);
                return kSuccess;
            },
            [](IQVPaginationContainerData& data) {
                data.SetShowsLinkOrder(!data.ShowsLinkOrder());
                NotifyContainerChange(data);
            });
    }

    // Replaces the content as a whole; an empty one marks the container as free again. The frames
    // named in it are neither created nor deleted by this call.
    ErrorCode SetContent(const UIDRef& item, const ContainerContent& content) override {
        auto before = std::make_shared<ContainerContent>();
        return ProcessObjectChange<IQVPaginationContainerData>(
            item, "Fill container",
            [before, content](IQVPaginationContainerData& data) {
                *before = data.GetContent();
                data.SetContent(content);
                NotifyContainerChange(data);
                return kSuccess;
            },
            [before](IQVPaginationContainerData& data) {
                data.SetContent(*before);
                NotifyContainerChange(data);
            });
    }

    bool HoldsRecords(IDataBase* document) const override {
        return !GetFilledContainers(document).uids.empty();
    }

    UIDList GetFilledContainers(IDataBase* document) const override {
        UIDList filled{document, {}};
        if (!document)
            return filled;
        for (const UID uid : LinkedItems(document)) {
            const auto data = Instantiate<IQVPaginationContainerData>({document, uid});
            // Filled is judged by the records, not by the frames, so a container whose frames were
            // all deleted by hand still counts until its content is emptied.
            if (data && data->IsContainer() && !data->GetContent().records.empty())
                filled.uids.push_back(uid);
        }
        return filled;
    }

    ContainerResult FitToContent(const UIDList& items) override {
        AbortableSequence sequence("Fit containers");
        for (const UID uid : items.uids) {
            const UIDRef item{items.database, uid};
            const auto data = Instantiate<IQVPaginationContainerData>(item);
            // Containers without a measurable frame keep their size. Only the height is fitted,
            // from the lowest bottom edge of the frames; content that reaches out at the sides
            // stays overset.
            const auto extent =
                data && data->IsContainer() ? FramesExtent(item.database, data->GetContent()) : std::nullopt;
            if (!extent)
                continue;
            if (const ErrorCode code = FitHeight(item, extent->bottom))
                return {code, PMString("A container could not take the height of its record.")};
        }
        sequence.MarkSucceeded();
        return {};
    }

    ContainerResult EmptyContainers(IDataBase* document, bool removeFrames) override {
        if (!document)
            return Refusal(kNoDocumentError, "There is no document whose containers to empty.");
        AbortableSequence sequence("Empty containers");
        for (const UID uid : GetFilledContainers(document).uids) {
            const UIDRef item{document, uid};
            // Copied on purpose: GetContent hands out a reference into the item's data, and
            // SetContent below replaces what it refers to.
            const ContainerContent content = Instantiate<IQVPaginationContainerData>(item)->GetContent();
            // The frames are deleted before the content is emptied, as the content is the only
            // place here that says which frames belong to the container. Without removeFrames the
            // loop runs over an empty list and the frames stay on the page.
            for (const UID frame : removeFrames ? content.frames : std::vector<UID>{}) {
                if (!document->IsValidUID(frame))
                    continue;
                if (const ErrorCode code = PageItemUtils::DeletePageItem({document, frame}))
                    return {code, PMString("A frame of a container's record could not be deleted.")};
            }
            if (const ErrorCode code = SetContent(item, {}))
                return {code, PMString("A container could not be emptied.")};
        }
        sequence.MarkSucceeded();
        return {};
    }

    // Changes the settings on the rule's page item and can be undone like the others, but sends no
    // container change to the document's observers.
    ErrorCode WriteRuleSettings(const UIDRef& rule, const RuleContainerSettings& settings) override {
        auto before = std::make_shared<RuleContainerSettings>();
        return ProcessObjectChange<IQVPaginationRuleContainerSettings>(
            rule, "Set rule containers",
            [before, settings](IQVPaginationRuleContainerSettings& data) {
                *before = data.GetSettings();
                data.SetSettings(settings);
                return kSuccess;
            },
            [before](IQVPaginationRuleContainerSettings& data) { data.SetSettings(*before); });
    }

    ErrorCode Empty(const UIDList& items) override {
        AbortableSequence sequence("Empty containers");
        for (const UID uid : items.uids) {
            const UIDRef item{items.database, uid};
            const auto frame = Instantiate<ITextFrame>(item);
            // Works on text frames only, so a group that is a container is skipped, its content
            // included. In contrast to EmptyContainers, it clears the frame's own text and leaves
            // the frames of the records in the document.
            if (!IsContainer(item) || !frame)
                continue;
            const auto text = Instantiate<ITextModel>({items.database, frame->GetStoryUID()});
            if (text && text->GetLength() > 0) {
                if (const ErrorCode code = text->Replace({0, text->GetLength()}, PMString()))
                    return code;
            }
            if (const auto data = Instantiate<IQVPaginationContainerData>(item);
                data && data->GetContent() != ContainerContent()) {
                if (const ErrorCode code = SetContent(item, {}))
                    return code;
            }
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }

    // Sets the size to the chosen limit whether the container is smaller or larger now; it does
    // not clamp. The limit must be exactly one of the four size bits, since a combination of two
    // matches no case and ends in kInvalidParameterError.
    ErrorCode ApplySizeLimit(const UIDList& items, uint32 limit) override {
        AbortableSequence sequence("Apply size limit");
        for (const UID uid : items.uids) {
            const UIDRef item{items.database, uid};
            const auto data = Instantiate<IQVPaginationContainerData>(item);
            const auto geometry = Instantiate<IGeometry>(item);
            if (!data || !data->IsContainer() || !geometry)
                continue;
            const ContainerSettings& settings = data->GetSettings();
            PMRect bounds = geometry->GetBounds();
            const auto size = [&](PMReal value, bool width) {
                // A limit of zero or less means that none is set, and the edge stays. Otherwise
                // left and top are held fixed: with left at 10, a maximum width of 120 puts the
                // right edge at 130. The values are in the item's inner coordinates.
                if (value <= 1e-8)
                    return;
                (width ? bounds.right : bounds.bottom) = (width ? bounds.left : bounds.top) + value;
            };
            switch (limit) {
            case ContainerField::kMinimumWidth:
                size(settings.minimumWidth, true);
                break;
            case ContainerField::kMaximumWidth:
                size(settings.maximumWidth, true);
                break;
            case ContainerField::kMinimumHeight:
                size(settings.minimumHeight, false);
                break;
            case ContainerField::kMaximumHeight:
                size(settings.maximumHeight, false);
                break;
            default:
                return kInvalidParameterError;
            }
            if (const ErrorCode code = geometry->SetBounds(bounds))
                return code;
        }
        sequence.MarkSucceeded();
        return kSuccess;
    }
};

// Plain storage for the container settings of a rule, kept apart from those of a container. As
// with ContainerData, the setter neither records an undo step nor tells anyone; WriteRuleSettings
// adds the undo.
class RuleContainerSettingsData final : public CPMUnknown<IQVPaginationRuleContainerSettings> {
public:
    using CPMUnknown::CPMUnknown;
    const RuleContainerSettings& GetSettings() const override { return settings_; }
    void SetSettings(const RuleContainerSettings& settings) override { settings_ = settings; }

private:
    RuleContainerSettings settings_;
};

// Binds each class to its interface and to its implementation number from PaginationIDs.h. A
// further class needs a number of its own there and a line here.
QV_REGISTER_IMPLEMENTATION(RuleContainerSettingsData, IQVPaginationRuleContainerSettings,
                           kRuleContainerSettingsImpl)
QV_REGISTER_IMPLEMENTATION(ContainerData, IQVPaginationContainerData, kContainerDataImpl)
QV_REGISTER_IMPLEMENTATION(ContainerLinkList, IQVPaginationContainerLinkList, kContainerLinkListImpl)
QV_REGISTER_IMPLEMENTATION(ContainerUtils, IQVPaginationContainerUtils, kContainerUtilsImpl)

} // namespace
} // namespace pagination
