// Fuzz harness for the language files' JSON reader: any bytes must parse without a sanitizer
// report, every string that comes out must be valid UTF-8, and a list or object must read back
// from its compact JSON text as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "foundation/Localization/MiniJson.h"

namespace {

bool AllFinite(const MiniJson::Value& v) {
    if (v.kind == MiniJson::Value::Kind::Number && !std::isfinite(v.number)) return false;
    for (const MiniJson::Value& item : v.list) {
        if (!AllFinite(item)) return false;
    }
    for (const MiniJson::Member& m : v.object) {
        if (!AllFinite(m.value)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MiniJson::Value value = MiniJson::Parse(text);
    const std::string out = MiniJson::ToText(value);
    if (engine::Utf8::Sanitize(out) != out) std::abort();
    const bool container =
        value.kind == MiniJson::Value::Kind::List || value.kind == MiniJson::Value::Kind::Object;
    // Infinities have no JSON spelling (they are written as null), so only finite trees round-trip.
    if (container && AllFinite(value) && !(MiniJson::Parse(out) == value)) std::abort();
    return 0;
}
