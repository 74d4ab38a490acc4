// Sound files as a game client reads them: a RIFF WAVE file of PCM samples, or MPEG audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct WaveChunk {
    std::string id;     // four characters, such as "fmt " or "data"
    size_t offset = 0;  // where its body starts in the file
    size_t size = 0;    // the body's size as its header gives it
};

struct WaveFile {
    // The first kChunksListed chunks after "WAVE", in file order: a hostile file of millions
    // of tiny chunks costs no more than a plain one.
    static constexpr size_t kChunksListed = 64;
    std::vector<WaveChunk> chunks;
    bool has_cue = false;     // whether any chunk, listed or not, is a "cue " chunk
    size_t format_size = 0;   // the size of the "fmt " chunk
    uint16_t format_tag = 0;  // 1 for PCM
    uint16_t channels = 0;
    uint32_t sample_rate = 0;
    uint32_t byte_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    uint16_t samples_per_block = 0;  // of MS-ADPCM, in the format's extension; else 0
    std::string_view data;           // the body of the "data" chunk, within the bytes read
};

// Reads bytes as a RIFF WAVE file into *wave, which then points into bytes. Returns "" when
// it is one, with a "fmt " chunk of at least 16 bytes and a "data" chunk, each within the
// file; otherwise what it is not, such as "no RIFF WAVE file" or "cut short in its data
// chunk".
std::string ReadWave(std::string_view bytes, WaveFile* wave);

// Whether bytes begin as MPEG audio does: an ID3 tag, or the sync word of an MPEG audio frame.
bool LooksLikeMpegAudio(std::string_view bytes);

// The sample rates the engine plays a RIFF WAVE at.
constexpr uint32_t kPlayedRates[] = {11025, 22050, 44100};
// The longest announcement a check lets pass: ten times the longest of the pack's own. The
// kills of a streak come seconds apart, so a longer sound plays on over the announcements
// after it; so long a file is music or a recording, not an announcement.
constexpr double kLongestAnnouncement = 10.0;

// Why a client could not play bytes as the sound file path, or "" when it can. Its ending
// tells which kind it must be: .mp3 MPEG audio; .wav a RIFF WAVE of 8- or 16-bit PCM or of
// MS-ADPCM, 1 or 2 channels, at one of kPlayedRates.
std::string UnplayableReason(std::string_view bytes, const std::string& path);

// Why a RIFF WAVE that a client plays (UnplayableReason gives "") plays wrong for an
// announcement, with what a player would hear, or "": a "cue " chunk, which the engine
// takes as a loop point, or more than kLongestAnnouncement seconds of sound.
std::string MisplayedReason(std::string_view bytes);

}  // namespace host
