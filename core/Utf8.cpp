#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace core {
namespace {

// Lines of megabytes are mostly ASCII: eight bytes at a time.
std::size_t AsciiRun(const char* bytes, std::size_t size)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        if (word & HighBits)
            break;
    }
    while (at < size && static_cast<std::uint8_t>(bytes[at]) < 0x80)
        ++at;
    return at;
}

}  // namespace

std::size_t Utf8SequenceLength(std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool Utf8SecondByteFits(std::uint8_t lead, std::uint8_t second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    for (;;) {
        at += AsciiRun(data + at, size - at);
        if (at == size)
            return true;
        const auto lead = static_cast<std::uint8_t>(data[at]);
        const std::size_t length = Utf8SequenceLength(lead);
        if (length == 0 || size - at < length ||
            !Utf8SecondByteFits(lead, static_cast<std::uint8_t>(data[at + 1])))
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((static_cast<std::uint8_t>(data[at + k]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
}

std::size_t Utf8Length(std::string_view bytes, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < bytes.size(); --count)
        at += Utf8SequenceLength(static_cast<std::uint8_t>(bytes[at]));
    return at < bytes.size() ? at : bytes.size();
}

}  // namespace core
