// What scripts see of documents: the script object on each persistent boss, the one provider that answers
// every document class, and the classes' tables.
#include "document/Objects.h"
#include "document/ScriptIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"

#include <algorithm>

namespace host::document {
namespace {

// Pairs a boss class with the script class its persistent script object reports.
struct ClassType {
    ClassID boss;
    ScriptID type;
};

// Insertion points and text ranges have no row, because TextObject hands their type straight to
// the proxy it creates. A new persistent class needs a row here: without one its objects report an
// empty type, and Dispatch finds no handler for them and falls back to the base provider.
constexpr ClassType kClassTypes[] = {
    {kDocBoss, kDocumentClass}, {kSpreadBoss, kSpreadClass},       {kPageBoss, kPageClass},
    {kLayerBoss, kLayerClass},  {kTextFrameBoss, kTextFrameClass}, {kGroupBoss, kGroupClass},
    {kStoryBoss, kStoryClass},  {kTableBoss, kTableClass},         {kBookBoss, kBookClass},
    {kCellBoss, kCellClass},
};

// A boss without a row gives a default-constructed ScriptID, not an error.
ScriptID TypeOf(ClassID boss) {
    for (const auto& each : kClassTypes) {
        if (each.boss == boss)
            return each.type;
    }
    return {};
}

// Turns a reference to a persistent object into its script object. The result can be null, so
// callers either test it or pass it to FromObject, which turns null into an empty value.
InterfacePtr<IScript> ScriptOf(const UIDRef& ref) {
    return Instantiate<IScript>(ref);
}

/// The script object on a persistent boss. Its parent follows the document: a page item's is the page or
/// group holding it, a table's its story, a cell's its table, anything else in a document the document, a
/// document's or a
/// book's the root. Once its UID is deleted (or its database closed) it stands for nothing.
class PersistentScript final : public CPMUnknown<IScript> {
public:
    using CPMUnknown::CPMUnknown;

    // Worked out from the boss on each call, so the object keeps no type of its own that could
    // disagree with the table.
    ScriptID GetObjectType() const override { return TypeOf(ClassOf(Boss())); }

    // The branches run from special to general. Root objects are settled first, then page items,
    // tables, cells and books, and whatever remains belongs directly to the document.
    IScript* QueryParent() const override {
        const UIDRef self = ::GetUIDRef(Boss());
        // The null test has to come first, because the database is dereferenced right after it. A
        // document's script object sits on the root UID of its database, so this line is the one
        // that answers for documents. Calling forget gives up the smart pointer's hold, so the
        // reference passes to the caller.
        if (self.IsNull() || self.uid == self.database->GetRootUID())
            return ScriptUtils::GetScriptRoot().forget();
        const ClassID id = self.database->GetClass(self.uid);
        if (id == kTextFrameBoss || id == kGroupBoss) {
            // An item without a hierarchy is looked up under kInvalidUID, so the answer then
            // depends on ScriptOf and not on a separate error path.
            const auto hierarchy = Instantiate<IHierarchy>(self);
            return ScriptOf({self.database, hierarchy ? hierarchy->GetParentUID() : kInvalidUID}).forget();
        }
        // Tables are recognised by their interface, not by their class ID, and the story is taken
        // from the model itself.
        if (const auto table = Instantiate<ITableModel>(self))
            return ScriptOf({self.database, table->GetStoryUID()}).forget();
        // The owning table is a field of the TextModel implementation, which is why the
        // implementation class is fetched here and not an interface.
        if (id == kCellBoss) {
            const auto* cell = ImplementationOf<TextModel>(self);
            return ScriptOf({self.database, cell ? cell->cellTable : kInvalidUID}).forget();
        }
        // Books live in the workspace database. Without this branch a book would reach the last
        // line and answer with the root object of that database instead of the script root.
        if (id == kBookBoss)
            return ScriptUtils::GetScriptRoot().forget();
        // Pages, spreads, layers and stories end up here. A page therefore names the document as
        // its parent even when a script reached it through its spread.
        return ScriptOf({self.database, self.database->GetRootUID()}).forget();
    }

    int32 GetPosition() const override { return 0; }

    // Asks the database each time and keeps no flag, so an object whose UID becomes valid again
    // counts as present again. The null test guards the database pointer used after it.
    bool HasBeenDeleted() const override {
        const UIDRef self = ::GetUIDRef(Boss());
        return self.IsNull() || !self.database->IsValidUID(self.uid);
    }

