/*
 * Builds the whole WAV in memory, a 44-byte header followed by the samples, then writes it out in
 * one go and renames it into place. Values go byte by byte, low byte first as the format requires,
 * so the result does not depend on the machine's byte order.
 */
#include "tools/soundsynth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void PutU16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
                      int rate, std::string& error) {
    std::vector<char> out;
    // Counts all channels' samples, two bytes each.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    // Format 1 is uncompressed PCM.
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    // Clamping comes first, as a value above 1 would wrap round in 16 bits. 1 becomes 32767 and -1
    // becomes -32767.
    for (float s : samples)
        PutU16(out, static_cast<uint16_t>(
                        static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    // Written beside the target and renamed, so a half-written file never looks finished to the build.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream f(partial, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!f) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot rename " + partial.string() + ": " + ec.message();
        return false;
    }
    return true;
}
