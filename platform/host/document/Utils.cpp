// Making, changing and deleting documents, page items, tables and books; each change is one sequence of
// undoable commands, aborted as a whole when a step fails.
#include "commands/History.h"
#include "document/Objects.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "ui/UserInterface.h"

#include <algorithm>

namespace host::document {

std::vector<BossDefinition> DocumentBosses();
std::vector<BossDefinition> DocumentAddIns();

namespace {

// NewDocument and CreatePage give this box to the page and to its spread alike, so a new spread is
// exactly as large as the one page it holds.
constexpr PMRect kPageBounds{0, 0, 612, 792};
/// The pasteboard between two spreads, one under the other.
constexpr PMReal kSpreadGap = 72;

// A thin shortcut that yields a raw pointer into the object. Callers that can meet a missing
// object test the result for null; the others rely on a check made earlier.
template <typename Implementation> Implementation* Of(IDataBase* database, UID uid) {
    return ImplementationOf<Implementation>({database, uid});
}

/// A list with one more entry, or one fewer.
std::vector<UID> With(std::vector<UID> list, UID uid, std::optional<std::size_t> at = std::nullopt) {
    // An index past the end falls back to appending instead of forming a bad iterator. With({4,
    // 7}, 9, 1) gives {4, 9, 7}, while index 5 or no index gives {4, 7, 9}. The list comes in by
    // value, so the caller's list stays untouched until a command stores the result.
    list.insert(at && *at <= list.size() ? list.begin() + static_cast<std::ptrdiff_t>(*at) : list.end(), uid);
    return list;
}

std::vector<UID> Without(std::vector<UID> list, UID uid) {
    // Takes out every occurrence of the UID; a UID that is not in the list leaves it unchanged.
    std::erase(list, uid);
    return list;
}

bool IsLocked(const UIDRef& ref) {
    // An object without an IItemLock interface counts as unlocked, so callers can ask about any
    // object without checking its class first.
    const auto lock = Instantiate<IItemLock>(ref);
    return lock && lock->IsLocked();
}

/// Runs the steps in a sequence: kept when they all succeed, undone when one fails.
template <typename Steps> ErrorCode InSequence(const char* name, Steps steps) {
    AbortableSequence sequence(name);
    const ErrorCode code = steps();
    // Any code other than kSuccess leaves the sequence unmarked, and that is what makes it abort.
    // Steps must therefore report a failure through their return value, or their partial changes
    // are kept.
    if (code == kSuccess)
        sequence.MarkSucceeded();
    return code;
}

// Runs the step once and leaves the enclosing function or lambda with its code if it fails. Inside
// an InSequence lambda that return ends just the lambda, so InSequence still sees the code. The
// macro brings its own semicolon, which is why its uses have none.
#define QV_TRY(step)                                                                                         \
    if (const ErrorCode failed = (step); failed != kSuccess)                                                 \
        return failed;

/// The names of the three undoable steps that make a named object of a list.
struct NamedObjectSteps {
    // The create text serves twice: it names the whole sequence in CreateNamedObject, while name
    // and add label the two member changes inside it.
    const char* create;
    const char* name;
    const char* add;
};

/// Makes an object of the boss class, names it and appends it to a list of the database's root, in one
/// sequence; kInvalidUID when a step fails.
template <typename Root, typename Object>
UID CreateNamedObject(IDataBase* database, ClassID boss, NamedObjectSteps steps, PMString Object::*nameMember,
                      std::vector<UID> Root::*list, const PMString& name) {
    // The null test on the database lets CreateBook pass the result of GetWorkspaceDataBase
    // straight in, even when there is no workspace.
    auto* root = database ? Of<Root>(database, database->GetRootUID()) : nullptr;
    if (!root)
        return kInvalidUID;
    UID object;
    const ErrorCode code = InSequence(steps.create, [&] {
        object = database->CreateObjectCmd(boss);
        if (!object)
            return kFailure;
        // The object gets its name before it enters the root's list, so the list is not given an
        // unnamed object. The list is replaced as a whole by a copy with the new UID at its end.
        QV_TRY(SetMember({database, object}, steps.name, nameMember, name, kStructureProtocol))
        return SetMember({database, database->GetRootUID()}, steps.add, list, With(root->*list, object),
                         kStructureProtocol);
    });
    // The variable can hold a UID even when a later step failed. That object has been undone with
    // the sequence, so its UID must not reach the caller.
    return code == kSuccess ? object : kInvalidUID;
}

ErrorCode SetParent(IDataBase* database, UID item, UID parent, std::optional<std::size_t> at = std::nullopt) {
    // Writes both ends of the link: the parent's child list and the item's parent field. It does
    // not take the item out of a former parent, so a caller that moves an item runs
    // RemoveFromParent first. It opens no sequence of its own and counts on the caller's to undo a
    // half-made link.
    auto* up = Of<Hierarchy>(database, parent);
    if (!up)
        return kObjectDeletedError;
    // Without an index, or with one at or past the end, the item is appended. Only a real
    // insertion in the middle has to store the whole child list anew: with three children, index 1
    // rewrites the list and index 3 appends.
    if (!at || *at >= up->children.size()) {
        QV_TRY(
            AppendMember({database, parent}, "Add to parent", &Hierarchy::children, item, kStructureProtocol))
    } else {
        QV_TRY(SetMember({database, parent}, "Add to parent", &Hierarchy::children,
                         With(up->children, item, at), kStructureProtocol))
    }
    return SetMember({database, item}, "Set parent", &Hierarchy::parent, parent, kStructureProtocol);
}

ErrorCode RemoveFromParent(IDataBase* database, UID item) {
    auto* hierarchy = Of<Hierarchy>(database, item);
    // An item without a parent is no error, since there is no list to take it from. The item's own
    // parent field is left as it was; when an item moves, the following SetParent overwrites it.
    auto* up = hierarchy ? Of<Hierarchy>(database, hierarchy->parent) : nullptr;
    if (!up)
        return kSuccess;
    return SetMember({database, hierarchy->parent}, "Remove from parent", &Hierarchy::children,
                     Without(up->children, item), kStructureProtocol);
}

ErrorCode DeleteStory(IDataBase* database, UID story) {
    auto* text = Of<TextModel>(database, story);
    auto* document = Of<Document>(database, database->GetRootUID());
    // A frame whose story cannot be found must not block the deletion of the frame, so this counts
    // as success.
    if (!text || !document)
        return kSuccess;
    // Works from the inside out: the cells of a table, the table, the story's entry in the
    // document's list and at last the story itself.
    for (const UID table : text->tables) {
        if (const auto* model = Of<TableModel>(database, table)) {
            for (const UID cell : model->cells) {
                QV_TRY(database->DeleteObjectCmd(cell))
            }
        }
        QV_TRY(database->DeleteObjectCmd(table))
    }
    QV_TRY(SetMember({database, database->GetRootUID()}, "Remove story", &Document::stories,
                     Without(document->stories, story), kStructureProtocol))
    return database->DeleteObjectCmd(story);
}

/// Deletes an item and everything below it; the item's parent is left to the caller.
ErrorCode DeleteTree(IDataBase* database, UID item) {
    // Tested again at each level of the recursion. One locked item deep inside a group fails the
    // whole deletion, and the caller's sequence then brings back what was already deleted.
    if (IsLocked({database, item}))
        return kItemLockedError;
    if (auto* hierarchy = Of<Hierarchy>(database, item)) {
        // The loop runs over its own copy of the child list, so commands issued further down
        // cannot disturb the iteration.
        for (const UID child : std::vector<UID>(hierarchy->children)) {
            QV_TRY(DeleteTree(database, child))
        }
    }
    if (auto* frame = Of<TextFrame>(database, item)) {
        // The story goes before its frame, because the frame's story field is the way to find it.
        QV_TRY(DeleteStory(database, frame->story))
    }
    return database->DeleteObjectCmd(item);
}

bool IsPageItem(IDataBase* database, UID uid) {
    // Pages, spreads and layers do not count, which keeps copying, grouping, deleting and changing
    // layers away from the document's framework.
    const ClassID id = database->GetClass(uid);
    return id == kTextFrameBoss || id == kGroupBoss;
}

/// The cells of a table, each a new text: empty, or a copy of a cell of another table with its markers.
ErrorCode MakeCells(IDataBase* database, UID table, std::size_t count, const TableModel* from) {
    std::vector<UID> cells;
    // CreateTable with 2 rows and 3 columns asks for 6 cells and passes no source, so all 6 stay
    // empty. CopyStory passes the source table, and cell number index takes its text from the
    // source cell at the same index.
    for (std::size_t index = 0; index < count; ++index) {
        const UID cell = database->CreateObjectCmd(kCellBoss);
        if (!cell)
            return kFailure;
        const UIDRef ref{database, cell};
        // The cell points back at its table, while the table learns of its cells at the end,
        // through one command for the complete list.
        QV_TRY(SetMember(ref, "Cell table", &TextModel::cellTable, table, kTextProtocol))
        if (const auto* source =
                from && index < from->cells.size() ? Of<TextModel>(database, from->cells[index]) : nullptr) {
            QV_TRY(SetMember(ref, "Cell text", &TextModel::text, source->text, kTextProtocol))
            QV_TRY(SetMember(ref, "Cell markers", &TextModel::markers, source->markers, kTextProtocol))
            QV_TRY(
                SetMember(ref, "Number markers", &TextModel::lastMarker, source->lastMarker, kTextProtocol))
        }
        cells.push_back(cell);
    }
    return SetMember({database, table}, "Table cells", &TableModel::cells, std::move(cells), kTextProtocol);
}

/// A copy of a story for a new frame, with its markers and its tables.
ErrorCode CopyStory(IDataBase* database, UID from, UID frame, UID& made) {
    const auto* source = Of<TextModel>(database, from);
    auto* document = Of<Document>(database, database->GetRootUID());
    // Created before the checks below; if one of them fails, the caller's sequence takes the new
    // story back.
    made = database->CreateObjectCmd(kStoryBoss);
    if (!source || !document || !made)
        return kFailure;
    const UIDRef story{database, made};
    // The frame must exist already, as the story stores its UID. CopyTree writes the opposite
    // link, from frame to story, after this function returns.
    QV_TRY(SetMember(story, "Story frame", &TextModel::frame, frame, kStructureProtocol))
    QV_TRY(SetMember(story, "Story text", &TextModel::text, source->text, kTextProtocol))
    QV_TRY(SetMember(story, "Story markers", &TextModel::markers, source->markers, kTextProtocol))
    QV_TRY(SetMember(story, "Number markers", &TextModel::lastMarker, source->lastMarker, kTextProtocol))
    std::vector<UID> tables;
    // Tables are objects of their own, so copying the UIDs would leave two stories sharing one
    // table. Each table is rebuilt with new cells instead.
    for (const UID table : source->tables) {
        const auto* model = Of<TableModel>(database, table);
        const UID copy = database->CreateObjectCmd(kTableBoss);
        if (!model || !copy)
            return kFailure;
        const UIDRef ref{database, copy};
        // The copy belongs to the new story, yet keeps its anchor number: the text was copied
        // unchanged, so the same position still marks the same place.
        QV_TRY(SetMember(ref, "Table story", &TableModel::story, made, kTextProtocol))
        QV_TRY(SetMember(ref, "Table anchor", &TableModel::anchor, model->anchor, kTextProtocol))
        QV_TRY(SetMember(ref, "Table rows", &TableModel::rows, model->rows, kTextProtocol))
        QV_TRY(SetMember(ref, "Table columns", &TableModel::columns, model->columns, kTextProtocol))
        QV_TRY(MakeCells(database, copy, model->cells.size(), model))
        tables.push_back(copy);
    }
    // Stored once all copies are complete, so the story's table list does not refer to a table
    // without its cells.
    QV_TRY(SetMember(story, "Story tables", &TextModel::tables, tables, kTextProtocol))
    return AppendMember({database, database->GetRootUID()}, "Add story", &Document::stories, made,
                        kStructureProtocol);
}

/// Copies an item and what it holds under a parent; the copy's UID in made.
ErrorCode CopyTree(IDataBase* database, UID item, UID parent, const PMMatrix& matrix, UID& made) {
    // The copy gets the class of its source, so one function serves text frames and groups, and
    // the recursion handles mixed contents.
    made = database->CreateObjectCmd(database->GetClass(item));
    const auto* geometry = Of<Geometry>(database, item);
    const auto* hierarchy = Of<Hierarchy>(database, item);
    if (!made || !geometry || !hierarchy)
        return kFailure;
    const UIDRef copy{database, made};
    // The matrix comes from the caller and not from the source, which lets CopyPageItem shift the
    // outermost item.
    QV_TRY(SetMember(copy, "Copy bounds", &Geometry::bounds, geometry->bounds, kStructureProtocol))
    QV_TRY(SetMember(copy, "Copy position", &Geometry::matrix, matrix, kStructureProtocol))
    QV_TRY(SetMember(copy, "Copy layer", &Hierarchy::layer, hierarchy->layer, kStructureProtocol))
    if (const auto* label = Of<ScriptLabel>(database, item)) {
        QV_TRY(SetMember(copy, "Copy labels", &ScriptLabel::tags, label->tags, kPageItemProtocol))
    }
    if (const auto* frame = Of<TextFrame>(database, item)) {
        // The story is duplicated and not shared, so editing the text of the copy leaves the
        // source alone.
        UID story;
        QV_TRY(CopyStory(database, frame->story, made, story))
        QV_TRY(SetMember(copy, "Frame story", &TextFrame::story, story, kStructureProtocol))
    }
    QV_TRY(SetParent(database, made, parent))
    for (const UID child : std::vector<UID>(hierarchy->children)) {
        UID copied;
        // Children keep their own matrix because it is relative to their parent. If a group is
        // copied 30 to the right, its children follow through the group's matrix; adding the
        // offset here as well would move them twice.
        QV_TRY(CopyTree(database, child, made, Of<Geometry>(database, child)->matrix, copied))
    }
    // A locked source may be copied, and its copy ends up locked too. The lock is set as the last
    // step, when the copy has its contents and its parent.
    if (const auto* lock = Of<ItemLock>(database, item); lock && lock->locked) {
        QV_TRY(SetMember(copy, "Copy lock", &ItemLock::locked, true, kPageItemProtocol))
    }
    return kSuccess;
}

/// Puts an item and everything below it on a layer.
ErrorCode SetLayerOfTree(IDataBase* database, UID item, UID layer) {
    auto* hierarchy = Of<Hierarchy>(database, item);
    if (!hierarchy)
        return kObjectDeletedError;
    // An item already on the layer gets no needless undo command. Its children are still visited,
    // because they may be on another layer.
    if (hierarchy->layer != layer) {
        QV_TRY(SetMember({database, item}, "Item layer", &Hierarchy::layer, layer, kStructureProtocol))
    }
    for (const UID child : std::vector<UID>(hierarchy->children)) {
        QV_TRY(SetLayerOfTree(database, child, layer))
    }
    return kSuccess;
}

} // namespace

void StartDocuments() {
    // Static, so the definitions are built on the first call and stay alive until the program
    // ends, for whatever refers to them after registration.
    static const std::vector<BossDefinition> bosses = DocumentBosses();
    static const std::vector<BossDefinition> addIns = DocumentAddIns();
    RegisterPlugIn({"Host documents", PluginID(0), {}, bosses, addIns, {}, nullptr});
    RegisterDocumentScripts();
}

void StopDocuments() {
    auto& state = State();
    // Documents close from the newest to the oldest, each before its object is destroyed, and the
    // workspace goes last. Unlike CloseDocument, this sends no notices to the user interface.
    while (!state.documents.empty()) {
        state.documents.back()->Close();
        state.documents.pop_back();
    }
    state.workspace.reset();
}

} // namespace host::document