    // Two script objects are equal when they sit on the same boss, whichever interface pointer is
    // held. Both sides are therefore compared as IPMUnknown, and a null argument is never equal.
    bool IsEqual(const IScript* other) const override {
        return other && InterfacePtr<IPMUnknown>(other).get() == Boss();
    }
};

QV_REGISTER_IMPLEMENTATION(PersistentScript, IScript, kPersistentScriptImpl)

// ---- Parameters and results. ----

std::optional<ScriptData> Read(IScriptRequestData* request, ScriptID id) {
    ScriptData value;
    // An absent parameter and one that carries an empty value give the same result. An empty value
    // for an optional parameter thus counts as left out, for a required one it is reported as
    // missing, and written to a document's selection it clears the selection.
    if (request->ReadRequestParameter(id, value) != kSuccess || value.GetType() == ScriptDataType::Empty)
        return std::nullopt;
    return value;
}

/// One parameter of a kind: none with the error recorded when it is missing or of another kind.
template <typename Value, typename Get>
std::optional<Value> Required(IScriptRequestData* request, ScriptID id, ErrorCode& code, Get get) {
    // The code is written on failure only. Callers start it at kSuccess, test the returned
    // optional, and return the code when there is no value.
    const auto value = Read(request, id);
    if (!value) {
        code = ScriptUtils::ReportMissingParameter(request, id);
        return std::nullopt;
    }
    // The getter returns an optional itself, so one check covers both a value of the wrong kind
    // and one the getter refuses, such as a rectangle with its edges swapped.
    auto converted = get(*value);
    if (!converted)
        code = ScriptUtils::ReportInvalidParameter(request, id);
    return converted;
}

std::optional<PMString> RequiredText(IScriptRequestData* request, ScriptID id, ErrorCode& code) {
    return Required<PMString>(request, id, code, [](const ScriptData& value) { return value.GetPMString(); });
}

// Methods that need several numbers chain these calls with conditionals, so that reading stops at
// the first bad parameter and only that one is reported.
std::optional<int32> RequiredNumber(IScriptRequestData* request, ScriptID id, ErrorCode& code) {
    return Required<int32>(request, id, code, [](const ScriptData& value) { return value.GetInt32(); });
}

/// A rectangle as scripts give it: [top, left, bottom, right].
std::optional<PMRect> BoundsOf(const ScriptData& value) {
    const auto list = value.GetList();
    // Exactly four entries are needed; a shorter or longer list is refused whole, not padded or
    // cut.
    if (!list || list->size() != 4)
        return std::nullopt;
    double numbers[4];
    for (std::size_t index = 0; index < 4; ++index) {
        const auto number = (*list)[index].GetDouble();
        if (!number)
            return std::nullopt;
        numbers[index] = *number;
    }
    // An edge may equal its opposite, so a box of zero width or height passes. [50, 0, 10, 100] is
    // refused because its bottom, 10, is less than its top, 50.
    if (numbers[2] < numbers[0] || numbers[3] < numbers[1])
        return std::nullopt;
    // Scripts put top before left, while PMRect takes left, top, right, bottom. [10, 20, 60, 120]
    // becomes {20, 10, 120, 60}, a box 100 wide and 50 high.
    return PMRect{numbers[1], numbers[0], numbers[3], numbers[2]};
}

// The reverse of BoundsOf: it puts the edges back in script order, so a box that was read can be
// written again as it is.
ScriptData FromBounds(const PMRect& bounds) {
    return ScriptData::FromList({ScriptData::FromDouble(bounds.top), ScriptData::FromDouble(bounds.left),
                                 ScriptData::FromDouble(bounds.bottom),
                                 ScriptData::FromDouble(bounds.right)});
}

// A null object becomes an empty value, so handlers can pass on the result of ScriptOf or
// TextObject without testing it.
ScriptData FromObject(const InterfacePtr<IScript>& object) {
    return object ? ScriptData::FromObject(object.get()) : ScriptData();
}

/// The persistent objects a value holds (one object or a list of them), all of one database.
std::optional<UIDList> ObjectsOf(const ScriptData& value) {
    // A single object is treated as a list of one, so one loop serves both forms.
    std::vector<ScriptData> values;
    if (auto list = value.GetList()) {
        values = std::move(*list);
    } else {
        values.push_back(value);
    }
    UIDList result;
    for (const auto& each : values) {
        // An entry that is no object, or an object without a UID, gives a null reference and
        // refuses the whole value. No partial list is returned.
        const UIDRef ref = ::GetUIDRef(each.QueryObject().get());
        // The first entry sets the database and later ones must match it, since UIDList has room
        // for one database only. An empty list passes through the loop untouched and gives an
        // empty result with no database.
        if (ref.IsNull() || (result.database && result.database != ref.database))
            return std::nullopt;
        result.database = ref.database;
        result.uids.push_back(ref.uid);
    }
    return result;
}

// Adds a readable text for two known codes and returns every code unchanged, kSuccess included.
// Handlers can therefore wrap the result of a change in it directly, without first asking whether
// the change failed.
ErrorCode Fail(IScriptRequestData* request, ErrorCode code) {
    if (code == kItemLockedError) {
        request->SetErrorText("The object is locked.");
    } else if (code == kNotSameParentError) {
        request->SetErrorText("The items to be grouped have different parents.");
    }
    return code;
}

// Makes the script object for a place in a text. Such objects have no UID of their own: the proxy
// is created under the story's script object, and the range is stored in it afterwards. The
// position matters for insertion points, whose callers pass the text index; text ranges pass 0.
InterfacePtr<IScript> TextObject(ClassID boss, ScriptID type, const UIDRef& story, const TextRange& range,
                                 int32 position) {
    auto object = ScriptUtils::CreateProxyScriptObject(boss, type, ScriptOf(story).get(), position);
    // The range must be set before the object is handed out, because TextMember reads the story
    // and range from this interface on each request. If no object was made, the pointer is null
    // and null is returned.
    if (const InterfacePtr<ITextRangeData> data{object})
        data->Set(story, range);
    return object;
}

// ---- The provider. ----

/// One request on one object: the pieces every handler reads.
struct Call {
    ScriptID id;
    IScriptRequestData* request;
    IScript* object;
    // Names the data a handler works on, while object names the script object the answer is filed
    // under. They usually belong together, but PageItemMember passes a frame as object with its
    // story as ref.
    UIDRef ref;

    bool Reading() const { return request->IsPropertyRead(); }
    // The result is recorded in the request under the object and ID asked for; the returned code
    // only says that this was done.
    ErrorCode Answer(const ScriptData& value) const {
        request->AppendRequestResult(object, id, value);
        return kSuccess;
    }
    /// The value a property write carries.
    std::optional<ScriptData> NewValue() const { return Read(request, id); }
    // Reports the refusal on the request and returns the code for it, so a handler can return this
    // directly.
    ErrorCode ReadOnly() const { return ScriptUtils::ReportReadOnlyProperty(request, id); }
    /// Answers a read-only property.
    ErrorCode Get(const ScriptData& value) const { return Reading() ? Answer(value) : ReadOnly(); }
};

// Serves all document classes from one place. Property and method requests both come in through
// the overrides, are packed into a Call, and go through Dispatch to the handler for the object's
// class. The object-listing overrides work separately and supply the children a parent object has.
class DocumentScriptProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* object) override;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* object) override;
    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override;
    // A story has an insertion point per character: counted and made one at a time, not all for one.
    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override;

private:
    // Calls the base class by its qualified name, choosing the entry by the kind of request. An
    // unqualified call would be virtual, land in the overrides of this class, and go round through
    // Dispatch again without end.
    ErrorCode Base(const Call& call) {
        return call.request->GetKind() == ScriptRequestKind::Method
                   ? CScriptProvider::HandleMethod(call.id, call.request, call.object)
                   : CScriptProvider::AccessProperty(call.id, call.request, call.object);
    }
    // The handlers share one shape: they compare the ID, answer or fail at once, and pass an ID
    // they do not handle to Base.
    ErrorCode Application(const Call& call);
    ErrorCode DocumentMember(const Call& call);
    ErrorCode PageMember(const Call& call);
    ErrorCode PageItemMember(const Call& call);
    ErrorCode StoryMember(const Call& call);
    ErrorCode TextMember(const Call& call);
    ErrorCode TableMember(const Call& call);
    ErrorCode CellMember(const Call& call);
    ErrorCode BookMember(const Call& call);
    ErrorCode Dispatch(const Call& call);
};

ErrorCode DocumentScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request,
                                                 IScript* object) {
    // Properties and methods share one path from here on, because their IDs differ and the request
    // itself still knows which kind it is.
    return Dispatch({property, request, object, ::GetUIDRef(object)});
}

ErrorCode DocumentScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* request,
                                               IScript* object) {
    return Dispatch({method, request, object, ::GetUIDRef(object)});
}

