#pragma once
// The text model: a story holds UTF-16 text, shown by its text frame. Tables are anchored in the text at a
// position; their cells hold text of their own. Nothing is typeset.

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
    /// The frame that shows the story.
    virtual UID GetFrameUID() const = 0;
    virtual int32 GetTableCount() const = 0;
    virtual UID GetNthTableUID(int32 index) const = 0;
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
    virtual PMString GetCellText(int32 row, int32 column) const = 0;
    /// Undoable; kInvalidParameterError outside the table.
    virtual ErrorCode SetCellText(int32 row, int32 column, const PMString& text) = 0;
};

namespace TextUtils {

/// A table of empty cells anchored in the story at a position; kInvalidUID when the position is outside
/// the text or a size is below 1.
QV_HOST_API UID CreateTable(const UIDRef& story, int32 position, int32 rows, int32 columns);

} // namespace TextUtils
