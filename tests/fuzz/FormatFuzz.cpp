// Fuzz harness for the composite formatter: any pattern, with arguments of every kind, formats
// without a sanitizer report and gives valid UTF-8 when the pattern is valid UTF-8. The input's
// first line is also tried as the format part of each argument.
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::FormatArg;
    const std::string_view text = fuzz::Text(data, size);
    const FormatArg args[] = {FormatArg(int32_t{-7}),
                              FormatArg(std::numeric_limits<int64_t>::min()),
                              FormatArg(std::numeric_limits<uint64_t>::max()),
                              FormatArg(1234.5678),
                              FormatArg(-0.0f),
                              FormatArg(std::numeric_limits<double>::quiet_NaN()),
                              FormatArg(-std::numeric_limits<float>::infinity()),
                              FormatArg(1e308),
                              FormatArg(std::numeric_limits<float>::denorm_min()),
                              FormatArg(true),
                              FormatArg(std::string_view("Kapı")),
                              FormatArg(uint8_t{255})};
    const std::string out = engine::Format(text, std::span<const FormatArg>(args));
    if (engine::Utf8::Sanitize(text) == text) fuzz::Require(engine::Utf8::Sanitize(out) == out);
    const std::string_view format = text.substr(0, std::min(text.find('\n'), size_t{64}));
    for (const FormatArg& arg : args)
        (void)engine::FormatValue(arg, format);
    return 0;
}
