// Reading RIFF WAVE and MPEG audio headers, bounds checked against hostile files.
#include "host/server/sounds/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "util/ascii_case.h"

namespace host {

namespace {

// Reads RIFF WAVE and MPEG headers from bytes in memory and judges whether, and how well, a client
// plays them. ReadWave walks the chunks into a WaveFile; UnplayableReason picks the kind by path
// ending and content, then checks the format's fields; MisplayedReason runs both again and looks
// for loops and excess length. The two byte readers check no bounds, so their callers must have
// made sure of the bytes. WaveFile's data is a view, so the bytes must outlive it.
uint32_t Little32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Going through unsigned char keeps bytes of 0x80 and up from turning negative: 0x22 0x56 gives
// 0x5622, which is 22050.
uint16_t Little16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kMsAdpcm = 2;
constexpr uint16_t kImaAdpcm = 0x11;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The size in the RIFF header itself is not looked at; the bounds come from the bytes given. On an
// error *wave may be partly filled.
std::string ReadWave(std::string_view bytes, WaveFile* wave) {
    *wave = WaveFile{};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "no RIFF WAVE file";
    }
    bool have_format = false;
    bool have_data = false;
    for (size_t at = 12; at < bytes.size();) {
        // One to seven bytes left after the last chunk count as a cut header, so the reads of id
        // and size below stay in bounds.
        if (bytes.size() - at < 8) return "cut short in a chunk header";
        WaveChunk chunk{std::string(bytes.substr(at, 4)), at + 8, Little32(bytes, at + 4)};
        // Written as a subtraction because offset is at most bytes.size() here, so it cannot wrap,
        // whereas offset plus a huge size could where size_t has 32 bits.
        if (chunk.size > bytes.size() - chunk.offset) {
            return "cut short in its \"" + chunk.id + "\" chunk";
        }
        // The first "fmt " and the first "data" chunk count; later ones are listed but change no
        // field.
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
            // The extension's size, then MS-ADPCM's samples per block.
            if (wave->format_tag == kMsAdpcm && chunk.size >= 20) {
                wave->samples_per_block = Little16(bytes, chunk.offset + 18);
            }
        } else if (chunk.id == "data" && !have_data) {
            have_data = true;
            wave->data = bytes.substr(chunk.offset, chunk.size);
        }
        if (chunk.id == "cue ") wave->has_cue = true;
        if (wave->chunks.size() < WaveFile::kChunksListed) wave->chunks.push_back(chunk);
        // A chunk of odd size is followed by a pad byte.
        at = chunk.offset + chunk.size + (chunk.size & 1);
    }
    if (!have_format) return "it has no \"fmt \" chunk";
    if (!have_data) return "it has no \"data\" chunk";
    return "";
}

// The bytes FF FB 90 pass each test, while FF F1 fails because its two layer bits are zero. The
// size check must come before the indexing.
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
    // A name with neither ending may hold either kind: MPEG audio is accepted here, and anything
    // else is judged as a WAVE.
    if (!EndsWith(lower, ".wav") && mp3) return "";
    WaveFile wave;
    const std::string error = ReadWave(bytes, &wave);
    // MPEG audio gets this far only under a .wav name, and there it fails ReadWave because it does
    // not begin with "RIFF".
    if (!error.empty()) return mp3 ? "it holds MPEG audio under a .wav name" : error;
    if (wave.format_tag == kImaAdpcm) {
        return "its samples are IMA ADPCM, which the engine does not decode (PCM and MS-ADPCM "
               "it does)";
    }
    if (wave.format_tag != kPcm && wave.format_tag != kMsAdpcm) {
        return "its samples are neither PCM nor MS-ADPCM (format " +
               std::to_string(wave.format_tag) + ")";
    }
    if (wave.format_tag == kPcm && wave.bits_per_sample != 8 && wave.bits_per_sample != 16) {
        return "its samples have " + std::to_string(wave.bits_per_sample) + " bits, not 8 or 16";
    }
    // MisplayedReason divides by block_align and relies on this test to keep it from being zero.
    if (wave.format_tag == kMsAdpcm && (wave.samples_per_block == 0 || wave.block_align == 0)) {
        return "its MS-ADPCM format gives no block size or no samples per block";
    }
    if (wave.channels != 1 && wave.channels != 2) {
        return "it has " + std::to_string(wave.channels) + " channels, not 1 or 2";
    }
    if (std::find(std::begin(kPlayedRates), std::end(kPlayedRates), wave.sample_rate) ==
        std::end(kPlayedRates)) {
        return "its sample rate is " + std::to_string(wave.sample_rate) +
               " Hz; the engine plays 11025, 22050 or 44100 Hz";
    }
    if (wave.data.empty()) return "it holds no samples";
    return "";
}

// Passing ".wav" as the path has the bytes judged as a RIFF WAVE, so MPEG audio gives "" here and
// its length is not measured. Once that check passes, the divisors below are not zero.
std::string MisplayedReason(std::string_view bytes) {
    WaveFile wave;
    if (!UnplayableReason(bytes, ".wav").empty() || !ReadWave(bytes, &wave).empty()) return "";
    if (wave.has_cue) {
        return "it has a \"cue \" chunk, which the engine takes as a loop point (a player "
               "would hear it again and again until the next sound; save it without cue "
               "points)";
    }
    // PCM frames, or MS-ADPCM blocks of samples_per_block each.
    const double samples =
        wave.format_tag == kMsAdpcm
            ? static_cast<double>(wave.data.size() / wave.block_align) * wave.samples_per_block
            : static_cast<double>(wave.data.size()) / (wave.channels * (wave.bits_per_sample / 8));
    // 1,764,000 bytes of 16-bit stereo PCM are 441,000 frames, at 44100 Hz exactly 10.0 s, which
    // still passes. For MS-ADPCM the whole-number division above drops a last block that is not
    // full.
    const double seconds = samples / wave.sample_rate;
    if (seconds > kLongestAnnouncement) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", seconds);
        return std::string("it lasts ") + shown + " s, more than the 10 s an announcement may " +
               "(it would play on over the announcements after it; shorten it)";
    }
    return "";
}

}  // namespace host
