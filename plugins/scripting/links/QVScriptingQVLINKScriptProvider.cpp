// Document links for scripts: the elements 'links' of documents, pages, page items and text, their
// properties and methods, and the methods that make links.
#include "core/api/IQVCoreUtils.h"
#include "frame/DataSourceLookup.h"
#include "frame/ListedElementsProvider.h"
#include "frame/ParameterReaders.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"
#include "links/QVLINKFrameLink.h"
#include "links/QVLINKTagProcessor.h"
#include "links/QVLINKTextLink.h"
#include "sources/RecordObjects.h"

namespace scripting {
namespace {

// Each item is itself a list whose second part may be text or an enumeration, hence the kind Any.
// The shape of the pairs is checked in ReadCriteria, and the values only when Matches compares
// them with a link.
constexpr ScriptParameter kCriteriaParameter =
    ListParameter(
        ScriptParameterKind::Any, kCriteriaID, "criteria",
        "A list of [property, value] pairs, each property by name or four-character ID; a link matches "
        "all. A data-source name, key or field name is compared as text and a link type as its four "
        "characters; a value that cannot be read so fails the call.")
        .ReportedMissing(kMissingParameterError);

// Handlers that work on a single link start here. Fail must leave the function, since the pointer
// is dereferenced right after the test; callers therefore need no null test of their own. The
// reference does not keep the link alive, so it is for use within the request.
Link& RequireLink(const ScriptRequest& request) {
    Link* link = LinkOf(&request.Object());
    if (!link)
        Fail(kLinkGoneError);
    return *link;
}

/// A link's answer, with the link's own text for the codes that the plug-in's other methods answer with
/// another meaning (a key field, a field or a data source of that name missing).
ErrorCode Explained(ScriptRequest& request, ErrorCode code) {
    // Only these three codes get a text; for others the pointer stays null and no error text is
    // set here. The code is returned unchanged, so a caller can pass any result through, success
    // included.
    const char* text = code == kLinkFieldMissingError    ? "The record the link names has no such field."
                       : code == kLinkRecordMissingError ? "The data source has no record of the link's key."
                       : code == kLinkSourceMissingError ? "No data source has the link's data-source name."
                                                         : nullptr;
    if (text)
        request.Data().SetErrorText(PMString(text));
    return code;
}

// Returns kSuccess whatever the value, so that a handler can answer and finish in one statement. A
// handler with nothing to give passes an empty ScriptData instead of an error code.
ErrorCode Answered(const ScriptRequest& request, const ScriptData& value) {
    request.Answer(value);
    return kSuccess;
}

/// A text property of the link: read, or written through the link. Pointing the link at another data
/// source, record or field brings its text up to date at once; a written content is kept as written.
ErrorCode AccessText(ScriptRequest& request, PMString (Link::*get)() const,
                     ErrorCode (Link::*set)(const PMString&), bool updates) {
    // The getter and setter are pointers to members of Link. A call through them still dispatches
    // virtually, so this one function serves text links and frame links alike.
    Link& link = RequireLink(request);
    if (!request.IsWrite())
        return Answered(request, ScriptData::FromText((link.*get)()));
    const auto text = request.Written().GetPMString();
    if (!text)
        return ScriptUtils::ReportMissingParameter(&request.Data(), request.GetID());
    // The test relies on kSuccess being zero: a non-zero code ends the write before any update is
    // tried.
    if (const ErrorCode code = (link.*set)(*text))
        return Explained(request, code);
    // The state is read after the setter has run, so it describes the new target, and a link that
    // is already up to date is not rewritten. The update's result is not passed on: once the
    // setter has succeeded the write answers kSuccess, even if the new key has no record.
    if (updates && link.GetLinkState() != kStateActive)
        link.UpdateLinkedItem();
    return kSuccess;
}

ErrorCode AccessDataSourceName(ScriptRequest& request) {
    return AccessText(request, &Link::GetDataSourceName, &Link::SetDataSourceName, true);
}

ErrorCode AccessKey(ScriptRequest& request) {
    return AccessText(request, &Link::GetKey, &Link::SetKey, true);
}

ErrorCode AccessFieldName(ScriptRequest& request) {
    return AccessText(request, &Link::GetFieldName, &Link::SetFieldName, true);
}

// Passes false because an update after the write could put the field's text back over what the
// script has just written.
ErrorCode AccessContent(ScriptRequest& request) {
    return AccessText(request, &Link::GetContent, &Link::SetContent, false);
}

ErrorCode AccessRuleFieldData(ScriptRequest& request) {
    return AccessText(request, &Link::GetRuleFieldData, &Link::SetRuleFieldData, false);
}

ErrorCode GetLinkKind(ScriptRequest& request) {
    return Answered(request,
                    ScriptData::FromEnumeration(RequireLink(request).IsTextLink() ? kKindText : kKindFrame));
}

ErrorCode GetLinkState(ScriptRequest& request) {
    return Answered(request, ScriptData::FromEnumeration(RequireLink(request).GetLinkState()));
}

ErrorCode AccessLinkType(ScriptRequest& request) {
    Link& link = RequireLink(request);
    if (!request.IsWrite()) {
        // The link fills this in through a reference; kTypeNone stands if it leaves the value
        // unset.
        ScriptID type = kTypeNone;
        if (const ErrorCode code = link.GetLinkType(type))
            return code;
        return Answered(request, ScriptData::FromEnumeration(type));
    }
    const auto type = request.Written().GetEnumeration();
    if (!type)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    // Unlike a written name or key, a new type is not followed by an update here.
    return link.SetLinkType(*type);
}

/// The field object of the link's record field; written with a field object, the link is pointed at it.
ErrorCode AccessField(ScriptRequest& request) {
    Link& link = RequireLink(request);
    if (!request.IsWrite()) {
        // A link that leads to no field answers an empty value, not an error. Otherwise the
        // objects are built from the outside in, data source, record, field, because each needs
        // the one before it as its parent. A step that gives null skips the later ones and ends in
        // kLinkGoneError.
        const IQVRecordField field = link.GetRecordField();
        if (!field)
            return Answered(request, ScriptData());
        const auto source =
            MakeDataSourceObject(link.GetDataSourceName(), ScriptUtils::GetScriptRoot().get(), 0);
        const auto record =
            source ? MakeRecordObject(*field.GetRecord(), source.get(), 0) : InterfacePtr<IScript>();
        const auto object = record ? MakeFieldObject(*field.GetRecord(), field.GetIndex(), record.get())
                                   : InterfacePtr<IScript>();
        if (!object)
            return kLinkGoneError;
        return Answered(request, ScriptData::FromObject(object.get()));
    }
    const auto object = request.Written().QueryObject();
    const IQVRecordField field = GetFieldOf(object.get());
    // A field object's parent is its record, from which the data source is found. The reference
    // from QueryParent is adopted, not counted again, so it is released once. A written value that
    // is no object leaves object null here, and the test below reports it as an invalid parameter.
    const InterfacePtr<IScript> recordObject(kAdopt, object ? object->QueryParent() : nullptr);
    const auto source = FindRecordDataSource(recordObject.get());
    if (!field || !source)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    // Held in locals because Relink takes addresses. All three go in one call, so this handler
    // never leaves the link halfway between two targets, such as a new key under the old data
    // source.
    const PMString name = source->GetName(), key = field.GetRecord()->GetKey(),
                   fieldName = field.GetFieldName();
    if (const ErrorCode code = link.Relink(&name, &key, &fieldName))
        return code;
    // Runs without the state test that AccessText makes, so an update is asked for even if the
    // link was already up to date.
    link.UpdateLinkedItem();
    return kSuccess;
}

/// Where the link is: an insertion point at a text link's start, or the frame.
ErrorCode GetAnchor(ScriptRequest& request) {
    Link& link = RequireLink(request);
    if (link.IsTextLink()) {
        // Resolve gives the range as it is now, after any edits that moved the text. For a text
        // link GetUIDRef names the story, so the two together fix the point: a range from 12 to 20
        // gives the insertion point at 12.
        const auto range = link.Resolve();
        const auto point =
            range ? MakeInsertionPoint(link.GetUIDRef(), range->start) : InterfacePtr<IScript>();
        if (!point)
            return kLinkGoneError;
        return Answered(request, ScriptData::FromObject(point.get()));
    }
    // For a frame link GetUIDRef names the frame itself. Validity is asked first, so no object is
    // made for a frame whose link is gone.
    const auto frame = link.IsValid() ? Instantiate<IScript>(link.GetUIDRef()) : InterfacePtr<IScript>();
    if (!frame)
        return kLinkGoneError;
    return Answered(request, ScriptData::FromObject(frame.get()));
}

ErrorCode GetStory(ScriptRequest& request) {
    Link& link = RequireLink(request);
    // A frame link, or a story that yields no script object, answers nothing. GetAnchor differs
    // here: it fails when it has no object to give.
    const auto story = link.IsTextLink() ? Instantiate<IScript>(link.GetUIDRef()) : InterfacePtr<IScript>();
    return Answered(request, story ? ScriptData::FromObject(story.get()) : ScriptData());
}

ErrorCode DeleteLinkedItem(ScriptRequest& request) {
    return Explained(request, RequireLink(request).DeleteLinkedItem());
}

// Here the update's own code reaches the script, unlike the updates that follow a written
// property.
ErrorCode UpdateLinkedItem(ScriptRequest& request) {
    return Explained(request, RequireLink(request).UpdateLinkedItem());
}

ErrorCode RemoveLink(ScriptRequest& request) {
    return Explained(request, RequireLink(request).RemoveLink());
}

/// 'crel' on a parent: a link over a text parent's range, or over a page item as a whole.
ErrorCode AddLink(ScriptRequest& request) {
    IScript& parent = request.Object();
    InterfacePtr<Link> link;
    // Text is tried first, so a parent with a text range gets a text link, and only the others are
    // tested as a text frame or group. The request's object is the parent of the new link, so
    // RequireLink is not used.
    if (const auto text = TextOfObject(&parent)) {
        auto made = QVLINKTextLink::ForNewTag(text->story);
        const ErrorCode code = made->CreateTag(text->range);
        // The general kFailure becomes kLinkNotMadeError, while a more exact code, such as one for
        // a locked story, passes through.
        if (code != kSuccess)
            return code == kFailure ? kLinkNotMadeError : code;
        // forget gives up the reference held by made and kAdopt takes it over, so the link moves
        // to the base-class pointer with its count unchanged.
        link = InterfacePtr<Link>(kAdopt, made.forget());
    } else if (parent.IsObjectType(kHostTextFrameClass) || parent.IsObjectType(kHostGroupClass)) {
        const UIDRef item = ::GetUIDRef(&parent);
        const auto core = QueryUtils<IQVCoreUtils>();
        const auto data = Instantiate<IQVFrameTagData>(item);
        if (!core || !data)
            return kLinkNotMadeError;
        // A frame that is already tagged skips RetagFrame, keeps its tag as it is, and the script
        // gets an object for that existing link. Only an untagged frame is given a new Field tag,
        // with empty values for the script to fill in through the link's properties.
        if (!data->IsTagged() && core->RetagFrame(item, core::FrameTagKind::Field, {}, {}, {}) != kSuccess)
            return kLinkNotMadeError;
        link = InterfacePtr<Link>(kAdopt, QVLINKFrameLink::ForFrame(item).forget());
    } else {
        return kLinkNotMadeError;
    }
    const auto object = MakeLinkObject(*link, &parent, 0);
    if (!object)
        return kFailure;
    return Answered(request, ScriptData::FromObject(object.get()));
}

ErrorCode CountLinks(ScriptRequest& request) {
    return Answered(request,
                    ScriptData::FromInt32(static_cast<int32>(CollectLinks(&request.Object()).size())));
}

/// A criterion's property by its script name or its four-character ID.
std::optional<ScriptID> CriterionProperty(const ScriptData& value) {
    const auto text = value.GetPMString();
    if (!text)
        return std::nullopt;
    // Searches the same table that describes the properties to the host, so a property added there
    // can be named in criteria at once. Methods are passed over: "key" is found, "remove" is not.
    // The text must equal the name or the ID's text exactly.
    for (const ScriptMember& member : LinkClass().members) {
        if (member.kind != ScriptMemberKind::Method && member.kind != ScriptMemberKind::CollectionMethod &&
            (*text == PMString(member.name) || *text == PMString(member.id.ToText())))
            return member.id;
    }
    return std::nullopt;
}

// One pair after reading: the property already turned into its ID, the value still as the script
// gave it, to be converted when it is compared.
struct Criterion {
    ScriptID property;
    ScriptData value;
};

std::vector<Criterion> ReadCriteria(const ScriptRequest& request) {
    std::vector<Criterion> criteria;
    // Each pair must be a list of exactly two items, the first naming a property; a list of one or
    // three fails the whole request, not just that pair. Fail must not return, since property is
    // dereferenced after it. An empty list gives no criteria, and then every link matches.
    for (const ScriptData& pair : request.List(kCriteriaParameter)) {
        const auto items = pair.GetList();
        const auto property = items && items->size() == 2 ? CriterionProperty((*items)[0]) : std::nullopt;
        if (!property)
            Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), kCriteriaParameter.id()));
        criteria.push_back({*property, (*items)[1]});
    }
    return criteria;
}