// Sorts by the class of the object the request is made on. An add method therefore arrives at the
// handler of the parent: adding a page is handled in DocumentMember, adding a table in
// StoryMember.
ErrorCode DocumentScriptProvider::Dispatch(const Call& call) {
    if (!call.object)
        return kFailure;
    // Must stay ahead of the handlers, since several of them use what they instantiate from the
    // reference without a null test of their own.
    if (call.object->HasBeenDeleted())
        return kObjectDeletedError;
    const ScriptID type = call.object->GetObjectType();
    if (type == kApplicationObject)
        return Application(call);
    if (type == kDocumentClass)
        return DocumentMember(call);
    // These three classes share a handler, which asks for the exact class again wherever their
    // answers differ.
    if (type == kPageClass || type == kSpreadClass || type == kLayerClass)
        return PageMember(call);
    if (type == kTextFrameClass || type == kGroupClass)
        return PageItemMember(call);
    if (type == kStoryClass)
        return StoryMember(call);
    // Both kinds are a story plus a range, so one handler reads them and treats them differently
    // only after a write.
    if (type == kInsertionPointClass || type == kTextRangeClass)
        return TextMember(call);
    if (type == kTableClass)
        return TableMember(call);
    if (type == kCellClass)
        return CellMember(call);
    if (type == kBookClass)
        return BookMember(call);
    return Base(call);
}

ErrorCode DocumentScriptProvider::Application(const Call& call) {
    ErrorCode code = kSuccess;
    if (call.id == kActiveDocument) {
        if (!call.Reading())
            return call.ReadOnly();
        const InterfacePtr<IDocumentList> documents = QuerySessionInterface<IDocumentList>();
        // Without a document list or a front document the answer is an empty value with kSuccess:
        // having no document open is a normal state, not an error.
        IDataBase* front = documents ? documents->GetFrontDocument() : nullptr;
        return call.Answer(front ? FromObject(ScriptOf({front, front->GetRootUID()})) : ScriptData());
    }
    // The outcome is the answer itself: a false from UndoLast goes back to the script as a value,
    // and the request still succeeds.
    if (call.id == kUndo)
        return call.Answer(ScriptData::FromBoolean(CmdUtils::UndoLast()));
    if (call.id == kAdd || call.id == kAddBook) {
        // Both add methods need a name, so it is read once before they part.
        const auto name = RequiredText(call.request, kName, code);
        if (!name)
            return code;
        if (call.id == kAdd) {
            IDataBase* document = DocumentUtils::NewDocument(*name);
            // A new document comes back as a database, and its script object is the one on that
            // database's root UID.
            return document ? call.Answer(FromObject(ScriptOf({document, document->GetRootUID()})))
                            : kFailure;
        }
        const UID book = BookUtils::CreateBook(*name);
        // CreateBook gives just a UID, which means nothing without its database. It has to be
        // joined with the workspace database, not with that of any open document.
        return book ? call.Answer(FromObject(ScriptOf({GetWorkspaceDataBase(), book}))) : kFailure;
    }
    return Base(call);
}

ErrorCode DocumentScriptProvider::DocumentMember(const Call& call) {
    ErrorCode code = kSuccess;
    IDataBase* database = call.ref.database;
    if (call.id == kName)
        return call.Get(ScriptData::FromText(database->GetName()));
    // The result is returned directly, because nothing after a close may use the database pointer
    // or the reference any more.
    if (call.id == kClose)
        return DocumentUtils::CloseDocument(database);
    if (call.id == kAddPage) {
        const UID page = DocumentUtils::CreatePage(database);
        // A UID that tests false means that nothing was created. This check is repeated wherever a
        // helper returns the UID of a new object.
        return page ? call.Answer(FromObject(ScriptOf({database, page}))) : kFailure;
    }
    if (call.id == kAddLayer) {
        const auto name = RequiredText(call.request, kName, code);
        if (!name)
            return code;
        const UID layer = DocumentUtils::CreateLayer(database, *name);
        return layer ? call.Answer(FromObject(ScriptOf({database, layer}))) : kFailure;
    }
    if (call.id == kSelection) {
        const auto selection = Instantiate<ISelection>(call.ref);
        if (call.Reading()) {
            // The answer is a list in every case, with no entries when nothing is selected.
            // Written back as it is, that empty list clears the selection.
            ScriptData::List objects;
            if (selection->GetKind() == SelectionKind::PageItems) {
                for (const UID item : selection->GetPageItems())
                    objects.push_back(FromObject(ScriptOf({database, item})));
            } else if (selection->GetKind() == SelectionKind::Text) {
                // A text selection becomes a single object. A range such as {4, 4} has length 0
                // and is shown as the insertion point at 4, while {4, 9} is shown as a text range.
                const TextRange range = selection->GetTextRange();
                const UIDRef story{database, selection->GetTextStory()};
                objects.push_back(FromObject(
                    range.Length() == 0
                        ? TextObject(kInsertionPointBoss, kInsertionPointClass, story, range, range.start)
                        : TextObject(kTextRangeBoss, kTextRangeClass, story, range, 0)));
            }
            return call.Answer(ScriptData::FromList(std::move(objects)));
        }
        // Written: nothing (an empty list), page items, or one insertion point or text range.
        const auto value = call.NewValue();
        const auto list = value ? value->GetList() : std::nullopt;
        // An empty value and an empty list both mean that nothing is to be selected. This has to
        // be settled before the object lookups below, which would find no object and report a bad
        // parameter.
        if (!value || (list && list->empty())) {
            selection->Deselect();
            return kSuccess;
        }
        // Reading answers a list even for one object, so a list of one is unwrapped here. What was
        // read can thus be written back, and a bare object works as well.
        const InterfacePtr<IScript> single =
            list && list->size() == 1 ? (*list)[0].QueryObject() : value->QueryObject();
        // Text objects are recognised by the range they carry and must be tried before page items,
        // because ObjectsOf looks for objects with a UID.
        if (const InterfacePtr<ITextRangeData> text{single}) {
            const UIDRef story = text->GetStory();
            // The story has to belong to this document. The comparison comes first, so a story UID
            // from another database is never looked up in this one, where the same number could be
            // another object.
            if (story.database != database || !selection->SelectText(story.uid, text->GetRange()))
                return ScriptUtils::ReportInvalidParameter(call.request, call.id);
            return kSuccess;
        }
        const auto items = ObjectsOf(*value);
        // The same rule for page items: ObjectsOf ensures they share one database, and this line
        // that it is the document's own.
        if (!items || items->database != database || !selection->SelectPageItems(items->uids))
            return ScriptUtils::ReportInvalidParameter(call.request, call.id);
        return kSuccess;
    }
    return Base(call);
}

