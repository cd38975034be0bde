// KeyCode as a designer field: scene files name keys ("H", "Space", "LeftShift") or give numbers.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace engine {

template <>
struct FieldCodec<KeyCode> {
    static bool Read(const Json& j, KeyCode& out, const LoadContext&) {
        if (j.is_string()) {
            const KeyCode k = KeyCodeFromName(j.get_ref<const std::string&>());
            if (k == KeyCode::None && j.get_ref<const std::string&>() != "None") return false;
            out = k;
            return true;
        }
        if (!j.is_number_integer()) return false;
        const int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(KeyCode::Count)) return false;
        out = static_cast<KeyCode>(v);
        return true;
    }
    static Json Write(const KeyCode& v, const SaveContext&) { return std::string(KeyCodeName(v)); }
};

}  // namespace engine
