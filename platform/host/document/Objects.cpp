// The implementations of the document objects, the subject and where persistent objects live.
#include "document/Objects.h"

#include "host/api/ObjectModel.h"

#include <algorithm>
#include <cstdio>

namespace host::document {
namespace {

class PersistUIDData final : public CPMUnknown<IPersistUIDData> {
public:
    using CPMUnknown::CPMUnknown;

    /// The database is found again by its serial number, so a closed one is never reached.
    UIDRef GetUIDRef() const override {
        IDataBase* database = FindDataBase(serial_);
        // The UID is kept when the database is gone, but callers get the null reference instead of
        // half an address.
        return database ? UIDRef{database, uid_} : UIDRef::gNull;
    }
    void SetUIDRef(const UIDRef& ref) override {
        serial_ = ref.database ? ref.database->GetSerial() : 0;
        uid_ = ref.uid;
    }

private:
    uint64 serial_ = 0;
    UID uid_;
};

// Keeps what was last selected as it was given, and filters it on each read against the objects
// that still exist. Its setters write the members directly rather than through SetMember, so
// selecting is not an undoable step, but observers are still told under kSelectionProtocol.
class Selection final : public Persistent<ISelection> {
public:
    using Persistent::Persistent;

    SelectionKind GetKind() const override {
        // The stored kind stays PageItems even when no item is left. If one of the UIDs becomes
        // valid again, the item is selected again without further work.
        if (kind_ == SelectionKind::PageItems && GetPageItems().empty())
            return SelectionKind::Nothing;
        const UIDRef self = Self();
        if (kind_ == SelectionKind::Text && (!self.database || !self.database->IsValidUID(story_)))
            return SelectionKind::Nothing;
        return kind_;
    }

    /// Items deleted since they were selected are no longer in the selection.
    std::vector<UID> GetPageItems() const override {
        std::vector<UID> live;
        const UIDRef self = Self();
        if (kind_ == SelectionKind::PageItems && self.database) {
            for (const UID item : items_) {
                if (self.database->IsValidUID(item))
                    live.push_back(item);
            }
        }
        return live;
    }
    UID GetTextStory() const override { return GetKind() == SelectionKind::Text ? story_ : kInvalidUID; }
    TextRange GetTextRange() const override {
        return GetKind() == SelectionKind::Text ? range_ : TextRange{};
    }

    bool SelectPageItems(const std::vector<UID>& items) override {
        const UIDRef self = Self();
        // Every item is checked before anything is stored, so one unsuitable item leaves the old
        // selection whole. Only text frames and groups qualify. An empty list is accepted and then
        // reads back as Nothing, because GetKind looks at the live items.
        for (const UID item : items) {
            const ClassID id = self.database ? self.database->GetClass(item) : ClassID();
            if (id != kTextFrameBoss && id != kGroupBoss)
                return false;
        }
        kind_ = SelectionKind::PageItems;
        items_ = items;
        NotifyChange(self.database, kSelectionProtocol);
        return true;
    }

    bool SelectText(UID story, const TextRange& range) override {
        const UIDRef self = Self();
        // Whatever has an ITextModel will do, so the text of a table cell can be selected as well
        // as that of a story.
        const auto text = Instantiate<ITextModel>({self.database, story});
        // A range with start equal to end passes and stands for a place between characters; end
        // may equal the length.
        if (!text || range.start < 0 || range.start > range.end || range.end > text->GetLength())
            return false;
        kind_ = SelectionKind::Text;
        story_ = story;
        range_ = range;
        NotifyChange(self.database, kSelectionProtocol);
        return true;
    }

    void Deselect() override {
        // The story and range may stay behind, since their getters look at the kind first.
        kind_ = SelectionKind::Nothing;
        items_.clear();
        NotifyChange(Self().database, kSelectionProtocol);
    }

private:
    SelectionKind kind_ = SelectionKind::Nothing;
    std::vector<UID> items_;
    UID story_;
    TextRange range_;
};

// Works out the pages from the document on the same boss at each call and caches nothing, so
// indexes are only good until spreads or pages change. Indexes count from 0, while the numbers in
// PagesOfRange count from 1.
class PageList final : public Persistent<IPageList> {
public:
    using Persistent::Persistent;