/// A link's value of a property, as a read of it would answer.
ScriptData ValueOf(Link& link, ScriptID property) {
    // A property needs a branch here to be compared by its value; one without a branch gives an
    // empty ScriptData. The text branches use the getters that AccessText is given, so a filter
    // sees the same text as a read.
    const auto text = [](const PMString& value) { return ScriptData::FromText(value); };
    if (property == kLinkDataSourceNameProperty)
        return text(link.GetDataSourceName());
    if (property == kKeyProperty)
        return text(link.GetKey());
    if (property == kFieldNameProperty)
        return text(link.GetFieldName());
    if (property == kLinkContentProperty)
        return text(link.GetContent());
    if (property == kRuleFieldDataProperty)
        return text(link.GetRuleFieldData());
    if (property == kLinkKindProperty)
        return ScriptData::FromEnumeration(link.IsTextLink() ? kKindText : kKindFrame);
    if (property == kLinkStateProperty)
        return ScriptData::FromEnumeration(link.GetLinkState());
    if (property == kLinkTypeProperty) {
        ScriptID type = kTypeNone;
        // A type that cannot be read fails the whole filter request instead of counting as a
        // mismatch.
        if (const ErrorCode code = link.GetLinkType(type))
            Fail(code);
        return ScriptData::FromEnumeration(type);
    }
    return {};
}

