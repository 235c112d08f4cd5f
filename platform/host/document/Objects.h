#pragma once
// The implementations of the document objects. Their data is public to the document code, which changes
// it only through SetMember, an undoable command; readers go through the interfaces.

#include "document/DataBase.h"
#include "host/api/Books.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Script.h"
#include "host/api/Selection.h"
#include "host/api/Subject.h"
#include "host/api/Text.h"

#include <algorithm>
#include <map>

namespace host::document {

/// The script object of a persistent object, on its own boss.
inline constexpr ImplementationID kPersistentScriptImpl{0x50};
/// The provider of every document script class.
inline constexpr ImplementationID kDocumentScriptProviderImpl{0x51};
inline constexpr ClassID kDocumentScriptProviderBoss{0x6210};

/// The base of an implementation on a persistent boss: knows where its object lives.
template <typename Interface> class Persistent : public CPMUnknown<Interface> {
public:
    using CPMUnknown<Interface>::CPMUnknown;

protected:
    UIDRef Self() const { return ::GetUIDRef(this->Boss()); }
};

/// Sets one member of an object's implementation by an undoable command and tells the document's
/// observers under the protocol, on doing and on undoing.
template <typename Implementation, typename Value>
ErrorCode SetMember(const UIDRef& ref, const char* name, Value Implementation::*member, Value value,
                    PMIID protocol) {
    const auto old = std::make_shared<Value>();
    const uint64 serial = ref.IsNull() ? 0 : ref.database->GetSerial();
    return ProcessObjectChange<Implementation>(
        ref, name,
        [=](Implementation& object) {
            *old = std::move(object.*member);
            object.*member = value;
            NotifyChange(FindDataBase(serial), protocol);
            return kSuccess;
        },
        [=](Implementation& object) {
            object.*member = *old;
            NotifyChange(FindDataBase(serial), protocol);
        });
}

/// Appends one UID to a list member as an undoable command that keeps only that UID, not a copy of the
/// list: documents add stories and spreads by the thousand.
template <typename Implementation>
ErrorCode AppendMember(const UIDRef& ref, const char* name, std::vector<UID> Implementation::*member, UID uid,
                       PMIID protocol) {
    const uint64 serial = ref.IsNull() ? 0 : ref.database->GetSerial();
    return ProcessObjectChange<Implementation>(
        ref, name,
        [=](Implementation& object) {
            (object.*member).push_back(uid);
            NotifyChange(FindDataBase(serial), protocol);
            return kSuccess;
        },
        [=](Implementation& object) {
            auto& list = object.*member;
            const auto last = std::find(list.rbegin(), list.rend(), uid);
            if (last != list.rend())
                list.erase(std::next(last).base());
            NotifyChange(FindDataBase(serial), protocol);
        });
}

class Document final : public Persistent<IDocument> {
public:
    using Persistent::Persistent;

    PMString GetName() const override { return name; }
    int32 GetSpreadCount() const override { return static_cast<int32>(spreads.size()); }
    UID GetNthSpreadUID(int32 index) const override { return Nth(spreads, index); }
    std::vector<UID> GetPageUIDs() const override;
    int32 GetLayerCount() const override { return static_cast<int32>(layers.size()); }
    UID GetNthLayerUID(int32 index) const override { return Nth(layers, index); }
    int32 GetStoryCount() const override { return static_cast<int32>(stories.size()); }
    UID GetNthStoryUID(int32 index) const override { return Nth(stories, index); }

    static UID Nth(const std::vector<UID>& list, int32 index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size()
                   ? list[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }

    PMString name;
    std::vector<UID> spreads, layers, stories;
};

class Layer final : public Persistent<ILayer> {
public:
    using Persistent::Persistent;

    PMString GetName() const override { return name; }
    std::array<PMReal, 3> GetColor() const override { return color; }

    PMString name;
    std::array<PMReal, 3> color{0, 0, 1};
};

class Hierarchy final : public Persistent<IHierarchy> {
public:
    using Persistent::Persistent;

    UID GetParentUID() const override { return parent; }
    int32 GetChildCount() const override { return static_cast<int32>(children.size()); }
    UID GetChildUID(int32 index) const override { return Document::Nth(children, index); }
    std::optional<int32> GetChildIndex(UID child) const override;
    UID GetSpreadUID() const override { return Above(kSpreadBoss); }
    UID GetPageUID() const override { return Above(kPageBoss); }
    UID GetLayerUID() const override { return layer; }

    UID parent;
    std::vector<UID> children;
    UID layer;

private:
    /// Itself or the nearest object above it of the class.
    UID Above(ClassID id) const;
};

class Geometry final : public Persistent<IGeometry> {
public:
    using Persistent::Persistent;

