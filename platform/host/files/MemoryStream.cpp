/*
 * Moves values to or from a byte buffer, with one set of calls serving both directions. Fixed-size
 * values go through Transfer, while strings add a count in front of their UTF-16 units. A read
 * that would run past the end clears good_, and later reads then leave their values untouched.
 */
#include "host/api/Stream.h"

#include <bit>
#include <cstring>

void MemoryStream::Transfer(void* value, std::size_t size) {
    static_assert(std::endian::native == std::endian::little, "the stream layout is little-endian");
    if (!good_)
        return;
    if (direction_ == StreamDirection::Writing) {
        bytes_.append(static_cast<const char*>(value), size);
        return;
    }
    // position_ never passes the end of bytes_, so this unsigned subtraction cannot wrap.
    if (bytes_.size() - position_ < size) {
        good_ = false;
        return;
    }
    std::memcpy(value, bytes_.data() + position_, size);
    position_ += size;
}

void MemoryStream::XferInt16(int16& value) {
    Transfer(&value, sizeof value);
}

void MemoryStream::XferInt32(int32& value) {
    Transfer(&value, sizeof value);
}

void MemoryStream::XferBool(bool16& value) {
    Transfer(&value, sizeof value);
}

void MemoryStream::XferString(PMString& value) {
    int32 count = static_cast<int32>(value.size());
    // When reading, this replaces the count taken from the old value. Writing "ab" stores 4 bytes
    // of count and 4 of units.
    XferInt32(count);
    if (direction_ == StreamDirection::Writing) {
        bytes_.append(reinterpret_cast<const char*>(value.units().data()), value.size() * sizeof(char16_t));
        return;
    }
    if (!good_)
        return;
    const std::size_t size = static_cast<std::size_t>(count) * sizeof(char16_t);
    // Checked before the string is allocated, so a damaged count cannot ask for a huge buffer.
    if (count < 0 || bytes_.size() - position_ < size) {
        good_ = false;
        return;
    }
    std::u16string units(static_cast<std::size_t>(count), u'\0');
    std::memcpy(units.data(), bytes_.data() + position_, size);
    position_ += size;
    value = PMString(std::move(units));
}
