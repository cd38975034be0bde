// The game's lenient JSON reader for language files. It never fails and never throws: it reads
// what it can and stops where it cannot, so a hand-edited translation with a stray comma or a
// missing quote still loads everything before the damage (and usually after it).
//
//   MiniJson::Value table = MiniJson::Parse(text);
//   for (const MiniJson::Member& m : table.object) strings[m.key] = MiniJson::ToText(m.value);
//
// Leniency, exactly: whitespace is any Unicode White_Space; a missing ':' is tolerated; the
// character where a key should start is taken as its opening quote whatever it is; an array ends at
// the first thing that is not a value; an unterminated string runs to the end of the text; unknown
// escapes stand for the escaped character; a malformed number reads as 0; text after the first
// value is ignored. Strings always come out as valid UTF-8: an unpaired surrogate escape or a \u
// escape that is not four hex digits becomes U+FFFD. Nesting deeper than kMaxDepth is cut off,
// so no input can exhaust the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MiniJson {
public:
    static constexpr int kMaxDepth = 64;

    struct Member;

    // One value. Objects keep members in order of first appearance; a later duplicate key
    // replaces the earlier value in place.
    struct Value {
        enum class Kind : uint8_t { None = 0, Bool = 1, Number = 2, String = 3, List = 4, Object = 5 };

        Kind kind = Kind::None;
        bool boolean = false;
        double number = 0.0;
        std::string string;
        std::vector<Value> list;
        std::vector<Member> object;

        static Value MakeBool(bool b);
        static Value MakeNumber(double d);
        static Value MakeString(std::string s);
        static Value MakeList(std::vector<Value> items);
        static Value MakeObject(std::vector<Member> members);

        // The member named `key` of an object; nullptr when absent or not an object.
        const Value* Find(std::string_view key) const;
        bool operator==(const Value&) const = default;
    };

    struct Member {
        std::string key;
        Value value;
        bool operator==(const Member&) const = default;
    };

    // Reads one value from the start of `json`.
    static Value Parse(std::string_view json);

    // The text a value stands for in a language table: a string as it is, "True"/"False", "" for
    // null, a number as its shortest round-trip text ("3", "0.5", "1E+20"), and lists and objects as
    // compact JSON.
    static std::string ToText(const Value& value);

    // The reader itself; `index` is the byte offset of the next character to read.
    class Parser {
    public:
        explicit Parser(std::string_view text) : json(text) {}

        std::string_view json;
        size_t index = 0;

        Value ParseValue();
        Value ParseObject();
        Value ParseArray();
        std::string ParseString();
        double ParseNumber();
        void EatWhitespace();

    private:
        bool AtEnd() const { return index >= json.size(); }
        char32_t Peek() const;
        char32_t Next();
        bool MatchWord(std::string_view word);
        // Whether at least `count` more UTF-16 units of text follow.
        bool HasUnits(int count) const;
        void AppendUnicodeEscape(std::string& out);

        int depth_ = 0;  // containers open around the current position
    };
};