using namespace host::document;

IDataBase* GetWorkspaceDataBase() {
    // The reference is to the shared state itself, so the database opened below is kept for later
    // calls. Without a session the result is null and the next call tries again. The state keeps
    // ownership; the pointer is good until StopDocuments.
    auto& workspace = State().workspace;
    // Made on first use, after the plug-ins are loaded, so that their add-ins are on its root.
    if (!workspace && GetExecutionContextSession())
        workspace = DataBase::Open("Workspace", kWorkspaceRootBoss);
    return workspace.get();
}

namespace DocumentUtils {

IDataBase* NewDocument(const PMString& name) {
    auto database = DataBase::Open(name, kDocBoss);
    auto* document = database ? Of<Document>(database.get(), database->GetRootUID()) : nullptr;
    if (!document)
        return nullptr;
    // The new document's first objects are made outside the undo history: undo never takes them back.
    document->name = name;
    // MakeObject and the direct member writes below stand in for CreateObjectCmd and SetMember,
    // which would record undoable steps. An early return drops the unfinished database, since it
    // is not yet in the list of documents.
    const UID layer = database->MakeObject(kLayerBoss);
    const UID spread = database->MakeObject(kSpreadBoss);
    const UID page = database->MakeObject(kPageBoss);
    if (!layer || !spread || !page)
        return nullptr;
    Of<Layer>(database.get(), layer)->name = "Layer 1";
    // A document starts with one layer and one spread. CreatePage places its spread after the last
    // one in this list, and CreateTextFrame asks for layer 0.
    document->layers = {layer};
    document->spreads = {spread};
    // The link between spread and page is written on both sides by hand, as SetParent would do it
    // with commands.
    Of<Hierarchy>(database.get(), spread)->children = {page};
    Of<Hierarchy>(database.get(), page)->parent = spread;
    Of<Geometry>(database.get(), page)->bounds = kPageBounds;
    Of<Geometry>(database.get(), spread)->bounds = kPageBounds;
    // Ownership moves to the shared list, which leaves the local pointer empty; the return value
    // is therefore read from the list.
    State().documents.push_back(std::move(database));
    host::ui::FrontDocumentMayHaveChanged();
    return State().documents.back().get();
}

ErrorCode CloseDocument(IDataBase* document) {
    auto& documents = State().documents;
    const auto found = std::find_if(documents.begin(), documents.end(),
                                    [document](const auto& each) { return each.get() == document; });
    if (found == documents.end())
        return kObjectDeletedError;
    // The user interface hears of the closing while the document is still open and listed, so it
    // can let go of what it shows.
    host::ui::DocumentClosing(document);
    (*found)->Close();
    // Destroys the database, so the caller's pointer is invalid from here on. The notice about the
    // front document follows the removal, when the list holds just the remaining documents.
    documents.erase(found);
    host::CountChange();
    host::ui::FrontDocumentMayHaveChanged();
    return kSuccess;
}

UID CreatePage(IDataBase* database) {
    auto* document = database ? Of<Document>(database, database->GetRootUID()) : nullptr;
    if (!document)
        return kInvalidUID;
    // Each new page gets a spread of its own; no page is added to an existing spread.
    UID page;
    const ErrorCode code = InSequence("New page", [&] {
        const UID spread = database->CreateObjectCmd(kSpreadBoss);
        page = database->CreateObjectCmd(kPageBoss);
        if (!spread || !page)
            return kFailure;
        QV_TRY(SetParent(database, page, spread))
        QV_TRY(SetMember({database, page}, "Page size", &Geometry::bounds, kPageBounds, kStructureProtocol))
        // Each spread has its own place on the pasteboard, under the one before.
        const auto last = Instantiate<IGeometry>({database, document->spreads.back()});
        // The gap is added to the lower edge of the last spread. With that spread at ty 0 and its
        // bottom at 792, the new one starts at 0 + 792 + 72 = 864, and the next at 864 + 792 + 72
        // = 1728.
        const PMReal top =
            last ? last->GetInnerToParentMatrix().ty + last->GetBounds().bottom + kSpreadGap : 0;
        QV_TRY(
            SetMember({database, spread}, "Spread size", &Geometry::bounds, kPageBounds, kStructureProtocol))
        QV_TRY(SetMember({database, spread}, "Spread position", &Geometry::matrix,
                         PMMatrix::Translation(0, top), kStructureProtocol))
        return AppendMember({database, database->GetRootUID()}, "Add spread", &Document::spreads, spread,
                            kStructureProtocol);
    });
    return code == kSuccess ? page : kInvalidUID;
}

UID CreateLayer(IDataBase* database, const PMString& name) {
    // The layer goes to the end of the list. Nothing here compares the name with those in use, so
    // two layers can share one.
    return CreateNamedObject(database, kLayerBoss, {"New layer", "Name layer", "Add layer"}, &Layer::name,
                             &Document::layers, name);
}

InterfacePtr<IDocument> QueryDocument(IDataBase* database) {
    return database ? Instantiate<IDocument>({database, database->GetRootUID()}) : InterfacePtr<IDocument>();
}

} // namespace DocumentUtils