    int32 GetPageCount() const override { return static_cast<int32>(Pages().size()); }
    UID GetNthPageUID(int32 index) const override { return Document::Nth(Pages(), index); }
    std::optional<int32> IndexOf(UID page) const override {
        const auto pages = Pages();
        const auto found = std::find(pages.begin(), pages.end(), page);
        return found == pages.end() ? std::nullopt : std::optional<int32>(int32(found - pages.begin()));
    }

    // Turns a text such as "1-3,5" into the pages at indexes 0, 1, 2 and 4, in the order written
    // and with repeats kept. One bad part or a number beyond the last page refuses the whole text.
    std::optional<std::vector<UID>> PagesOfRange(const PMString& range) const override {
        const auto pages = Pages();
        std::vector<UID> named;
        std::string rest = range.ToUTF8();
        std::size_t from = 0;
        // The test is <= so that an empty last part is still looked at: "1," leaves from at 2,
        // equal to the size, and the empty part is refused. An empty text is refused in the same
        // way.
        while (from <= rest.size()) {
            // Without a further comma, find gives npos; the size takes its place, and from then
            // ends one past the size, which stops the loop.
            const std::size_t comma = std::min(rest.find(',', from), rest.size());
            const auto part = ParsePart(rest.substr(from, comma - from));
            if (!part || part->first < 1 || part->second < 1 || std::size_t(part->first) > pages.size() ||
                std::size_t(part->second) > pages.size())
                return std::nullopt;
            // A range may run backwards: "3-1" steps by -1 and names the third, second and first
            // page.
            const int32 step = part->first <= part->second ? 1 : -1;
            for (int32 number = part->first;; number += step) {
                named.push_back(pages[std::size_t(number - 1)]);
                // The end is tested after the page is added, so the last number is included in
                // both directions and "4" adds exactly one page.
                if (number == part->second)
                    break;
            }
            from = comma + 1;
        }
        return named;
    }

private:
    std::vector<UID> Pages() const {
        const auto document = InterfacePtr<IDocument>(this);
        return document ? document->GetPageUIDs() : std::vector<UID>();
    }