bool SameValue(const ScriptData& wanted, const ScriptData& found) {
    // An enumeration on either side makes both sides be read as enumerations; otherwise both are
    // read as text. The wanted value is first tested for being present, because two empty
    // optionals compare equal and two unreadable values would then count as a match.
    if (wanted.GetType() == ScriptDataType::Enumeration || found.GetType() == ScriptDataType::Enumeration)
        return wanted.GetEnumeration() && wanted.GetEnumeration() == found.GetEnumeration();
    return wanted.GetPMString() && wanted.GetPMString() == found.GetPMString();
}

/// Whether the link has the values of the criteria. The names and the type are compared as their kind:
/// a value that is not of it fails the request, as a failed conversion does.
bool Matches(const ScriptRequest& request, Link& link, const std::vector<Criterion>& criteria) {
    for (const Criterion& criterion : criteria) {
        const ScriptID property = criterion.property;
        // Only the type, data-source name, key and field name demand a value of their kind. For
        // other properties, such as the state or content, an unsuitable value is left to
        // SameValue, where it simply does not match.
        const bool converts = property == kLinkTypeProperty ? criterion.value.GetEnumeration().has_value()
                              : property == kLinkDataSourceNameProperty || property == kKeyProperty ||
                                      property == kFieldNameProperty
                                  ? criterion.value.GetPMString().has_value()
                                  : true;
        if (!converts) {
            request.Data().SetErrorText(PMString("A criterion's value is not of the kind of its property."));
            Fail(kFailure);
        }
        // The criteria are joined by "and": the first one that differs settles the answer, and
        // later criteria are not looked at for this link.
        if (!SameValue(criterion.value, ValueOf(link, property)))
            return false;
    }
    return true;
}

