#pragma once
// What the records behind a document's selection can do for it. It is on the document's boss, beside the
// host's selection.

#include "core/api/IQVCoreUtils.h"

class IQVRecordSuite : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kRecordSuiteIID;

    /// Whether the selection holds content tied to records: tagged frames or text tags.
    virtual bool HasLinkedContent() const = 0;
    /// Brings that content up to date from the records as they are now, as IQVCoreUtils updates page
    /// items or text.
    virtual ErrorCode UpdateFromRecords(core::UpdateCount* count = nullptr) = 0;
};
