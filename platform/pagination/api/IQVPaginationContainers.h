#pragma once
// Containers: frames and groups that pagination fills with records, their settings and their links.
// Settings travel as one ContainerSettings with a mask of the fields concerned, one bit per field; a
// reader answers the fields that all items share, a writer changes only the masked ones. Every change
// is an undoable command.

#include "host/api/Database.h"
#include "host/api/Geometry.h"
#include "pagination/api/PaginationIDs.h"

#include <vector>

namespace pagination {

/// Told on the document's subject, under IQVPaginationContainerData's ID, when a container's settings
/// or links change (and when the change is undone).
inline constexpr ClassID kContainerChange{0x9210E};

/// A side or the port of a container frame.
enum class ContainerEdge : int32 { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Port = 5 };

/// The bits of the change mask, one per field of ContainerSettings.
namespace ContainerField {
inline constexpr uint32 kHoldsContainers = 0x1;
inline constexpr uint32 kRuleName = 0x2;
inline constexpr uint32 kMinimumHeight = 0x80;
inline constexpr uint32 kMaximumHeight = 0x100;
inline constexpr uint32 kMinimumWidth = 0x200;
inline constexpr uint32 kMaximumWidth = 0x400;
inline constexpr uint32 kColumnSpace = 0x800;
inline constexpr uint32 kRowSpace = 0x1000;
inline constexpr uint32 kArrangement = 0x2000;
inline constexpr uint32 kHorizontalAlignment = 0x4000;
inline constexpr uint32 kVerticalAlignment = 0x8000;
inline constexpr uint32 kGrowFlag = 0x40000;
/// The name of the layer the container is on; writing it moves the container to that layer.
inline constexpr uint32 kListText = 0x200000;
inline constexpr uint32 kThreadable = 0x800000;
inline constexpr uint32 kRepeatFlag = 0x1000000;
inline constexpr uint32 kKeepWithNext = 0x2000000;
inline constexpr uint32 kFitHorizontally = 0x4000000;
inline constexpr uint32 kFitVertically = 0x8000000;
inline constexpr uint32 kReferencePoint = 0x20000000;
inline constexpr uint32 kShrinkFlag = 0x40000000;
inline constexpr uint32 kSingleFlag = 0x80000000;
inline constexpr uint32 kAll = 0xFFFFFFFF;
} // namespace ContainerField

/// The settings of one container, or a document's defaults for new ones.
struct ContainerSettings {
    bool isContainer = false;
    bool singleFlag = false;
    bool threadable = true;
    bool repeatFlag = false;
    bool keepWithNext = false;
    bool shrinkFlag = false;
    bool growFlag = false;
    PMString ruleName;
    bool fitHorizontally = false;
    bool fitVertically = false;
    PMReal minimumHeight = 0;
    PMReal maximumHeight = 0;
    PMReal minimumWidth = 0;
    PMReal maximumWidth = 0;
    PMReal columnSpace = 0;
    PMReal rowSpace = 0;
    int32 arrangement = 0;
    int32 horizontalAlignment = 0;
    int32 verticalAlignment = 0;
    int32 referencePoint = 4;
    PMString listText;

