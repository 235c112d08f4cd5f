#pragma once
// The settings of a delimited-text data source: which file, how it is split and how it is encoded.

#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"
#include "host/api/Stream.h"
#include "textfeed/api/TextfeedIDs.h"

/// How the bytes of a text file are encoded; the numbers are stored with data sources.
enum class TextFormat : uint32 {
    Platform = 0, ///< the platform's code page
    UTF8 = 1,
    UTF16 = 2,
};

/// The order of the two bytes of a UTF-16 unit; the numbers are stored with data sources.
enum class ByteOrder : uint32 {
    BigEndian = 0,    ///< "Macintosh"
    LittleEndian = 1, ///< "Windows"
};

class IQVTextfeedData : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeed::kTextfeedDataIID;

    virtual const PMString& GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual const PMString& GetFile() const = 0;
    virtual void SetFile(const PMString& path) = 0;
    virtual const PMString& GetFieldSeparator() const = 0;
    virtual void SetFieldSeparator(const PMString& separator) = 0;
    virtual const PMString& GetRecordSeparator() const = 0;
    virtual void SetRecordSeparator(const PMString& separator) = 0;
    /// Whether the first record holds the field names.
    virtual bool GetHeader() const = 0;
    virtual void SetHeader(bool header) = 0;
    /// A flag word that the core hands over; kept, not interpreted.
    virtual uint16 GetFlags() const = 0;
    virtual void SetFlags(uint16 flags) = 0;
    virtual TextFormat GetFormat() const = 0;
    virtual void SetFormat(TextFormat format) = 0;
    virtual ByteOrder GetByteOrder() const = 0;
    virtual void SetByteOrder(ByteOrder order) = 0;
    virtual bool GetTemplate() const = 0;
    virtual void SetTemplate(bool isTemplate) = 0;
    /// Whether a full read analyses the column types.
    virtual bool GetAutoDetermineTypes() const = 0;
    virtual void SetAutoDetermineTypes(bool determine) = 0;

    /// Writes the settings to a versioned stream or reads them back; an older version leaves the
    /// settings it does not hold as they are. False when the stream went bad.
    virtual bool ReadWrite(IPMStream& stream) = 0;
    virtual void CopyFrom(const IQVTextfeedData& other) = 0;
};
