// The announcer's sound pack as the build made it: each file in the one format every client
// plays, of a sensible length, loud and unclipped, faded at both ends. Read byte by byte
// here, not by the tools that made the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/server/sounds/wave_file.h"
#include "tests/host/run_host.h"

namespace {

constexpr int kFullScale = 32768;
constexpr int kRate = 22050;

std::vector<std::string> PackPaths() {
    std::vector<std::string> paths;
    std::stringstream list(QL_SOUND_PATHS);
    for (std::string path; std::getline(list, path, ',');) paths.push_back(path);
    return paths;
}

std::vector<int> Samples(std::string_view data) {
    std::vector<int> samples;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(data[i]) |
                                               static_cast<unsigned char>(data[i + 1]) << 8));
    }
    return samples;
}

int PeakOf(const std::vector<int>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

double Decibels(double level) { return 20 * std::log10(level / kFullScale); }

TEST(SoundPack, EveryFileIsPlainPcmOfTheClientsFormat) {
    if (!QL_SOUNDS_MADE) GTEST_SKIP() << QL_SOUNDS_MISSING;
    const std::vector<std::string> paths = PackPaths();
    ASSERT_EQ(paths.size(), 14u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadWholeFile(std::string(QL_SOUND_DIR) + "/" + path);
        host::WaveFile wave;
        ASSERT_EQ(host::ReadWave(bytes, &wave), "");
        // "fmt " of 16 bytes and "data", nothing else: a 44-byte header.
        ASSERT_EQ(wave.chunks.size(), 2u);
        EXPECT_EQ(wave.chunks[0].id, "fmt ");
        EXPECT_EQ(wave.chunks[1].id, "data");
        EXPECT_EQ(wave.format_size, 16u);
        EXPECT_EQ(wave.chunks[1].offset, 44u);
        EXPECT_EQ(bytes.size(), 44 + wave.data.size());
        // The RIFF size counts everything after it.
        uint32_t riff_size = 0;
        for (int i = 3; i >= 0; --i)
            riff_size = riff_size << 8 | static_cast<unsigned char>(bytes[4 + i]);
        EXPECT_EQ(riff_size, bytes.size() - 8);
        EXPECT_EQ(wave.format_tag, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.sample_rate, static_cast<uint32_t>(kRate));
        EXPECT_EQ(wave.bits_per_sample, 16);
        EXPECT_EQ(wave.block_align, 2);
        EXPECT_EQ(wave.byte_rate, static_cast<uint32_t>(2 * kRate));
        EXPECT_EQ(wave.data.size() % 2, 0u);
    }
}

TEST(SoundPack, EveryFileIsShortLoudUnclippedAndFaded) {
    if (!QL_SOUNDS_MADE) GTEST_SKIP() << QL_SOUNDS_MISSING;
    for (const std::string& path : PackPaths()) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadWholeFile(std::string(QL_SOUND_DIR) + "/" + path);
        host::WaveFile wave;
        ASSERT_EQ(host::ReadWave(bytes, &wave), "");
        const std::vector<int> samples = Samples(wave.data);
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, 0.3);
        EXPECT_LE(seconds, 2.0);
        ASSERT_GT(samples.size(), size_t{kRate / 10});

        // Set to one loudness with the peaks limited: the true peak stays below -1 dBTP, so
        // every sample does (sounds/measure measures the loudness and the true peak).
        const int peak = PeakOf(samples, 0, samples.size());
        EXPECT_LT(Decibels(peak), -1.0);
        EXPECT_GT(Decibels(peak), -6.0);
        // Clipping shows as samples held at the peak, also where the level was set afterwards.
        size_t longest_hold = 0;
        for (size_t i = 0, run = 0; i < samples.size(); ++i) {
            run =
                std::abs(samples[i]) == peak && i > 0 && samples[i] == samples[i - 1] ? run + 1 : 0;
            longest_hold = std::max(longest_hold, run);
        }
        EXPECT_LT(longest_hold, 2u) << "samples held at the peak " << peak;

        double energy = 0;
        for (int sample : samples) energy += static_cast<double>(sample) * sample;
        EXPECT_GT(Decibels(std::sqrt(energy / samples.size())), -30.0) << "all but silent";

        // Faded in and out: the sound rises from silence and falls back to it (speech cut off
        // at either end starts or stops at its own level), its first and last 2 ms well
        // below the peak.
        const size_t edge = kRate / 500;
        EXPECT_LE(std::abs(samples.front()), 1);
        EXPECT_LE(std::abs(samples.back()), 1);
        EXPECT_LT(PeakOf(samples, 0, edge), peak / 3);
        EXPECT_LT(PeakOf(samples, samples.size() - edge, samples.size()), peak / 3);
    }
}

}  // namespace