ErrorCode FilterLinks(ScriptRequest& request) {
    const auto links = CollectLinks(&request.Object());
    const auto criteria = ReadCriteria(request);
    ScriptData::List found;
    // Counts all links of the parent, not just the matching ones, so each object gets its link's
    // place in the unfiltered collection. With three links of which the second does not match, the
    // objects get positions 0 and 2.
    int32 position = 0;
    for (const auto& link : links) {
        if (!Matches(request, *link, criteria)) {
            ++position;
            continue;
        }
        const auto object = MakeLinkObject(*link, &request.Object(), position++);
        if (!object)
            return kFailure;
        found.push_back(ScriptData::FromObject(object.get()));
    }
    return Answered(request, ScriptData::FromList(std::move(found)));
}

/// The records of the matching links, each once, under one data-source object per data source.
ErrorCode FilterLinkRecords(ScriptRequest& request) {
    const auto links = CollectLinks(&request.Object());
    const auto criteria = ReadCriteria(request);
    std::vector<std::pair<PMString, InterfacePtr<IScript>>> sources;
    // Records are told apart by address, not by key, so equal keys in two data sources remain two
    // records. Several links to one record, even through different fields, add it once, at the
    // place of the first matching link.
    std::vector<const IQVRecord*> seen;
    ScriptData::List found;
    for (const auto& link : links) {
        if (!Matches(request, *link, criteria))
            continue;
        const IQVRecordField field = link->GetRecordField();
        IQVRecord* record = field.GetRecord();
        // A link that leads to no record is left out without an error.
        if (!record || std::find(seen.begin(), seen.end(), record) != seen.end())
            continue;
        seen.push_back(record);
        const PMString name = link->GetDataSourceName();
        auto source = std::find_if(sources.begin(), sources.end(),
                                   [&](const auto& each) { return each.first == name; });
        if (source == sources.end()) {
            // Made on first need and kept under its name, so records from one data source share a
            // parent object. A null result is kept as well, and the test below then ends the
            // request with kFailure.
            sources.emplace_back(name, MakeDataSourceObject(name, ScriptUtils::GetScriptRoot().get(), 0));
            source = sources.end() - 1;
        }
        const auto object =
            source->second ? MakeRecordObject(*record, source->second.get(), 0) : InterfacePtr<IScript>();
        if (!object)
            return kFailure;
        found.push_back(ScriptData::FromObject(object.get()));
    }
    return Answered(request, ScriptData::FromList(std::move(found)));
}

} // namespace