ErrorCode DocumentScriptProvider::PageMember(const Call& call) {
    // Only layers answer a name here; for a page or a spread the ID goes on to the base class.
    if (call.id == kName && call.object->IsObjectType(kLayerClass)) {
        const auto layer = Instantiate<ILayer>(call.ref);
        return call.Get(ScriptData::FromText(layer->GetName()));
    }
    if (call.id == kIndex) {
        if (!call.Reading())
            return call.ReadOnly();
        // The index is not stored. It is the place of the UID in the document's current list, so
        // it changes when pages before it come or go. With page UIDs 7, 9 and 12, the page with
        // UID 9 answers 1.
        const auto document = DocumentUtils::QueryDocument(call.ref.database);
        std::vector<UID> list = document->GetPageUIDs();
        // A spread is looked up among spreads, so the page list is thrown away and filled again in
        // spread order.
        if (call.object->IsObjectType(kSpreadClass)) {
            list.clear();
            for (int32 index = 0; index < document->GetSpreadCount(); ++index)
                list.push_back(document->GetNthSpreadUID(index));
        }
        const auto found = std::find(list.begin(), list.end(), call.ref.uid);
        return call.Answer(ScriptData::FromInt32(static_cast<int32>(found - list.begin())));
    }
    // Given in spread coordinates, the same space in which page items give and take their bounds.
    if (call.id == kGeometricBounds && call.object->IsObjectType(kPageClass))
        return call.Get(FromBounds(PageItemUtils::GetSpreadBounds(call.ref)));
    // Handled with the page items because the same methods also work on a group. The reference
    // still names the page, which becomes the parent of the new item.
    if (call.id == kAddTextFrame || call.id == kAddGroup)
        return PageItemMember(call);
    return Base(call);
}

ErrorCode DocumentScriptProvider::PageItemMember(const Call& call) {
    ErrorCode code = kSuccess;
    IDataBase* database = call.ref.database;
    if (call.id == kAddTextFrame) {
        // On a page or a group; the bounds are on the spread, like those the frame answers.
        const auto bounds = Required<PMRect>(call.request, kGeometricBounds, code, BoundsOf);
        // The error has already been recorded on the request by Required, and the code it set is
        // all that is left to return.
        if (!bounds)
            return code;
        // Contents are optional, so the plain Read is used. Left out, or not convertible to text,
        // they become an empty string and the frame starts with an empty story.
        const auto contents = Read(call.request, kContents);
        // The frame is stored in the space of its parent, so the spread coordinates are taken back
        // through the inverse of the parent's matrix. On a page shifted 200 to the right within
        // its spread, a left edge of 220 becomes 20. If the matrix has no inverse, the numbers are
        // used as given.
        const auto toParent = PageItemUtils::InnerToSpreadMatrix(call.ref).Inverse();
        const UIDRef frame = PageItemUtils::CreateTextFrame(
            call.ref, toParent ? toParent->Transform(*bounds) : *bounds,
            contents ? contents->GetPMString().value_or(PMString()) : PMString());
        // CreateTextFrame gives no reason when it fails, so the lock on the parent is looked at
        // afterwards to tell a locked parent from other failures.
        if (frame.IsNull()) {
            const auto lock = Instantiate<IItemLock>(call.ref);
            return lock && lock->IsLocked() ? Fail(call.request, kItemLockedError) : kFailure;
        }
        return call.Answer(FromObject(ScriptOf(frame)));
    }
    if (call.id == kAddGroup) {
        // The reference of the call is not passed on: the items alone decide where the group goes,
        // and CreateGroup returns its own code when it refuses them.
        const auto items = Required<UIDList>(call.request, kItemsParameter, code, ObjectsOf);
        if (!items)
            return code;
        UIDRef group;
        code = PageItemUtils::CreateGroup(*items, group);
        return code == kSuccess ? call.Answer(FromObject(ScriptOf(group))) : Fail(call.request, code);
    }
    // The number is the UID itself, so it is unique within one document only.
    if (call.id == kIdentifier)
        return call.Get(ScriptData::FromInt32(static_cast<int32>(call.ref.uid.value)));
    if (call.id == kGeometricBounds) {
        if (call.Reading())
            return call.Answer(FromBounds(PageItemUtils::GetSpreadBounds(call.ref)));
        const auto bounds = Required<PMRect>(call.request, call.id, code, BoundsOf);
        if (!bounds)
            return code;
        // Writing the bounds changes two things, the item's own box and its matrix, so both
        // interfaces are needed.
        const auto geometry = Instantiate<IGeometry>(call.ref);
        const auto hierarchy = Instantiate<IHierarchy>(call.ref);
        // Here the reference is the item itself, so the matrix is that of its parent. When a frame
        // is added the reference already is the parent, and its own matrix is used.
        const auto toParent =
            PageItemUtils::InnerToSpreadMatrix({database, hierarchy->GetParentUID()}).Inverse();
        const PMRect inParent = toParent ? toParent->Transform(*bounds) : *bounds;
        AbortableSequence sequence("Set bounds");
        // The box is kept starting at the item's own zero point, and its place goes into the
        // matrix. Under a parent with an identity matrix, [10, 20, 60, 120] gives the inner box
        // {0, 0, 100, 50} and a translation by (20, 10). The matrix is a plain translation, so a
        // rotation or scaling the item had is replaced.
        code = geometry->SetBounds({0, 0, inParent.Width(), inParent.Height()});
        if (code == kSuccess)
            code = geometry->SetInnerToParentMatrix(PMMatrix::Translation(inParent.left, inParent.top));
        // Box and matrix only make sense together, so the sequence is marked as succeeded after
        // both were accepted. If the second step fails, it stays unmarked although the first went
        // through.
        if (code == kSuccess)
            sequence.MarkSucceeded();
        return Fail(call.request, code);
    }
    if (call.id == kLabel || call.id == kExtractLabel || call.id == kInsertLabel) {
        // One store serves the label property and the keyed labels: the property uses the tag
        // under a default-constructed key, the two methods the tag under the key they are given.
        const auto label = Instantiate<IScriptLabel>(call.ref);
        if (call.id == kLabel && call.Reading())
            return call.Answer(ScriptData::FromText(label->GetTag({})));
        if (call.id == kLabel) {
            const auto value = RequiredText(call.request, call.id, code);
            return value ? Fail(call.request, label->SetTag({}, *value)) : code;
        }
        // Reached by the two methods only, as both forms of the property have returned above. Each
        // of them needs the key, and insertLabel then reads a value as well.
        const auto key = RequiredText(call.request, kKeyParameter, code);
        if (!key)
            return code;
        if (call.id == kExtractLabel)
            return call.Answer(ScriptData::FromText(label->GetTag(*key)));
        const auto value = RequiredText(call.request, kValueParameter, code);
        return value ? Fail(call.request, label->SetTag(*key, *value)) : code;
    }
    if (call.id == kLocked) {
        const auto lock = Instantiate<IItemLock>(call.ref);
        if (call.Reading())
            return call.Answer(ScriptData::FromBoolean(lock->IsLocked()));
        // A write carries its new value under the property's own ID, which is why the ID of the
        // call is used as the parameter ID.
        const auto value = Required<bool>(call.request, call.id, code,
                                          [](const ScriptData& data) { return data.GetBoolean(); });
        return value ? lock->SetLocked(*value) : code;
    }
    if (call.id == kMove) {
        const auto by = Required<PMPoint>(
            call.request, kByParameter, code, [](const ScriptData& data) -> std::optional<PMPoint> {
                const auto list = data.GetList();
                // The count is tested before the entries, and both entries before they are
                // dereferenced below. [5, -3] moves the item by 5 horizontally and -3 vertically.
                if (!list || list->size() != 2 || !(*list)[0].GetDouble() || !(*list)[1].GetDouble())
                    return std::nullopt;
                return PMPoint{*(*list)[0].GetDouble(), *(*list)[1].GetDouble()};
            });
        return by ? Fail(call.request, PageItemUtils::Move(call.ref, by->x, by->y)) : code;
    }
    if (call.id == kItemLayer) {
        // The layer is recorded in the item's hierarchy as a UID of the same database.
        const auto hierarchy = Instantiate<IHierarchy>(call.ref);
        return call.Get(FromObject(ScriptOf({database, hierarchy->GetLayerUID()})));
    }
    if (call.id == kRemove) {
        // The object stands for nothing now, by itself: its UID no longer instantiates.
        return Fail(call.request, PageItemUtils::DeletePageItem(call.ref));
    }
    if (call.id == kContents || call.id == kParentStory) {
        // Groups share this handler. An item that has no text frame interface passes these two IDs
        // on to the base class.
        const auto frame = Instantiate<ITextFrame>(call.ref);
        if (!frame)
            return Base(call);
        const UIDRef story{database, frame->GetStoryUID()};
        // The frame has no text itself, so the request is repeated on its story. The object stays
        // the frame, so the answer is still filed under the object the script asked.
        return StoryMember({call.id, call.request, call.object, story});
    }
    return Base(call);
}

