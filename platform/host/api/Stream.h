#pragma once
// A stream that one operation uses both to write values and to read them back: the stream decides the
// direction, the caller transfers each value by reference.

#include "host/api/PMString.h"

#include <string>

enum class StreamDirection { Reading, Writing };

class QV_HOST_API IPMStream {
public:
    virtual ~IPMStream() = default;

    virtual StreamDirection GetDirection() const = 0;
    bool IsReading() const { return GetDirection() == StreamDirection::Reading; }
    /// False once a read ran past the end or a write failed; transfers then leave values alone.
    virtual bool IsGood() const = 0;

    virtual void XferInt16(int16& value) = 0;
    virtual void XferInt32(int32& value) = 0;
    virtual void XferBool(bool16& value) = 0;
    virtual void XferString(PMString& value) = 0;
};

/// A stream over bytes in memory, little-endian; strings as a count of UTF-16 units and the units.
class QV_HOST_API MemoryStream final : public IPMStream {
public:
    /// A stream that writes into an empty buffer.
    MemoryStream() = default;
    /// A stream that reads the given bytes.
    explicit MemoryStream(std::string bytes)
        : bytes_(std::move(bytes)), direction_(StreamDirection::Reading) {}

    StreamDirection GetDirection() const override { return direction_; }
    bool IsGood() const override { return good_; }
    void XferInt16(int16& value) override;
    void XferInt32(int32& value) override;
    void XferBool(bool16& value) override;
    void XferString(PMString& value) override;

    const std::string& bytes() const { return bytes_; }

private:
    void Transfer(void* value, std::size_t size);

    std::string bytes_;
    std::size_t position_ = 0;
    StreamDirection direction_ = StreamDirection::Writing;
    bool good_ = true;
};