/// 'eLif' on text: replaces the text with a field's text as a link; answers the point after it.
ErrorCode InsertFieldLink(ScriptRequest& request) {
    // Stands outside the unnamed namespace, so that code in other files can refer to it.
    // Everything is looked up and checked before the text is touched, so an unsuitable field
    // leaves the old text in place.
    const auto text = TextOfObject(&request.Object());
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!text || !core)
        return kLinkNotMadeError;
    const auto object = request.Object(kLinkFieldParameter);
    const IQVRecordField field = GetFieldOf(object.get());
    const InterfacePtr<IScript> recordObject(kAdopt, object ? object->QueryParent() : nullptr);
    const auto source = FindRecordDataSource(recordObject.get());
    // A field of a view's record stands for the view's row: a plain record's field is needed.
    const InterfacePtr<IScript> holder(kAdopt, recordObject ? recordObject->QueryParent() : nullptr);
    // The order of the tests matters: source is tested before recordObject is dereferenced, which
    // relies on no data source being found for a null record, and holder is tested before its type
    // is asked.
    if (!field || !source || !recordObject->IsObjectType(kRecordClass) || !holder ||
        holder->IsObjectType(kViewClass))
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    const auto model = Instantiate<ITextModel>(text->story);
    if (!model)
        return kLinkNotMadeError;
    TextRange inserted;
    AbortableSequence sequence("Insert field link");
    // A plain insertion point has length 0 and skips the removal. For a longer range the text goes
    // first; since the removal begins at range.start, that position still holds for the insertion.
    // A range from 10 to 15 is emptied and the field's text then goes in at 10.
    if (text->range.Length() > 0 && model->Replace(text->range, PMString()) != kSuccess)
        return kLinkNotMadeError;
    if (core->InsertFieldTag(text->story, text->range.start, source->GetName(), field.GetRecord()->GetKey(),
                             field.GetFieldName(), core::TagKind::FieldStart, &inserted) != kSuccess)
        return kLinkNotMadeError;
    // Reached only when both the removal and the insertion have succeeded; an earlier return
    // leaves the sequence unmarked.
    sequence.MarkSucceeded();
    const auto point = MakeInsertionPoint(text->story, inserted.end);
    if (!point)
        return kLinkGoneError;
    return Answered(request, ScriptData::FromObject(point.get()));
}

namespace {

// Supplies the two steps that ListedElementsProvider needs for links: listing those under a parent
// and wrapping one as a script object. The class passes itself as a template argument, so the base
// can call these functions without their being virtual.
class QVScriptingQVLINKScriptProvider final
    : public ListedElementsProvider<LinkClass, QVScriptingQVLINKScriptProvider, InterfacePtr<Link>> {
public:
    using ListedElementsProvider::ListedElementsProvider;

    // The optional always holds a list, so a parent without links gives an empty list, not an
    // absent one.
    std::optional<std::vector<InterfacePtr<Link>>> ElementsUnder(const IScriptRequestData*, IScript* parent) {
        return CollectLinks(parent);
    }

    InterfacePtr<IScript> MakeElement(const InterfacePtr<Link>& link, IScript* parent, int32 position) {
        return MakeLinkObject(*link, parent, position);
    }
};

} // namespace

