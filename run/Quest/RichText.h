// Small helpers for the quest widgets' rich text: the strike-through tags "<s>" and "</s>".
#pragma once

#include <string>
#include <string_view>

// `s` without any "<s>" or "</s>".
std::string StripStrike(std::string_view s);
// `s` struck through once: its old tags removed, one pair around it.
std::string WithStrike(std::string_view s);
