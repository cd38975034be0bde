// DeviceIdStore: the installation's device identifier, 32 lower-case hex digits of random bits,
// kept in a small file beside the preferences so that it survives launches (and a reset of the
// preferences). An unreadable file is kept aside as "<file>.bad" with a log line and a new id is
// written; when nothing can be written the id holds for this run only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DeviceIdStore {
public:
    // The id in `file`, made and stored on first use. An empty path makes a new id each call.
    static std::string LoadOrCreate(const std::filesystem::path& file);
    // 128 fresh random bits as hex.
    static std::string NewId();
    static bool IsValid(std::string_view id);
};

}  // namespace engine
