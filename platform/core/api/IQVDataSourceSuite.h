#pragma once
// What data sources can do with the selection of a document: put a field into it, read which records it
// shows, and select where a field is shown. It is on the document's boss, beside the host's selection.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"

#include <vector>

class IQVRecord;

class IQVDataSourceSuite : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceSuiteIID;

    /// Whether a field can go into the selection: text (a range or an insertion point), or page items
    /// that can carry a frame tag.
    virtual bool CanApplyField() const = 0;
    /// Puts one field of a record into the selection, tied to it, as one undoable step: selected text is
    /// replaced by the field's text in a tag of the field; selected frames are tagged with the field and
    /// show its text. Nothing changes when a step fails; the reason is in message.
    virtual ErrorCode ApplyField(const PMString& dataSource, IQVRecord& record, const PMString& field,
                                 PMString& message) = 0;
    /// The keys of the records of a data source that the tags in the selection name, each once, in the
    /// order the tags are met.
    virtual std::vector<PMString> GetSelectedKeys(const PMString& dataSource) const = 0;
    /// Selects the first content of the document that shows a record's field: the frame that its frame
    /// tag ties to it, else the text of a tag. False, leaving the selection, when nothing shows it.
    virtual bool SelectPlacedField(const PMString& dataSource, const PMString& key,
                                   const PMString& field) = 0;
};