ErrorCode DocumentScriptProvider::StoryMember(const Call& call) {
    ErrorCode code = kSuccess;
    const auto text = Instantiate<ITextModel>(call.ref);
    // Dispatch has checked the object of the call only, and that may be a frame. The story it
    // refers to is therefore tested here.
    if (!text)
        return kObjectDeletedError;
    if (call.id == kParentStory)
        return call.Get(FromObject(ScriptOf(call.ref)));
    if (call.id == kContents) {
        if (call.Reading())
            return call.Answer(ScriptData::FromText(text->GetText()));
        const auto value = RequiredText(call.request, call.id, code);
        // Writing the contents replaces the range from 0 to the present length, so nothing of the
        // old text is left.
        return value ? Fail(call.request, text->Replace({0, text->GetLength()}, *value)) : code;
    }
    if (call.id == kLength)
        return call.Get(ScriptData::FromInt32(text->GetLength()));
    if (call.id == kLocked) {
        const auto lock = Instantiate<IItemLock>(call.ref);
        if (call.Reading())
            return call.Answer(ScriptData::FromBoolean(lock->IsLocked()));
        const auto value = Required<bool>(call.request, call.id, code,
                                          [](const ScriptData& data) { return data.GetBoolean(); });
        return value ? lock->SetLocked(*value) : code;
    }
    if (call.id == kTextRange) {
        const auto start = RequiredNumber(call.request, kStart, code);
        // The end is read only when the start was good. A single test of the end then covers both,
        // and the code belongs to the first parameter that failed.
        const auto end = start ? RequiredNumber(call.request, kEnd, code) : std::nullopt;
        if (!end)
            return code;
        // Keeps 0 <= start <= end <= length. In a text of 5 units {2, 5} covers the last three and
        // {5, 5} is an empty range at the end, while {2, 6} is refused.
        if (*start < 0 || *start > *end || *end > text->GetLength())
            return ScriptUtils::ReportInvalidParameter(call.request, kEnd);
        // An empty range asked for in this way stays a text range; it is only the selection that
        // turns one into an insertion point.
        return call.Answer(
            FromObject(TextObject(kTextRangeBoss, kTextRangeClass, call.ref, {*start, *end}, 0)));
    }
    if (call.id == kAddTable) {
        const auto at = RequiredNumber(call.request, kAtParameter, code);
        const auto rows = at ? RequiredNumber(call.request, kRows, code) : std::nullopt;
        // The chain goes on only while each number was good, so a test of the last one covers all
        // three.
        const auto columns = rows ? RequiredNumber(call.request, kColumns, code) : std::nullopt;
        if (!columns)
            return code;
        // The numbers are not checked for their range here. That is left to CreateTable, and a UID
        // that tests false is taken as its refusal.
        const UID table = TextUtils::CreateTable(call.ref, *at, *rows, *columns);
        return table ? call.Answer(FromObject(ScriptOf({call.ref.database, table})))
                     : ScriptUtils::ReportInvalidParameter(call.request, kAtParameter);
    }
    return Base(call);
}

/// Insertion points and text ranges: where they stand is kept in the object, not in the story.
ErrorCode DocumentScriptProvider::TextMember(const Call& call) {
    ErrorCode code = kSuccess;
    // The story comes from the object's stored range, not from the reference in the call, because
    // these objects are proxies without a UID of their own.
    const InterfacePtr<ITextRangeData> data(call.object);
    const UIDRef story = data ? data->GetStory() : UIDRef::gNull;
    const auto text = Instantiate<ITextModel>(story);
    // This test also protects the next line: without range data the story reference is null, and
    // the range must not be read.
    if (!text)
        return kObjectDeletedError;
    const TextRange range = data->GetRange();
    if (call.id == kParentStory)
        return call.Get(FromObject(ScriptOf(story)));
    if (call.id == kIndex || call.id == kStart || call.id == kEnd) {
        if (!call.Reading())
            return call.ReadOnly();
        // An insertion point has equal ends, so its index is the start of its range.
        return call.Answer(ScriptData::FromInt32(call.id == kEnd ? range.end : range.start));
    }
    if (call.id == kContents) {
        if (call.Reading())
            return call.Answer(ScriptData::FromText(text->GetText(range)));
        const auto value = RequiredText(call.request, call.id, code);
        if (!value)
            return code;
        // The range is a copy taken before the change and is still needed to work out the new end.
        // Writing four units over {3, 6} leaves the text range at {3, 7}. Writing at an insertion
        // point {3, 3} leaves it at {3, 3}, so a second write goes in front of the first.
        code = text->Replace(range, *value);
        // An insertion point stays before what was written into it; a range covers its new text.
        if (code == kSuccess && call.object->IsObjectType(kTextRangeClass))
            data->Set(story, {range.start, range.start + static_cast<int32>(value->size())});
        return Fail(call.request, code);
    }
    return Base(call);
}

