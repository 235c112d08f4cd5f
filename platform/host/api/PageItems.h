#pragma once
// Page items: frames and groups nested on pages, each with a bounding box in its own (inner)
// coordinates and a matrix into its parent's. Geometry is stored, not computed from content.

#include "host/api/Database.h"
#include "host/api/Geometry.h"
#include "host/api/HostIDs.h"

/// The tree of a spread: spread, pages, page items, the items in groups.
class IHierarchy : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x2C04};

    virtual UID GetParentUID() const = 0;
    virtual int32 GetChildCount() const = 0;
    virtual UID GetChildUID(int32 index) const = 0;
    virtual std::optional<int32> GetChildIndex(UID child) const = 0;
    /// The spread above it (itself for a spread).
    virtual UID GetSpreadUID() const = 0;
    /// The page above it, kInvalidUID for a spread.
    virtual UID GetPageUID() const = 0;
    /// The layer of a page item (a group's children share it), kInvalidUID for spreads and pages.
    virtual UID GetLayerUID() const = 0;
};

class IGeometry : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x16C8};

    /// The bounding box in inner coordinates.
    virtual PMRect GetBounds() const = 0;
    virtual PMMatrix GetInnerToParentMatrix() const = 0;
    /// Both changes are undoable commands.
    virtual ErrorCode SetBounds(const PMRect& bounds) = 0;
    virtual ErrorCode SetInnerToParentMatrix(const PMMatrix& matrix) = 0;
};

/// A locked item can be neither changed nor deleted; a locked story's text cannot be changed.
class IItemLock : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x2C10};

    virtual bool IsLocked() const = 0;
    /// Undoable.
    virtual ErrorCode SetLocked(bool locked) = 0;
};

/// Texts that scripts keep on an item by key; the empty key is the item's label.
class IScriptLabel : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x2C11};

    /// Empty for a key without a text.
    virtual PMString GetTag(const PMString& key) const = 0;
    /// Undoable; an empty value removes the key.
    virtual ErrorCode SetTag(const PMString& key, const PMString& value) = 0;
};

/// A text frame shows a story; without typesetting it shows all of it.
class ITextFrame : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x16CD};

    virtual UID GetStoryUID() const = 0;
};

namespace PageItemUtils {

/// Inner coordinates to the parent's, walking up to the given ancestor (not included): the matrix of
/// everything below it.
QV_HOST_API PMMatrix InnerToArbitraryParentMatrix(const UIDRef& item, UID ancestor);
/// Inner coordinates to the pasteboard's, where each spread has its own place (the spread's matrix).
QV_HOST_API PMMatrix InnerToPasteboardMatrix(const UIDRef& item);
/// The bounds in pasteboard coordinates.
QV_HOST_API PMRect GetPasteboardBounds(const UIDRef& item);
/// Inner coordinates to those of the spread the item lies on, which are what a person measures on its
/// pages, wherever the spread lies on the pasteboard. For a spread or an item on none, the pasteboard's.
QV_HOST_API PMMatrix InnerToSpreadMatrix(const UIDRef& item);
/// The bounds in the coordinates of the item's spread.
QV_HOST_API PMRect GetSpreadBounds(const UIDRef& item);

/// A text frame with a new story of the text, on a page or in a group, on the document's first layer.
/// bounds are in the parent's coordinates; the frame's inner coordinates start at its left-top.
QV_HOST_API UIDRef CreateTextFrame(const UIDRef& parent, const PMRect& bounds, const PMString& text);
/// Copies an item with what it holds (a group's items, a text frame's story with its markers and tables,
/// labels, the lock) into a parent, on top, moved by an offset; the copy, or UIDRef::gNull.
QV_HOST_API UIDRef CopyPageItem(const UIDRef& item, const UIDRef& parent, PMReal dx = 0, PMReal dy = 0);
/// Groups items of one parent: the group takes their place, they keep where they are on the page.
QV_HOST_API ErrorCode CreateGroup(const UIDList& items, UIDRef& group);
/// Moves an item on the page by changing its matrix.
QV_HOST_API ErrorCode Move(const UIDRef& item, PMReal dx, PMReal dy);
/// Deletes an item with what it holds (a group's items, a text frame's story).
QV_HOST_API ErrorCode DeletePageItem(const UIDRef& item);
/// Puts an item, with the items of a group, on a layer of its document; undoable. A locked item stays.
QV_HOST_API ErrorCode SetLayer(const UIDRef& item, UID layer);

} // namespace PageItemUtils
