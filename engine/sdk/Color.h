// A colour value: four 8-bit channels red, green, blue, alpha, in this order in memory, so
// that read as one little-endian 32-bit word red is the lowest byte and alpha the highest.
#pragma once

#include <cstdint>

class Color {
public:
    Color() : m_Channels{0, 0, 0, 0} {}
    Color(int r, int g, int b, int a)
        : m_Channels{static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                     static_cast<unsigned char>(b), static_cast<unsigned char>(a)} {}

    int r() const { return m_Channels[0]; }
    int g() const { return m_Channels[1]; }
    int b() const { return m_Channels[2]; }
    int a() const { return m_Channels[3]; }

    uint32_t GetRawColor() const {
        return static_cast<uint32_t>(m_Channels[0]) | static_cast<uint32_t>(m_Channels[1]) << 8 |
               static_cast<uint32_t>(m_Channels[2]) << 16 |
               static_cast<uint32_t>(m_Channels[3]) << 24;
    }

    bool operator==(const Color& other) const { return GetRawColor() == other.GetRawColor(); }
    bool operator!=(const Color& other) const { return !(*this == other); }

private:
    unsigned char m_Channels[4];
};