    /// The bits of the fields whose values equal those of the other settings.
    uint32 EqualFields(const ContainerSettings& other) const;
    /// Copies the masked fields from the other settings.
    void CopyFields(const ContainerSettings& other, uint32 mask);
    bool operator==(const ContainerSettings&) const = default;
};

/// What the last pagination placed into a container: the names of its records (their keys) and the
/// frames made for them.
struct ContainerContent {
    std::vector<PMString> records;
    std::vector<UID> frames;
    bool operator==(const ContainerContent&) const = default;
};

/// What a container shows on the layout: bits that the item state answers all at once.
namespace ContainerItemState {
inline constexpr uint32 kLinkOrder = 0x4;   ///< the document shows the link order of its containers
inline constexpr uint32 kRuleMissing = 0x8; ///< the container names a rule the document does not have
inline constexpr uint32 kUnlinked = 0x10;   ///< the link order is shown and no port links it to another
inline constexpr uint32 kOverset = 0x20;    ///< the frames of its records reach beyond it
inline constexpr uint32 kHasNext = 0x100;   ///< its out-port leads to a next container
/// The states that draw a container in red.
inline constexpr uint32 kWarnings = 0x68;
} // namespace ContainerItemState

/// The settings of a page item (whether it is a container among them), or on the document the defaults.
class IQVPaginationContainerData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x9210E};

    virtual const ContainerSettings& GetSettings() const = 0;
    virtual void SetSettings(const ContainerSettings& settings) = 0;
    bool IsContainer() const { return GetSettings().isContainer; }
    virtual const ContainerContent& GetContent() const = 0;
    virtual void SetContent(const ContainerContent& content) = 0;
    /// On a document: whether its containers show their link order in place of their rule names.
    virtual bool ShowsLinkOrder() const = 0;
    virtual void SetShowsLinkOrder(bool shows) = 0;
};

/// A link from a container: side to side, or from its out-port to the next container's in-port.
struct ContainerLink {
    enum class Kind : int32 { Side = 0, Port = 1 };
    Kind kind = Kind::Side;
    ContainerEdge sourceEdge = ContainerEdge::None;
    UID target;
    ContainerEdge targetEdge = ContainerEdge::None;
    /// For a side link: whether it was anchored when made, and then the offset, in spread
    /// coordinates, from the centre of the source frame to that of the target. A link between two
    /// left or right sides keeps its vertical offset, one between two top or bottom sides its
    /// horizontal one; a frame moved across that line displaces the link.
    bool anchored = false;
    PMPoint anchor;

    /// The same link, wherever its frames stood when it was made.
    bool Joins(const ContainerLink& other) const {
        return kind == other.kind && sourceEdge == other.sourceEdge && target == other.target &&
               targetEdge == other.targetEdge;
    }
    bool operator==(const ContainerLink&) const = default;
};

/// The links that start at a page item, in the order made.
class IQVPaginationContainerLinkList : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x92112};

    virtual const std::vector<ContainerLink>& GetLinks() const = 0;
    virtual void SetLinks(std::vector<ContainerLink> links) = 0;
};

struct RuleContainerSettings;

/// What a container operation answers: kSuccess, kSilentEnd (stop without a word) or an error to show.
struct ContainerResult {
    ErrorCode code = kSuccess;
    PMString message;
};
inline constexpr ErrorCode kSilentEnd = 2;