namespace PageItemUtils {

PMMatrix InnerToArbitraryParentMatrix(const UIDRef& item, UID ancestor) {
    PMMatrix matrix;
    // Climbs from the item through its parents and appends each matrix, stopping before that of
    // the ancestor. A frame at (10, 20) in a group at (100, 200) comes out at (110, 220) relative
    // to the page. An ancestor that is not above the item lets the climb go on to the top, and a
    // null item gives the identity.
    for (UID current = item.uid; current && current != ancestor && !item.IsNull();) {
        // A level without geometry adds no transformation, but the climb continues through it.
        if (const auto geometry = Instantiate<IGeometry>({item.database, current}))
            matrix = matrix.Then(geometry->GetInnerToParentMatrix());
        const auto hierarchy = Instantiate<IHierarchy>({item.database, current});
        current = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return matrix;
}

PMMatrix InnerToPasteboardMatrix(const UIDRef& item) {
    // An invalid ancestor matches no level, so the climb includes the spread's own matrix and ends
    // at the pasteboard.
    return InnerToArbitraryParentMatrix(item, kInvalidUID);
}

PMRect GetPasteboardBounds(const UIDRef& item) {
    const auto geometry = Instantiate<IGeometry>(item);
    return geometry ? InnerToPasteboardMatrix(item).Transform(geometry->GetBounds()) : PMRect{};
}

PMMatrix InnerToSpreadMatrix(const UIDRef& item) {
    const auto hierarchy = Instantiate<IHierarchy>(item);
    const UID spread = hierarchy ? hierarchy->GetSpreadUID() : kInvalidUID;
    // An item outside any spread has no spread coordinates, so pasteboard coordinates take their
    // place.
    if (!spread)
        return InnerToPasteboardMatrix(item);
    // The spread's matrix is left out, so the result does not depend on where the spread lies. An
    // item at y 50 in a spread placed at 864 has y 914 on the pasteboard and y 50 here.
    return spread == item.uid ? PMMatrix() : InnerToArbitraryParentMatrix(item, spread);
}

PMRect GetSpreadBounds(const UIDRef& item) {
    const auto geometry = Instantiate<IGeometry>(item);
    return geometry ? InnerToSpreadMatrix(item).Transform(geometry->GetBounds()) : PMRect{};
}

UIDRef CreateTextFrame(const UIDRef& parent, const PMRect& bounds, const PMString& text) {
    IDataBase* database = parent.database;
    const ClassID parentClass = database ? database->GetClass(parent.uid) : ClassID();
    if (parentClass != kPageBoss && parentClass != kGroupBoss)
        return UIDRef::gNull;
    // A box of zero width or height is accepted; one with its edges swapped is refused.
    if (IsLocked(parent) || bounds.right < bounds.left || bounds.bottom < bounds.top)
        return UIDRef::gNull;
    auto* document = Of<Document>(database, database->GetRootUID());
    UID frame;
    const ErrorCode code = InSequence("New text frame", [&] {
        frame = database->CreateObjectCmd(kTextFrameBoss);
        // Frame and story refer to each other, so both must exist before either link is written.
        const UID story = database->CreateObjectCmd(kStoryBoss);
        if (!frame || !story)
            return kFailure;
        const UIDRef frameRef{database, frame}, storyRef{database, story};
        // The frame's own box starts at 0, 0 and its place goes into the matrix. Bounds with left
        // 36, top 48, right 236 and bottom 148 become a box of 200 by 100 and a translation of
        // (36, 48).
        QV_TRY(SetMember(frameRef, "Frame bounds", &Geometry::bounds,
                         PMRect{0, 0, bounds.Width(), bounds.Height()}, kStructureProtocol))
        QV_TRY(SetMember(frameRef, "Frame position", &Geometry::matrix,
                         PMMatrix::Translation(bounds.left, bounds.top), kStructureProtocol))
        QV_TRY(SetMember(frameRef, "Frame layer", &Hierarchy::layer, document->GetNthLayerUID(0),
                         kStructureProtocol))
        QV_TRY(SetMember(frameRef, "Frame story", &TextFrame::story, story, kStructureProtocol))
        QV_TRY(SetMember(storyRef, "Story frame", &TextModel::frame, frame, kStructureProtocol))
        QV_TRY(SetMember(storyRef, "Story text", &TextModel::text, text, kTextProtocol))
        QV_TRY(AppendMember({database, database->GetRootUID()}, "Add story", &Document::stories, story,
                            kStructureProtocol))
        return SetParent(database, frame, parent.uid);
    });
    return code == kSuccess ? UIDRef{database, frame} : UIDRef::gNull;
}

UIDRef CopyPageItem(const UIDRef& item, const UIDRef& parent, PMReal dx, PMReal dy) {
    IDataBase* database = item.database;
    // Source and target must share a database, because the copy is made from UIDs that are looked
    // up in one database. The null test comes first, as IsPageItem uses the database pointer.
    if (item.IsNull() || parent.database != database || !IsPageItem(database, item.uid))
        return UIDRef::gNull;
    const ClassID parentClass = database->GetClass(parent.uid);
    if ((parentClass != kPageBoss && parentClass != kGroupBoss) || IsLocked(parent))
        return UIDRef::gNull;
    UID made;
    const ErrorCode code = InSequence("Copy", [&] {
        // The offset comes after the item's matrix and so counts in the parent's coordinates. An
        // item at (10, 20) copied with dx 5 and dy 0 stands at (15, 20) in the target parent, even
        // if that is a different one.
        const PMMatrix matrix = Of<Geometry>(database, item.uid)->matrix.Then(PMMatrix::Translation(dx, dy));
        return CopyTree(database, item.uid, parent.uid, matrix, made);
    });
    return code == kSuccess ? UIDRef{database, made} : UIDRef::gNull;
}

namespace {

/// Whether the items can be grouped: page items, all of one parent.
ErrorCode CheckGroupable(const UIDList& items) {
    IDataBase* database = items.database;
    // Refusing an empty list here is what lets BoxInParent and CreateGroup use the first item
    // without a test.
    if (!database || items.uids.empty())
        return kInvalidParameterError;
    const auto* first = Of<Hierarchy>(database, items.uids.front());
    if (!first)
        return kObjectDeletedError;
    for (const UID item : items.uids) {
        const auto* hierarchy = IsPageItem(database, item) ? Of<Hierarchy>(database, item) : nullptr;
        if (!hierarchy)
            return kObjectDeletedError;
        // Matrices are relative to the parent, so boxes of items with different parents could not
        // be united in one coordinate system.
        if (hierarchy->parent != first->parent)
            return kNotSameParentError;
    }
    return kSuccess;
}

/// The box of the items in their parent's coordinates: the union of their boxes there.
PMRect BoxInParent(const UIDList& items) {
    const auto* first = Of<Geometry>(items.database, items.uids.front());
    // Starting from a real item keeps the result independent of how Union treats an empty box. The
    // first item meets itself again in the loop, which changes nothing.
    PMRect box = first->matrix.Transform(first->bounds);
    for (const UID item : items.uids) {
        const auto* geometry = Of<Geometry>(items.database, item);
        box = box.Union(geometry->matrix.Transform(geometry->bounds));
    }
    return box;
}

} // namespace

ErrorCode CreateGroup(const UIDList& items, UIDRef& group) {
    // Cleared first, so every failure leaves the caller with a null reference and not an old
    // group.
    group = UIDRef::gNull;
    QV_TRY(CheckGroupable(items))
    IDataBase* database = items.database;
    const auto* first = Of<Hierarchy>(database, items.uids.front());
    const UID parent = first->parent;
    const PMRect box = BoxInParent(items);
    UID made;
    const ErrorCode code = InSequence("Group", [&] {
        // Read before the group enters the list. With children A, B, C, D and a group of B and D,
        // the index is 1: the list becomes A, group, B, C, D, and A, group, C once both have
        // moved. The group thus takes the place of the first item given.
        const auto at = Of<Hierarchy>(database, parent)->GetChildIndex(items.uids.front());
        made = database->CreateObjectCmd(kGroupBoss);
        if (!made)
            return kFailure;
        const PMMatrix placement = PMMatrix::Translation(box.left, box.top);
        // The inverse of the group's placement, so items keep their place on the page. For a box
        // at (100, 50), an item at (120, 60) becomes (20, 10) inside the group, and the group's
        // translation brings it back to (120, 60).
        const PMMatrix intoGroup = PMMatrix::Translation(-box.left, -box.top);
        QV_TRY(SetMember({database, made}, "Group bounds", &Geometry::bounds,
                         PMRect{0, 0, box.Width(), box.Height()}, kStructureProtocol))
        QV_TRY(
            SetMember({database, made}, "Group position", &Geometry::matrix, placement, kStructureProtocol))
        QV_TRY(
            SetMember({database, made}, "Group layer", &Hierarchy::layer, first->layer, kStructureProtocol))
        QV_TRY(SetParent(database, made, parent,
                         at ? std::optional<std::size_t>(std::size_t(*at)) : std::nullopt))
        // Item by item: a locked one found on the way aborts the group and puts back those moved before it.
        for (const UID item : items.uids) {
            if (IsLocked({database, item}))
                return kItemLockedError;
            // The old link goes before the new one is made, so the item is not left in two child
            // lists.
            QV_TRY(RemoveFromParent(database, item))
            QV_TRY(SetParent(database, item, made))
            const PMMatrix inGroup = Of<Geometry>(database, item)->matrix.Then(intoGroup);
            QV_TRY(SetMember({database, item}, "Into group", &Geometry::matrix, inGroup, kStructureProtocol))
        }
        return kSuccess;
    });
    if (code == kSuccess)
        group = {database, made};
    return code;
}

ErrorCode Move(const UIDRef& item, PMReal dx, PMReal dy) {
    const auto geometry = Instantiate<IGeometry>(item);
    if (!geometry)
        return kObjectDeletedError;
    // The offset counts in the parent's coordinates. Moving a group takes its contents along, as
    // their matrices are relative to it.
    return geometry->SetInnerToParentMatrix(
        geometry->GetInnerToParentMatrix().Then(PMMatrix::Translation(dx, dy)));
}

ErrorCode DeletePageItem(const UIDRef& item) {
    // The null test must come first, because IsPageItem calls the database without a check of its
    // own.
    if (item.IsNull() || !IsPageItem(item.database, item.uid))
        return kObjectDeletedError;
    return InSequence("Delete", [&] {
        QV_TRY(DeleteTree(item.database, item.uid))
        return RemoveFromParent(item.database, item.uid);
    });
}

ErrorCode SetLayer(const UIDRef& item, UID layer) {
    const auto* document = item.IsNull() ? nullptr : Of<Document>(item.database, item.database->GetRootUID());
    if (!document || !IsPageItem(item.database, item.uid))
        return kObjectDeletedError;
    // The UID must be in this document's layer list, which keeps out UIDs of other objects and of
    // layers that have been removed from it.
    if (std::find(document->layers.begin(), document->layers.end(), layer) == document->layers.end())
        return kInvalidParameterError;
    if (IsLocked(item))
        return kItemLockedError;
    return InSequence("Move to layer", [&] { return SetLayerOfTree(item.database, item.uid, layer); });
}

} // namespace PageItemUtils

namespace TextUtils {

UID CreateTable(const UIDRef& story, int32 position, int32 rows, int32 columns) {
    auto* text = story.IsNull() ? nullptr : Of<TextModel>(story.database, story.uid);
    // The anchor may stand at the very end of the text: with a length of 5, positions 0 to 5 are
    // accepted.
    if (!text || position < 0 || position > text->GetLength() || rows < 1 || columns < 1 || IsLocked(story))
        return kInvalidUID;
    IDataBase* database = story.database;
    UID table;
    const ErrorCode code = InSequence("New table", [&] {
        table = database->CreateObjectCmd(kTableBoss);
        if (!table)
            return kFailure;
        const UIDRef ref{database, table};
        // The table is filled in completely, cells included, before the story lists it. Rows and
        // columns are widened before they are multiplied, so a large table does not overflow the
        // int32 range.
        QV_TRY(SetMember(ref, "Table story", &TableModel::story, story.uid, kTextProtocol))
        QV_TRY(SetMember(ref, "Table anchor", &TableModel::anchor, position, kTextProtocol))
        QV_TRY(SetMember(ref, "Table rows", &TableModel::rows, rows, kTextProtocol))
        QV_TRY(SetMember(ref, "Table columns", &TableModel::columns, columns, kTextProtocol))
        QV_TRY(MakeCells(database, table, static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                         nullptr))
        return SetMember(story, "Add table", &TextModel::tables, With(text->tables, table), kTextProtocol);
    });
    return code == kSuccess ? table : kInvalidUID;
}

} // namespace TextUtils

namespace BookUtils {

UID CreateBook(const PMString& name) {
    // Books live in the workspace and not in a document. If the workspace is missing,
    // CreateNamedObject receives null and answers kInvalidUID.
    return CreateNamedObject(GetWorkspaceDataBase(), kBookBoss, {"New book", "Name book", "Add book"},
                             &Book::name, &BookList::books, name);
}

ErrorCode DeleteBook(UID book) {
    IDataBase* database = GetWorkspaceDataBase();
    auto* list = database ? Of<BookList>(database, database->GetRootUID()) : nullptr;
    // The class test keeps the UID of some other workspace object from being deleted as a book.
    if (!list || database->GetClass(book) != kBookBoss)
        return kObjectDeletedError;
    return InSequence("Delete book", [&] {
        // The entry leaves the list before the object is deleted, so the list does not refer to a
        // deleted book between the two steps.
        QV_TRY(SetMember({database, database->GetRootUID()}, "Remove book", &BookList::books,
                         Without(list->books, book), kStructureProtocol))
        return database->DeleteObjectCmd(book);
    });
}

} // namespace BookUtils
