#pragma once
// Documents in memory: each is a database whose root is the document, with spreads of pages, layers and
// stories. The session lists the open documents; the last one opened is in front.

#include "host/api/Database.h"
#include "host/api/DocumentIDs.h"
#include "host/api/Geometry.h"

#include <array>
#include <optional>

/// The document, on the root of its database: its name and the lists of what it holds.
class IDocument : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xE02};

    virtual PMString GetName() const = 0;
    virtual int32 GetSpreadCount() const = 0;
    virtual UID GetNthSpreadUID(int32 index) const = 0;
    /// Pages of every spread, in reading order.
    virtual std::vector<UID> GetPageUIDs() const = 0;
    virtual int32 GetLayerCount() const = 0;
    virtual UID GetNthLayerUID(int32 index) const = 0;
    virtual int32 GetStoryCount() const = 0;
    virtual UID GetNthStoryUID(int32 index) const = 0;
};

/// The pages of a document, in reading order, on the document boss.
class IPageList : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x52C};

    virtual int32 GetPageCount() const = 0;
    virtual UID GetNthPageUID(int32 index) const = 0;
    virtual std::optional<int32> IndexOf(UID page) const = 0;
    /// The pages a range text names, by number from 1: "3", "1-4", "2, 5-6" (in that order; a range may
    /// run backwards). None when a part is no number or range, or names a page the document lacks.
    virtual std::optional<std::vector<UID>> PagesOfRange(const PMString& range) const = 0;
};

/// A layer: page items are drawn on one.
class ILayer : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x303};

    virtual PMString GetName() const = 0;
    /// Red, green and blue from 0 to 1.
    virtual std::array<PMReal, 3> GetColor() const = 0;
};

/// The documents open in the session, on the session boss.
class IDocumentList : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xE10};

    virtual int32 GetDocCount() const = 0;
    virtual IDataBase* GetNthDoc(int32 index) const = 0;
    /// The document in front (the last opened), or null without documents.
    virtual IDataBase* GetFrontDocument() const = 0;
};

namespace DocumentUtils {

/// Opens a new document with one spread of one page (612 by 792, at the spread's origin) and one layer.
QV_HOST_API IDataBase* NewDocument(const PMString& name);
/// Closes a document: its objects go, and so does every step of the undo history (they refer to them).
QV_HOST_API ErrorCode CloseDocument(IDataBase* document);
/// Adds a spread of one page after the last; the new page's UID, or kInvalidUID.
QV_HOST_API UID CreatePage(IDataBase* document);
QV_HOST_API UID CreateLayer(IDataBase* document, const PMString& name);
/// The document interface on a database's root, null when it is no document.
QV_HOST_API InterfacePtr<IDocument> QueryDocument(IDataBase* database);

} // namespace DocumentUtils