/// The container operations, on the utils boss. Each change is one undoable command.
class IQVPaginationContainerUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x92119};

    /// Makes a frame or group a container, with the document's defaults.
    virtual ContainerResult MakeContainer(const UIDRef& item) = 0;
    /// Links a side of one container to a side of another. Refused for a side linked to itself, or a
    /// target that is no container.
    virtual ContainerResult LinkSides(const UIDRef& source, ContainerEdge sourceEdge, const UIDRef& target,
                                      ContainerEdge targetEdge) = 0;
    /// Makes the target the next container of the source, in place of the one before. Refused for the
    /// source itself and for a target whose chain of next containers leads back to the source.
    virtual ContainerResult LinkPorts(const UIDRef& source, const UIDRef& target) = 0;
    /// Removes every link from the source to the target.
    virtual ContainerResult Unlink(const UIDRef& source, const UIDRef& target) = 0;
    /// The container the source's out-port leads to, or null.
    virtual UIDRef GetNextContainer(const UIDRef& source) const = 0;
    /// A chain of containers from the first (one that no other leads to) in port-link order.
    virtual std::vector<UID> GetChain(const UIDRef& first) const = 0;

    /// The settings that all items share, and the mask of those fields; false when no item is a container.
    /// A container's list text is the name of its layer.
    virtual bool ReadSettings(const UIDList& items, ContainerSettings& settings, uint32& valid) const = 0;
    /// Whether the containers among the items can be put on another layer: their document has more
    /// than one. The names of the layers are the choices of the list text.
    virtual bool OffersLayers(const UIDList& items) const = 0;
    /// Writes the masked fields into every container of the list; the list text puts each on the layer
    /// of that name (kNoLayerError, and nothing written, when the document has none).
    virtual ErrorCode WriteSettings(const UIDList& items, const ContainerSettings& settings, uint32 mask) = 0;
    /// Writes the masked fields into the document's defaults.
    virtual ErrorCode WriteDefaults(IDataBase* document, const ContainerSettings& settings, uint32 mask) = 0;

    /// Takes the links from and to the containers and makes them frames again.
    virtual ErrorCode Detach(const UIDList& items) = 0;
    /// Removes the text that pagination placed in the containers.
    virtual ErrorCode Empty(const UIDList& items) = 0;
    /// Gives each container the size of one of its limits (when the limit is set).
    virtual ErrorCode ApplySizeLimit(const UIDList& items, uint32 limit) = 0;

    /// The ContainerItemState bits that hold for the container now.
    virtual uint32 GetItemState(const UIDRef& item) const = 0;
    /// The container's place in its chain of next containers, counted from 1; empty for a container
    /// that no port link joins to another.
    virtual PMString GetLinkOrderLabel(const UIDRef& item) const = 0;
    /// Shows the link order of the document's containers, or their rule names again.
    virtual ErrorCode ToggleLinkOrder(IDataBase* document) = 0;
    /// Records what pagination placed into the container.
    virtual ErrorCode SetContent(const UIDRef& item, const ContainerContent& content) = 0;
    /// Whether a container of the document holds records.
    virtual bool HoldsRecords(IDataBase* document) const = 0;
    /// Gives each container that holds records the height that its records' frames take.
    virtual ContainerResult FitToContent(const UIDList& items) = 0;
    /// The containers of the document that hold records, as one list.
    virtual UIDList GetFilledContainers(IDataBase* document) const = 0;
    /// Forgets the records of every container of the document; removeFrames deletes their frames too,
    /// else they stay on the page as frames of their own.
    virtual ContainerResult EmptyContainers(IDataBase* document, bool removeFrames) = 0;
    /// Gives a rule's page item the container settings of the rule.
    virtual ErrorCode WriteRuleSettings(const UIDRef& rule, const RuleContainerSettings& settings) = 0;
};

} // namespace pagination

using pagination::ContainerContent;
using pagination::ContainerEdge;
using pagination::ContainerLink;
using pagination::ContainerResult;
using pagination::ContainerSettings;
using pagination::IQVPaginationContainerData;
using pagination::IQVPaginationContainerLinkList;
using pagination::IQVPaginationContainerUtils;

namespace pagination {

/// How the records of a rule go through its containers.
enum class ThreadingMode : int32 { Text = 0, FillAndRepeat = 1, Container = 2 };

/// The container settings that belong to a pagination rule, as a rule's editor holds them.
struct RuleContainerSettings {
    ThreadingMode threading = ThreadingMode::Container;
    PMString nextRule;
    bool canSplit = false;
    bool keepTogether = false;
    PMString firstSplitRule;
    PMString regularSplitRule;
    PMString lastSplitRule;
    int32 minimumRecords = 0;
    int32 maximumRecords = 0;
    PMString labelText;
    PMReal minimumWidth = 0;
    PMReal minimumHeight = 0;
    int32 splitOption = 0;
    bool operator==(const RuleContainerSettings&) const = default;
};

class IQVPaginationRuleContainerSettings : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x9211C};

    virtual const RuleContainerSettings& GetSettings() const = 0;
    virtual void SetSettings(const RuleContainerSettings& settings) = 0;
};

} // namespace pagination

using pagination::IQVPaginationRuleContainerSettings;
using pagination::RuleContainerSettings;
