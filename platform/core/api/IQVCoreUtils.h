#pragma once
// Tying document content to record fields and bringing it up to date: inserting field tags, tagging text
// and frames, updating tagged content from the records of the workspace's data sources, and removing tags.
// Every change is one undoable sequence, undone as a whole when a step fails.

#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVRecordSorter.h"
#include "core/api/IQVTextTag.h"

#include <vector>

class IQVRecord;

namespace core {

/// What an update did.
struct UpdateCount {
    int32 updated = 0; ///< tags whose content was written
    int32 failed = 0;  ///< tags whose record or field was not found
};

/// The order in which a data source's records answer the keys of tags: where several records share a
/// key, the first in this order fills. No keys: the data source's own order.
struct RecordOrder {
    PMString dataSource;
    std::vector<SortKey> keys;
};

} // namespace core

class IQVCoreUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kCoreUtilsIID;

    /// Inserts a field's current text at a position of a story and tags it; the inserted range in
    /// inserted. kDataSourceNotFoundError, kRecordNotFoundError, kFieldNotFoundError, or the text's error.
    virtual ErrorCode InsertFieldTag(const UIDRef& story, int32 position, const PMString& dataSource,
                                     const PMString& key, const PMString& field, core::TagKind kind,
                                     TextRange* inserted = nullptr) = 0;
    /// Tags a range of text with a field: kind FieldStart, the text as it is.
    virtual ErrorCode CreateTextTag(const UIDRef& story, int32 start, int32 length,
                                    const PMString& dataSource, const PMString& field,
                                    const PMString& key) = 0;
    /// Gives each page item a frame tag of a field (kind Field).
    virtual ErrorCode TagPageItems(const UIDList& items, const PMString& dataSource, const PMString& field,
                                   const PMString& key) = 0;

    /// Rewrites the text of the tag that starts at start from its field's current text. A tag that may
    /// not update, or of a kind that no field fills, stays as it is (kSuccess).
    virtual ErrorCode UpdateTextFromField(const UIDRef& story, int32 start, int32 length) = 0;
    /// Rewrites a text frame's story from the field its frame tag names.
    virtual ErrorCode UpdateFrameFromField(const UIDRef& frame) = 0;

    /// Updates every tag of a scope from current data. Tags whose record or field is gone are counted and
    /// left alone; the first failure of an edit aborts the whole update.
    virtual ErrorCode UpdateDocument(IDataBase* document, core::UpdateCount* count = nullptr) = 0;
    virtual ErrorCode UpdatePage(const UIDRef& page, core::UpdateCount* count = nullptr) = 0;
    virtual ErrorCode UpdateText(const UIDRef& story, const TextRange& range,
                                 core::UpdateCount* count = nullptr) = 0;
    /// Page items with what they hold: groups' items, frames' stories and their frame tags.
    virtual ErrorCode UpdatePageItems(const UIDList& items, core::UpdateCount* count = nullptr) = 0;
    /// The same two, a data source's records taken in an order.
    virtual ErrorCode UpdateTextInOrder(const UIDRef& story, const TextRange& range,
                                        const core::RecordOrder& order,
                                        core::UpdateCount* count = nullptr) = 0;
    virtual ErrorCode UpdatePageItemsInOrder(const UIDList& items, const core::RecordOrder& order,
                                             core::UpdateCount* count = nullptr) = 0;

    /// Points every tag of a data source in the items (and their stories) at one record and writes that
    /// record's fields into them: how a copied frame is filled. Tags of other data sources stay.
    virtual ErrorCode FillTags(const UIDList& items, const PMString& dataSource, IQVRecord& record) = 0;

    /// Removes the tag that starts at start, leaving its text; true when it was removed.
    virtual bool RemoveTextLink(const UIDRef& story, int32 start, int32 length) = 0;
    virtual ErrorCode RemoveFrameLink(const UIDRef& frame) = 0;
    /// Rewrites a frame's tag; kind None stands for Field.
    virtual ErrorCode RetagFrame(const UIDRef& frame, core::FrameTagKind kind, const PMString& dataSource,
                                 const PMString& key, const PMString& field) = 0;
    /// The same updates, of the tags of one data source only.
    virtual ErrorCode UpdateDocumentFromSource(IDataBase* document, const PMString& dataSource,
                                               core::UpdateCount* count = nullptr) = 0;
    virtual ErrorCode UpdateTextFromSource(const UIDRef& story, const TextRange& range,
                                           const PMString& dataSource,
                                           core::UpdateCount* count = nullptr) = 0;
    /// Updates the tags of some records of a data source in a document.
    virtual ErrorCode UpdateDocumentRecords(IDataBase* document, const PMString& dataSource,
                                            const std::vector<PMString>& keys,
                                            core::UpdateCount* count = nullptr) = 0;
    /// Makes the tags of a data source that name one field name another, in a document or in page items
    /// (with their text); the tagged content stays. The number of tags changed in renamed.
    virtual ErrorCode RenameFieldInDocument(IDataBase* document, const PMString& dataSource,
                                            const PMString& from, const PMString& to,
                                            int32* renamed = nullptr) = 0;
    virtual ErrorCode RenameFieldInItems(const UIDList& items, const PMString& dataSource,
                                         const PMString& from, const PMString& to,
                                         int32* renamed = nullptr) = 0;
};