    /// "n" or "n-m", blanks around either allowed.
    static std::optional<std::pair<int32, int32>> ParsePart(const std::string& part) {
        int32 first = 0, second = 0;
        char dash = 0, extra = 0;
        // The count of fields read tells the forms apart: "3" reads 1 and "3-5" reads 3. The last
        // %c is there to catch trailing characters, so "3-5x" reads 4 and is refused, as is "3-",
        // which reads 2. Signs get through here, but the caller refuses numbers below 1.
        const int read = std::sscanf(part.c_str(), " %d %c %d %c", &first, &dash, &second, &extra);
        if (read == 1)
            return std::pair{first, first};
        if (read == 3 && dash == '-')
            return std::pair{first, second};
        return std::nullopt;
    }
};

// A view of the open databases in State(), which owns them; the pointers handed out are not the
// caller's to delete and end with the document.
class DocumentList final : public CPMUnknown<IDocumentList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetDocCount() const override { return static_cast<int32>(State().documents.size()); }
    IDataBase* GetNthDoc(int32 index) const override {
        const auto& documents = State().documents;
        return index >= 0 && static_cast<std::size_t>(index) < documents.size()
                   ? documents[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    IDataBase* GetFrontDocument() const override {
        const auto& documents = State().documents;
        // The last entry counts as the front document, so the order of State().documents carries
        // meaning.
        return documents.empty() ? nullptr : documents.back().get();
    }
};

/// A cell is locked with the story its table is in.
class CellLock final : public Persistent<IItemLock> {
public:
    using Persistent::Persistent;

    // A cell whose story can't be reached reads as unlocked, while SetLocked reports
    // kObjectDeletedError for it.
    bool IsLocked() const override {
        const auto lock = StoryLock();
        return lock && lock->IsLocked();
    }
    ErrorCode SetLocked(bool value) override {
        const auto lock = StoryLock();
        // This locks or unlocks the whole story, and so every other cell and table in it.
        return lock ? lock->SetLocked(value) : kObjectDeletedError;
    }

private:
    InterfacePtr<IItemLock> StoryLock() const {
        // The text model on the same boss knows the way from cell to table to story. The story's
        // boss binds ItemLock, not this class, so the call ends there.
        const auto* cell = ImplementationOf<TextModel>(Self());
        return cell ? Instantiate<IItemLock>(cell->LockingStory()) : InterfacePtr<IItemLock>();
    }
};

// The story and range behind an insertion point or text range object. It holds the database by
// serial number, like PersistUIDData, and stores the range as given, without checking it against
// the text.
class TextRangeData final : public CPMUnknown<ITextRangeData> {
public:
    using CPMUnknown::CPMUnknown;

    UIDRef GetStory() const override {
        IDataBase* database = FindDataBase(serial_);
        return database ? UIDRef{database, story_} : UIDRef::gNull;
    }
    TextRange GetRange() const override { return range_; }
    void Set(const UIDRef& story, const TextRange& range) override {
        serial_ = story.database ? story.database->GetSerial() : 0;
        story_ = story.uid;
        range_ = range;
    }

private:
    uint64 serial_ = 0;
    UID story_;
    TextRange range_;
};

} // namespace

// Pages come in spread order, and within a spread in the order of its children. Page numbers in
// PageList follow from this order, so changing it renumbers pages.
std::vector<UID> Document::GetPageUIDs() const {
    std::vector<UID> pages;
    const UIDRef self = Self();
    for (const UID spread : spreads) {
        if (const auto hierarchy = Instantiate<IHierarchy>({self.database, spread})) {
            for (int32 index = 0; index < hierarchy->GetChildCount(); ++index)
                pages.push_back(hierarchy->GetChildUID(index));
        }
    }
    return pages;
}

std::optional<int32> Hierarchy::GetChildIndex(UID child) const {
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? std::nullopt : std::optional<int32>(int32(found - children.begin()));
}

UID Hierarchy::Above(ClassID id) const {
    const UIDRef self = Self();
    if (!self.database)
        return kInvalidUID;
    // The climb begins with the object itself, so a page asked for its page answers with its own
    // UID. It ends at an object without a parent or without a hierarchy, and then the answer is
    // kInvalidUID.
    for (UID current = self.uid; current;) {
        if (self.database->GetClass(current) == id)
            return current;
        const auto up = Instantiate<IHierarchy>({self.database, current});
        current = up ? up->GetParentUID() : kInvalidUID;
    }
    return kInvalidUID;
}

ErrorCode Geometry::SetBounds(const PMRect& value) {
    // The lock is looked up on the same boss. Spreads and pages have geometry but bind no lock, so
    // for them the pointer is null and the change goes ahead.
    if (const auto lock = InterfacePtr<IItemLock>(this); lock && lock->IsLocked())
        return kItemLockedError;
    return SetMember(Self(), "Set bounds", &Geometry::bounds, value, kPageItemProtocol);
}

ErrorCode Geometry::SetInnerToParentMatrix(const PMMatrix& value) {
    // Moving, scaling or turning an item is held back by the same lock as changing its bounds.
    if (const auto lock = InterfacePtr<IItemLock>(this); lock && lock->IsLocked())
        return kItemLockedError;
    return SetMember(Self(), "Transform", &Geometry::matrix, value, kPageItemProtocol);
}

PMString ScriptLabel::GetTag(const PMString& key) const {
    const auto found = tags.find(key);
    // A missing tag reads as an empty string, which is why SetTag can drop a tag instead of
    // storing an empty value.
    return found == tags.end() ? PMString() : found->second;
}

ErrorCode ScriptLabel::SetTag(const PMString& key, const PMString& value) {
    // The change is made on a copy because SetMember swaps whole values: it puts the old map aside
    // when done and restores it on undo. Editing tags directly would leave undo nothing to go back
    // to.
    auto changed = tags;
    if (value.empty()) {
        changed.erase(key);
    } else {
        changed[key] = value;
    }
    return SetMember(Self(), "Set label", &ScriptLabel::tags, std::move(changed), kPageItemProtocol);
}

PMString TextModel::GetText(const TextRange& range) const {
    // Out-of-range requests are cut down, not refused. With a length of 10, {8, 15} gives the last
    // two characters and {-3, 4} the first four. The end is clamped from start upwards, so a
    // reversed range gives an empty text, not a negative length.
    const int32 start = std::clamp(range.start, 0, GetLength());
    const int32 end = std::clamp(range.end, start, GetLength());
    return text.Substring(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

UIDRef TextModel::LockingStory() const {
    const UIDRef self = Self();
    if (!cellTable)
        return self;
    // A cell keeps only its table, and the table knows the story. If the table can't be found
    // there is no story to ask, so the result is the null reference.
    const auto model = Instantiate<ITableModel>({self.database, cellTable});
    return model ? UIDRef{self.database, model->GetStoryUID()} : UIDRef::gNull;
}

UID TextModel::GetFrameUID() const {
    if (!cellTable)
        return frame;
    // A cell has no frame of its own; it reports the one its story is in.
    const auto story = Instantiate<ITextModel>(LockingStory());
    return story ? story->GetFrameUID() : kInvalidUID;
}

// Inserts when the range is empty, deletes when the replacement is empty, and otherwise does both.
// Table anchors and markers are positions in this text, so they have to move with it in the same
// sequence.
ErrorCode TextModel::Replace(const TextRange& range, const PMString& replacement) {
    if (range.start < 0 || range.start > range.end || range.end > GetLength())
        return kInvalidParameterError;
    // On a story this finds ItemLock, on a cell CellLock, so locking a story also stops edits in
    // its tables.
    if (const auto lock = InterfacePtr<IItemLock>(this); lock && lock->IsLocked())
        return kItemLockedError;
    const UIDRef self = Self();
    // The edit is prepared on a copy. The member itself changes only in the command below, which
    // can then keep the old text for undo.
    PMString changed = text;
    changed.Remove(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.Length()));
    changed.Insert(static_cast<std::size_t>(range.start), replacement);
    const int32 shift = static_cast<int32>(replacement.size()) - range.Length();
    // Groups the table, marker and text commands. Each early return leaves the sequence unmarked,
    // and it is marked as succeeded only after the text itself has changed.
    AbortableSequence sequence("Edit text");
    // Tables move with the text after the range; one anchored inside it stays at its start.
    for (const UID table : tables) {
        auto* model = ImplementationOf<TableModel>({self.database, table});
        if (!model || model->anchor < range.start)
            continue;
        // Replacing {2, 5} with 7 characters gives a shift of 4: an anchor at 5 moves to 9, one at
        // 3 goes to 2, and one at 1 was skipped above. On a pure insertion at the anchor, the
        // anchor counts as after the range and moves behind the new text.
        const int32 anchor = model->anchor >= range.end ? model->anchor + shift : range.start;
        if (anchor != model->anchor && SetMember({self.database, table}, "Move table", &TableModel::anchor,
                                                 anchor, kTextProtocol) != kSuccess)
            return kFailure;
    }
    // The new positions are worked out from the old markers and the old range, so they don't
    // depend on whether the text has changed yet.
    if (!markers.empty() && SetMember(self, "Move markers", &TextModel::markers,
                                      MoveMarkers(markers, range, static_cast<int32>(replacement.size())),
                                      kTextProtocol) != kSuccess)
        return kFailure;
    const ErrorCode code = SetMember(self, "Edit text", &TextModel::text, std::move(changed), kTextProtocol);
    if (code == kSuccess)
        sequence.MarkSucceeded();
    return code;
}

// Expects the markers sorted by position, as AddMarker and ChangeMarker leave them, and returns
// them sorted. The length is that of the new text, not of the removed one.
std::vector<TextMarker> MoveMarkers(std::vector<TextMarker> markers, const TextRange& range, int32 length) {
    // Replacing {4, 8} with 2 characters gives a shift of -2 and a replacedEnd of 6. A marker at
    // 10 goes to 8, one at 8 to 6, and one at 4 stays. Of those inside, a start at 5 goes to 4 and
    // an end at 7 goes to 6, so the pair encloses the new text.
    const int32 shift = length - range.Length();
    const int32 replacedEnd = range.start + length;
    int32 previous = 0;
    for (TextMarker& marker : markers) {
        int32& at = marker.position;
        // The side matters only for insertions at the marker and for markers inside replaced text.
        // Text inserted right at either edge of a start and end pair therefore stays outside the
        // pair.
        const bool start = marker.side == MarkerSide::Start;
        // The comparison is strict because a marker exactly at the end needs its own treatment:
        // for an insertion, that place is also the start of the range.
        if (at > range.end) {
            at += shift;
        } else if (at < range.start) { // NOLINT(bugprone-branch-clone): a marker before the range stays
        } else if (range.start == range.end) {
            // Text inserted at a marker's place goes to the side it does not mark.
            at = start ? replacedEnd : range.start;
        } else if (at == range.start) {
            // The removed text was after it.
        } else if (at == range.end) {
            at = replacedEnd;
        } else {
            // Inside the replaced text: a start keeps the new text after it, an end before it.
            at = start ? range.start : replacedEnd;
        }
        // Markers keep their order, so that a pair at one place is never turned round.
        at = std::max(at, previous);
        // An example is a start and an end both at 4 when 3 characters are inserted there: the
        // start goes to 7, the end would stay at 4, and the line above lifts it to 7 as well.
        previous = at;
    }
    return markers;
}

TextModel* TextMarkers::Model() const {
    // The markers live in the text model on the same boss, so a boss that binds TextMarkers has to
    // bind TextModel too, as stories and cells do.
    return ImplementationOf<TextModel>(Self());
}

const std::vector<TextMarker>& TextMarkers::GetMarkers() const {
    // The result is a reference, so without a model there must be an empty list that outlives the
    // call.
    static const std::vector<TextMarker> none;
    const TextModel* model = Model();
    return model ? model->markers : none;
}

const TextMarker* TextMarkers::FindMarker(int32 id) const {
    const auto& markers = GetMarkers();
    const auto found =
        std::find_if(markers.begin(), markers.end(), [id](const auto& m) { return m.id == id; });
    // The pointer leads into the model's live list. Marker commands and text edits replace that
    // list, so copy what is needed before making one.
    return found == markers.end() ? nullptr : &*found;
}

ErrorCode TextMarkers::AddMarker(int32 position, MarkerSide side, const PMString& data, int32& id) {
    // Cleared first, so a caller sees 0 after any failure; real numbers start at 1.
    id = 0;
    TextModel* model = Model();
    if (!model)
        return kObjectDeletedError;
    if (position < 0 || position > model->GetLength())
        return kInvalidParameterError;
    auto changed = model->markers;
    // Goes behind the markers already at the same position, which keeps the list sorted for
    // MoveMarkers. Adding at 5 to positions 2, 5, 5, 9 puts the new one before the 9.
    const auto after = std::find_if(changed.begin(), changed.end(),
                                    [position](const auto& marker) { return marker.position > position; });
    // Numbers come from a counter, not from the list, so removing a marker doesn't free its number
    // for the next one.
    const int32 made = model->lastMarker + 1;
    changed.insert(after, TextMarker{made, position, side, data});
    AbortableSequence sequence("Add marker");
    const UIDRef self = Self();
    // The counter is written by a command too, so undoing the addition also takes back the number.
    if (SetMember(self, "Number markers", &TextModel::lastMarker, made, kTextProtocol) != kSuccess ||
        SetMember(self, "Add marker", &TextModel::markers, std::move(changed), kTextProtocol) != kSuccess)
        return kFailure;
    sequence.MarkSucceeded();
    id = made;
    return kSuccess;
}

ErrorCode TextMarkers::ChangeMarker(int32 id, int32 position, const PMString& data) {
    TextModel* model = Model();
    if (!model)
        return kObjectDeletedError;
    // FindMarker searches the same list that is copied below, so the search there is certain to
    // find the marker before it is dereferenced.
    if (position < 0 || position > model->GetLength() || !FindMarker(id))
        return kInvalidParameterError;
    auto changed = model->markers;
    const auto old = std::find_if(changed.begin(), changed.end(), [id](const auto& m) { return m.id == id; });
    // With the position unchanged the marker is edited where it is, which keeps its place among
    // others at the same position.
    if (old->position == position) {
        old->data = data;
    } else {
        // Moved to the place of others, it goes after them, as a new one would.
        TextMarker marker = *old;
        // The marker was copied first because erasing invalidates the iterator; its number and
        // side carry over.
        changed.erase(old);
        marker.position = position;
        marker.data = data;
        changed.insert(std::find_if(changed.begin(), changed.end(),
                                    [position](const auto& other) { return other.position > position; }),
                       std::move(marker));
    }
    return SetMember(Self(), "Change marker", &TextModel::markers, std::move(changed), kTextProtocol);
}

ErrorCode TextMarkers::RemoveMarker(int32 id) {
    TextModel* model = Model();
    if (!model)
        return kObjectDeletedError;
    auto changed = model->markers;
    // An unknown number erases nothing and is reported without running a command.
    if (std::erase_if(changed, [id](const auto& m) { return m.id == id; }) == 0)
        return kInvalidParameterError;
    return SetMember(Self(), "Remove marker", &TextModel::markers, std::move(changed), kTextProtocol);
}

UID TableModel::GetCellUID(int32 row, int32 column) const {
    // The column must be checked by itself: in a table of 3 columns, row 0 and column 3 would
    // otherwise give index 3, the first cell of row 1. The last test covers a cell list shorter
    // than rows times columns.
    if (row < 0 || row >= rows || column < 0 || column >= columns || Cell(row, column) >= cells.size())
        return kInvalidUID;
    return cells[Cell(row, column)];
}

ErrorCode TableModel::SetCellText(int32 row, int32 column, const PMString& value) {
    const auto text = Instantiate<ITextModel>({Self().database, GetCellUID(row, column)});
    if (!text)
        return kInvalidParameterError;
    // Writing through Replace makes the story's lock, the cell's markers and undo apply as for any
    // other edit. A place outside the table has no text object and was turned away above.
    return text->Replace({0, text->GetLength()}, value);
}

// False means either that the name is already listed or that the command failed; names are
// compared as whole strings.
bool Book::AddDocument(const PMString& document) {
    if (std::find(documents.begin(), documents.end(), document) != documents.end())
        return false;
    auto changed = documents;
    changed.push_back(document);
    return SetMember(Self(), "Add to book", &Book::documents, std::move(changed), kStructureProtocol) ==
           kSuccess;
}

DocumentsState& State() {
    // Made on first use and shared by everything that opens, lists or closes documents.
    static DocumentsState state;
    return state;
}

namespace {

// Each number must be unique among implementations; 0x50 and 0x51 are used by the script
// implementations declared in Objects.h.
constexpr ImplementationID kDocumentImpl{0x42};
constexpr ImplementationID kLayerImpl{0x43};
constexpr ImplementationID kHierarchyImpl{0x44};
constexpr ImplementationID kGeometryImpl{0x45};
constexpr ImplementationID kItemLockImpl{0x46};
constexpr ImplementationID kScriptLabelImpl{0x47};
constexpr ImplementationID kTextFrameImpl{0x48};
constexpr ImplementationID kTextModelImpl{0x49};
constexpr ImplementationID kTableModelImpl{0x4A};
constexpr ImplementationID kBookImpl{0x4B};
constexpr ImplementationID kBookListImpl{0x4C};
constexpr ImplementationID kSelectionImpl{0x4D};
constexpr ImplementationID kDocumentListImpl{0x4E};
constexpr ImplementationID kTextRangeDataImpl{0x4F};
constexpr ImplementationID kPageListImpl{0x52};
constexpr ImplementationID kTextMarkersImpl{0x53};
constexpr ImplementationID kCellLockImpl{0x54};

// Ties each class to its interface and number. ItemLock and CellLock serve the same interface
// under different numbers, and the boss definitions below choose between them.
QV_REGISTER_IMPLEMENTATION(PersistUIDData, IPersistUIDData, kPersistUIDDataImpl)
QV_REGISTER_IMPLEMENTATION(Document, IDocument, kDocumentImpl)
QV_REGISTER_IMPLEMENTATION(Layer, ILayer, kLayerImpl)
QV_REGISTER_IMPLEMENTATION(Hierarchy, IHierarchy, kHierarchyImpl)
QV_REGISTER_IMPLEMENTATION(Geometry, IGeometry, kGeometryImpl)
QV_REGISTER_IMPLEMENTATION(ItemLock, IItemLock, kItemLockImpl)
QV_REGISTER_IMPLEMENTATION(ScriptLabel, IScriptLabel, kScriptLabelImpl)
QV_REGISTER_IMPLEMENTATION(TextFrame, ITextFrame, kTextFrameImpl)
QV_REGISTER_IMPLEMENTATION(TextModel, ITextModel, kTextModelImpl)
QV_REGISTER_IMPLEMENTATION(TextMarkers, ITextMarkers, kTextMarkersImpl)
QV_REGISTER_IMPLEMENTATION(TableModel, ITableModel, kTableModelImpl)
QV_REGISTER_IMPLEMENTATION(Book, IBook, kBookImpl)
QV_REGISTER_IMPLEMENTATION(BookList, IBookList, kBookListImpl)
QV_REGISTER_IMPLEMENTATION(Selection, ISelection, kSelectionImpl)
QV_REGISTER_IMPLEMENTATION(DocumentList, IDocumentList, kDocumentListImpl)
QV_REGISTER_IMPLEMENTATION(TextRangeData, ITextRangeData, kTextRangeDataImpl)
QV_REGISTER_IMPLEMENTATION(PageList, IPageList, kPageListImpl)
QV_REGISTER_IMPLEMENTATION(CellLock, IItemLock, kCellLockImpl)

} // namespace

// Lists which implementations make up each class of object. Code elsewhere finds its neighbours
// through these bindings, so leaving one out changes behaviour: without a lock binding, for
// example, the Geometry setters see the object as unlocked.
std::vector<BossDefinition> DocumentBosses() {
    const InterfaceBinding persist{IPersistUIDData::kIID, kPersistUIDDataImpl};
    const InterfaceBinding script{IScript::kIID, kPersistentScriptImpl};
    const InterfaceBinding hierarchy{IHierarchy::kIID, kHierarchyImpl};
    const InterfaceBinding geometry{IGeometry::kIID, kGeometryImpl};
    const InterfaceBinding lock{IItemLock::kIID, kItemLockImpl};
    const InterfaceBinding label{IScriptLabel::kIID, kScriptLabelImpl};
    // Insertion points and text ranges bind no IPersistUIDData, as they are not stored objects;
    // their TextRangeData says which story and range they stand for.
    return {
        {kDocBoss,
         {persist,
          script,
          label,
          {IDocument::kIID, kDocumentImpl},
          {ISubject::kIID, kSubjectImpl},
          {ISelection::kIID, kSelectionImpl},
          {IPageList::kIID, kPageListImpl}}},
        {kSpreadBoss, {persist, script, hierarchy, geometry}},
        {kPageBoss, {persist, script, hierarchy, geometry}},
        {kLayerBoss, {persist, script, {ILayer::kIID, kLayerImpl}}},
        {kTextFrameBoss,
         {persist, script, hierarchy, geometry, lock, label, {ITextFrame::kIID, kTextFrameImpl}}},
        {kGroupBoss, {persist, script, hierarchy, geometry, lock, label}},
        {kStoryBoss,
         {persist, script, lock, {ITextModel::kIID, kTextModelImpl}, {ITextMarkers::kIID, kTextMarkersImpl}}},
        {kTableBoss, {persist, script, {ITableModel::kIID, kTableModelImpl}}},
        {kCellBoss,
         {persist,
          script,
          {IItemLock::kIID, kCellLockImpl},
          {ITextModel::kIID, kTextModelImpl},
          {ITextMarkers::kIID, kTextMarkersImpl}}},
        {kWorkspaceRootBoss, {persist, {IBookList::kIID, kBookListImpl}, {ISubject::kIID, kSubjectImpl}}},
        {kBookBoss, {persist, script, {IBook::kIID, kBookImpl}}},
        {kInsertionPointBoss,
         {{IScript::kIID, kProxyScriptImpl}, {ITextRangeData::kIID, kTextRangeDataImpl}}},
        {kTextRangeBoss, {{IScript::kIID, kProxyScriptImpl}, {ITextRangeData::kIID, kTextRangeDataImpl}}},
        {kDocumentScriptProviderBoss, {{IScriptProvider::kIID, kDocumentScriptProviderImpl}}},
    };
}

std::vector<BossDefinition> DocumentAddIns() {
    // The session's boss is extended with the document list here rather than defined, so it is
    // returned apart from the document classes.
    return {{kSessionBoss, {{IDocumentList::kIID, kDocumentListImpl}}}};
}

} // namespace host::document
