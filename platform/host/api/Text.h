#pragma once
// The text model: a story holds UTF-16 text, shown by its text frame. Tables are anchored in the text at a
// position; each of their cells is a text of its own, with markers and undo as a story has. Nothing is
// typeset.

#include "host/api/Database.h"

/// Positions between characters, start <= end, counted in UTF-16 units.
struct TextRange {
    int32 start = 0;
    int32 end = 0;

    int32 Length() const { return end - start; }
    bool operator==(const TextRange&) const = default;
};

class ITextModel : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x202};

    virtual int32 GetLength() const = 0;
    virtual PMString GetText(const TextRange& range) const = 0;
    PMString GetText() const { return GetText({0, GetLength()}); }
    /// Replaces a range by an undoable command; kInvalidParameterError for a range outside the text,
    /// kItemLockedError when the story is locked. Tables after the range move with the text.
    virtual ErrorCode Replace(const TextRange& range, const PMString& text) = 0;
    /// The frame that shows the story; for a cell, the frame of the story its table is in.
    virtual UID GetFrameUID() const = 0;
    virtual int32 GetTableCount() const = 0;
    virtual UID GetNthTableUID(int32 index) const = 0;
};

/// Which text a marker keeps to when the text around it changes.
enum class MarkerSide : uint8 {
    Start, ///< marks where the text after it begins: text inserted at its place goes before it
    End,   ///< marks where the text before it ends: text inserted at its place goes after it
};

/// A place in a story that moves with edits, with a text of its owner's. Markers are never deleted by an
/// edit: one inside a removed range comes to its edge. At one position they keep the order they were put in.
struct TextMarker {
    int32 id = 0; ///< unique within its story, never reused
    int32 position = 0;
    MarkerSide side = MarkerSide::Start;
    PMString data;
    bool operator==(const TextMarker&) const = default;
};

/// The markers of a story, on the story boss.
class ITextMarkers : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x203};

    /// In text order.
    virtual const std::vector<TextMarker>& GetMarkers() const = 0;
    virtual const TextMarker* FindMarker(int32 id) const = 0;
    /// Undoable. The marker goes after those already at its position; kInvalidParameterError outside
    /// the text.
    virtual ErrorCode AddMarker(int32 position, MarkerSide side, const PMString& data, int32& id) = 0;
    /// Undoable: moves a marker and replaces its text. kInvalidParameterError for an unknown marker or a
    /// position outside the text.
    virtual ErrorCode ChangeMarker(int32 id, int32 position, const PMString& data) = 0;
    virtual ErrorCode RemoveMarker(int32 id) = 0;
};

/// Held by insertion-point and text-range script objects: where they stand.
class ITextRangeData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x27E};

    virtual UIDRef GetStory() const = 0;
    virtual TextRange GetRange() const = 0;
    virtual void Set(const UIDRef& story, const TextRange& range) = 0;
};

class ITableModel : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x10444};

    virtual UID GetStoryUID() const = 0;
    /// The text position the table is anchored at.
    virtual int32 GetAnchor() const = 0;
    virtual int32 GetRowCount() const = 0;
    virtual int32 GetColumnCount() const = 0;
    /// A cell's text object, which has the text model and the markers of a story; kInvalidUID outside the
    /// table.
    virtual UID GetCellUID(int32 row, int32 column) const = 0;
    /// Undoable; kInvalidParameterError outside the table. Markers in the cell come to the new text's edges.
    virtual ErrorCode SetCellText(int32 row, int32 column, const PMString& text) = 0;
};

namespace TextUtils {

/// A table of empty cells anchored in the story at a position; kInvalidUID when the position is outside
/// the text or a size is below 1.
QV_HOST_API UID CreateTable(const UIDRef& story, int32 position, int32 rows, int32 columns);

} // namespace TextUtils