    PMRect GetBounds() const override { return bounds; }
    PMMatrix GetInnerToParentMatrix() const override { return matrix; }
    ErrorCode SetBounds(const PMRect& value) override;
    ErrorCode SetInnerToParentMatrix(const PMMatrix& value) override;

    PMRect bounds;
    PMMatrix matrix;
};

class ItemLock final : public Persistent<IItemLock> {
public:
    using Persistent::Persistent;

    bool IsLocked() const override { return locked; }
    ErrorCode SetLocked(bool value) override {
        return SetMember(Self(), "Lock", &ItemLock::locked, value, kPageItemProtocol);
    }

    bool locked = false;
};

class ScriptLabel final : public Persistent<IScriptLabel> {
public:
    using Persistent::Persistent;

    PMString GetTag(const PMString& key) const override;
    ErrorCode SetTag(const PMString& key, const PMString& value) override;

    std::map<PMString, PMString> tags;
};

class TextFrame final : public Persistent<ITextFrame> {
public:
    using Persistent::Persistent;

    UID GetStoryUID() const override { return story; }

    UID story;
};

/// The text of a story or of a table's cell: one type, so that markers, locks and undo work alike in both.
class TextModel final : public Persistent<ITextModel> {
public:
    using Persistent::Persistent;

    int32 GetLength() const override { return static_cast<int32>(text.size()); }
    PMString GetText(const TextRange& range) const override;
    ErrorCode Replace(const TextRange& range, const PMString& replacement) override;
    UID GetFrameUID() const override;
    int32 GetTableCount() const override { return static_cast<int32>(tables.size()); }
    UID GetNthTableUID(int32 index) const override { return Document::Nth(tables, index); }

    /// The story whose lock this text keeps to: itself, or for a cell the story its table is in.
    UIDRef LockingStory() const;

    PMString text;
    UID frame;
    /// A cell's table; none for a story.
    UID cellTable;
    std::vector<UID> tables;
    std::vector<TextMarker> markers;
    int32 lastMarker = 0;
};

/// The markers of a story: kept by its text model, so that an edit moves them in the same command.
class TextMarkers final : public Persistent<ITextMarkers> {
public:
    using Persistent::Persistent;

    const std::vector<TextMarker>& GetMarkers() const override;
    const TextMarker* FindMarker(int32 id) const override;
    ErrorCode AddMarker(int32 position, MarkerSide side, const PMString& data, int32& id) override;
    ErrorCode ChangeMarker(int32 id, int32 position, const PMString& data) override;
    ErrorCode RemoveMarker(int32 id) override;

private:
    TextModel* Model() const;
};

/// Where the markers of a story go when a range of its text is replaced by a text of a length.
std::vector<TextMarker> MoveMarkers(std::vector<TextMarker> markers, const TextRange& range, int32 length);

class TableModel final : public Persistent<ITableModel> {
public:
    using Persistent::Persistent;

    UID GetStoryUID() const override { return story; }
    int32 GetAnchor() const override { return anchor; }
    int32 GetRowCount() const override { return rows; }
    int32 GetColumnCount() const override { return columns; }
    UID GetCellUID(int32 row, int32 column) const override;
    ErrorCode SetCellText(int32 row, int32 column, const PMString& text) override;

    /// Where a cell is in cells: row by row.
    std::size_t Cell(int32 row, int32 column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    }

    UID story;
    int32 anchor = 0;
    int32 rows = 0;
    int32 columns = 0;
    /// The cells' text objects, row by row.
    std::vector<UID> cells;
};

class Book final : public Persistent<IBook> {
public:
    using Persistent::Persistent;

    PMString GetName() const override { return name; }
    std::vector<PMString> GetDocumentNames() const override { return documents; }
    bool AddDocument(const PMString& document) override;

    PMString name;
    std::vector<PMString> documents;
};

class BookList final : public Persistent<IBookList> {
public:
    using Persistent::Persistent;

    int32 GetBookCount() const override { return static_cast<int32>(books.size()); }
    UID GetNthBookUID(int32 index) const override { return Document::Nth(books, index); }

    std::vector<UID> books;
};

/// The documents, books and workspace database of the running host.
struct DocumentsState {
    std::unique_ptr<DataBase> workspace;
    std::vector<std::unique_ptr<DataBase>> documents;
};
DocumentsState& State();

/// Defines the document classes and registers their script classes; called as the host starts.
void StartDocuments();
/// Closes every document and the workspace's database; called as the host stops, before the plug-ins go.
void StopDocuments();
/// Registers the script classes of documents; called by StartDocuments.
void RegisterDocumentScripts();

/// The implementation behind an object, or null.
template <typename Implementation> Implementation* ImplementationOf(const UIDRef& ref) {
    return Instantiate<Implementation>(ref).get();
}

} // namespace host::document
