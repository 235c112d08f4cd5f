// The settings of a delimited-text data source.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "textfeed/api/IQVTextfeedData.h"

namespace {

/// The stream's version: 2 added byte order and format, 3 the type analysis.
constexpr int16 kStreamVersion = 3;

// Paths, names and separators are data, so the copy is marked as not to be translated; the
// caller's string keeps its own mark.
PMString Plain(const PMString& text) {
    PMString copy = text;
    copy.SetTranslatable(false);
    return copy;
}

class QVTextfeedData final : public CPMUnknown<IQVTextfeedData> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override { name_ = Plain(name); }
    const PMString& GetFile() const override { return file_; }
    void SetFile(const PMString& path) override { file_ = Plain(path); }
    const PMString& GetFieldSeparator() const override { return fieldSeparator_; }
    void SetFieldSeparator(const PMString& separator) override { fieldSeparator_ = Plain(separator); }
    const PMString& GetRecordSeparator() const override { return recordSeparator_; }
    void SetRecordSeparator(const PMString& separator) override { recordSeparator_ = Plain(separator); }
    bool GetHeader() const override { return header_; }
    void SetHeader(bool header) override { header_ = header; }
    uint16 GetFlags() const override { return flags_; }
    void SetFlags(uint16 flags) override { flags_ = flags; }
    TextFormat GetFormat() const override { return format_; }
    void SetFormat(TextFormat format) override { format_ = format; }
    ByteOrder GetByteOrder() const override { return byteOrder_; }
    void SetByteOrder(ByteOrder order) override { byteOrder_ = order; }
    bool GetTemplate() const override { return template_; }
    void SetTemplate(bool isTemplate) override { template_ = isTemplate; }
    bool GetAutoDetermineTypes() const override { return autoDetermineTypes_; }
    void SetAutoDetermineTypes(bool determine) override { autoDetermineTypes_ = determine; }

    // One pass serves both directions: each transfer writes the variable or replaces it with what
    // the stream holds. The order of the calls is the format, so a new setting goes at the end,
    // under a higher version and a check of its own.
    bool ReadWrite(IPMStream& stream) override {
        // Saving writes 3; loading replaces it with the stream's version, which the checks below
        // then go by.
        int16 version = kStreamVersion;
        stream.XferInt16(version);
        stream.XferString(name_);
        name_.SetTranslatable(false);
        stream.XferString(file_);
        int16 header = header_ ? 1 : 0;
        stream.XferInt16(header);
        stream.XferString(fieldSeparator_);
        stream.XferString(recordSeparator_);
        // The stream takes a signed value, and casting there and back keeps all 16 bits: 0xFFFF
        // passes as -1 and returns as 65535.
        auto flags = static_cast<int16>(flags_);
        stream.XferInt16(flags);
        // A version 1 stream ends before these two values, so the byte order and format keep what
        // they held before the load.
        if (version >= 2) {
            auto order = static_cast<int32>(byteOrder_);
            auto format = static_cast<int32>(format_);
            stream.XferInt32(order);
            stream.XferInt32(format);
            byteOrder_ = static_cast<ByteOrder>(order);
            format_ = static_cast<TextFormat>(format);
        }
        // With a version 2 stream, the byte order and format are loaded but this flag keeps its
        // current value.
        if (version >= 3) {
            bool16 determine = autoDetermineTypes_ ? 1 : 0;
            stream.XferBool(determine);
            autoDetermineTypes_ = determine != 0;
        }
        header_ = header != 0;
        flags_ = static_cast<uint16>(flags);
        // The members have been assigned by now even if the stream failed, so false does not mean
        // that the old settings are intact.
        return stream.IsGood();
    }

    // Goes through the other object's getters, so any implementation of the interface can be the
    // source. A new setting must be added here too, or copies would silently keep their own value.
    void CopyFrom(const IQVTextfeedData& other) override {
        SetName(other.GetName());
        SetFile(other.GetFile());
        SetFieldSeparator(other.GetFieldSeparator());
        SetRecordSeparator(other.GetRecordSeparator());
        SetHeader(other.GetHeader());
        SetFlags(other.GetFlags());
        SetFormat(other.GetFormat());
        SetByteOrder(other.GetByteOrder());
        SetTemplate(other.GetTemplate());
        SetAutoDetermineTypes(other.GetAutoDetermineTypes());
    }

private:
    PMString name_;
    PMString file_;
    // A new source thus starts with both separators filled, and the provider's write-back defaults
    // take effect only once both have been emptied.
    PMString fieldSeparator_{","};
    PMString recordSeparator_{"\r"};
    bool header_ = true;
    uint16 flags_ = 0;
    TextFormat format_ = TextFormat::Platform;
    ByteOrder byteOrder_ = ByteOrder::LittleEndian;
    bool template_ = false;
    bool autoDetermineTypes_ = true;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(QVTextfeedData, IQVTextfeedData, textfeed::kQVTextfeedDataImpl)