// The kind in each row must fit its handler. GetLinkKind, GetLinkState, GetAnchor and GetStory do
// not test for a write, so their rows are ReadOnlyProperty. CollectionMethod handlers take the
// request's object as the parent of links, while Method handlers expect a link there.
// CriterionProperty reads this table too, so a changed name or ID also changes what criteria
// accept.
const ScriptClass& LinkClass() {
    using enum ScriptMemberKind;
    // clang-format off
    static const ScriptClass table{
        kLinkClass, "link", "links",
        {kHostDocumentClass, kHostSpreadClass, kHostPageClass, kHostTextFrameClass, kHostGroupClass,
         kHostStoryClass, kHostTextRangeClass, kHostInsertionPointClass, kHostTableClass, kHostCellClass},
        kLinkProviderBoss,
        {
            {kLinkDataSourceNameProperty, "dataSourceName", Property, {}, AccessDataSourceName,
             "The data source the link names; written, the linked content is brought up to date."},
            {kKeyProperty, "key", Property, {}, AccessKey,
             "The key of the record the link names; written, the linked content is brought up to date."},
            {kFieldNameProperty, "fieldName", Property, {}, AccessFieldName,
             "The field the link names; written, the linked content is brought up to date."},
            {kLinkContentProperty, "content", Property, {}, AccessContent,
             "The linked text, or a frame's text; written, it stays as written until the next update."},
            {kRuleFieldDataProperty, "ruleFieldData", Property, {}, AccessRuleFieldData,
             "The data a formatting rule keeps with the link."},
            {kLinkKindProperty, "linkKind", ReadOnlyProperty, {}, GetLinkKind,
             "TLtA for a link in text, TLsG for a frame."},
            {kLinkStateProperty, "state", ReadOnlyProperty, {}, GetLinkState,
             "TLsA up to date, TLoD out of date, TLsU no such data source, TLsM no such record, TLsD a deleted "
             "record, TLsF no such field. Links that no field fills are always TLsA."},
            {kLinkTypeProperty, "linkType", Property, {}, AccessLinkType,
             "TLtF a field, TLtL a field in its alternate form, TLtS a static link that updates leave alone, "
             "TLtN none."},
            {kFieldProperty, "field", Property, {}, AccessField,
             "The field of the record the link names, or nothing; written with a field, the link names it and "
             "its content is brought up to date."},
            {kAnchorProperty, "anchor", ReadOnlyProperty, {}, GetAnchor,
             "An insertion point at the start of a link in text, or the linked frame."},
            {kParentStoryProperty, "parentStory", ReadOnlyProperty, {}, GetStory,
             "The story of a link in text, or its cell, else nothing."},
            {kRemoveMethod, "remove", Method, {}, DeleteLinkedItem, "Deletes the linked text or frame with the link."},
            {kUpdateMethod, "update", Method, {}, UpdateLinkedItem,
             "Writes the field's current text into the linked text or frame."},
            {kUnlinkMethod, "unlink", Method, {}, RemoveLink, "Removes the link and keeps the content."},
            {kAddMethod, "add", CollectionMethod, {}, AddLink,
             "Links a text range, a cell's text or a page item; the new link names no field yet."},
            {kCountMethod, "count", CollectionMethod, {}, CountLinks, "The number of links."},
            {kLinkFilterMethod, "filter", CollectionMethod, {kCriteriaParameter}, FilterLinks,
             "The links whose properties have the values given."},
            {kRecordsMethod, "records", CollectionMethod, {kCriteriaParameter}, FilterLinkRecords,
             "The records of the links whose properties have the values given, each once."},
        },
        "A place in a document tied to a field of a record: a range of text, or a frame as a whole. Links "
        "in text come last found first, then the linked frames in page order."};
    // clang-format on
    return table;
}

} // namespace scripting

using scripting::QVScriptingQVLINKScriptProvider;
// The provider's class lies in an unnamed namespace, so it has to be registered in this same file;
// the using declaration above lets the macro name it without a qualifier.
QV_REGISTER_IMPLEMENTATION(QVScriptingQVLINKScriptProvider, IScriptProvider, scripting::kLinkProviderImpl)