ErrorCode DocumentScriptProvider::TableMember(const Call& call) {
    const auto table = Instantiate<ITableModel>(call.ref);
    if (call.id == kRows || call.id == kColumns || call.id == kIndex) {
        if (!call.Reading())
            return call.ReadOnly();
        // The last alternative stands for the index, which for a table is the text position it is
        // anchored at and not its place among the tables.
        return call.Answer(ScriptData::FromInt32(call.id == kRows      ? table->GetRowCount()
                                                 : call.id == kColumns ? table->GetColumnCount()
                                                                       : table->GetAnchor()));
    }
    if (call.id == kParentStory)
        return call.Get(FromObject(ScriptOf({call.ref.database, table->GetStoryUID()})));
    return Base(call);
}

/// A cell is a text of its table, which is its parent; its name is "column:row".
ErrorCode DocumentScriptProvider::CellMember(const Call& call) {
    ErrorCode code = kSuccess;
    const auto* cell = ImplementationOf<TextModel>(call.ref);
    // The way goes from the cell to its table and then back to the cell's place in the table's
    // list. The cell stores no row or column, so this search is the source of both.
    const auto* table = cell ? ImplementationOf<TableModel>({call.ref.database, cell->cellTable}) : nullptr;
    const auto at = table ? std::find(table->cells.begin(), table->cells.end(), call.ref.uid)
                          : std::vector<UID>::const_iterator();
    // The table is tested first, because without one the iterator was never set and must not be
    // compared. A column count below 1 is turned away too, since the name divides by it.
    if (!table || at == table->cells.end() || table->columns < 1)
        return kObjectDeletedError;
    const auto index = static_cast<int32>(at - table->cells.begin());
    if (call.id == kName) {
        // Cells lie row by row in one list. With 3 columns, index 5 gives row 5 / 3 = 1 and column
        // 5 % 3 = 2, so the name is "2:1", column first.
        const int32 row = index / table->columns, column = index % table->columns;
        return call.Get(ScriptData::FromText(PMString(std::to_string(column) + ":" + std::to_string(row))));
    }
    if (call.id == kContents) {
        const auto text = Instantiate<ITextModel>(call.ref);
        if (call.Reading())
            return call.Answer(ScriptData::FromText(text->GetText()));
        // The same whole-text replacement as for a story, but on the text model of the cell
        // itself.
        const auto value = RequiredText(call.request, call.id, code);
        return value ? Fail(call.request, text->Replace({0, text->GetLength()}, *value)) : code;
    }
    return Base(call);
}

ErrorCode DocumentScriptProvider::BookMember(const Call& call) {
    ErrorCode code = kSuccess;
    const auto book = Instantiate<IBook>(call.ref);
    if (call.id == kName)
        return call.Get(ScriptData::FromText(book->GetName()));
    if (call.id == kDocumentNames) {
        if (!call.Reading())
            return call.ReadOnly();
        ScriptData::List names;
        // The names are what the book holds. They are answered as text, not as document objects,
        // so a listed document need not be open.
        for (const auto& name : book->GetDocumentNames())
            names.push_back(ScriptData::FromText(name));
        return call.Answer(ScriptData::FromList(std::move(names)));
    }
    if (call.id == kAddDocument) {
        const auto document = Required<UIDRef>(call.request, kDocumentParameter, code,
                                               [](const ScriptData& value) -> std::optional<UIDRef> {
                                                   const UIDRef ref = ::GetUIDRef(value.QueryObject().get());
                                                   // Only a document's own object passes, recognised by
                                                   // being the root of its database. A page or a frame
                                                   // is refused, even though the document could be
                                                   // found from it.
                                                   if (ref.IsNull() || ref.uid != ref.database->GetRootUID())
                                                       return std::nullopt;
                                                   return ref;
                                               });
        if (!document)
            return code;
        // The book records the document by name, so the database is used here just to ask for it.
        // A false result is an answer to the script, not a failure of the request.
        return call.Answer(ScriptData::FromBoolean(book->AddDocument(document->database->GetName())));
    }
    if (call.id == kRemove) {
        return BookUtils::DeleteBook(call.ref.uid);
    }
    return Base(call);
}

