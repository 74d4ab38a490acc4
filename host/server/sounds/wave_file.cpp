// Reading RIFF WAVE and MPEG audio headers, bounds checked against hostile files.
#include "host/server/sounds/wave_file.h"

#include "util/ascii_case.h"

namespace host {

namespace {

uint32_t Little32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

uint16_t Little16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string ReadWave(std::string_view bytes, WaveFile* wave) {
    *wave = WaveFile{};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "no RIFF WAVE file";
    }
    bool have_format = false;
    bool have_data = false;
    for (size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) return "cut short in a chunk header";
        WaveChunk chunk{std::string(bytes.substr(at, 4)), at + 8, Little32(bytes, at + 4)};
        if (chunk.size > bytes.size() - chunk.offset) {
            return "cut short in its \"" + chunk.id + "\" chunk";
        }
        if (chunk.id == "fmt " && !have_format) {
            if (chunk.size < 16) return "its \"fmt \" chunk is too short";
            have_format = true;
            wave->format_size = chunk.size;
            wave->format_tag = Little16(bytes, chunk.offset);
            wave->channels = Little16(bytes, chunk.offset + 2);
            wave->sample_rate = Little32(bytes, chunk.offset + 4);
            wave->byte_rate = Little32(bytes, chunk.offset + 8);
            wave->block_align = Little16(bytes, chunk.offset + 12);
            wave->bits_per_sample = Little16(bytes, chunk.offset + 14);
        } else if (chunk.id == "data" && !have_data) {
            have_data = true;
            wave->data = bytes.substr(chunk.offset, chunk.size);
        }
        wave->chunks.push_back(chunk);
        // A chunk of odd size is followed by a pad byte.
        at = chunk.offset + chunk.size + (chunk.size & 1);
    }
    if (!have_format) return "it has no \"fmt \" chunk";
    if (!have_data) return "it has no \"data\" chunk";
    return "";
}

bool LooksLikeMpegAudio(std::string_view bytes) {
    if (bytes.substr(0, 3) == "ID3") return true;
    if (bytes.size() < 4) return false;
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    const unsigned char third = static_cast<unsigned char>(bytes[2]);
    // Eleven sync bits; a version, layer, bit rate and sample rate that are not reserved.
    return first == 0xFF && (second & 0xE0) == 0xE0 && (second & 0x18) != 0x08 &&
           (second & 0x06) != 0 && (third & 0xF0) != 0xF0 && (third & 0x0C) != 0x0C;
}

std::string UnplayableReason(std::string_view bytes, const std::string& path) {
    if (bytes.empty()) return "it is empty";
    const std::string lower = LowerAscii(path);
    const bool mp3 = LooksLikeMpegAudio(bytes);
    if (EndsWith(lower, ".mp3")) return mp3 ? "" : "it holds no MPEG audio";
    if (!EndsWith(lower, ".wav") && mp3) return "";
    WaveFile wave;
    const std::string error = ReadWave(bytes, &wave);
    if (!error.empty()) return mp3 ? "it holds MPEG audio under a .wav name" : error;
    if (wave.format_tag != 1) {
        return "its samples are not PCM (format " + std::to_string(wave.format_tag) + ")";
    }
    if (wave.bits_per_sample != 8 && wave.bits_per_sample != 16) {
        return "its samples have " + std::to_string(wave.bits_per_sample) +
               " bits, not 8 or 16";
    }
    if (wave.channels != 1 && wave.channels != 2) {
        return "it has " + std::to_string(wave.channels) + " channels, not 1 or 2";
    }
    if (wave.data.empty()) return "it holds no samples";
    return "";
}

}  // namespace host
