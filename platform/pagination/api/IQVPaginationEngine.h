#pragma once
// The pagination of a data-source view, on the view: the frames of a rule are copied once for each
// selected record, their tags filled with the record's fields and the rule's actions applied; the copies
// are laid out one below the other from a page, on new pages when the document runs out. Each operation
// answers kSuccess, or an error code with a message.

#include "host/api/Database.h"
#include "host/api/Geometry.h"
#include "pagination/api/QVPaginationSettings.h"

/// Where a pagination starts: a document (null: the one in front) and a page index from 0 (none: a new
/// page after the last).
struct PaginationTarget {
    IDataBase* document = nullptr;
    std::optional<int32> page;
};

class IQVPaginationEngine : public IPMUnknown {
public:
    static constexpr PMIID kIID = pagination::kPaginationEngineIID;

    /// With the settings given.
    virtual ErrorCode Paginate(const QVPaginationSettings& settings, const PaginationTarget& target,
                               PMString& message) = 0;
    /// With the data source's stored settings.
    virtual ErrorCode PaginateStored(const PaginationTarget& target, PMString& message) = 0;
    /// Each record on a page (or spread) of its own, with the stored settings.
    virtual ErrorCode PaginateByPage(const PaginationTarget& target, PMString& message) = 0;
    /// Whether a frame of the document belongs to the rule.
    virtual bool HasRule(IDataBase* document, const PMString& rule) const = 0;
    /// Places one copy of a rule's frames for the first selected record (or the first record), with its
    /// left-top at a point of the page; placed is the copy (a group when the rule has several frames).
    virtual ErrorCode PlaceRule(const PMString& rule, IDataBase* document, int32 page, const PMPoint& at,
                                UIDRef& placed, PMString& message) = 0;
};
