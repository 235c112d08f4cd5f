#pragma once
// Books: named lists of documents, kept in the workspace's database.

#include "host/api/Database.h"

class IBook : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x10002};

    virtual PMString GetName() const = 0;
    /// The names of its documents, in book order.
    virtual std::vector<PMString> GetDocumentNames() const = 0;
    /// Undoable; a document already in the book is not added twice (false).
    virtual bool AddDocument(const PMString& name) = 0;
};

/// On the root of the workspace's database.
class IBookList : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x10003};

    virtual int32 GetBookCount() const = 0;
    virtual UID GetNthBookUID(int32 index) const = 0;
};

namespace BookUtils {

/// A new book in the workspace's database; kInvalidUID without a host.
QV_HOST_API UID CreateBook(const PMString& name);
QV_HOST_API ErrorCode DeleteBook(UID book);

} // namespace BookUtils
