// Field readers for animation content (controllers and clips): each takes an optional member of a
// JSON object, leaves the default when it is absent, and on a value of the wrong kind returns false
// with `error` naming the place ("Animators/Door.json: state 2 'Open': 'speed' is not a number").
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::animjson {

template <class T>
std::optional<T> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

// Adds ".json" to a content path without an extension.
std::string WithJsonExtension(std::string_view path);

// Finite numbers only.
bool ReadFloat(const nlohmann::json& object, const char* key, float& out, std::string& error,
               const std::string& where);
bool ReadInt(const nlohmann::json& object, const char* key, int& out, std::string& error,
             const std::string& where);
bool ReadBool(const nlohmann::json& object, const char* key, bool& out, std::string& error,
              const std::string& where);
bool ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string& error,
                const std::string& where);
// [x, y, z] of finite numbers; `required` makes an absent member an error.
bool ReadVec3(const nlohmann::json& object, const char* key, Vec3& out, std::string& error,
              const std::string& where, bool required = false);

// One warning line per member not in `known` (a misspelt key would otherwise be lost silently).
void WarnUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where);

}  // namespace engine::animjson
