#include "foundation/Localization/MiniJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

using engine::Utf8;

namespace {

constexpr std::string_view kNumberChars = "0123456789+-.eE";

// How many UTF-16 units a character takes: two outside the Basic Multilingual Plane.
int Utf16Units(char32_t c) {
    return c > 0xFFFF ? 2 : 1;
}

std::optional<uint32_t> HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<uint32_t> HexUnit(std::string_view four) {
    if (four.size() != 4) return std::nullopt;
    uint32_t unit = 0;
    for (const char c : four) {
        const auto d = HexDigit(static_cast<unsigned char>(c));
        if (!d) return std::nullopt;
        unit = unit * 16 + *d;
    }
    return unit;
}

bool IsHighSurrogate(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// A number whose syntax is fine but whose value a double cannot hold: infinity when its decimal
// magnitude is positive, zero otherwise (what an IEEE parser rounds to).
double OutOfRange(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool minus = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1000000000LL);
        if (minus) exponent = -exponent;
    }
    // Position of the first significant digit relative to the decimal point.
    long long magnitude = 0;
    bool seenPoint = false, seenDigit = false;
    for (const char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') seenDigit = true;
            if (!seenPoint && seenDigit) ++magnitude;
            if (seenPoint && !seenDigit) --magnitude;
        }
        if (seenDigit && seenPoint) break;
    }
    const bool overflow = magnitude + exponent > 0;
    const double v = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

double NumberFromText(std::string_view text) {
    std::string_view t = text;
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) return 0.0;
    }
    if (t.empty()) return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (end != t.data() + t.size()) return 0.0;
    if (ec == std::errc::result_out_of_range) return OutOfRange(t);
    if (ec != std::errc()) return 0.0;
    return value;
}

void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendJson(std::string& out, const MiniJson::Value& v) {
    using Kind = MiniJson::Value::Kind;
    switch (v.kind) {
        case Kind::None:
            out += "null";
            return;
        case Kind::Bool:
            out += v.boolean ? "true" : "false";
            return;
        case Kind::Number:
            out += std::isfinite(v.number) ? engine::FormatNumber(v.number, "R") : "null";
            return;
        case Kind::String:
            AppendQuoted(out, v.string);
            return;
        case Kind::List:
            out += '[';
            for (size_t i = 0; i < v.list.size(); ++i) {
                if (i > 0) out += ',';
                AppendJson(out, v.list[i]);
            }
            out += ']';
            return;
        case Kind::Object:
            out += '{';
            for (size_t i = 0; i < v.object.size(); ++i) {
                if (i > 0) out += ',';
                AppendQuoted(out, v.object[i].key);
                out += ':';
                AppendJson(out, v.object[i].value);
            }
            out += '}';
            return;
    }
}

}  // namespace

MiniJson::Value MiniJson::Value::MakeBool(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
}

MiniJson::Value MiniJson::Value::MakeNumber(double d) {
    Value v;
    v.kind = Kind::Number;
    v.number = d;
    return v;
}

MiniJson::Value MiniJson::Value::MakeString(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.string = std::move(s);
    return v;
}

MiniJson::Value MiniJson::Value::MakeList(std::vector<Value> items) {
    Value v;
    v.kind = Kind::List;
    v.list = std::move(items);
    return v;
}

MiniJson::Value MiniJson::Value::MakeObject(std::vector<Member> members) {
    Value v;
    v.kind = Kind::Object;
    v.object = std::move(members);
    return v;
}

const MiniJson::Value* MiniJson::Value::Find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (const Member& m : object) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

MiniJson::Value MiniJson::Parse(std::string_view json) {
    Parser parser(json);
    return parser.ParseValue();
}

std::string MiniJson::ToText(const Value& value) {
    switch (value.kind) {
        case Value::Kind::None:
            return "";
        case Value::Kind::Bool:
            return value.boolean ? "True" : "False";
        case Value::Kind::Number:
            return engine::FormatNumber(value.number, "R");
        case Value::Kind::String:
            return value.string;
        case Value::Kind::List:
        case Value::Kind::Object:
            break;
    }
    std::string out;
    AppendJson(out, value);
    return out;
}

// ---- Parser ----

char32_t MiniJson::Parser::Peek() const {
    size_t pos = index;
    return Utf8::Decode(json, pos);
}

char32_t MiniJson::Parser::Next() {
    return Utf8::Decode(json, index);
}

bool MiniJson::Parser::MatchWord(std::string_view word) {
    if (json.substr(index, word.size()) != word) return false;
    index += word.size();
    return true;
}

bool MiniJson::Parser::HasUnits(int count) const {
    size_t pos = index;
    for (int units = 0; units < count;) {
        if (pos >= json.size()) return false;
        units += Utf16Units(Utf8::Decode(json, pos));
    }
    return true;
}

void MiniJson::Parser::EatWhitespace() {
    while (!AtEnd()) {
        size_t pos = index;
        if (!Utf8::IsUnicodeWhitespace(Utf8::Decode(json, pos))) return;
        index = pos;
    }
}