// Lists the children of one class under a parent, in the order the model keeps them. The kind of
// parent is found first, by its script class for the application and documents and by its
// interfaces for the rest. A class the parent does not list usually gives no objects and still
// kSuccess.
ErrorCode DocumentScriptProvider::AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                                                   std::vector<InterfacePtr<IScript>>& out) {
    const ScriptID wanted = request->GetRequestID();
    const UIDRef ref = ::GetUIDRef(parent);
    IDataBase* database = ref.database;
    // Takes the database by reference, so the branches for documents and books below can point it
    // elsewhere before they add. Objects that cannot be made are left out.
    const auto add = [&](UID uid) {
        if (auto object = ScriptOf({database, uid}))
            out.push_back(object);
    };
    if (parent->IsObjectType(kApplicationObject)) {
        if (wanted == kDocumentClass) {
            const InterfacePtr<IDocumentList> documents = QuerySessionInterface<IDocumentList>();
            for (int32 index = 0; documents && index < documents->GetDocCount(); ++index) {
                // Each open document is a database of its own, so the variable must change before
                // the root is added.
                database = documents->GetNthDoc(index);
                add(database->GetRootUID());
            }
        } else if (wanted == kBookClass) {
            // The parent is the application here, whose reference does not lead to the books, so
            // the workspace database is put in place first.
            database = GetWorkspaceDataBase();
            const auto books = Instantiate<IBookList>({database, database->GetRootUID()});
            for (int32 index = 0; books && index < books->GetBookCount(); ++index)
                add(books->GetNthBookUID(index));
        }
        return kSuccess;
    }
    if (parent->IsObjectType(kDocumentClass)) {
        const auto document = DocumentUtils::QueryDocument(database);
        if (wanted == kPageClass) {
            for (const UID page : document->GetPageUIDs())
                add(page);
        }
        // The wanted class is part of the loop condition. When something else is wanted, this loop
        // and the two after it end before their first step.
        for (int32 index = 0; wanted == kSpreadClass && index < document->GetSpreadCount(); ++index)
            add(document->GetNthSpreadUID(index));
        for (int32 index = 0; wanted == kLayerClass && index < document->GetLayerCount(); ++index)
            add(document->GetNthLayerUID(index));
        for (int32 index = 0; wanted == kStoryClass && index < document->GetStoryCount(); ++index)
            add(document->GetNthStoryUID(index));
        return kSuccess;
    }
    if (const auto hierarchy = Instantiate<IHierarchy>(ref)) {
        // A spread's pages; a page's or a group's frames or groups.
        const ClassID child = wanted == kPageClass        ? kPageBoss
                              : wanted == kTextFrameClass ? kTextFrameBoss
                                                          : kGroupBoss;
        // Only direct children are looked at: a frame inside a group is listed under the group and
        // not under the page that holds the group.
        for (int32 index = 0; index < hierarchy->GetChildCount(); ++index) {
            if (database->GetClass(hierarchy->GetChildUID(index)) == child)
                add(hierarchy->GetChildUID(index));
        }
        return kSuccess;
    }
    if (const auto table = Instantiate<ITableModel>(ref)) {
        // Rows on the outside and columns on the inside match the order CellMember counts in. A
        // table of 2 rows and 3 columns lists 0:0, 1:0, 2:0, 0:1, 1:1, 2:1 by name.
        for (int32 row = 0; wanted == kCellClass && row < table->GetRowCount(); ++row) {
            for (int32 column = 0; column < table->GetColumnCount(); ++column)
                add(table->GetCellUID(row, column));
        }
        return kSuccess;
    }
    // Reached for stories and for cells, since a cell has a text model too. Both can thus list
    // insertion points.
    if (const auto text = Instantiate<ITextModel>(ref)) {
        for (int32 index = 0; wanted == kTableClass && index < text->GetTableCount(); ++index)
            add(text->GetNthTableUID(index));
        // One insertion point before each character and one after the last.
        for (int32 index = 0; wanted == kInsertionPointClass && index <= text->GetLength(); ++index)
            out.push_back(TextObject(kInsertionPointBoss, kInsertionPointClass, ref, {index, index}, index));
        return kSuccess;
    }
    return kSuccess;
}

// Has to agree with AppendAllObjects and AppendNthObject: a text of 3 units has 4 insertion
// points, 0 to 3, and an empty text has one. A parent without text has none. Other classes are
// left to the base class.
int32 DocumentScriptProvider::GetNumObjects(const IScriptRequestData* request, IScript* parent) {
    if (request->GetRequestID() != kInsertionPointClass)
        return CScriptProvider::GetNumObjects(request, parent);
    const auto text = Instantiate<ITextModel>(::GetUIDRef(parent));
    return text ? text->GetLength() + 1 : 0;
}

ErrorCode DocumentScriptProvider::AppendNthObject(const IScriptRequestData* request, IScript* parent,
                                                  int32 index, std::vector<InterfacePtr<IScript>>& out) {
    // Only insertion points can be made from their index alone. Everything else takes the way of
    // the base class.
    if (request->GetRequestID() != kInsertionPointClass)
        return CScriptProvider::AppendNthObject(request, parent, index, out);
    const UIDRef story = ::GetUIDRef(parent);
    const auto text = Instantiate<ITextModel>(story);
    // The index may equal the length, which is the point after the last character. Negative values
    // are refused here, not counted from the end.
    if (!text || index < 0 || index > text->GetLength())
        return kInvalidParameterError;
    out.push_back(TextObject(kInsertionPointBoss, kInsertionPointClass, story, {index, index}, index));
    return kSuccess;
}

QV_REGISTER_IMPLEMENTATION(DocumentScriptProvider, IScriptProvider, kDocumentScriptProviderImpl)

} // namespace

