/*
 * Tracks a position inside a JSON document as a stack of segments and turns each reported problem
 * into one line of text carrying that position. Push adds a segment and returns a guard whose
 * destructor pops the last one, so guards must end in the reverse order of their creation. Error
 * reads the stack when it is called, so the step has to be alive by then.
 */
#include "engine/content/ReadContext.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

ReadContext::ReadContext(Engine& engine, std::string sourceName, JsonPath basePath)
    : engine_(engine), sourceName_(std::move(sourceName)), basePath_(std::move(basePath)) {}

AssetRegistry& ReadContext::Assets() const {
    return engine_.Assets();
}

ReadContext::PathStep ReadContext::Push(std::string_view key) {
    segments_.push_back(EscapeSegment(key));
    return PathStep(*this);
}

ReadContext::PathStep ReadContext::Push(std::size_t index) {
    segments_.push_back(std::to_string(index));
    return PathStep(*this);
}

std::string ReadContext::Path() const {
    std::string path = basePath_.ToString();
    for (const std::string& s : segments_) {
        path += '/';
        path += s;
    }
    return path;
}

void ReadContext::Error(std::string_view message) {
    errors_.push_back(Format(sourceName_, Path(), message, note_ ? note_() : std::string()));
}

std::string ReadContext::Format(std::string_view source, std::string_view path, std::string_view message,
                                std::string_view note) {
    std::string line(source);
    line += ": ";
    // The top of a document has an empty pointer, shown as "/" to keep the message readable.
    line += path.empty() ? std::string_view("/") : path;
    line += ": ";
    line += message;
    line += note;
    return line;
}

// For example, "a/b~c" becomes "a~1b~0c".
std::string ReadContext::EscapeSegment(std::string_view key) {
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) return std::string(key);
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