MiniJson::Value MiniJson::Parser::ParseValue() {
    EatWhitespace();
    if (AtEnd()) return {};
    const char32_t c = Peek();
    if (c == '"') return Value::MakeString(ParseString());
    if (c == '[' && depth_ < kMaxDepth) return ParseArray();
    if (c == '{' && depth_ < kMaxDepth) return ParseObject();
    if (c == '-' || Utf8::IsUnicodeDecimalDigit(c)) return Value::MakeNumber(ParseNumber());
    if (MatchWord("true")) return Value::MakeBool(true);
    if (MatchWord("false")) return Value::MakeBool(false);
    MatchWord("null");
    return {};
}

MiniJson::Value MiniJson::Parser::ParseObject() {
    Value table;
    table.kind = Value::Kind::Object;
    std::unordered_map<std::string, size_t> positions;  // key -> member index, for duplicates
    ++depth_;
    Next();  // '{'
    EatWhitespace();
    while (!AtEnd()) {
        if (Peek() == '}') {
            Next();
            break;
        }
        std::string key = ParseString();
        EatWhitespace();
        if (!AtEnd() && Peek() == ':') Next();
        Value value = ParseValue();
        const auto [it, added] = positions.try_emplace(key, table.object.size());
        if (added) {
            table.object.push_back({std::move(key), std::move(value)});
        } else {
            table.object[it->second].value = std::move(value);
        }
        EatWhitespace();
        if (!AtEnd()) {
            const char32_t c = Peek();
            if (c == ',') {
                Next();
            } else if (c == '}') {
                Next();
                break;
            }
        }
        EatWhitespace();
    }
    --depth_;
    return table;
}

MiniJson::Value MiniJson::Parser::ParseArray() {
    Value list;
    list.kind = Value::Kind::List;
    ++depth_;
    Next();  // '['
    EatWhitespace();
    while (!AtEnd()) {
        if (Peek() == ']') {
            Next();
            break;
        }
        const size_t before = index;
        Value value = ParseValue();
        if (index == before) break;  // not a value: the array ends here
        list.list.push_back(std::move(value));
        EatWhitespace();
        if (!AtEnd()) {
            const char32_t c = Peek();
            if (c == ',') {
                Next();
            } else if (c == ']') {
                Next();
                break;
            }
        }
        EatWhitespace();
    }
    --depth_;
    return list;
}

std::string MiniJson::Parser::ParseString() {
    std::string out;
    Next();  // the opening quote, whatever character stands there
    while (!AtEnd()) {
        char32_t c = Next();
        if (c == '"') break;
        if (c != '\\') {
            Utf8::Append(out, c);
            continue;
        }
        if (AtEnd()) {
            out += '\\';
            break;
        }
        c = Next();
        switch (c) {
            case '"':
            case '/':
            case '\\':
                out += static_cast<char>(c);
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                AppendUnicodeEscape(out);
                break;
            default:
                Utf8::Append(out, c);
                break;
        }
    }
    return out;
}

// After "\u": four 16-bit text units of hex, one UTF-16 unit; a high surrogate pairs with a low
// surrogate escape right after it. Anything that would not be a valid code point becomes U+FFFD.
// The four units are counted as the files' own tools count them: a character outside the Basic
// Multilingual Plane ("\u😀ab") is two of them, so the escape ends before the closing quote.
void MiniJson::Parser::AppendUnicodeEscape(std::string& out) {
    if (!HasUnits(4)) return;  // too short: only the 'u' is dropped
    uint32_t unit = 0;
    bool valid = true;
    bool splitPair = false;  // the fourth unit was the first half of a two-unit character
    for (int units = 0; units < 4;) {
        const char32_t c = Next();
        const int n = Utf16Units(c);
        const auto d = n == 1 ? HexDigit(c) : std::nullopt;
        valid = valid && d.has_value();
        if (d) unit = unit * 16 + *d;
        splitPair = units + n > 4;
        units += n;
    }
    if (!valid) {
        Utf8::Append(out, Utf8::kReplacement);
        // The second half of a character cut by the escape is a lone surrogate on its own.
        if (splitPair) Utf8::Append(out, Utf8::kReplacement);
        return;
    }
    if (IsHighSurrogate(unit)) {
        if (json.substr(index, 2) == "\\u") {
            const auto low = HexUnit(json.substr(index + 2, 4));
            if (low && IsLowSurrogate(*low)) {
                index += 6;
                Utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (*low - 0xDC00));
                return;
            }
        }
        Utf8::Append(out, Utf8::kReplacement);
        return;
    }
    // A lone low surrogate is replaced by Append itself.
    Utf8::Append(out, unit);
}

double MiniJson::Parser::ParseNumber() {
    const size_t start = index;
    while (!AtEnd() && kNumberChars.find(json[index]) != std::string_view::npos)
        ++index;
    return NumberFromText(json.substr(start, index - start));
}
