#include "tools/levelbuilder/ScenePrinter.h"

#include <vector>

namespace levelbuilder {
namespace {

using Json = nlohmann::ordered_json;

bool IsNumberRow(const Json& array) {
    if (array.empty()) return false;
    for (const Json& item : array) {
        if (!item.is_number()) return false;
    }
    return true;
}

void Indent(std::string& out, size_t depth) {
    out.append(depth * 2, ' ');
}

std::string Scalar(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One open container: where the walk is inside it.
struct Frame {
    const Json* container;
    Json::const_iterator next;
};

// Writes `value` when it is a scalar, an empty container or a number row; otherwise opens it and
// pushes a frame for its members.
void Open(const Json& value, std::vector<Frame>& stack, std::string& out) {
    if (value.is_array() && IsNumberRow(value)) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (!first) out += ", ";
            first = false;
            out += Scalar(item);
        }
        out += ']';
    } else if (value.is_structured() && !value.empty()) {
        out += value.is_object() ? '{' : '[';
        stack.push_back({&value, value.begin()});
    } else if (value.is_structured()) {
        out += value.is_object() ? "{}" : "[]";
    } else {
        out += Scalar(value);
    }
}

}  // namespace

std::string ScenePrinter::Pretty(const Json& scene) {
    std::string out;
    std::vector<Frame> stack;
    Open(scene, stack, out);
    while (!stack.empty()) {
        Frame& top = stack.back();
        const Json& container = *top.container;
        if (top.next == container.end()) {
            out += '\n';
            Indent(out, stack.size() - 1);
            out += container.is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (top.next != container.begin()) out += ',';
        out += '\n';
        Indent(out, stack.size());
        const Json::const_iterator item = top.next++;
        if (container.is_object()) {
            out += Scalar(Json(item.key()));
            out += ": ";
        }
        Open(*item, stack, out);  // may grow the stack: `top` is not used after this
    }
    out += '\n';
    return out;
}

}  // namespace levelbuilder
