/*
 * Reads the identifier from its file, checks its form and returns it, or makes a new one and
 * writes it through a temporary file. File errors go to error codes, stream states or the log, and
 * the caller still gets an id.
 */
#include "engine/device/DeviceIdStore.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

bool DeviceIdStore::IsValid(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DeviceIdStore::NewId() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // Four words of eight hex digits make the 32 that IsValid demands. The low four bits come
        // out first, so 0x1234ABCD is written "dcba4321".
        uint32_t bits = device();
        for (int i = 0; i < 8; ++i) {
            id.push_back(kHex[bits & 0xF]);
            bits >>= 4;
        }
    }
    return id;
}

std::string DeviceIdStore::LoadOrCreate(const fs::path& file) {
    if (file.empty()) return NewId();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        // An id is one short line: read no more than that, whatever the file has grown to.
        std::string text(64, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        // The stored newline has to go before the check, which accepts exactly 32 characters.
        if (const size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
        if (IsValid(text)) return text;
        fs::path aside = file;
        aside += ".bad";
        fs::rename(file, aside, ec);
        Log::Warning("[Device] the device id file " + file.string() + " is unreadable; kept as " +
                     aside.string() + " and a new id made");
    }
    const std::string id = NewId();
    // The result is not looked at: if the directory is missing, opening the temporary file fails
    // and is logged below.
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out) {
            Log::Warning("[Device] could not store the device id in " + file.string() +
                         "; it holds for this run");
            return id;
        }
    }
    // Renaming a finished file over the target keeps a half-written id from appearing under the
    // real name.
    fs::rename(temp, file, ec);
    if (ec) Log::Warning("[Device] could not store the device id in " + file.string() + ": " + ec.message());
    return id;
}

}  // namespace engine
