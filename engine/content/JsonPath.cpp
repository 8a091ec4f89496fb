#include "engine/content/JsonPath.h"

#include "engine/content/ReadContext.h"

namespace engine {

JsonPath JsonPath::Key(std::string_view key) const {
    return Then(ReadContext::EscapeSegment(key));
}

JsonPath JsonPath::Index(std::size_t index) const {
    return Then(std::to_string(index));
}

JsonPath JsonPath::Then(std::string segment) const {
    const std::size_t length = (last_ ? last_->textLength : 0) + 1 + segment.size();
    return JsonPath(std::make_shared<const Link>(Link{last_, std::move(segment), length}));
}

std::string JsonPath::ToString() const {
    if (!last_) return {};
    // Filled from the end: the links run from the last step back to the first.
    std::string text(last_->textLength, '/');
    std::size_t end = text.size();
    for (const Link* link = last_.get(); link; link = link->parent.get()) {
        end -= link->segment.size();
        text.replace(end, link->segment.size(), link->segment);
        --end;  // the '/' before it
    }
    return text;
}

}  // namespace engine