namespace {

using Kind = ScriptMemberKind;

// Puts the members that text frames and groups have in common before those of the one class. The
// entries here match the IDs PageItemMember answers for both, so a shared member is added in both
// places.
std::vector<ScriptMemberInfo> PageItemMembers(std::vector<ScriptMemberInfo> own) {
    std::vector<ScriptMemberInfo> members = {
        {kIdentifier,
         "id",
         Kind::ReadOnlyProperty,
         {},
         "Its number in the document, which stays while it lives."},
        {kGeometricBounds,
         "geometricBounds",
         Kind::Property,
         {},
         "Its box on the page as [top, left, bottom, right]. Written, the item is placed unrotated in that "
         "box."},
        {kLabel, "label", Kind::Property, {}, "A text that scripts keep on the item."},
        {kInsertLabel,
         "insertLabel",
         Kind::Method,
         {{kKeyParameter, "key", false, "The label's key."},
          {kValueParameter, "value", false, "Its text; an empty text removes the label."}},
         "Keeps a text under a key on the item."},
        {kExtractLabel,
         "extractLabel",
         Kind::Method,
         {{kKeyParameter, "key"}},
         "The text kept under a key; empty when none is."},
        {kLocked,
         "locked",
         Kind::Property,
         {},
         "Whether the item is locked: a locked item cannot be changed."},
        {kMove,
         "move",
         Kind::Method,
         {{kByParameter, "by", false, "[horizontal, vertical] distance."}},
         "Moves the item by a distance."},
        {kItemLayer, "itemLayer", Kind::ReadOnlyProperty, {}, "The layer the item is on."},
        {kRemove, "remove", Kind::Method, {}, "Deletes the item with all it holds."},
    };
    members.insert(members.end(), own.begin(), own.end());
    return members;
}

// The bounds are required and the contents optional, as the third field says; this matches
// PageItemMember, which reads the first with Required and the second with Read.
const std::vector<ScriptParameterInfo> kTextFrameParameters = {
    {kGeometricBounds, "geometricBounds", false, "[top, left, bottom, right] on the page."},
    {kContents, "contents", true, "The text of its new story."},
};

// Builds the description of the classes as scripts see them. A row holds the class ID, its name,
// the name of its collection, the classes it is found under, the provider, the members and a help
// text. The table only describes: a member added here also needs a branch in the handler that
// receives it, or its requests end in the base class.
std::vector<ScriptClassInfo> DocumentClasses() {
    // All rows name the same provider boss, which brings the requests of every class to the one
    // Dispatch.
    const ClassID provider = kDocumentScriptProviderBoss;
    // The add methods stand in the row of the class they create, although the parent's handler
    // answers them; the document's own add, for instance, is answered in Application. The text
    // range row has neither a collection nor parents, because such objects come from the textRange
    // method of a story or from the selection.
    return {
        {kApplicationObject,
         "",
         nullptr,
         {},
         provider,
         {{kActiveDocument, "activeDocument", Kind::ReadOnlyProperty, {}, "The document in front, or null."},
          {kUndo, "undo", Kind::Method, {}, "Undoes the last change; false when there is nothing to undo."}},
         nullptr},
        {kDocumentClass,
         "document",
         "documents",
         {kApplicationObject},
         provider,
         {{kAdd,
           "add",
           Kind::CollectionMethod,
           {{kName, "name"}},
           "Opens a new document with one page and one layer; the newest is the active document."},
          {kName, "name", Kind::ReadOnlyProperty, {}, "The document's name."},
          {kSelection,
           "selection",
           Kind::Property,
           {},
           "What is selected: page items, or one insertion point or text range. Write an empty list to "
           "select "
           "nothing."},
          {kClose, "close", Kind::Method, {}, "Closes the document; what it held is gone."}},
         "A document in memory."},
        {kSpreadClass,
         "spread",
         "spreads",
         {kDocumentClass},
         provider,
         {{kIndex, "index", Kind::ReadOnlyProperty, {}, "Its position in the document, from 0."}},
         "A spread of pages."},
        {kPageClass,
         "page",
         "pages",
         {kDocumentClass, kSpreadClass},
         provider,
         {{kAddPage, "add", Kind::CollectionMethod, {}, "Adds a page on a spread of its own."},
          {kIndex, "index", Kind::ReadOnlyProperty, {}, "Its position in the document, from 0."},
          {kGeometricBounds, "bounds", Kind::ReadOnlyProperty, {}, "[top, left, bottom, right]."}},
         "A page."},
        {kLayerClass,
         "layer",
         "layers",
         {kDocumentClass},
         provider,
         {{kAddLayer, "add", Kind::CollectionMethod, {{kName, "name"}}, "Adds a layer."},
          {kName, "name", Kind::ReadOnlyProperty, {}, "The layer's name."}},
         "A layer of the document."},
        {kTextFrameClass,
         "textFrame",
         "textFrames",
         {kPageClass, kGroupClass},
         provider,
         PageItemMembers({{kAddTextFrame, "add", Kind::CollectionMethod, kTextFrameParameters,
                           "Adds a text frame with a new story."},
                          {kContents, "contents", Kind::Property, {}, "The text of its story."},
                          {kParentStory, "parentStory", Kind::ReadOnlyProperty, {}, "The story it shows."}}),
         "A frame that shows a story."},
        {kGroupClass,
         "group",
         "groups",
         {kPageClass, kGroupClass},
         provider,
         PageItemMembers({{kAddGroup,
                           "add",
                           Kind::CollectionMethod,
                           {{kItemsParameter, "items", false, "Page items of one page or group."}},
                           "Groups page items; they keep their place on the page."}}),
         "Page items held together."},
        {kStoryClass,
         "story",
         "stories",
         {kDocumentClass},
         provider,
         {{kContents, "contents", Kind::Property, {}, "Its text."},
          {kLength, "length", Kind::ReadOnlyProperty, {}, "The number of UTF-16 units of its text."},
          {kLocked, "locked", Kind::Property, {}, "Whether its text is locked against changes."},
          {kTextRange,
           "textRange",
           Kind::Method,
           {{kStart, "start", false, "The position of its first character, from 0."},
            {kEnd, "end", false, "The position after its last character."}},
           "A range of the text."}},
         "The text of a text frame."},
        {kInsertionPointClass,
         "insertionPoint",
         "insertionPoints",
         {kStoryClass, kCellClass},
         provider,
         {{kIndex, "index", Kind::ReadOnlyProperty, {}, "Its position in the story or the cell."},
          {kContents, "contents", Kind::Property, {}, "Empty; written, the text is inserted at the point."},
          {kParentStory, "parentStory", Kind::ReadOnlyProperty, {}, "The story it is in."}},
         "A position between two characters of a story or a cell."},
        {kTextRangeClass,
         "textRange",
         nullptr,
         {},
         provider,
         {{kStart, "start", Kind::ReadOnlyProperty, {}, "The position of its first character."},
          {kEnd, "end", Kind::ReadOnlyProperty, {}, "The position after its last character."},
          {kContents, "contents", Kind::Property, {}, "Its text; written, it replaces the range."},
          {kParentStory, "parentStory", Kind::ReadOnlyProperty, {}, "The story it is in."}},
         "A range of a story's text."},
        {kTableClass,
         "table",
         "tables",
         {kStoryClass},
         provider,
         {{kAddTable,
           "add",
           Kind::CollectionMethod,
           {{kAtParameter, "at", false, "The text position the table is anchored at."},
            {kRows, "rows", false, "The number of rows."},
            {kColumns, "columns", false, "The number of columns."}},
           "Adds a table of empty cells."},
          {kRows, "rows", Kind::ReadOnlyProperty, {}, "The number of rows."},
          {kColumns, "columns", Kind::ReadOnlyProperty, {}, "The number of columns."},
          {kIndex, "index", Kind::ReadOnlyProperty, {}, "The text position it is anchored at."},
          {kParentStory, "parentStory", Kind::ReadOnlyProperty, {}, "The story it is in."}},
         "A table in a story."},
        {kCellClass,
         "cell",
         "cells",
         {kTableClass},
         provider,
         {{kName, "name", Kind::ReadOnlyProperty, {}, "\"column:row\", counting from 0."},
          {kContents, "contents", Kind::Property, {}, "The cell's text."}},
         "A cell of a table, row by row."},
        {kBookClass,
         "book",
         "books",
         {kApplicationObject},
         provider,
         {{kAddBook, "add", Kind::CollectionMethod, {{kName, "name"}}, "Makes a new book."},
          {kName, "name", Kind::ReadOnlyProperty, {}, "The book's name."},
          {kDocumentNames,
           "documentNames",
           Kind::ReadOnlyProperty,
           {},
           "The names of its documents, in order."},
          {kAddDocument,
           "addDocument",
           Kind::Method,
           {{kDocumentParameter, "document"}},
           "Adds a document to the book; false when it is in it already."},
          {kRemove, "remove", Kind::Method, {}, "Deletes the book."}},
         "A list of documents."},
    };
}

} // namespace

// Must not run before the static objects of this source are constructed, as building the table
// copies kTextFrameParameters.
void RegisterDocumentScripts() {
    // Built on the first call and kept until the program ends, so a repeated call uses the same
    // table and references into it stay valid after the function returns.
    static const std::vector<ScriptClassInfo> classes = DocumentClasses();
    RegisterScriptClasses(classes);
}

} // namespace host::document
